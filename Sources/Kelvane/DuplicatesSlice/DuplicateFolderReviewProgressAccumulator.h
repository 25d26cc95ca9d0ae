#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressSnapshot.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewIssueBuckets.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Folds the events of one folder duplicate scan into what folder review shows: the six stage
/// rows, running summary figures, the rows of the first confirmed groups and per-reason issue
/// buckets. Owned and fed by one task; only the group rows touch the file system (through the
/// classifier), and only the first `visibleGroupLimit` groups cost a row.
struct DuplicateFolderReviewProgressAccumulator {
    UUID runID;
    DuplicateReviewRootName rootDisplayName;
    std::string rootDisplayPath;
    Date startedAt;
    Date updatedAt;
    DuplicateFolderReviewProgressStage activeStage =
        DuplicateFolderReviewProgressStage::metadataScan;
    std::vector<DuplicateFolderReviewStagePresentation> stages;
    DuplicateFolderReviewSummaryMetrics summary;
    std::vector<DuplicateFolderReviewGroupPreview> groups;
    std::int64_t hiddenGroupCount = 0;
    /// The groups beyond the limit, kept as reported so Show More can map them later.
    std::vector<DuplicateFolderGroup> hiddenGroups;
    DuplicateReviewIssueBuckets issueBuckets;
    std::int64_t visibleGroupLimit = 20;
    std::int64_t visibleIssueLimit = 8;
    std::int64_t issueSampleLimit = 3;
    DuplicateReviewLogger logger;
    /// Events applied per kind ("started", "stageChanged", …); diagnostics only.
    std::map<std::string, std::int64_t> eventCountsByName;

    /// The accumulator of a scan that starts now: metadata scan active, nothing counted, the
    /// limits 20 groups, 8 issue rows and 3 samples per reason.
    static DuplicateFolderReviewProgressAccumulator
    start(UUID runID, DuplicateReviewRootName rootDisplayName, std::string rootDisplayPath,
          Date startedAt, DuplicateReviewLogger logger);

    /// The six rows in stage order: `active` active, the others waiting, no fraction, no counts.
    static std::vector<DuplicateFolderReviewStagePresentation>
    initialStages(DuplicateFolderReviewProgressStage active);

    /// Folds one event received at `receivedAt`; no event is rejected.
    void apply(const DuplicateFolderScanEvent& event, Date receivedAt, LocalizationLookup& lookup);

    /// The state to show; the largest issue buckets first, at most `visibleIssueLimit` rows.
    DuplicateFolderReviewProgressSnapshot snapshot(KeyedText statusMessage = {}) const;

    /// The running status line of the active stage.
    KeyedText statusMessage() const;

    static DuplicateReviewIssuePresentation issuePresentation(DuplicatePathIssueReason reason,
                                                              std::int64_t count,
                                                              std::vector<std::string> samplePaths);
    /// What folder review says of an issue of any reason.
    static std::string issueMessage(DuplicatePathIssueReason reason, LocalizationLookup& lookup);

    static DuplicateFolderReviewProgressStage reviewStage(DuplicateFolderScanStage stage);

private:
    void activateStage(DuplicateFolderReviewProgressStage stage);
    void applyStageProgress(const DuplicateFolderScanProgress& progress);
    void updateStagePresentation(DuplicateFolderReviewProgressStage stage,
                                 const DuplicateFolderScanProgress& progress);
    void recordIssue(const DuplicatePathIssue& issue);
    void recordGroup(const DuplicateFolderGroup& group, LocalizationLookup& lookup);
    void applySummary(const DuplicateFolderScanSummary& engineSummary);
    /// The engine reports no progress of its own for the nested suppression and the groups, so
    /// their rows take the finished summary's counts: the groups examined, those kept and those
    /// suppressed.
    void countGroupStages();
    void completeAllStages();
};

} // namespace kelvane
