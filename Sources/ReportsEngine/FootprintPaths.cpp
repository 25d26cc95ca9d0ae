/*
 * Works out footprint paths purely as text and puts rows into their stored form. The functions
 * taking a standardised path do not check it, so callers pass text through standardizedPath first.
 * Returned views live no longer than the string they were cut from.
 */
#include "ReportsEngine/FootprintPaths.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane::footprint {

std::string standardizedPath(std::string_view path) {
    if (isStandardizedAbsolutePath(path))
        return std::string(path);
    return standardizedPathString(path, "");
}

std::string_view parentFolder(std::string_view standardizedPath) {
    // "/a/b" gives "/a"; in "/a" the only slash is at 0, so the answer is the root rather than an
    // empty view.
    const std::size_t slash = standardizedPath.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return standardizedPath.substr(0, slash);
}

std::optional<std::string_view> directFilesFolder(std::string_view standardizedPath) {
    if (!standardizedPath.ends_with(directFilesName))
        return std::nullopt;
    const std::string_view rest =
        standardizedPath.substr(0, standardizedPath.size() - directFilesName.size());
    // The name must be a whole component: "/a/.kelvane-direct-files" gives "/a", while
    // "/x.kelvane-direct-files" merely ends in the same letters and gives none.
    if (!rest.ends_with('/'))
        return std::nullopt;
    return rest.size() == 1 ? "/" : rest.substr(0, rest.size() - 1);
}

std::vector<std::string_view> relativePathComponents(std::string_view root, std::string_view path) {
    std::vector<std::string_view> components;
    if (!isPathInside(root, path) || path == root)
        return components;
    // The root "/" already ends in the separator, so nothing is cut for it; the loop drops the
    // empty piece before the first slash. With root "/a", "/a/b/c" leaves "b/c".
    std::string_view rest = root == "/" ? path : path.substr(root.size() + 1);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (!component.empty())
            components.push_back(component);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return components;
}

bool precedesInRowOrder(const SnapshotFootprintEntry& lhs, const SnapshotFootprintEntry& rhs) {
    if (lhs.bytes != rhs.bytes)
        return lhs.bytes > rhs.bytes;
    return lhs.path < rhs.path;
}

std::vector<SnapshotFootprintEntry> normalizedEntries(std::vector<SnapshotFootprintEntry> entries) {
    for (SnapshotFootprintEntry& entry : entries) {
        entry.path = standardizedPath(entry.path);
        entry.bytes = std::max<std::int64_t>(entry.bytes, 0);
    }
    // Runs after the clamp, so a row of -5 bytes, raised to 0, goes too.
    std::erase_if(entries, [](const SnapshotFootprintEntry& entry) { return entry.bytes == 0; });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SnapshotFootprintEntry& lhs, const SnapshotFootprintEntry& rhs) {
                         if (lhs.bytes != rhs.bytes)
                             return lhs.bytes > rhs.bytes;
                         // Unlike precedesInRowOrder, ties are settled by canonical text order, so
                         // the two orders can differ for rows of equal size.
                         return unicode::compareCanonical(lhs.path, rhs.path) < 0;
                     });
    return entries;
}

} // namespace kelvane::footprint
