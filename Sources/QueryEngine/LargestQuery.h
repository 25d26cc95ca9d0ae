#pragma once

#include "QueryEngine/LargestNodeType.h"
#include "QueryEngine/LargestSort.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One largest-items request. Values are taken as given; the engine normalises them per call
/// (a limit below 1 counts as 1, a negative offset as 0, the search text is trimmed).
struct LargestQuery {
    std::int64_t limit = 0;
    /// Matching nodes to skip before the page.
    std::int64_t offset = 0;
    /// Nodes smaller than this many bytes are skipped.
    std::int64_t minimumSize = 0;
    LargestNodeType type = LargestNodeType::all;
    /// Empty, or only white space: no search filter.
    std::string searchQuery;
    LargestSort sort = LargestSort::sizeDescending;

    friend bool operator==(const LargestQuery&, const LargestQuery&) = default;
};

} // namespace kelvane
