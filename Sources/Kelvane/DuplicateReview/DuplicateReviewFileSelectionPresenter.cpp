/*
 * Turns the duplicates slice's state into what the exact-files selection section shows. refresh()
 * gathers the scan state, the apply flags and the selection summary, and has
 * DuplicateReviewFileSelectionSection::make compute the steps, figures and button state from them.
 * It then fills the two savings strings and the steps model itself and passes the rest to the
 * inherited showSelection(). followedSignals() names the slice signals this section depends on, so
 * a new slice value read in refresh() needs its change signal listed there.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSavingsCaptions.h"

namespace kelvane {

DuplicateReviewFileSelectionPresenter::DuplicateReviewFileSelectionPresenter(QObject* parent)
    : DuplicateReviewSelectionSectionPresenter(parent), steps_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFileSelectionPresenter::followedSignals() const {
    // Static because an initializer_list only refers to its backing array: with a plain local the
    // returned list would point at an array that is gone once the function returns.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateReviewSelectionRevisionChanged,
        &DuplicatesSlice::duplicateReviewLastSelectionStatusMessageChanged,
        &DuplicatesSlice::isDuplicateApplyPreviewRunningChanged,
        &DuplicatesSlice::isDuplicateApplyRunningChanged,
        &DuplicatesSlice::isDuplicateMoveToTrashReadyChanged,
        &DuplicatesSlice::duplicateApplyStatusMessageChanged,
        &DuplicatesSlice::duplicateApplyWarningsChanged,
        &DuplicatesSlice::duplicateApplyErrorMessagesChanged,
    };
    return signals;
}

void DuplicateReviewFileSelectionPresenter::refresh() {
    // Dereferenced without a check, so refresh() may only run while a slice is set.
    DuplicatesSlice& slice = *duplicates();
    // Filled by position: scanning, preview running, apply running, ready for Move to Trash.
    // Swapping two of these flags would still compile.
    const DuplicateReviewApplyFlow flow{std::holds_alternative<DuplicateReviewScanState::Scanning>(
                                            slice.duplicateReviewScanState().value),
                                        slice.isDuplicateApplyPreviewRunning(),
                                        slice.isDuplicateApplyRunning(),
                                        slice.isDuplicateMoveToTrashReady()};
    const DuplicateReviewSelectionSummary summary = slice.duplicateReviewSelectionSummary();
    const DuplicateReviewFileSelectionSection section =
        DuplicateReviewFileSelectionSection::make(summary, flow, lookup());
    const DuplicateSavingsEstimate& estimate = summary.savingsEstimate;
    // Null when the scan state carries no snapshot. The confidence is then worked out from the
    // summary and an empty group list.
    const DuplicateReviewProgressSnapshot* snapshot = slice.duplicateReviewScanState().snapshot();
    savingsCaveat_ = qmlText(duplicateReviewSavingsCaveatText(
        duplicateReviewSelectionConfidence(
            summary, snapshot ? snapshot->groups : std::vector<DuplicateReviewGroupPreview>{}),
        estimate.uncertaintyReasons, lookup()));
    perVolumeSavings_ = qmlText(
        duplicateReviewPerVolumeSavingsSummary(estimate.perVolumeBreakdown, lookup()).value_or(""));
    // QML holds one model pointer, since the steps property is CONSTANT, so new rows go into the
    // same model instead of a new one.
    steps_.setLabels(section.steps, colorScheme());
    showSelection(section, slice.duplicateReviewLastSelectionStatusMessage(),
                  slice.duplicateApplyStatusMessage(), slice.duplicateApplyWarnings(),
                  slice.duplicateApplyErrorMessages());
}

void DuplicateReviewFileSelectionPresenter::startRemovalPreview(DuplicatesSlice& slice) {
    slice.previewDuplicateRemoval();
}

} // namespace kelvane
