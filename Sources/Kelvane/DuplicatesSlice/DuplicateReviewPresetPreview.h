#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"
#include "Support/Date.h"
#include "Support/LevelledLogger.h"
#include "Support/UUID.h"

#include <cstdint>
#include <string>

namespace kelvane {

class LocalizationLookup;
struct DuplicateReviewGroupPreview;

/// What applying one preset to one group would do, shown before anything changes. The scan and
/// baseline signatures let the confirmation refuse a preview that the scan or the selection has
/// overtaken; `signature` identifies the preview.
struct DuplicateReviewPresetPreview {
    std::string groupID;
    DuplicateReviewSelectionPreset preset = DuplicateReviewSelectionPreset::clearSelection;
    std::string presetTitle;
    std::string reasonID;
    std::string reasonText;
    /// 1 when the preset changes the group's selection, else 0.
    std::int64_t changedGroupCount = 0;
    std::int64_t selectedFileCount = 0;
    std::int64_t keeperCount = 0;
    /// Rows the safeguards leave alone; a skipped group adds its risk label's raw value.
    DuplicateReviewSkippedReasonBuckets skippedReasonBuckets;
    DuplicateSavingsEstimate savingsEstimate;
    /// The selection that confirming would store.
    DuplicateReviewGroupSelection nextSelection;
    std::string baselineSelectionSignature;
    std::string scanSignature;
    std::string signature;

    /// Applies `preset` to a copy of `baseline` (the group's stored selection, or its empty
    /// one). A group Smart Review labels high-risk, blocked or of uncertain savings is left as
    /// it is by every preset but clearSelection. `runID` and `updatedAt` are those of the
    /// snapshot holding the group.
    static DuplicateReviewPresetPreview make(DuplicateReviewSelectionPreset preset,
                                             const DuplicateReviewGroupPreview& group,
                                             const DuplicateReviewGroupSelection& baseline,
                                             const UUID& runID, Date updatedAt,
                                             LocalizationLookup& lookup);

    /// "Keep newest will change 1 group, select 2 copies and keep 1 copy."
    std::string summaryText(LocalizationLookup& lookup) const;
    /// "High Risk: 2 · Package: 1", or "No rows skipped by safeguards.".
    std::string skippedSummaryText(LocalizationLookup& lookup) const;
    /// The preset and the analytics buckets of the counts and savings; no exact figure but the
    /// skipped-reason counts.
    LogMetadata logMetadata() const;

    friend bool operator==(const DuplicateReviewPresetPreview&,
                           const DuplicateReviewPresetPreview&) = default;
};

/// The signature of the scan state of one group: run, update time, id, proof digest ("no-proof"
/// without one), size and member paths in group order. The confirmation of a preview compares it
/// afresh with the preview's `scanSignature`.
std::string duplicateReviewGroupScanSignature(const DuplicateReviewGroupPreview& group,
                                              const UUID& runID, Date updatedAt);

/// The signature of a group's selection (keeper and removal paths) in one snapshot; compared
/// afresh with a preview's `baselineSelectionSignature` before the preview is confirmed.
std::string
duplicateReviewBaselineSelectionSignature(const DuplicateReviewGroupSelection& selection,
                                          std::string_view groupID, const UUID& runID,
                                          Date updatedAt);

} // namespace kelvane
