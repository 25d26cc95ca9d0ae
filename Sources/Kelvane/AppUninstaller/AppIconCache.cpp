/*
 * Finds, decodes and caches application icons at a requested side. A request is turned into a key
 * from the path, the side and file dates; the drawing step tries the bundle's icon file first and
 * the fallback image second. Decoding goes through Qt's ICNS plugin, then through the PNG entries
 * of the container. A null image means "nothing drawn" between the steps, and icon replaces it
 * before returning.
 */
#include "Kelvane/AppUninstaller/AppIconCache.h"

#include "AppUninstaller/BundleIconFile.h"
#include "AppUninstaller/IcnsContainer.h"
#include "AppUninstaller/SmallFileReading.h"
#include "Kelvane/DesignSystem/SymbolIcon.h"
#include "Support/ModificationDate.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <algorithm>

namespace kelvane {

namespace {

// Only shrinks: at side 64 a 200x100 image becomes 64x32, while a 48x48 one stays as it is.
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

// A missing file counts as 0, so a key can still be built, and the file appearing later changes
// that key.
double secondsOrZero(const std::optional<Date>& date) {
    return date ? date->secondsSinceReferenceDate() : 0;
}

// An update replaces the property list or the resources, which moves one of these dates; an
// icon written over in place moves only its own.
std::string cacheKey(const std::string& bundlePath, int side) {
    const std::optional<std::string> iconPath = bundleIconFilePath(bundlePath);
    return fmt::format("{}\n{}\n{}\n{}\n{}", bundlePath, side,
                       secondsOrZero(modificationDateOf(bundlePath + "/Contents/Info.plist")),
                       secondsOrZero(modificationDateOf(bundlePath + "/Contents/Resources")),
                       iconPath ? secondsOrZero(modificationDateOf(*iconPath)) : 0);
}

/// Whether `candidate` draws better at `side` than `best`: the smallest at least that large,
/// else the largest.
bool drawsBetter(const QImage& candidate, const QImage& best, int side) {
    // Equal widths keep the earlier image. At side 64, widths 32, 128 and 256 in turn pick 32,
    // then 128, which is large enough, and stay there because 256 is larger than needed.
    if (best.isNull())
        return true;
    const bool fits = candidate.width() >= side;
    const bool bestFits = best.width() >= side;
    if (fits != bestFits)
        return fits;
    return fits ? candidate.width() < best.width() : candidate.width() > best.width();
}

/// The entry drawn best at `side`, of every ICNS kind, through Qt's image-format plugin; null
/// without the plugin or when it reads nothing.
QImage decodedByImagePlugin(const std::string& bytes, int side) {
    // Wraps the bytes without copying them, so they must outlive the reader.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "icns");
    QImage best;
    // At least one read is tried, even when the reader reports a count of 0.
    const int count = std::max(reader.imageCount(), 1);
    for (int index = 0; index < count; ++index) {
        // The reader already stands on the first image, so only later ones need a jump.
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (!image.isNull() && drawsBetter(image, best, side))
            best = image;
    }
    return best;
}

// Second way in, for when the plugin gives nothing: it needs only PNG support, and returns null
// when the container has no PNG entry to offer.
QImage decodedPngEntry(const std::string& bytes, int side) {
    const auto entry = icnsPngEntryForSide(icnsPngEntries(bytes), side);
    if (!entry)
        return {};
    return QImage::fromData(reinterpret_cast<const uchar*>(entry->png.data()),
                            static_cast<int>(entry->png.size()), "PNG");
}

} // namespace

AppIconCache::AppIconCache(QImage fallback, std::size_t capacity)
    : fallback_(std::move(fallback)), entries_(capacity) {}

QImage AppIconCache::icon(const std::string& bundlePath, int side) {
    const std::string path = standardizedFilePath(bundlePath);
    // The key is rebuilt on every call, so even a cached icon costs the date lookups. A fallback
    // is stored under the bundle's key too, until one of those dates moves.
    return entries_.value(cacheKey(path, side), [&] {
        QImage drawn = bundleIcon(path, side);
        return drawn.isNull() ? fallbackAt(side) : drawn;
    });
}

QImage AppIconCache::fallbackAt(int side) const {
    if (fallback_.isNull())
        return transparentImage(side);
    // Unlike fittedInto, this also enlarges a fallback smaller than the side.
    return fallback_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage AppIconCache::bundleIcon(const std::string& bundlePath, int side) {
    const auto iconPath = bundleIconFilePath(bundlePath);
    if (!iconPath)
        return {};
    const auto bytes = readSmallRegularFile(*iconPath, maximumIconFileBytes);
    if (!bytes)
        return {};
    QImage image = decodedByImagePlugin(*bytes, side);
    if (image.isNull())
        image = decodedPngEntry(*bytes, side);
    return image.isNull() ? image : fittedInto(image, side);
}

QImage AppIconCache::themeApplicationIcon(int side) {
    // Comes before the lookup below, which depends on the icon theme in use.
    useDesktopIconTheme();
    const QImage drawn =
        QIcon::fromTheme(QStringLiteral("application-x-executable")).pixmap(side, side).toImage();
    return drawn.isNull() ? transparentImage(side) : drawn;
}

} // namespace kelvane
