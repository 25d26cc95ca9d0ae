#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"

#include <string>
#include <vector>

// What the file selection section shows: the three workflow steps, the five selection figures,
// which of Preview Removal and Move selected to Trash may be pressed, and the status panel's
// rows.
namespace kelvane {

class LocalizationLookup;

struct DuplicateReviewFileSelectionSection : DuplicateReviewSelectionSection {
    std::vector<DuplicateReviewLabel> steps;

    static DuplicateReviewFileSelectionSection make(const DuplicateReviewSelectionSummary& summary,
                                                    const DuplicateReviewApplyFlow& flow,
                                                    LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewFileSelectionSection&,
                           const DuplicateReviewFileSelectionSection&) = default;
};

/// The workflow steps for the selection state and the readiness of Move to Trash.
std::vector<DuplicateReviewLabel> duplicateReviewWorkflowSteps(bool hasSelection,
                                                               std::int64_t selectedCount,
                                                               bool isReady,
                                                               LocalizationLookup& lookup);

/// The warning rows in order, then one row per error message (equal texts keep their own rows).
std::vector<DuplicateReviewLabel>
duplicateReviewApplyStatusRows(const std::vector<DuplicateReviewApplyWarning>& warnings,
                               const std::vector<std::string>& errorMessages);

} // namespace kelvane
