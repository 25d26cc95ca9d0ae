#include "Kelvane/App/KelvaneApp.h"
#include "Kelvane/DesignSystem/InterfaceFont.h"
#include "Platform/LinuxApplicationInstance.h"
#include "Support/AllocatorTuning.h"
#include "Support/Logging.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QApplication>
#include <QQuickStyle>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

int main(int argc, char** argv) {
    kelvane::restartWithAllocatorTuning(argv);
    // Before Qt reads the installed fonts, which it does once.
    kelvane::shareScriptFaceEnginesAmongScripts();
    // A widgets application only for Qt's own file dialogs, used where no desktop portal
    // answers; the window itself is Qt Quick.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    // Docks and the Wayland compositor match the window to the installed desktop entry by it.
    QApplication::setDesktopFileName(QStringLiteral("com.kelvane.app"));
    // Claimed before any store is opened: a second start hands over to the Kelvane already
    // running on them and leaves them untouched.
    const std::unique_ptr<kelvane::ApplicationInstance> instance =
        kelvane::sessionApplicationInstance(
            kelvane::AppDirectories(kelvane::HomeDirectory::current()));
    kelvane::KelvaneApp* running = nullptr;
    if (!instance->claim([&running] {
            if (running != nullptr)
                running->bringWindowForward();
        })) {
        instance->activateHolder();
        return 0;
    }
    kelvane::logLine("Kelvane", "the session's one Kelvane, holding " + instance->description());
    // The design system dresses the plain controls; the desktop's own style would fight it.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    kelvane::KelvaneApp kelvane(kelvane::KelvaneApp::Configuration::current());
    running = &kelvane;
    if (!kelvane.launch())
        return 1;
    const int status = QApplication::exec();
    running = nullptr;
    return status;
}
