#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"

#include <string>
#include <vector>

// What the folder selection section shows: the five selection figures, its caveat, and which of
// Preview Removal and Move selected folders to Trash may be pressed. The folder flow is
// independent of the file flow: only the folder scan, preview and removal disable its buttons.
namespace kelvane {

class LocalizationLookup;

struct DuplicateReviewFolderSelectionSection : DuplicateReviewSelectionSection {
    std::string caveat;

    static DuplicateReviewFolderSelectionSection
    make(const DuplicateFolderReviewSelectionTotals& totals, const DuplicateReviewApplyFlow& flow,
         LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewFolderSelectionSection&,
                           const DuplicateReviewFolderSelectionSection&) = default;
};

} // namespace kelvane
