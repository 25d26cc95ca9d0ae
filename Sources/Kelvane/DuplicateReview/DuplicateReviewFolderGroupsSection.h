#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"

namespace kelvane {

class LocalizationLookup;

/// What the exact folder groups section shows for the folder scan state: the compact card while
/// a scan has confirmed groups, the groups of the snapshot in the order they were confirmed, or
/// the empty text of the state.
struct DuplicateReviewFolderGroupsSection : DuplicateReviewGroupsSection {
    static DuplicateReviewFolderGroupsSection make(const DuplicateFolderReviewScanState& state,
                                                   LocalizationLookup& lookup);
};

} // namespace kelvane
