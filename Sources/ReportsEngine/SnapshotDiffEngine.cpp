/*
 * Answers one-off comparisons: each call builds a SnapshotDiffIndex over both footprints, asks it
 * a single question and drops it. Asking about several directories therefore repeats the indexing
 * each time, which holding one SnapshotDiffIndex avoids. The returned rows own their paths, so
 * they outlive the index.
 */
#include "ReportsEngine/SnapshotDiffEngine.h"

#include "ReportsEngine/SnapshotDiffIndex.h"

namespace kelvane {

SnapshotDiffReport SnapshotDiffEngine::diff(
    const SnapshotSession& baseline, const std::vector<SnapshotFootprintEntry>& baselineEntries,
    const SnapshotSession& target, const std::vector<SnapshotFootprintEntry>& targetEntries,
    std::int64_t minimumDeltaBytes, std::int64_t maxEntries) const {
    return SnapshotDiffIndex(baselineEntries, targetEntries)
        .diff(baseline, target, minimumDeltaBytes, maxEntries);
}

std::vector<SnapshotDiffEntry>
SnapshotDiffEngine::diffChildren(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                                 const std::vector<SnapshotFootprintEntry>& targetEntries,
                                 std::string_view directoryPath, std::int64_t minimumDeltaBytes,
                                 std::int64_t maxEntries) const {
    return SnapshotDiffIndex(baselineEntries, targetEntries)
        .children(directoryPath, minimumDeltaBytes, maxEntries);
}

} // namespace kelvane
