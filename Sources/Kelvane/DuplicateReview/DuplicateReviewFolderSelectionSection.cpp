#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionSection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewScreenRules.h"

namespace kelvane {

DuplicateReviewFolderSelectionSection
DuplicateReviewFolderSelectionSection::make(const DuplicateFolderReviewSelectionTotals& totals,
                                            const DuplicateReviewApplyFlow& flow,
                                            LocalizationLookup& lookup) {
    DuplicateReviewFolderSelectionSection section;
    const auto metric = [&](std::string id, const char* key, const char* english, std::string value,
                            SystemColor tint) {
        section.metrics.push_back(duplicateReviewMetric(
            std::move(id), lookup.localizedString(key, english), std::move(value), tint));
    };
    metric("groups", "duplicate_review.selection.metric.groups", "Groups selected",
           reviewCountText(totals.selectedGroupCount, lookup), SystemColor::blue);
    metric("folders", "duplicate_folder_review.selection.metric.folders", "Folders selected",
           reviewCountText(totals.selectedFolderCount, lookup), SystemColor::teal);
    metric("logical", "duplicate_review.selection.metric.logical_bytes", "Selected logical",
           reviewBytesText(totals.selectedLogicalBytes, lookup), SystemColor::green);
    metric("high_risk", "duplicate_folder_review.selection.metric.high_risk", "High risk selected",
           reviewCountText(totals.highRiskSelectedCount, lookup), SystemColor::orange);
    metric("blocked", "duplicate_review.selection.metric.blocked", "Blocked/review",
           reviewCountText(totals.blockedMemberCount, lookup), SystemColor::red);
    section.caveat = lookup.localizedString(
        "duplicate_folder_review.selection.caveat",
        "Folder mode is exact-only but higher risk: it never auto-deletes, and final apply "
        "recomputes the folder proof.");
    const bool busy = flow.isPreviewRunning || flow.isApplyRunning;
    section.isPreviewEnabled = totals.selectedFolderCount > 0 && !flow.isScanRunning && !busy;
    section.isMoveEnabled = flow.isMoveToTrashReady;
    section.showsSpinner = busy;
    return section;
}

} // namespace kelvane
