#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanEvent.h"
#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewIssueBuckets.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Folds the events of one exact-file duplicate scan, in stream order, into what the review
/// screen shows: five stage rows, the run counters, the previews of the first confirmed groups,
/// one issue bucket per skip reason and the savings candidates of every confirmed group.
///
/// A plain value without locks: the scan task is its only writer, and snapshots are copies the
/// caller hands to the main thread. Memory does not grow with the number of skipped paths or of
/// groups beyond the visible ones. The lookup must outlive the accumulator.
class DuplicateReviewProgressAccumulator {
public:
    UUID runID;
    DuplicateReviewRootName rootDisplayName;
    std::string rootDisplayPath;
    /// Set at creation; events never change it.
    Date startedAt;
    /// The time passed with the last applied event.
    Date updatedAt;
    DuplicateReviewProgressStage activeStage = DuplicateReviewProgressStage::metadataScan;
    /// One row per stage, in stage order.
    std::vector<DuplicateReviewStagePresentation> stages;
    DuplicateReviewSummaryMetrics summary;
    /// Confirmed groups in arrival order, at most `visibleGroupLimit`.
    std::vector<DuplicateReviewGroupPreview> groups;
    /// Confirmed groups that arrived while `groups` was full.
    std::int64_t hiddenGroupCount = 0;
    /// Those groups as reported, so Show More can map them later.
    std::vector<DuplicateGroup> hiddenGroups;
    /// One per member of every confirmed group, visible or hidden, in arrival order.
    std::vector<DuplicateSavingsCandidate> allSavingsCandidates;
    DuplicateReviewIssueBuckets issueBuckets;
    std::int64_t visibleGroupLimit = 20;
    std::int64_t visibleIssueLimit = 8;
    std::int64_t issueSampleLimit = 3;
    DuplicateReviewLogger logger;
    /// Events applied so far by name ("started", "stageChanged", …, "finished"); logged when
    /// the run ends.
    std::map<std::string, std::int64_t> eventCountsByName;

    DuplicateReviewProgressAccumulator(UUID run, DuplicateReviewRootName rootName,
                                       std::string rootPath, Date start,
                                       DuplicateReviewLogger runLogger, LocalizationLookup& lookup);

    /// Five rows in stage order, `active` the given stage's, no fraction, counters 0.
    static std::vector<DuplicateReviewStagePresentation>
    initialStages(DuplicateReviewProgressStage activeStage);

    /// The review stage an engine stage is shown as.
    static DuplicateReviewProgressStage reviewStage(DuplicateScanStage stage);

    /// Folds one event applied at `at`.
    void apply(const DuplicateScanEvent& event, Date at);

    /// Issue rows by count descending, then reason raw value; at most `visibleIssueLimit`.
    DuplicateReviewProgressSnapshot snapshot(KeyedText statusMessage = {}) const;

private:
    void activateStage(DuplicateReviewProgressStage stage);
    void applyStageProgress(const DuplicateScanProgress& progress);
    void mergeStageProgress(DuplicateReviewProgressStage stage,
                            const DuplicateScanProgress& progress);
    void addIssue(const DuplicatePathIssue& issue);
    void completeAllStages();

    void applySkipped(const DuplicatePathIssue& issue);
    void applySameFileIdentity(const DuplicateSameFileIdentityGroup& group);
    void applyGroup(const DuplicateGroup& group);
    void applyFinished(const DuplicateScanSummary& finished);

    LocalizationLookup* lookup_;
};

} // namespace kelvane
