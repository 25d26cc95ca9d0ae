#include "Kelvane/PinnedLocale.h"
#include "KelvaneWindow/QmlWarningWatch.h"
#include "KelvaneWindow/TestScreen.h"

#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

int main(int argc, char** argv) {
    kelvane::testing::pinLocaleToUSEnglish();
    // The offscreen screen, of the size the run asks for; its scale comes from QT_FONT_DPI as a
    // desktop's text scale does.
    const QTemporaryDir screenFolder;
    const QString screenConfiguration = screenFolder.filePath("screen.json");
    kelvane::testing::writeOffscreenConfiguration(screenConfiguration,
                                                  kelvane::testing::testScreenPixels());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfiguration.toLocal8Bit());
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    kelvane::testing::QmlWarningWatch::install();
    return RUN_ALL_TESTS();
}
