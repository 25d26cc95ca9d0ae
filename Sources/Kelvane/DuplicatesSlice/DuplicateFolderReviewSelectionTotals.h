#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupSelection.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// The figures of the current folder selection over all groups of a snapshot. Only selected
/// paths that are still members count.
struct DuplicateFolderReviewSelectionTotals {
    std::int64_t selectedGroupCount = 0;
    std::int64_t selectedFolderCount = 0;
    /// Each folder on disk once, and only when all its names are selected; negative sizes count
    /// as 0.
    std::int64_t selectedLogicalBytes = 0;
    /// Over all groups, selected or not.
    std::int64_t blockedMemberCount = 0;
    std::int64_t highRiskSelectedCount = 0;

    friend bool operator==(const DuplicateFolderReviewSelectionTotals&,
                           const DuplicateFolderReviewSelectionTotals&) = default;
};

using DuplicateFolderReviewSelections =
    std::unordered_map<std::string, DuplicateFolderReviewGroupSelection>;

DuplicateFolderReviewSelectionTotals
folderSelectionTotals(const std::vector<DuplicateFolderReviewGroupPreview>& groups,
                      const DuplicateFolderReviewSelections& selections);

} // namespace kelvane
