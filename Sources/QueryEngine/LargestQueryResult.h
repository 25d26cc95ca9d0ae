#pragma once

#include "DomainModels/FileNode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvane {

/// One page of largest items.
struct LargestQueryResult {
    std::vector<FileNode> nodes;
    /// At least one further matching node follows the page.
    bool hasMore = false;
    /// The offset of the next page; absent exactly when `hasMore` is false.
    std::optional<std::int64_t> nextOffset;
    /// How many positions of the sort order were examined.
    std::int64_t scannedCandidates = 0;
    /// Wall time of the whole request, index building and node fetching included.
    double latencyMS = 0;
    /// The session's index was cached when the request began.
    bool cacheHit = false;

    friend bool operator==(const LargestQueryResult&, const LargestQueryResult&) = default;
};

} // namespace kelvane
