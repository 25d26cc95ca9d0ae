#pragma once

#include "Support/Paths.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// True when `path` is one of `items` (texts) or lies below one of them, component by component,
/// as what a cleanup or a move took away takes what lies inside it. A path written with a
/// trailing "/" is another item than the one without: "/a/b/c" goes with "/a/b", "/a/b/" does not.
template <typename Items = std::span<const std::string>>
bool isPathAtOrBelowAny(std::string_view path, const Items& items) {
    const std::string_view parent = parentPath(path);
    // The root and a bare name have no parent of their own.
    const bool hasParent = parent != path && parent != ".";
    return std::ranges::any_of(items, [&](const std::string& item) {
        return path == item || (hasParent && isPathInside(item, parent));
    });
}

/// Drops the entries of `entries` whose `path` is at or below one of `items`.
template <typename Entry>
void eraseAtOrBelowAny(std::vector<Entry>& entries, std::span<const std::string> items) {
    if (!items.empty())
        std::erase_if(entries,
                      [&](const Entry& entry) { return isPathAtOrBelowAny(entry.path, items); });
}

} // namespace kelvane
