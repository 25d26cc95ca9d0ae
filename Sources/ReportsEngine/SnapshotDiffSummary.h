#pragma once

#include "Support/RecordFields.h"

#include <cstdint>

namespace kelvane {

/// Counts by change kind over every compared path, listed or not, and the byte totals of both
/// sides over every compared path.
struct SnapshotDiffSummary {
    std::int64_t grownCount = 0;
    std::int64_t shrankCount = 0;
    std::int64_t newCount = 0;
    std::int64_t removedCount = 0;
    std::int64_t unchangedCount = 0;
    std::int64_t totalOldBytes = 0;
    std::int64_t totalNewBytes = 0;
    std::int64_t netDeltaBytes = 0;

    friend bool operator==(const SnapshotDiffSummary&, const SnapshotDiffSummary&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"grownCount", &SnapshotDiffSummary::grownCount},
            Field{"shrankCount", &SnapshotDiffSummary::shrankCount},
            Field{"newCount", &SnapshotDiffSummary::newCount},
            Field{"removedCount", &SnapshotDiffSummary::removedCount},
            Field{"unchangedCount", &SnapshotDiffSummary::unchangedCount},
            Field{"totalOldBytes", &SnapshotDiffSummary::totalOldBytes},
            Field{"totalNewBytes", &SnapshotDiffSummary::totalNewBytes},
            Field{"netDeltaBytes", &SnapshotDiffSummary::netDeltaBytes},
        };
    }
};

} // namespace kelvane
