#include "Kelvane/Shell/RootShell/FileIconCache.h"

#include <QDir>
#include <QMimeDatabase>

namespace kelvane {

QStringList fileIconThemeNames(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList names;
    for (const QString& name :
         {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")}) {
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

FileIconCache::FileIconCache(IconSource source, std::size_t capacity)
    : source_(std::move(source)), capacity_(capacity) {}

QIcon FileIconCache::icon(const QString& path) {
    const QString key = standardizedPath(path);
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end()) {
            entries_.splice(entries_.begin(), entries_, found->second);
            return found->second->second;
        }
    }
    // Drawn outside the lock: the theme lookup reads files.
    QIcon drawn = source_(key);
    const std::lock_guard lock(mutex_);
    if (const auto found = index_.find(key); found != index_.end())
        return found->second->second;
    entries_.emplace_front(key, drawn);
    index_.emplace(key, entries_.begin());
    while (entries_.size() > capacity_) {
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    return drawn;
}

std::size_t FileIconCache::count() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

QString FileIconCache::standardizedPath(const QString& path) {
    return QDir::cleanPath(path);
}

QIcon FileIconCache::themeFileIcon(const QString& path) {
    for (const QString& name : fileIconThemeNames(path)) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon::fromTheme(QStringLiteral("text-x-generic"));
}

FileIconCache& fileIconCache() {
    static FileIconCache cache;
    return cache;
}

} // namespace kelvane
