#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"

namespace kelvane {

DuplicateReviewFolderGroupsPresenter::DuplicateReviewFolderGroupsPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), groups_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFolderGroupsPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
    };
    return signals;
}

void DuplicateReviewFolderGroupsPresenter::refresh() {
    const DuplicateReviewFolderGroupsSection section = DuplicateReviewFolderGroupsSection::make(
        duplicates()->duplicateFolderReviewScanState(), lookup());
    content_ = qmlText(section.content);
    compactText_ = qmlText(section.compactText);
    hiddenText_ = qmlText(section.hiddenText);
    emptyText_ = qmlText(section.emptyText);
    groups_.setLabels(section.groups, colorScheme());
}

} // namespace kelvane
