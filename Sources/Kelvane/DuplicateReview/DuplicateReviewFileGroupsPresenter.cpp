/*
 * Feeds the file groups section from the duplicates slice: refresh() has the section built from
 * scan state, queue summary and visible groups, then copies it into the list models and plain
 * properties. The chosen filter lives in the slice, so pickFilter() only writes it there and
 * filterIndex_ is read back on refresh.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupsPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupsSection.h"

namespace kelvane {

DuplicateReviewFileGroupsPresenter::DuplicateReviewFileGroupsPresenter(QObject* parent)
    : DuplicateReviewGroupsSectionPresenter(parent), filterSegments_(this), summaryChips_(this) {}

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
    showGroups(section);
    filterSegments_.setLabels(section.filterSegments, colorScheme());
    // The enum value doubles as the segment index, which holds only while the enumerators count up
    // from 0 in the order of RawEnumTraits cases.
    filterIndex_ = static_cast<int>(slice.duplicateReviewQueueFilter());
    summaryChips_.setLabels(section.summaryChips, colorScheme());
    reviewNotice_ = qmlText(slice.duplicateReviewReviewStateStatusMessage().value_or(""));
}

// Bounds the index before the cast: with n cases, 0 to n - 1 pass, while -1 and n are ignored.
void DuplicateReviewFileGroupsPresenter::pickFilter(int index) {
    if (hasInputs() && index >= 0 &&
        index < static_cast<int>(RawEnumTraits<DuplicateReviewQueueFilter>::cases.size()))
        duplicates()->setDuplicateReviewQueueFilter(static_cast<DuplicateReviewQueueFilter>(index));
}

} // namespace kelvane
