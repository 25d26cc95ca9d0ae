#pragma once

#include "Kelvane/AppUninstaller/AppIconCache.h"

#include <QQuickImageProvider>
#include <QString>
#include <string>

namespace kelvane {

/// Serves "image://appicon/<percent-encoded bundle path bytes>" from its own application icon
/// cache, at the requested side (64 when none is asked for). Qt calls it off the main thread.
/// Make it on the main thread: it draws the theme's fallback icon there.
class AppIconImageProvider : public QQuickImageProvider {
public:
    AppIconImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    /// The image source of a bundle's icon; the path travels as bytes, so a name that is not
    /// valid UTF-8 still finds its bundle.
    static QString sourceFor(const std::string& bundlePath);

private:
    AppIconCache cache_;
};

} // namespace kelvane
