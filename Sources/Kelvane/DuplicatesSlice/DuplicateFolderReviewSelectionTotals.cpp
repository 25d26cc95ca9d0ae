/*
 * Sums the selection figures by walking the groups and looking up each one's selection by id, so a
 * selection whose group is not in the list adds nothing.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"

#include <algorithm>

namespace kelvane {

DuplicateFolderReviewSelectionTotals
folderSelectionTotals(const std::vector<DuplicateFolderReviewGroupPreview>& groups,
                      const DuplicateFolderReviewSelections& selections) {
    DuplicateFolderReviewSelectionTotals totals;
    for (const DuplicateFolderReviewGroupPreview& group : groups) {
        // Added before the skip below, which leaves out groups without a selection.
        totals.blockedMemberCount += group.blockedMemberCount;
        const auto selection = selections.find(group.id);
        if (selection == selections.end() || selection->second.selectedRemovalPaths.empty())
            continue;
        const DuplicateFolderReviewMembersByPath members = group.membersByPath();
        std::int64_t found = 0;
        for (const std::string& path : selection->second.selectedRemovalPaths) {
            const auto member = members.find(path);
            if (member == members.end())
                continue;
            ++found;
            if (member->second.risk == DuplicateFolderRisk::highRisk)
                ++totals.highRiskSelectedCount;
        }
        // With three selected paths, one of them no longer a member, found is 2: the group counts
        // once and two folders are added.
        if (found > 0) {
            totals.selectedLogicalBytes +=
                group.selectedLogicalBytes(selection->second.selectedRemovalPaths);
            ++totals.selectedGroupCount;
            totals.selectedFolderCount += found;
        }
    }
    return totals;
}

} // namespace kelvane
