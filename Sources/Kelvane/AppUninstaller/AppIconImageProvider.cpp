#include "Kelvane/AppUninstaller/AppIconImageProvider.h"

#include <QByteArray>
#include <algorithm>

namespace kelvane {

namespace {

constexpr int defaultSide = 64;
// The theme's icon is drawn once this large and scaled down for each side asked for.
constexpr int fallbackSide = 256;
// No row or hero needs more; a larger request would only cost memory.
constexpr int largestSide = 1024;

} // namespace

AppIconImageProvider::AppIconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image,
                          QQmlImageProviderBase::ForceAsynchronousImageLoading),
      cache_(AppIconCache::themeApplicationIcon(fallbackSide)) {}

QImage AppIconImageProvider::requestImage(const QString& id, QSize* size,
                                          const QSize& requestedSize) {
    const int asked = std::max(requestedSize.width(), requestedSize.height());
    const int side = std::clamp(asked > 0 ? asked : defaultSide, 1, largestSide);
    // QML hands the id over with the characters it could decode decoded; what stays encoded
    // (bytes that are not UTF-8, "%" itself) is decoded here.
    const QByteArray path = QByteArray::fromPercentEncoding(id.toUtf8());
    QImage image = cache_.icon(path.toStdString(), side);
    if (size != nullptr)
        *size = image.size();
    return image;
}

QString AppIconImageProvider::sourceFor(const std::string& bundlePath) {
    const QByteArray bytes(bundlePath.data(), static_cast<qsizetype>(bundlePath.size()));
    return QStringLiteral("image://appicon/") + QString::fromLatin1(bytes.toPercentEncoding());
}

} // namespace kelvane
