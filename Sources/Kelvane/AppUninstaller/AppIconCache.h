#pragma once

#include "Kelvane/Core/RecentlyUsedCache.h"

#include <QImage>
#include <cstddef>
#include <string>

namespace kelvane {

/// Application icons for the uninstaller: the bundle's own ICNS icon at the side asked for, else
/// the fallback (the theme's application icon). Keyed by the standardised bundle path as bytes,
/// the side and when the bundle's property list and resources last changed, so an updated
/// application is drawn anew; holds the most recently used `capacity`. Safe to use from any
/// thread, so icons are decoded off the main thread.
class AppIconCache {
public:
    static constexpr std::size_t defaultCapacity = 256;

    explicit AppIconCache(QImage fallback, std::size_t capacity = defaultCapacity);

    QImage icon(const std::string& bundlePath, int side);
    std::size_t count() const { return entries_.count(); }

    /// The bundle's own icon, from the entry of its container drawn best at `side`, scaled
    /// down to fit it; null when there is none that decodes.
    static QImage bundleIcon(const std::string& bundlePath, int side);
    /// The theme's application icon at `side`, transparent when the theme has none. Theme
    /// lookups are for the main thread only: draw it there once and hand it to the cache.
    static QImage themeApplicationIcon(int side);

private:
    QImage fallbackAt(int side) const;

    QImage fallback_;
    RecentlyUsedCache<std::string, QImage> entries_;
};

} // namespace kelvane
