#pragma once

#include "ReportsEngine/SnapshotDiffReport.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvane {

/// Compares two footprints of one root path by path. A path absent from a side has 0 bytes
/// there; negative sizes count as 0; the first row of a repeated path counts. `new` and
/// `removed` paths are always listed, `grew` and `shrank` ones when the change is at least
/// `minimumDeltaBytes` (below 0 counts as 0), unchanged ones never. Listed rows come largest
/// absolute change first (equal changes by path), cut to `maxEntries` (below 1 counts as 1).
/// Stateless; any thread.
class SnapshotDiffEngine {
public:
    /// The summary counts cover every compared path, listed or not; its byte totals are those of
    /// the footprint's root row (of each row no compared row holds), so each byte counts once.
    SnapshotDiffReport diff(const SnapshotSession& baseline,
                            const std::vector<SnapshotFootprintEntry>& baselineEntries,
                            const SnapshotSession& target,
                            const std::vector<SnapshotFootprintEntry>& targetEntries,
                            std::int64_t minimumDeltaBytes, std::int64_t maxEntries) const;

    /// The rows of the paths whose parent is `directoryPath`; a direct-files row counts as a
    /// child of the directory it stands for.
    std::vector<SnapshotDiffEntry>
    diffChildren(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                 const std::vector<SnapshotFootprintEntry>& targetEntries,
                 std::string_view directoryPath, std::int64_t minimumDeltaBytes,
                 std::int64_t maxEntries) const;
};

} // namespace kelvane
