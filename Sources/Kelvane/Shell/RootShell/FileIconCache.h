#pragma once

#include "Kelvane/Core/RecentlyUsedCache.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelvane {

/// The theme icon names to try for a file, best first: its content type's icon, that type's
/// generic icon, then the generic file icon.
QStringList fileIconThemeNames(const QString& path);

/// File icons keyed by the standardised path ("a/./b/../c" and "a/c" share an entry), holding
/// the most recently used `capacity` of them. Safe to use from any thread.
class FileIconCache {
public:
    using IconSource = std::function<QIcon(const QString& path)>;

    static constexpr std::size_t defaultCapacity = 256;

    /// `source` draws the icon of a standardised path on a miss; by default the desktop's icon
    /// theme through `fileIconThemeNames`.
    explicit FileIconCache(IconSource source = themeFileIcon,
                           std::size_t capacity = defaultCapacity);

    QIcon icon(const QString& path);
    std::size_t count() const;

    static QString standardizedPath(const QString& path);
    static QIcon themeFileIcon(const QString& path);

private:
    IconSource source_;
    RecentlyUsedCache<QString, QIcon> entries_;
};

/// The one cache the application's views share, made on first use.
FileIconCache& fileIconCache();

} // namespace kelvane
