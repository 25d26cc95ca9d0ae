/*
 * Decodes the percent-encoded id back into a path and renders that path's cached icon as a pixmap.
 */
#include "Kelvane/Shell/RootShell/FileIconImageProvider.h"

#include "Kelvane/Shell/RootShell/FileIconCache.h"

#include <QUrl>

namespace kelvane {

FileIconImageProvider::FileIconImageProvider(FileIconCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Pixmap), cache_(cache) {}

QPixmap FileIconImageProvider::requestPixmap(const QString& id, QSize* size,
                                             const QSize& requestedSize) {
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(32, 32);
    const QPixmap pixmap = cache_.icon(QUrl::fromPercentEncoding(id.toUtf8())).pixmap(wanted);
    // An icon may yield a smaller pixmap than was wanted, so the size reported is the pixmap's
    // own.
    if (size != nullptr)
        *size = pixmap.size();
    return pixmap;
}

} // namespace kelvane
