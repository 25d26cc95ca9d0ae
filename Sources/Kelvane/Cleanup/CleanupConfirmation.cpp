/*
 * Picks the alert's title, button and message by the action and, for the message, by the kind of
 * target too. Each text is looked up by key, with an English text passed alongside. Only the
 * single-item message is used as a format, its %@ taking the path shortened against the home
 * folder; the other texts are returned as the lookup gives them.
 */
#include "Kelvane/Cleanup/CleanupConfirmation.h"

#include "Kelvane/Cleanup/CleanupGuardrail.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

namespace kelvane {

// Every action other than moveToTrash gets the permanent-deletion wording, here and in the two
// functions below, so a new action kind would be announced as a deletion until it has a branch of
// its own.
std::string cleanupConfirmationTitle(LocalizationLookup& localization, CleanupActionKind action) {
    return action == CleanupActionKind::moveToTrash
               ? localization.localizedString("cleanup.confirmation.title.move_to_trash",
                                              "Move to Trash?")
               : localization.localizedString("cleanup.confirmation.title.delete_permanently",
                                              "Delete Permanently?");
}

std::string cleanupConfirmationButtonTitle(LocalizationLookup& localization,
                                           CleanupActionKind action) {
    return action == CleanupActionKind::moveToTrash
               ? localization.localizedString("cleanup.confirmation.button.move", "Move")
               : localization.localizedString("cleanup.confirmation.button.delete", "Delete");
}

std::string cleanupConfirmationMessage(LocalizationLookup& localization,
                                       const CleanupActionRequest& request,
                                       std::string_view homePath) {
    const bool moves = request.action == CleanupActionKind::moveToTrash;
    const auto* single = std::get_if<CleanupActionRequest::Single>(&request.target);
    // get_if gives null when the target is the collector. Returning here is what makes the use of
    // single further down valid.
    if (single == nullptr)
        return moves ? localization.localizedString(
                           "cleanup.confirmation.message.collector.move_to_trash",
                           "Move all selected Collector paths to Trash?\nThis affects each "
                           "collected path itself, not just its contents.")
                     : localization.localizedString(
                           "cleanup.confirmation.message.collector.delete_permanently",
                           "Delete all selected Collector paths permanently?\nThis affects each "
                           "collected path itself, not just its contents.");
    const std::string format =
        moves ? localization.localizedString(
                    "cleanup.confirmation.message.single.move_to_trash",
                    "Move this selected path to Trash?\n%@\nThis affects the path itself, not "
                    "just its contents.")
              : localization.localizedString(
                    "cleanup.confirmation.message.single.delete_permanently",
                    "Delete this selected path permanently?\n%@\nThis affects the path itself, "
                    "not just its contents.");
    // With the home folder /Users/a, the path /Users/a/old.zip goes into the text as ~/old.zip.
    return formatString(format, localization.interfaceLocale(),
                        abbreviatedHomePath(single->node.path, homePath));
}

} // namespace kelvane
