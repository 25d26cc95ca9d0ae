#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <QObject>
#include <QQmlEngine>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

namespace {

// The theme reads the desktop's appearance over the session bus; the tests set it themselves,
// so they see no desktop.
class QuickTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kelvane-quick-tests");
    }

    // Qt 6.4 does not yet look for modules under the resource prefix of qt_add_qml_module.
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

} // namespace

QUICK_TEST_MAIN_WITH_SETUP(KelvaneQuick, QuickTestSetup)

#include "main.moc"
