/*
 * Decides which of three contents a groups section shows and fills the texts that go with it. Call
 * chooseContent() on a fresh section, since it leaves the fields of the other contents untouched,
 * and call addGroup() only after it returns true.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSection.h"

#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

namespace kelvane {

bool DuplicateReviewGroupsSection::chooseContent(bool isScanning, std::int64_t confirmedGroups,
                                                 std::int64_t hiddenGroups, bool snapshotHasGroups,
                                                 const std::function<std::string()>& stateEmptyText,
                                                 LocalizationLookup& lookup) {
    // Tested first, so a scan with 5 confirmed groups shows the compact card even if the snapshot
    // has groups to list. A scan with none confirmed goes on to the checks below.
    if (isScanning && confirmedGroups > 0) {
        content = "compact";
        DuplicateReviewScanningGroupsNote note =
            duplicateReviewScanningGroupsNote(confirmedGroups, hiddenGroups, lookup);
        compactText = std::move(note.text);
        hiddenText = std::move(note.hiddenText);
        return false;
    }
    if (!snapshotHasGroups) {
        content = "empty";
        // Called in this branch only, so the caller's text is not looked up for the other
        // contents.
        emptyText = stateEmptyText();
        return false;
    }
    content = "list";
    hiddenText = duplicateReviewHiddenGroupsText(hiddenGroups, lookup);
    showMoreText = duplicateReviewShowMoreGroupsText(hiddenGroups, lookup);
    return true;
}

void DuplicateReviewGroupsSection::addGroup(const std::string& id, const std::string& name) {
    // Positional label fields: only id and title carry data, the rest are blank.
    groups.push_back({id, name, {}, {}, {}, SystemColor::secondaryLabel, 0});
}

} // namespace kelvane
