#include "Kelvane/AppUninstaller/AppIconCache.h"

#include "AppUninstaller/BundleIconFile.h"
#include "AppUninstaller/IcnsContainer.h"
#include "AppUninstaller/SmallFileReading.h"
#include "Kelvane/DesignSystem/SymbolIcon.h"
#include "Support/ModificationDate.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <QIcon>

namespace kelvane {

namespace {

QImage fittedInto(const QImage& image, int side) {
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage transparentImage(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

double secondsOrZero(const std::optional<Date>& date) {
    return date ? date->secondsSinceReferenceDate() : 0;
}

// An update replaces the property list or the resources, which moves one of these dates.
std::string cacheKey(const std::string& bundlePath, int side) {
    return fmt::format("{}\n{}\n{}\n{}", bundlePath, side,
                       secondsOrZero(modificationDateOf(bundlePath + "/Contents/Info.plist")),
                       secondsOrZero(modificationDateOf(bundlePath + "/Contents/Resources")));
}

} // namespace

AppIconCache::AppIconCache(QImage fallback, std::size_t capacity)
    : fallback_(std::move(fallback)), entries_(capacity) {}

QImage AppIconCache::icon(const std::string& bundlePath, int side) {
    const std::string path = standardizedFilePath(bundlePath);
    return entries_.value(cacheKey(path, side), [&] {
        QImage drawn = bundleIcon(path, side);
        return drawn.isNull() ? fallbackAt(side) : drawn;
    });
}

QImage AppIconCache::fallbackAt(int side) const {
    if (fallback_.isNull())
        return transparentImage(side);
    return fallback_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage AppIconCache::bundleIcon(const std::string& bundlePath, int side) {
    const auto iconPath = bundleIconFilePath(bundlePath);
    if (!iconPath)
        return {};
    const auto bytes = readSmallRegularFile(*iconPath, maximumIconFileBytes);
    if (!bytes)
        return {};
    const auto entry = icnsPngEntryForSide(icnsPngEntries(*bytes), side);
    if (!entry)
        return {};
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(entry->png.data()),
                                          static_cast<int>(entry->png.size()), "PNG");
    return image.isNull() ? image : fittedInto(image, side);
}

QImage AppIconCache::themeApplicationIcon(int side) {
    useDesktopIconTheme();
    const QImage drawn =
        QIcon::fromTheme(QStringLiteral("application-x-executable")).pixmap(side, side).toImage();
    return drawn.isNull() ? transparentImage(side) : drawn;
}

} // namespace kelvane
