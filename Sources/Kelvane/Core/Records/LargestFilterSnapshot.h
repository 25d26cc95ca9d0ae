/*
 * Groups the filter settings into one comparable value and lists its members by name for generic
 * record code. A default-constructed snapshot has an empty query, a minimum size of 0, all node
 * types, descending size and pages of 120.
 */
#pragma once

#include "QueryEngine/LargestNodeType.h"
#include "QueryEngine/LargestSort.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// The largest-items filters as Settings keeps them (JSON, enumerations as raw text).
struct LargestFilterSnapshot {
    std::string searchQuery;
    std::int64_t minimumSizeMB = 0;
    LargestNodeType nodeType = LargestNodeType::all;
    LargestSort sort = LargestSort::sizeDescending;
    std::int64_t pageSize = 120;

    friend bool operator==(const LargestFilterSnapshot&, const LargestFilterSnapshot&) = default;

    // The names are literals apart from the members, so renaming a member leaves its name here
    // unchanged.
    static constexpr auto fields() {
        return std::tuple{
            Field{"searchQuery", &LargestFilterSnapshot::searchQuery},
            Field{"minimumSizeMB", &LargestFilterSnapshot::minimumSizeMB},
            Field{"nodeType", &LargestFilterSnapshot::nodeType},
            Field{"sort", &LargestFilterSnapshot::sort},
            Field{"pageSize", &LargestFilterSnapshot::pageSize},
        };
    }
};

} // namespace kelvane
