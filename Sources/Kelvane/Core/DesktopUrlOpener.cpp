/*
 * Passes a URL to Qt's desktop services and drops the success flag.
 */
#include "Kelvane/Core/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace kelvane {

void openWithDesktopHandler(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace kelvane
