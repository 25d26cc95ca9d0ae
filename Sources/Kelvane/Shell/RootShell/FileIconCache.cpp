/*
 * Looks up a file's icon by its cleaned path and, on a miss, asks the icon source, which by
 * default walks a list of theme icon names derived from the file's content type.
 */
#include "Kelvane/Shell/RootShell/FileIconCache.h"

#include <QDir>
#include <QMimeDatabase>

namespace kelvane {

QStringList fileIconThemeNames(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList names;
    for (const QString& name :
         {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")}) {
        // The two type names can be empty or equal; skipping those keeps best-first order without
        // looking up one name twice.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

FileIconCache::FileIconCache(IconSource source, std::size_t capacity)
    : source_(std::move(source)), entries_(capacity) {}

QIcon FileIconCache::icon(const QString& path) {
    const QString key = standardizedPath(path);
    // Drawn outside the cache's lock: the theme lookup reads files.
    return entries_.value(key, [&] { return source_(key); });
}

std::size_t FileIconCache::count() const {
    return entries_.count();
}

QString FileIconCache::standardizedPath(const QString& path) {
    // The cleaning is purely textual: symbolic links are not resolved and a relative path stays
    // relative.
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
