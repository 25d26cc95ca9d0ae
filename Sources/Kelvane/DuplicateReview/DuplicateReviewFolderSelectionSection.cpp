/*
 * Builds the folder selection section from the selection totals and the state of the apply flow.
 * The totals become five metrics, and the buttons are set from whether a folder is selected
 * together with the flow.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionSection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

namespace kelvane {

DuplicateReviewFolderSelectionSection
DuplicateReviewFolderSelectionSection::make(const DuplicateFolderReviewSelectionTotals& totals,
                                            const DuplicateReviewApplyFlow& flow,
                                            LocalizationLookup& lookup) {
    DuplicateReviewFolderSelectionSection section;
    section.addSelectedGroupsMetric(totals.selectedGroupCount, lookup);
    section.addMetric("folders", "duplicate_folder_review.selection.metric.folders",
                      "Folders selected", reviewCountText(totals.selectedFolderCount, lookup),
                      SystemColor::teal, lookup);
    section.addSelectedLogicalMetric(totals.selectedLogicalBytes, lookup);
    section.addMetric("high_risk", "duplicate_folder_review.selection.metric.high_risk",
                      "High risk selected", reviewCountText(totals.highRiskSelectedCount, lookup),
                      SystemColor::orange, lookup);
    // Blocked members count only once a folder is selected: with 3 blocked members the figure is 0
    // while nothing is selected, and 3 as soon as one folder is.
    const std::int64_t blocked = totals.selectedFolderCount > 0 ? totals.blockedMemberCount : 0;
    // The label uses the duplicate_review key, not a duplicate_folder_review one, so changing that
    // translation affects other users of the key too.
    section.addMetric("blocked", "duplicate_review.selection.metric.blocked", "Blocked/review",
                      reviewCountText(blocked, lookup), SystemColor::red, lookup);
    // Set whatever the totals are, so the caveat is there even with nothing selected.
    section.caveat = lookup.localizedString(
        "duplicate_folder_review.selection.caveat",
        "Folder mode is exact-only but higher risk: it never auto-deletes, and final apply "
        "recomputes the folder proof.");
    section.setButtons(totals.selectedFolderCount > 0, flow);
    return section;
}

} // namespace kelvane
