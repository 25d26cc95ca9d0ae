/*
 * Builds the entries of the group card menus: queue actions, file presets and folder presets. Each
 * action entry carries its enum's raw value as its id, so the raw values in the enum tables are
 * what identifies a chosen entry. Nothing is carried out here.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMenus.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"

namespace kelvane {

namespace {

DuplicateReviewMenuEntry queueMenuEntry(DuplicateReviewQueueAction action, std::string title,
                                        bool isEnabled = true) {
    return {std::string(rawValue(action)), std::move(title), isEnabled, false};
}

// Separators are disabled and have no title; the number only keeps their ids distinct within one
// menu.
DuplicateReviewMenuEntry menuSeparator(int number) {
    return {"separator." + std::to_string(number), {}, false, true};
}

} // namespace

std::vector<DuplicateReviewMenuEntry>
duplicateReviewQueueMenu(duplicateindex::DuplicateReviewQueueState state, bool hasPinnedKeeper,
                         LocalizationLookup& lookup) {
    // Each action is disabled when the group is already in the state it leads to. For a reviewed
    // group, mark_reviewed is disabled while ignore, restore and block stay enabled.
    std::vector<DuplicateReviewMenuEntry> menu{
        queueMenuEntry(
            DuplicateReviewQueueAction::markReviewed,
            lookup.localizedString("duplicate_review.queue.action.mark_reviewed", "Mark reviewed"),
            state != duplicateindex::DuplicateReviewQueueState::reviewed),
        queueMenuEntry(DuplicateReviewQueueAction::ignore,
                       lookup.localizedString("duplicate_review.queue.action.ignore", "Ignore"),
                       state != duplicateindex::DuplicateReviewQueueState::ignored),
        queueMenuEntry(DuplicateReviewQueueAction::restore,
                       lookup.localizedString("duplicate_review.queue.action.restore", "Restore"),
                       state != duplicateindex::DuplicateReviewQueueState::unreviewed),
        queueMenuEntry(
            DuplicateReviewQueueAction::block,
            lookup.localizedString("duplicate_review.queue.action.block", "Mark blocked"),
            state != duplicateindex::DuplicateReviewQueueState::blocked),
    };
    // The first separator belongs to the unpin entry and is left out with it, so two separators
    // never stand side by side.
    if (hasPinnedKeeper) {
        menu.push_back(menuSeparator(1));
        menu.push_back(queueMenuEntry(
            DuplicateReviewQueueAction::unpinKeeper,
            lookup.localizedString("duplicate_review.queue.action.unpin_keeper", "Unpin keeper")));
    }
    // This separator is number 2 even when number 1 is absent, so its id does not depend on the
    // pin. Without a pinned keeper the ids run mark_reviewed, ignore, restore, block, separator.2,
    // reset.
    menu.push_back(menuSeparator(2));
    // Takes the default isEnabled, so reset is available in every queue state, unreviewed
    // included.
    menu.push_back(queueMenuEntry(
        DuplicateReviewQueueAction::resetSavedState,
        lookup.localizedString("duplicate_review.queue.action.reset", "Reset saved state")));
    return menu;
}

std::vector<DuplicateReviewMenuEntry> duplicateReviewFilePresetMenu(LocalizationLookup& lookup) {
    std::vector<DuplicateReviewMenuEntry> menu;
    // Driven by the enum's table: a preset added there appears in the menu without a change here,
    // in table order.
    for (const auto& [preset, raw] : RawEnumTraits<DuplicateReviewSelectionPreset>::cases)
        menu.push_back({std::string(raw), title(preset, lookup), true, false});
    return menu;
}

// Listed by hand, unlike the file presets, so a new folder preset action needs its own entry here
// as well as in the enum table.
std::vector<DuplicateReviewMenuEntry> duplicateFolderReviewPresetMenu(LocalizationLookup& lookup) {
    return {
        {std::string(rawValue(DuplicateFolderReviewPresetAction::selectSafeish)),
         lookup.localizedString("duplicate_folder_review.preset.select_safeish",
                                "Select safe-ish only"),
         true, false},
        {std::string(rawValue(DuplicateFolderReviewPresetAction::clearSelection)),
         lookup.localizedString("duplicate_review.preset.clear", "Clear selection"), true, false},
    };
}

} // namespace kelvane
