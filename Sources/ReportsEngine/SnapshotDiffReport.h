#pragma once

#include "ReportsEngine/SnapshotDiffEntry.h"
#include "ReportsEngine/SnapshotDiffSummary.h"
#include "ReportsEngine/SnapshotSession.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <vector>

namespace kelvane {

/// The difference between two snapshots of one root: `baseline` is the old side, `target` the
/// new one; `entries` are the listed changes, largest first.
struct SnapshotDiffReport {
    SnapshotSession baseline;
    SnapshotSession target;
    Date generatedAt;
    SnapshotDiffSummary summary;
    std::vector<SnapshotDiffEntry> entries;

    friend bool operator==(const SnapshotDiffReport&, const SnapshotDiffReport&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"baseline", &SnapshotDiffReport::baseline},
            Field{"target", &SnapshotDiffReport::target},
            Field{"generatedAt", &SnapshotDiffReport::generatedAt},
            Field{"summary", &SnapshotDiffReport::summary},
            Field{"entries", &SnapshotDiffReport::entries},
        };
    }
};

} // namespace kelvane
