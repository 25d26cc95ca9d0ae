/*
 * Looks the icon up in the desktop's theme under the bundle identifier, with the built-in image as
 * the fallback.
 */
#include "Kelvane/Shell/RootShell/ApplicationIcon.h"

#include "Kelvane/Core/AppIdentity.h"

#include <QString>

namespace kelvane {

QIcon applicationIcon() {
    const std::string_view name = bundleIdentifier();
    return QIcon::fromTheme(QString::fromLatin1(name.data(), qsizetype(name.size())),
                            QIcon(QString::fromLatin1(appIconResourcePath)));
}

} // namespace kelvane
