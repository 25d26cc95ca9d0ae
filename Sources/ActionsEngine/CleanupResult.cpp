/*
 * Derives message lists and the set of vanished paths from the item errors of a finished cleanup
 * or undo.
 */
#include "ActionsEngine/CleanupResult.h"

#include "Support/StoreFiles.h"

namespace kelvane {

std::vector<std::string> messagesOf(const std::vector<CleanupItemError>& errors) {
    std::vector<std::string> messages;
    messages.reserve(errors.size());
    for (const CleanupItemError& error : errors)
        messages.push_back(error.message);
    return messages;
}

std::vector<std::string> CleanupResult::errorMessages() const {
    return messagesOf(itemErrors);
}

std::set<std::string> CleanupResult::pathsFoundGone() const {
    std::set<std::string> gone;
    for (const CleanupItemError& error : itemErrors) {
        // The recorded reason alone is not enough: the disk is asked again at the time of the
        // call, so the answer can change between two calls on the same result.
        if (error.reason == CleanupErrorReason::missingPath && !pathExists(error.path))
            gone.insert(error.path);
    }
    return gone;
}

std::vector<std::string> CleanupUndoResult::errorMessages() const {
    return messagesOf(itemErrors);
}

} // namespace kelvane
