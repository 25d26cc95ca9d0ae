/*
 * Presents one folder group's card to QML and carries the row actions back to the slice. refresh()
 * looks the group up by groupID, rebuilds card_ and refills the four list models from it, while
 * the simple properties read card_ directly. The actions take their path from members_, so they
 * act on the rows of the latest refresh.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCardPresenter.h"

namespace kelvane {

// The models are members and also QObject children of this presenter. Members are destroyed before
// the QObject base, and each removes itself from its parent then, so none is deleted twice.
DuplicateReviewFolderGroupCardPresenter::DuplicateReviewFolderGroupCardPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), wideMetrics_(this), narrowMetrics_(this),
      chips_(this), members_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFolderGroupCardPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
        &DuplicatesSlice::duplicateFolderReviewSelectionsByGroupIDChanged,
    };
    return signals;
}

QString DuplicateReviewFolderGroupCardPresenter::hiddenNoteText() const {
    return card_.hiddenNote ? qmlText(card_.hiddenNote->title) : QString();
}

QColor DuplicateReviewFolderGroupCardPresenter::hiddenNoteTint() const {
    // Without a note this is a default-constructed, invalid QColor; showsHiddenNote tells QML
    // whether the value means anything.
    return card_.hiddenNote ? systemColor(card_.hiddenNote->tint, colorScheme()) : QColor();
}

void DuplicateReviewFolderGroupCardPresenter::refresh() {
    DuplicatesSlice& slice = *duplicates();
    const std::string id = groupID().toStdString();
    const DuplicateFolderReviewGroupPreview* found = slice.duplicateFolderReviewGroup(id);
    // A copy: the slice may replace its snapshot while the card is built.
    const DuplicateFolderReviewGroupPreview group =
        found != nullptr ? *found : DuplicateFolderReviewGroupPreview{};
    // An id with no matching group gives a default card, which empties the texts and all four
    // models instead of leaving the previous group's rows on screen.
    card_ = found != nullptr ? DuplicateReviewFolderGroupCard::make(
                                   group, slice.duplicateFolderReviewSelection(id), lookup())
                             : DuplicateReviewFolderGroupCard{};
    wideMetrics_.setLabels(card_.wideMetrics, colorScheme());
    narrowMetrics_.setLabels(card_.narrowMetrics, colorScheme());
    chips_.setLabels(card_.chips, colorScheme());
    members_.setRows(card_.members, colorScheme());
}

void DuplicateReviewFolderGroupCardPresenter::toggle(int row) {
    // An unknown row, or missing inputs, skips the slice call but still reaches the signal below.
    if (const std::string* path = members_.pathAt(row); hasInputs() && path != nullptr) {
        // Copied because the pointer comes from members_, and the slice call can lead back into
        // refresh(), which refills that model while the path is still in use.
        const std::string member = *path;
        duplicates()->toggleDuplicateFolderReviewSelection(groupID().toStdString(), member);
    }
    // A refused toggle changes nothing in the slice, yet the checkbox flipped itself.
    Q_EMIT outputsChanged();
}

void DuplicateReviewFolderGroupCardPresenter::keep(int row) {
    if (const std::string* path = members_.pathAt(row); hasInputs() && path != nullptr) {
        // Copied for the same reason as in toggle().
        const std::string member = *path;
        duplicates()->markDuplicateFolderReviewKeeper(groupID().toStdString(), member);
    }
}

void DuplicateReviewFolderGroupCardPresenter::showInFiles(int row) {
    const std::string* path = members_.pathAt(row);
    // Checked before duplicates() is dereferenced below.
    if (!hasInputs() || path == nullptr)
        return;
    const std::string member = *path;
    // The file review's status message must be read after the reveal call has returned false, as
    // that call is what writes it.
    DuplicatesSlice& slice = *duplicates();
    // The slice reports a missing member on the file review's line, which folder mode hides.
    if (!slice.revealDuplicateMemberInFinder(member))
        slice.setDuplicateFolderReviewLastSelectionStatusMessage(
            slice.duplicateReviewLastSelectionStatusMessage());
}

} // namespace kelvane
