/*
 * Decides what the panel says and offers after a removal, as pure functions of the completion
 * state, the countdown and the current undo offer. The outcome steers most of it: only a move to
 * the Trash promises space later and brings Undo and a Trash button. completionTexts words every
 * button, and completionButtons alone says which of them appear, so the two can be called in any
 * order.
 */
#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelTexts.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

using Button = AppUninstallCompletionButton;
using Outcome = AppUninstallCompletionOutcome;

// Tells all three outcomes apart, while completionExplanation gives the permanent and the
// administrator removal the same sentence.
std::string completionSubtitle(Outcome outcome, const AppUninstallerText& text) {
    switch (outcome) {
    case Outcome::movedToTrash:
        return text.keyed("app_uninstaller.completion.trash.subtitle",
                          "Space returns after the Trash is emptied");
    case Outcome::deletedPermanently:
        return text.keyed("app_uninstaller.completion.permanent.subtitle",
                          "The space is already free");
    case Outcome::elevatedRemoved:
        break;
    }
    return text.keyed("app_uninstaller.completion.elevated.subtitle",
                      "Removed with administrator rights; the space is already free");
}

std::string completionExplanation(Outcome outcome, const AppUninstallerText& text) {
    if (outcome == Outcome::movedToTrash)
        return text.keyed(
            "app_uninstaller.completion.trash.explanation",
            "The app is in the Trash. The disk space comes back once the Trash is emptied.");
    return text.keyed("app_uninstaller.completion.permanent.explanation",
                      "The app was deleted permanently. The disk space is already free.");
}

// Empty only when neither bytes nor files are left. One of them is enough for a text, so files
// that add up to 0 bytes are still mentioned.
std::string leftoversText(const AppUninstallCompletionState& completion,
                          const AppUninstallerText& text) {
    if (completion.leftoverBytes <= 0 && completion.leftoverCount < 1)
        return {};
    // Two passes: the plural rule puts in the file count and leaves %@ standing, then format fills
    // in the size. A count of 3 first gives "%@ left in 3 files".
    const std::string pattern =
        text.plural("app_uninstaller.completion.leftovers.remaining",
                    "{count, plural, =1 {%@ left in # file} other {%@ left in # files}}",
                    completion.leftoverCount);
    return text.format(pattern, text.bytes(completion.leftoverBytes));
}

// From one second up the title counts down, so 7 gives "Undo · 7s". Zero or less gives the plain
// title, never "0s".
std::string completionUndoTitle(int countdownSeconds, const AppUninstallerText& text) {
    if (countdownSeconds >= 1)
        return text.format(
            text.keyed("app_uninstaller.completion.action.undo.countdown", "Undo · %@s"),
            std::to_string(countdownSeconds));
    return text.keyed("app_uninstaller.completion.action.undo", "Undo");
}

} // namespace

bool matchesUndoOffer(const std::optional<UUID>& completionUndoToastID,
                      const std::optional<UUID>& offeredToastID) {
    // Both must hold a value before they are compared, because two empty optionals are equal and
    // would offer Undo with nothing to undo.
    return completionUndoToastID && offeredToastID && *completionUndoToastID == *offeredToastID;
}

std::vector<AppUninstallCompletionButton>
completionButtons(const AppUninstallCompletionState& completion, AppleDistributionChannel channel,
                  const std::optional<UUID>& offeredToastID) {
    // Remove Another is present for every outcome and comes first; the order of the vector is
    // Remove Another, Undo, Trash.
    std::vector<Button> buttons{Button::removeAnother};
    // Anything not moved to the Trash stops here, with neither an undo nor a Trash button, even if
    // a toast is on offer.
    if (completion.outcome != Outcome::movedToTrash)
        return buttons;
    if (matchesUndoOffer(completion.undoToastID, offeredToastID))
        buttons.push_back(Button::undo);
    // Exactly one Trash button is added: the direct channel empties the Trash, any other channel
    // only opens it. A trashed app with a matching toast on the direct channel thus gets Remove
    // Another, Undo and Empty Trash.
    buttons.push_back(channel == AppleDistributionChannel::direct ? Button::emptyTrash
                                                                  : Button::openTrash);
    return buttons;
}

AppUninstallCompletionTexts completionTexts(const AppUninstallCompletionState& completion,
                                            int undoCountdownSeconds,
                                            const AppUninstallerText& text) {
    // Titles of buttons that will not be shown are filled in as well. Designated initializers must
    // follow the order in which the members are declared, so a new text goes in at its declared
    // place.
    return {
        .title = text.format(text.keyed("app_uninstaller.completion.title", "%@ removed"),
                             completion.appName),
        .subtitle = completionSubtitle(completion.outcome, text),
        .explanation = completionExplanation(completion.outcome, text),
        .leftovers = leftoversText(completion, text),
        .removeAnother =
            text.keyed("app_uninstaller.completion.action.remove_another", "Remove Another App"),
        .undo = completionUndoTitle(undoCountdownSeconds, text),
        .emptyTrash = text.keyed("app_uninstaller.completion.action.empty_trash", "Empty Trash"),
        .openTrash = text.keyed("app_uninstaller.completion.action.open_trash", "Open Trash"),
        .viewLeftovers =
            text.keyed("app_uninstaller.completion.action.view_leftovers", "View Leftovers →"),
    };
}

// Reduced motion starts at the end state, the full figure and a full bar, which leaves nothing to
// animate. Otherwise the struct's own defaults are the start, and freedBytes plays no part.
AppUninstallCompletionStart completionStart(std::int64_t freedBytes, bool reduceMotion) {
    if (reduceMotion)
        return {freedBytes, 1};
    return {};
}

// Only an unset override lets the system setting through; a set one wins in both directions.
bool effectiveReduceMotion(std::optional<bool> override, bool systemReduceMotion) {
    return override.value_or(systemReduceMotion);
}

} // namespace kelvane
