/*
 * Rebuilds the exact folder groups section from the current folder scan state on refresh, and
 * names that state's change signal as the one it follows.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"

namespace kelvane {

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFolderGroupsPresenter::followedSignals() const {
    // Must stay static: copying an initializer_list does not copy its elements, so the returned
    // list still points at this array.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
    };
    return signals;
}

void DuplicateReviewFolderGroupsPresenter::refresh() {
    showGroups(DuplicateReviewFolderGroupsSection::make(
        duplicates()->duplicateFolderReviewScanState(), lookup()));
}

} // namespace kelvane
