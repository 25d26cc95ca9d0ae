#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionSection.h"

namespace kelvane {

DuplicateReviewFolderSelectionPresenter::DuplicateReviewFolderSelectionPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), metrics_(this), statusRows_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFolderSelectionPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
        &DuplicatesSlice::duplicateFolderReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateFolderReviewLastSelectionStatusMessageChanged,
        &DuplicatesSlice::isDuplicateFolderApplyPreviewRunningChanged,
        &DuplicatesSlice::isDuplicateFolderApplyRunningChanged,
        &DuplicatesSlice::isDuplicateFolderMoveToTrashReadyChanged,
        &DuplicatesSlice::duplicateFolderApplyStatusMessageChanged,
        &DuplicatesSlice::duplicateFolderApplyWarningsChanged,
        &DuplicatesSlice::duplicateFolderApplyErrorMessagesChanged,
    };
    return signals;
}

void DuplicateReviewFolderSelectionPresenter::refresh() {
    DuplicatesSlice& slice = *duplicates();
    const DuplicateReviewApplyFlow flow{
        std::holds_alternative<DuplicateFolderReviewScanState::Scanning>(
            slice.duplicateFolderReviewScanState().value),
        slice.isDuplicateFolderApplyPreviewRunning(), slice.isDuplicateFolderApplyRunning(),
        slice.isDuplicateFolderMoveToTrashReady()};
    const DuplicateReviewFolderSelectionSection section =
        DuplicateReviewFolderSelectionSection::make(slice.duplicateFolderReviewSelectionSummary(),
                                                    flow, lookup());
    metrics_.setLabels(section.metrics, colorScheme());
    caveat_ = qmlText(section.caveat);
    previewEnabled_ = section.isPreviewEnabled;
    moveEnabled_ = section.isMoveEnabled;
    spinner_ = section.showsSpinner;
    selectionStatus_ =
        qmlText(slice.duplicateFolderReviewLastSelectionStatusMessage().value_or(""));
    applyStatus_ = slice.duplicateFolderApplyStatusMessage();
    statusRows_.setLabels(duplicateReviewApplyStatusRows(slice.duplicateFolderApplyWarnings(),
                                                         slice.duplicateFolderApplyErrorMessages()),
                          colorScheme());
}

void DuplicateReviewFolderSelectionPresenter::previewRemoval() {
    if (hasInputs() && previewEnabled_)
        duplicates()->previewDuplicateFolderRemoval();
}

} // namespace kelvane
