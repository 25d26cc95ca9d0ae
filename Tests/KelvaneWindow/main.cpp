#include "Kelvane/PinnedLocale.h"

#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <QApplication>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

int main(int argc, char** argv) {
    kelvane::testing::pinLocaleToUSEnglish();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
