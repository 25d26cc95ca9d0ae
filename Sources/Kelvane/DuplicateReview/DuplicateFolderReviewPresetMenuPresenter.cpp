/*
 * Fills the Auto-select menu of one folder group with its title and entries, and turns the raw
 * value of a chosen entry into an action on that group.
 */
#include "Kelvane/DuplicateReview/DuplicateFolderReviewPresetMenuPresenter.h"

namespace kelvane {

void DuplicateFolderReviewPresetMenuPresenter::refresh() {
    title_ = text("duplicate_review.preset.menu", "Auto-select");
    entries_.setEntries(duplicateFolderReviewPresetMenu(lookup()));
}

void DuplicateFolderReviewPresetMenuPresenter::choose(const QString& action) {
    const auto chosen = fromRawValue<DuplicateFolderReviewPresetAction>(action.toStdString());
    // An unknown raw value, or a choice made before the inputs are set, does nothing.
    if (!hasInputs() || !chosen)
        return;
    const std::string id = groupID().toStdString();
    switch (*chosen) {
    case DuplicateFolderReviewPresetAction::selectSafeish:
        duplicates()->applyDuplicateFolderSafeishPreset(id);
        return;
    case DuplicateFolderReviewPresetAction::clearSelection:
        duplicates()->clearDuplicateFolderReviewSelection(id);
        return;
    }
}

} // namespace kelvane
