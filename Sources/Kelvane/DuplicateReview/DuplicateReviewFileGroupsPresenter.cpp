#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupsPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupsSection.h"

namespace kelvane {

DuplicateReviewFileGroupsPresenter::DuplicateReviewFileGroupsPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), filterSegments_(this), summaryChips_(this),
      groups_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFileGroupsPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateReviewQueueFilterChanged,
        &DuplicatesSlice::duplicateReviewReviewStateRevisionChanged,
        &DuplicatesSlice::duplicateReviewReviewStateStatusMessageChanged,
    };
    return signals;
}

void DuplicateReviewFileGroupsPresenter::refresh() {
    DuplicatesSlice& slice = *duplicates();
    const DuplicateReviewFileGroupsSection section = DuplicateReviewFileGroupsSection::make(
        slice.duplicateReviewScanState(), slice.duplicateReviewQueueSummary(),
        slice.duplicateReviewVisibleGroups(), lookup());
    content_ = qmlText(section.content);
    compactText_ = qmlText(section.compactText);
    hiddenText_ = qmlText(section.hiddenText);
    emptyText_ = qmlText(section.emptyText);
    filterSegments_.setLabels(section.filterSegments, colorScheme());
    filterIndex_ = static_cast<int>(slice.duplicateReviewQueueFilter());
    summaryChips_.setLabels(section.summaryChips, colorScheme());
    reviewNotice_ = qmlText(slice.duplicateReviewReviewStateStatusMessage().value_or(""));
    groups_.setLabels(section.groups, colorScheme());
}

void DuplicateReviewFileGroupsPresenter::pickFilter(int index) {
    if (hasInputs() && index >= 0 &&
        index < static_cast<int>(RawEnumTraits<DuplicateReviewQueueFilter>::cases.size()))
        duplicates()->setDuplicateReviewQueueFilter(static_cast<DuplicateReviewQueueFilter>(index));
}

} // namespace kelvane
