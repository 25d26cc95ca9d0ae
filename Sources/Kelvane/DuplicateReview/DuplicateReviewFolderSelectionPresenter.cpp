/*
 * Feeds the folder selection section from the duplicates slice. A refresh reads the scan state,
 * the selection totals and the apply flags, builds the section from them, then passes it to the
 * base presenter with the slice's status messages, warnings and errors. Nothing is kept here
 * between refreshes but the caveat text.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionSection.h"

namespace kelvane {

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFolderSelectionPresenter::followedSignals() const {
    // These signals cover what refresh() reads; the selection summary is followed through the
    // selections-by-group signal. A new input to refresh() needs its signal here, or the section
    // can show an old value. The list is static because the returned copy shares its array.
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
    // The values are positional: scanning, preview running, apply running, ready for Trash.
    // Swapping two of them would still compile.
    const DuplicateReviewApplyFlow flow{
        std::holds_alternative<DuplicateFolderReviewScanState::Scanning>(
            slice.duplicateFolderReviewScanState().value),
        slice.isDuplicateFolderApplyPreviewRunning(), slice.isDuplicateFolderApplyRunning(),
        slice.isDuplicateFolderMoveToTrashReady()};
    const DuplicateReviewFolderSelectionSection section =
        DuplicateReviewFolderSelectionSection::make(slice.duplicateFolderReviewSelectionSummary(),
                                                    flow, lookup());
    // Stored before showSelection(), so a binding that reads caveat during that call gets the new
    // text.
    caveat_ = qmlText(section.caveat);
    showSelection(section, slice.duplicateFolderReviewLastSelectionStatusMessage(),
                  slice.duplicateFolderApplyStatusMessage(), slice.duplicateFolderApplyWarnings(),
                  slice.duplicateFolderApplyErrorMessages());
}

void DuplicateReviewFolderSelectionPresenter::startRemovalPreview(DuplicatesSlice& slice) {
    slice.previewDuplicateFolderRemoval();
}

} // namespace kelvane
