#pragma once

#include "Kelvane/DuplicateReview/DuplicateFolderReviewSelectionTotals.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"

#include <string>
#include <vector>

// What the folder selection section shows: the five selection figures, its caveat, and which of
// Preview Removal and Move selected folders to Trash may be pressed. The folder flow is
// independent of the file flow: only the folder scan, preview and removal disable its buttons.
namespace kelvane {

class LocalizationLookup;

struct DuplicateReviewFolderSelectionSection {
    std::vector<DuplicateReviewLabel> metrics;
    std::string caveat;
    bool isPreviewEnabled = false;
    bool isMoveEnabled = false;
    bool showsSpinner = false;

    static DuplicateReviewFolderSelectionSection
    make(const DuplicateFolderReviewSelectionTotals& totals, const DuplicateReviewApplyFlow& flow,
         LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewFolderSelectionSection&,
                           const DuplicateReviewFolderSelectionSection&) = default;
};

} // namespace kelvane
