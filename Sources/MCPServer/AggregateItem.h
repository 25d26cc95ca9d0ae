#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One group of rows in an MCP tool result: a path, folder, extension, owner or category.
struct AggregateItem {
    std::string key;
    std::int64_t bytes = 0;
    std::int64_t items = 0;
    /// 1 for groups of scanned items; absent for difference groups.
    std::optional<double> confidence;
    /// "safe", "caution" or "unknown".
    std::string risk;

    friend bool operator==(const AggregateItem&, const AggregateItem&) = default;
};

} // namespace kelvane
