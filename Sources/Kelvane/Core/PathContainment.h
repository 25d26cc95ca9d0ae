#pragma once

#include "Support/Hashing.h"
#include "Support/Paths.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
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

/// isPathAtOrBelowAny over one list of items for many paths, as a pass over every stored node
/// asks it: each path looks its own folders up, instead of being compared with every item.
class PathsAtOrBelowItems {
public:
    explicit PathsAtOrBelowItems(std::span<const std::string> items) {
        for (const std::string& item : items) {
            items_.insert(item);
            std::string_view folder = item;
            while (folder.size() > 1 && folder.back() == '/')
                folder.remove_suffix(1);
            // An empty item holds every absolute path, as the root does.
            folders_.emplace(folder.empty() ? std::string_view("/") : folder);
        }
    }

    bool contains(std::string_view path) const {
        // A bare name has no folder of its own: "." holds nothing.
        return items_.contains(path) || nearestFolderAbove(path, [&](std::string_view folder) {
                                            return folder != "." && folders_.contains(folder);
                                        }).has_value();
    }

private:
    using Texts = std::unordered_set<std::string, TransparentStringHash, std::equal_to<>>;
    Texts items_;
    Texts folders_;
};

/// Drops the entries of `entries` whose `path` is at or below one of `items`.
template <typename Entry>
void eraseAtOrBelowAny(std::vector<Entry>& entries, std::span<const std::string> items) {
    if (!items.empty())
        std::erase_if(entries,
                      [&](const Entry& entry) { return isPathAtOrBelowAny(entry.path, items); });
}

} // namespace kelvane
