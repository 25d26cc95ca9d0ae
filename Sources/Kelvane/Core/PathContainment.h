#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// True when `path` is one of `items` or lies below one of them, component by component, as what
/// a cleanup took away takes what lies inside it. A path written with a trailing "/" is another
/// item than the one without: "/a/b/c" goes with "/a/b", "/a/b/" does not.
bool isPathAtOrBelowAny(std::string_view path, std::span<const std::string> items);

/// Drops the entries of `entries` whose `path` is at or below one of `items`.
template <typename Entry>
void eraseAtOrBelowAny(std::vector<Entry>& entries, std::span<const std::string> items) {
    if (!items.empty())
        std::erase_if(entries,
                      [&](const Entry& entry) { return isPathAtOrBelowAny(entry.path, items); });
}

} // namespace kelvane
