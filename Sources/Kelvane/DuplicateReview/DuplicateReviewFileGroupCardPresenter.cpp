#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCardPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"

namespace kelvane {

DuplicateReviewFileGroupCardPresenter::DuplicateReviewFileGroupCardPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), headerChips_(this), members_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFileGroupCardPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateReviewSelectionRevisionChanged,
        &DuplicatesSlice::duplicateReviewReviewStateRevisionChanged,
    };
    return signals;
}

QColor DuplicateReviewFileGroupCardPresenter::hiddenNoteTint() const {
    return hiddenNote_ ? systemColor(hiddenNote_->tint, colorScheme()) : QColor();
}

void DuplicateReviewFileGroupCardPresenter::refresh() {
    DuplicatesSlice& slice = *duplicates();
    const std::string id = groupID().toStdString();
    const DuplicateReviewGroupPreview* found = slice.duplicateReviewGroup(id);
    if (found == nullptr) {
        members_.setRows({}, colorScheme());
        headerChips_.setLabels({}, colorScheme());
        hiddenNote_.reset();
        return;
    }
    // A copy: the slice may replace its snapshot while the card is built.
    const DuplicateReviewGroupPreview group = *found;
    const DuplicateReviewGroupSelection selection = slice.duplicateReviewSelection(id);
    const DuplicateReviewGroupSelectionPresentation presentation =
        slice.duplicateReviewSelectionPresentation(group, duplicateReviewVisibleMemberLimit);
    const DuplicateReviewFileGroupCard card = DuplicateReviewFileGroupCard::make(
        group, selection, presentation, slice.duplicateReviewQueueState(group),
        slice.duplicateReviewSmartSummary(group).riskLabel, lookup());
    name_ = qmlText(group.displayName);
    workflow_ = card.workflow;
    headerChips_.setLabels(card.headerChips, colorScheme());
    explanation_ = qmlText(card.selectionExplanation);
    members_.setRows(card.members, colorScheme());
    hiddenNote_ = card.hiddenNote;
}

void DuplicateReviewFileGroupCardPresenter::toggle(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        const std::string member = *path;
        duplicates()->toggleDuplicateReviewSelection(groupID().toStdString(), member);
    }
    // A refused toggle changes nothing in the slice, yet the checkbox flipped itself.
    Q_EMIT outputsChanged();
}

void DuplicateReviewFileGroupCardPresenter::keep(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        const std::string member = *path;
        duplicates()->markDuplicateReviewKeeper(groupID().toStdString(), member);
    }
}

void DuplicateReviewFileGroupCardPresenter::showInFiles(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        const std::string member = *path;
        duplicates()->revealDuplicateMemberInFinder(member);
    }
}

} // namespace kelvane
