#include "Kelvane/App/KelvaneApp.h"
#include "Support/AllocatorTuning.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QGuiApplication>
#include <QQuickStyle>

Q_IMPORT_QML_PLUGIN(KelvanePlugin)

int main(int argc, char** argv) {
    kelvane::restartWithAllocatorTuning(argv);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kelvane"));
    // Docks and the Wayland compositor match the window to the installed desktop entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kelvane.app"));
    // The design system dresses the plain controls; the desktop's own style would fight it.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    kelvane::KelvaneApp kelvane(kelvane::KelvaneApp::Configuration::current());
    if (!kelvane.launch())
        return 1;
    return QGuiApplication::exec();
}
