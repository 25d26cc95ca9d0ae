#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

// The view models are QObjects: signals, timers and queued calls need an application object.
int main(int argc, char** argv) {
    kelvane::testing::pinLocaleToUSEnglish();
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
