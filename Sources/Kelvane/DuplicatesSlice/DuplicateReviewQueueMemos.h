#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueFilter.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <compare>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The memos of the duplicate review queue. The screen reads the queue, its counts and every
// row's selection on each render; each memo records exactly what its value was computed from, so
// a read costs a few comparisons until one of those inputs moves.

namespace kelvane::duplicateindex {

/// Orders group keys by their text, so the slice can keep review states in an ordered map.
inline bool operator<(const DuplicateReviewGroupStateKey& a,
                      const DuplicateReviewGroupStateKey& b) {
    return a.rawValue < b.rawValue;
}

} // namespace kelvane::duplicateindex

namespace kelvane {

/// What one group row shows of its removal selection.
struct DuplicateReviewGroupSelectionPresentation {
    std::int64_t selectedCount = 0;
    /// Members that stay: the members minus the selected ones, never negative.
    std::int64_t keeperCount = 0;
    /// Selected members beyond the row's visible member limit.
    std::int64_t hiddenSelectedCount = 0;
    /// The potential logical savings of `selectedSavingsEstimate`.
    std::int64_t selectedRemovableBytes = 0;
    DuplicateSavingsEstimate selectedSavingsEstimate;
    /// The copy the row shows as kept; none when every member is selected.
    std::optional<std::string> primaryKeeperPath;
    /// The selected paths among the visible members.
    std::set<std::string> visibleSelectedPaths;

    friend bool operator==(const DuplicateReviewGroupSelectionPresentation&,
                           const DuplicateReviewGroupSelectionPresentation&) = default;
};

/// The snapshot a memo was computed for: its run, update time and number of groups.
struct DuplicateReviewSnapshotStamp {
    UUID runID;
    Date updatedAt;
    std::int64_t groupCount = 0;

    static DuplicateReviewSnapshotStamp of(const DuplicateReviewProgressSnapshot& snapshot) {
        return {snapshot.runID, snapshot.updatedAt,
                static_cast<std::int64_t>(snapshot.groups.size())};
    }

    friend bool operator==(const DuplicateReviewSnapshotStamp&,
                           const DuplicateReviewSnapshotStamp&) = default;
};

/// The filtered, ordered queue rows.
struct DuplicateReviewVisibleGroupsCache {
    UUID runID;
    Date updatedAt;
    std::int64_t groupCount = 0;
    std::string filterRawValue;
    std::uint64_t reviewStateRevision = 0;
    std::vector<DuplicateReviewGroupPreview> groups;

    bool isValid(const DuplicateReviewProgressSnapshot& snapshot, DuplicateReviewQueueFilter filter,
                 std::uint64_t revision) const {
        return DuplicateReviewSnapshotStamp{runID, updatedAt, groupCount} ==
                   DuplicateReviewSnapshotStamp::of(snapshot) &&
               filterRawValue == rawValue(filter) && reviewStateRevision == revision;
    }
};

/// The counts per review state over all groups.
struct DuplicateReviewQueueSummaryCache {
    UUID runID;
    Date updatedAt;
    std::int64_t groupCount = 0;
    std::uint64_t reviewStateRevision = 0;
    DuplicateReviewQueueSummary summary;

    bool isValid(const DuplicateReviewProgressSnapshot& snapshot, std::uint64_t revision) const {
        return DuplicateReviewSnapshotStamp{runID, updatedAt, groupCount} ==
                   DuplicateReviewSnapshotStamp::of(snapshot) &&
               reviewStateRevision == revision;
    }
};

/// The totals of the file selection.
struct DuplicateReviewSelectionSummaryCache {
    UUID runID;
    Date updatedAt;
    std::int64_t groupCount = 0;
    std::uint64_t selectionRevision = 0;
    /// The number of stored selections.
    std::int64_t selectionGroupCount = 0;
    DuplicateReviewSelectionSummary summary;

    bool isValid(const DuplicateReviewProgressSnapshot& snapshot, std::uint64_t revision,
                 std::int64_t selections) const {
        return DuplicateReviewSnapshotStamp{runID, updatedAt, groupCount} ==
                   DuplicateReviewSnapshotStamp::of(snapshot) &&
               selectionRevision == revision && selectionGroupCount == selections;
    }
};

/// What a group's Smart Review summary depends on.
struct DuplicateReviewSmartSummaryCacheKey {
    std::optional<UUID> runID;
    std::optional<Date> updatedAt;
    std::string groupID;
    std::int64_t memberCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    std::optional<std::string> pinnedKeeperPath;

    friend auto operator<=>(const DuplicateReviewSmartSummaryCacheKey&,
                            const DuplicateReviewSmartSummaryCacheKey&) = default;
};

/// One row's selection presentation and what it was computed from.
struct DuplicateReviewSelectionPresentationCacheEntry {
    std::optional<UUID> runID;
    std::optional<Date> updatedAt;
    std::string groupID;
    std::int64_t memberCount = 0;
    std::int64_t visibleMemberLimit = 0;
    std::uint64_t selectionRevision = 0;
    std::int64_t selectedPathCount = 0;
    std::optional<std::string> explicitKeeperPath;
    DuplicateReviewGroupSelectionPresentation presentation;

    /// Equal inputs: every field but the presentation.
    bool hasInputsOf(const DuplicateReviewSelectionPresentationCacheEntry& other) const {
        return runID == other.runID && updatedAt == other.updatedAt && groupID == other.groupID &&
               memberCount == other.memberCount && visibleMemberLimit == other.visibleMemberLimit &&
               selectionRevision == other.selectionRevision &&
               selectedPathCount == other.selectedPathCount &&
               explicitKeeperPath == other.explicitKeeperPath;
    }
};

/// One answer of the saved-state lookup; an absent state is remembered too.
struct DuplicateReviewUserStateLookupCacheEntry {
    std::optional<UUID> runID;
    std::optional<Date> updatedAt;
    std::string groupID;
    std::uint64_t reviewStateRevision = 0;
    std::optional<duplicateindex::DuplicateReviewGroupUserState> state;

    bool hasInputsOf(const DuplicateReviewUserStateLookupCacheEntry& other) const {
        return runID == other.runID && updatedAt == other.updatedAt && groupID == other.groupID &&
               reviewStateRevision == other.reviewStateRevision;
    }
};

} // namespace kelvane
