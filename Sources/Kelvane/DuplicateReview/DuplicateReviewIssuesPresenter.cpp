/*
 * Rebuilds the issues section from the slice for the mode in use and publishes it to QML. The
 * signals in followedSignals() name what the section depends on: the mode and the scan state of
 * either mode. refresh() stores the new section, from which the getters answer, and passes its
 * cards to the list model.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesPresenter.h"

namespace kelvane {

DuplicateReviewIssuesPresenter::DuplicateReviewIssuesPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), cards_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewIssuesPresenter::followedSignals() const {
    // Static because an initializer_list does not own its elements: the array behind a local one
    // would be gone once the function returned.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewModeChanged,
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
    };
    return signals;
}

QString DuplicateReviewIssuesPresenter::content() const {
    switch (section_.content) {
    case DuplicateReviewIssuesContent::issues:
        return QStringLiteral("issues");
    case DuplicateReviewIssuesContent::failure:
        return QStringLiteral("failure");
    case DuplicateReviewIssuesContent::empty:
        return QStringLiteral("empty");
    }
    return {};
}

void DuplicateReviewIssuesPresenter::refresh() {
    const DuplicatesSlice& slice = *duplicates();
    // Any mode other than exactFiles takes the folder path, so a further mode would need its own
    // branch here.
    section_ =
        slice.duplicateReviewMode() == DuplicateReviewMode::exactFiles
            ? DuplicateReviewIssuesSection::forFiles(slice.duplicateReviewScanState(), lookup())
            : DuplicateReviewIssuesSection::forFolders(slice.duplicateFolderReviewScanState(),
                                                       lookup());
    // The cards are copied, so section_ stays complete beside the model.
    cards_.setCards(section_.cards, colorScheme());
}

} // namespace kelvane
