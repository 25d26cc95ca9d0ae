#pragma once

#include "ActionsEngine/CleanupItemError.h"
#include "ActionsEngine/ItemFootprint.h"
#include "ActionsEngine/TrashUndoRecord.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

/// The outcome of one cleanup request. `successfulItemsCount` never exceeds
/// `attemptedItemsCount`; the lists are in processing order.
struct CleanupResult {
    std::int64_t attemptedItemsCount = 0;
    std::int64_t successfulItemsCount = 0;
    std::int64_t estimatedFreedBytes = 0;
    std::int64_t successfulFreedBytes = 0;
    std::vector<std::string> successfulPaths;
    std::vector<CleanupItemError> itemErrors;
    std::vector<TrashUndoRecord> undoRecords;
    /// The files with several names that the items taken off the disk held only some names of:
    /// what they held of these is still on the disk under another name.
    std::vector<LinkedFileLeftBehind> linkedFilesLeftBehind;

    std::vector<std::string> errorMessages() const;
    /// The paths the cleanup found missing that nothing is at now, not even a dangling link:
    /// gone from the disk as if cleaned. The engine also answers missingPath for a path that
    /// holds a different item by now; that one is not among them.
    std::set<std::string> pathsFoundGone() const;

    friend bool operator==(const CleanupResult&, const CleanupResult&) = default;
};

/// The outcome of one undo: `restoredItemsCount` plus the number of `itemErrors` is
/// `attemptedItemsCount`.
struct CleanupUndoResult {
    std::int64_t attemptedItemsCount = 0;
    std::int64_t restoredItemsCount = 0;
    std::int64_t restoredBytes = 0;
    std::vector<std::string> restoredPaths;
    /// The size of each of `restoredPaths`, in their order, as the undo measured it in the Trash:
    /// what the item is now, which can differ from what a scan saw of it before.
    std::vector<std::int64_t> restoredSizes;
    /// What each of `restoredPaths` holds, in their order, measured with `restoredSizes`: the
    /// names it holds of files with several names are where they are now that it is back.
    std::vector<ItemFootprint> restoredFootprints;
    std::vector<CleanupItemError> itemErrors;

    std::vector<std::string> errorMessages() const;
};

/// The messages of `errors`, in order.
std::vector<std::string> messagesOf(const std::vector<CleanupItemError>& errors);

} // namespace kelvane
