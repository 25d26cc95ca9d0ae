#pragma once

#include "Kelvane/DuplicateReview/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What the exact folder groups section shows for the folder scan state: the compact card while
/// a scan has confirmed groups, the groups of the snapshot in the order they were confirmed, or
/// the empty text of the state.
struct DuplicateReviewFolderGroupsSection {
    /// "compact", "list" or "empty".
    std::string content;
    std::string compactText;
    /// The compact card's second line, else the note under the list; empty without hidden groups.
    std::string hiddenText;
    std::string emptyText;
    /// id the group's id, title its name.
    std::vector<DuplicateReviewLabel> groups;

    static DuplicateReviewFolderGroupsSection make(const DuplicateFolderReviewScanState& state,
                                                   LocalizationLookup& lookup);
};

} // namespace kelvane
