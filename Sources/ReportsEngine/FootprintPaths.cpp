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

bool isInside(std::string_view root, std::string_view path) {
    if (root == "/")
        return path.starts_with('/');
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

std::vector<std::string_view> relativePathComponents(std::string_view root, std::string_view path) {
    std::vector<std::string_view> components;
    if (!isInside(root, path) || path == root)
        return components;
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

std::string joinPath(std::string_view base, std::string_view component) {
    std::string joined;
    joined.reserve(base.size() + component.size() + 1);
    if (base != "/")
        joined += base;
    joined += '/';
    joined += component;
    return joined;
}

std::string_view parentDirectory(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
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
    std::erase_if(entries, [](const SnapshotFootprintEntry& entry) { return entry.bytes == 0; });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SnapshotFootprintEntry& lhs, const SnapshotFootprintEntry& rhs) {
                         if (lhs.bytes != rhs.bytes)
                             return lhs.bytes > rhs.bytes;
                         return unicode::compareCanonical(lhs.path, rhs.path) < 0;
                     });
    return entries;
}

} // namespace kelvane::footprint
