/*
 * Supplies the button states drawn from the apply flow and the metric cards of a selection
 * section. addMetric looks up the title and appends, so the cards appear in the order of the
 * calls; the two wrappers fix id, text key and tint.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSection.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"

namespace kelvane {

void DuplicateReviewSelectionSection::setButtons(bool hasSelection,
                                                 const DuplicateReviewApplyFlow& flow) {
    // A running scan is not part of busy: it disables the preview button but shows no spinner.
    const bool busy = flow.isPreviewRunning || flow.isApplyRunning;
    isPreviewEnabled = hasSelection && !flow.isScanRunning && !busy;
    // Taken from the flow as it is; hasSelection and busy do not enter here.
    isMoveEnabled = flow.isMoveToTrashReady;
    showsSpinner = busy;
}

void DuplicateReviewSelectionSection::addMetric(std::string id, const char* key,
                                                const char* english, std::string value,
                                                SystemColor tint, LocalizationLookup& lookup) {
    metrics.push_back(duplicateReviewMetric(std::move(id), lookup.localizedString(key, english),
                                            std::move(value), tint));
}

void DuplicateReviewSelectionSection::addSelectedGroupsMetric(std::int64_t groups,
                                                              LocalizationLookup& lookup) {
    addMetric("groups", "duplicate_review.selection.metric.groups", "Groups selected",
              reviewCountText(groups, lookup), SystemColor::blue, lookup);
}

void DuplicateReviewSelectionSection::addSelectedLogicalMetric(std::int64_t bytes,
                                                               LocalizationLookup& lookup) {
    addMetric("logical", "duplicate_review.selection.metric.logical_bytes", "Selected logical",
              reviewBytesText(bytes, lookup), SystemColor::green, lookup);
}

} // namespace kelvane
