/*
 * Builds what one exact-file group card shows from the duplicates slice and sends the card's row
 * and menu actions back to it. refresh() finds the group by groupID, gathers its selection, review
 * state and metrics, and stores the results in the members and list models that the QML properties
 * read; clear() takes over when the slice no longer has the group. The actions edit no card state
 * themselves: they call the slice, and the followed signals are how the card learns of the
 * outcome. Reveal in Disk Map also depends on the scan slice, which is optional.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCardPresenter.h"

#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMetrics.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSavingsCaptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"

namespace kelvane {

// The list models are both value members and QObject children of the presenter. That is sound
// because members are destroyed before the QObject base, and each model detaches from its parent
// as it goes, so the base finds no child left to delete.
DuplicateReviewFileGroupCardPresenter::DuplicateReviewFileGroupCardPresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), wideMetrics_(this), compactMetrics_(this),
      presetMenu_(this), queueMenu_(this), headerChips_(this), strip_(this), members_(this) {}

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewFileGroupCardPresenter::followedSignals() const {
    // Must stay static: an initializer_list only refers to its backing array, so returning a
    // non-static local one would leave the caller with a dangling range.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateReviewSelectionRevisionChanged,
        &DuplicatesSlice::duplicateReviewReviewStateRevisionChanged,
    };
    return signals;
}

void DuplicateReviewFileGroupCardPresenter::followSlice(DuplicatesSlice&,
                                                        FollowedConnections& connections) {
    // Without a scan slice there is no disk map to follow; the rest of the card still works, and
    // refresh() then turns reveal off for each row.
    if (scan() == nullptr)
        return;
    // A map lands its tree first and its index after: whether a copy can be revealed is only
    // known once both have.
    for (const auto mapChanged :
         {&ScanSlice::diskMapRootNodeChanged, &ScanSlice::diskMapIndexByPathChanged})
        connections.add(connect(scan(), mapChanged, this, [this] {
            // refresh() only stores values and does not emit, so the notification has to follow it
            // here; emitted first, it would make QML read the old values again.
            refresh();
            Q_EMIT outputsChanged();
        }));
}

QString DuplicateReviewFileGroupCardPresenter::presetMenuTitle() const {
    return hasInputs() ? text("duplicate_review.preset.menu", "Auto-select") : QString();
}

QString DuplicateReviewFileGroupCardPresenter::queueMenuTitle() const {
    return hasInputs() ? text("duplicate_review.queue.actions.menu", "Status") : QString();
}

// Gives an invalid QColor when there is no note; showsHiddenNote tells QML whether the tint means
// anything.
QColor DuplicateReviewFileGroupCardPresenter::hiddenNoteTint() const {
    return hiddenNote_ ? systemColor(hiddenNote_->tint, colorScheme()) : QColor();
}

// Empties the models in place instead of replacing them, since their QML properties are CONSTANT
// and bindings keep the same pointers. Turning auto-select off also makes choosePreset() refuse a
// call while no group is shown.
void DuplicateReviewFileGroupCardPresenter::clear() {
    wideMetrics_.setLabels({}, colorScheme());
    compactMetrics_.setLabels({}, colorScheme());
    strip_.setLabels({}, colorScheme());
    presetMenu_.setEntries({});
    queueMenu_.setEntries({});
    members_.setRows({}, colorScheme());
    headerChips_.setLabels({}, colorScheme());
    hiddenNote_.reset();
    isAutoSelectEnabled_ = false;
}

// Dereferences duplicates() unchecked, so it may run only once a slice is set. An unknown groupID
// is a normal case and ends in clear().
void DuplicateReviewFileGroupCardPresenter::refresh() {
    DuplicatesSlice& slice = *duplicates();
    const std::string id = groupID().toStdString();
    const DuplicateReviewGroupPreview* found = slice.duplicateReviewGroup(id);
    if (found == nullptr) {
        clear();
        return;
    }
    // A copy: the slice may replace its snapshot while the card is built.
    const DuplicateReviewGroupPreview group = *found;
    const DuplicateReviewGroupSelection selection = slice.duplicateReviewSelection(id);
    // The limit passed here has to be the one the card uses for its rows, or the hidden selected
    // count would not match the rows left out. With 15 copies and the limit of 12, that count
    // concerns the 3 copies without a row.
    const DuplicateReviewGroupSelectionPresentation presentation =
        slice.duplicateReviewSelectionPresentation(group, duplicateReviewVisibleMemberLimit);
    const DuplicateReviewSmartReviewSummary smart = slice.duplicateReviewSmartSummary(group);
    const duplicateindex::DuplicateReviewQueueState queueState =
        slice.duplicateReviewQueueState(group);
    const std::optional<duplicateindex::DuplicateReviewGroupUserState> userState =
        slice.duplicateReviewUserState(group);
    DuplicateReviewFileGroupCard card = DuplicateReviewFileGroupCard::make(
        group, selection, presentation, queueState, smart.riskLabel, lookup());
    // Filled in after make(), which receives neither slice: the answer depends on the loaded disk
    // map, not on the group. The null check comes first, so without a scan slice the duplicates
    // slice is not asked.
    for (DuplicateReviewFileMemberRow& row : card.members)
        row.canRevealInDiskMap =
            scan() != nullptr && slice.canRevealDuplicateMemberInDiskMap(row.path);
    const DuplicateReviewGroupMetrics metrics =
        DuplicateReviewGroupMetrics::make(group, presentation, lookup());

    name_ = qmlText(group.displayName);
    wideMetrics_.setLabels(metrics.wide, colorScheme());
    compactMetrics_.setLabels(metrics.compact, colorScheme());
    workflow_ = card.workflow;
    isAutoSelectEnabled_ = card.isAutoSelectEnabled;
    presetMenu_.setEntries(duplicateReviewFilePresetMenu(lookup()));
    // The flag is true only when a saved user state exists and it holds a pinned keeper; a group
    // with no saved state counts as unpinned.
    queueMenu_.setEntries(duplicateReviewQueueMenu(
        queueState, userState && userState->pinnedKeeperPath.has_value(), lookup()));
    headerChips_.setLabels(card.headerChips, colorScheme());
    stripTitle_ = qmlText(metrics.stripTitle);
    strip_.setLabels(metrics.strip, colorScheme());
    explanation_ = qmlText(card.selectionExplanation);
    savingsCaveat_ = qmlText(duplicateReviewSavingsCaveatText(
        group.savingsEstimate.confidence, group.savingsEstimate.uncertaintyReasons, lookup()));
    details_ = DuplicateReviewGroupDetails::make(group, smart, lookup());
    members_.setRows(card.members, colorScheme());
    hiddenNote_ = card.hiddenNote;
}

void DuplicateReviewFileGroupCardPresenter::toggle(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        // Copied before the call because path points into the rows of members_. The slice may
        // signal a selection change during the call, and the refresh that follows replaces those
        // rows, leaving the pointer dangling.
        const std::string member = *path;
        duplicates()->toggleDuplicateReviewSelection(groupID().toStdString(), member);
    }
    // A refused toggle changes nothing in the slice, yet the checkbox flipped itself.
    Q_EMIT outputsChanged();
}

// Takes the same path copy as toggle(), but emits nothing itself: a keeper change reaches the card
// through the followed signals.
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

void DuplicateReviewFileGroupCardPresenter::preview(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        const std::string member = *path;
        duplicates()->quickLookDuplicateMember(member);
    }
}

void DuplicateReviewFileGroupCardPresenter::revealInDiskMap(int row) {
    if (const std::string* path = pathAt(row); hasInputs() && path != nullptr) {
        const std::string member = *path;
        duplicates()->revealDuplicateMemberInDiskMap(member);
    }
}

// The action arrives as the raw text carried by a menu entry. Text that matches no enumerator
// gives an empty optional and is ignored, as is a call made before the inputs are set.
void DuplicateReviewFileGroupCardPresenter::performQueueAction(const QString& action) {
    const auto chosen = fromRawValue<DuplicateReviewQueueAction>(action.toStdString());
    if (!hasInputs() || !chosen)
        return;
    DuplicatesSlice& slice = *duplicates();
    const std::string id = groupID().toStdString();
    // There is no default case, so a compiler with switch warnings on can point out a new action
    // that is not handled here.
    switch (*chosen) {
    case DuplicateReviewQueueAction::markReviewed:
        slice.markDuplicateReviewGroupReviewed(id);
        return;
    case DuplicateReviewQueueAction::ignore:
        slice.ignoreDuplicateReviewGroup(id);
        return;
    case DuplicateReviewQueueAction::restore:
        slice.restoreDuplicateReviewGroup(id);
        return;
    case DuplicateReviewQueueAction::block:
        slice.blockDuplicateReviewGroup(id);
        return;
    case DuplicateReviewQueueAction::unpinKeeper:
        slice.unpinDuplicateReviewKeeper(id);
        return;
    case DuplicateReviewQueueAction::resetSavedState:
        slice.resetDuplicateReviewState(id);
        return;
    }
}

void DuplicateReviewFileGroupCardPresenter::choosePreset(const QString& preset) {
    const auto chosen = fromRawValue<DuplicateReviewSelectionPreset>(preset.toStdString());
    // Checks the enabled flag again because this is invokable from QML whatever state the menu is
    // in. Only a preview is built here; the selection is not applied.
    if (hasInputs() && chosen && isAutoSelectEnabled_)
        duplicates()->buildDuplicateReviewPresetPreview(groupID().toStdString(), *chosen);
}

} // namespace kelvane
