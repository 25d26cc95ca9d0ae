/*
 * Puts trashed items back where they came from, one record at a time, from a list that is first
 * standardised and freed of repeats. Each record goes through the same order: source present,
 * destination free, parent folder made, footprint measured, item moved, description removed. A
 * step that fails adds an item error and goes on to the next record, so earlier restores stay in
 * place. The bytes are totalled once at the end over all restored footprints, since the names of
 * one file may be spread over several items.
 */
#include "ActionsEngine/TrashRestore.h"

#include "ActionsEngine/CleanupErrorClassification.h"
#include "ActionsEngine/ItemFileOperations.h"
#include "ActionsEngine/ItemFootprint.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <unordered_set>

namespace kelvane {

namespace {

constexpr std::string_view undoLabel = "undoMoveToTrash";

// The item error is filed under the original path, while `failedPath` is the path the system error
// concerns; the two differ when the move itself fails, as that is reported for the trashed path.
CleanupItemError failure(const std::string& originalPath, int errorNumber,
                         const std::string& failedPath) {
    const PlatformError error = PlatformError::fromErrno(errorNumber, failedPath);
    return CleanupItemError{originalPath, classifyCleanupError(error),
                            originalPath + ": " + error.localizedDescription,
                            makeCleanupErrorDiagnostics(error, std::string(undoLabel),
                                                        CleanupRemovalStrategy::undoMove)};
}

/// 0 or the errno of the failure.
int createParentFolder(const std::string& path) {
    try {
        createFolderWithParents(std::string(parentPath(path)), 0777);
        return 0;
    } catch (const FileSystemError& error) {
        return error.errorNumber();
    }
}

// `footprint` of the item at `from` with the names it holds at the same place below `to`.
ItemFootprint movedFootprint(ItemFootprint footprint, const std::string& from,
                             const std::string& to) {
    for (auto& [key, file] : footprint.linkedFiles) {
        std::set<std::string> moved;
        // Swaps the leading `from` for `to`: with from "/T/a" and to "/H/a", the name "/T/a/x"
        // becomes "/H/a" + "/x". This relies on each held name starting with `from`.
        for (const std::string& name : file.namesHeld)
            moved.insert(to + name.substr(from.size()));
        file.namesHeld = std::move(moved);
    }
    return footprint;
}

} // namespace

std::vector<TrashUndoRecord> normalizedUndoRecords(const std::vector<TrashUndoRecord>& records) {
    std::vector<TrashUndoRecord> normalized;
    std::unordered_set<std::string> seenTrashedPaths;
    for (const TrashUndoRecord& record : records) {
        TrashUndoRecord standardized{standardizedFilePath(record.originalPath),
                                     standardizedFilePath(record.trashedPath)};
        // Compared after standardising, so two spellings of one trashed path count as one item; a
        // second try would only report the source as missing.
        if (seenTrashedPaths.insert(standardized.trashedPath).second)
            normalized.push_back(std::move(standardized));
    }
    return normalized;
}

CleanupUndoResult restoreFromTrash(const std::vector<TrashUndoRecord>& records,
                                   const TrashRecycler& trash) {
    CleanupUndoResult result;
    const std::vector<TrashUndoRecord> normalized = normalizedUndoRecords(records);
    result.attemptedItemsCount = static_cast<std::int64_t>(normalized.size());
    for (const auto& [originalPath, trashedPath] : normalized) {
        if (!itemIdentity(trashedPath)) {
            result.itemErrors.push_back({originalPath, CleanupErrorReason::missingPath,
                                         "Undo source is missing: " + trashedPath, std::nullopt});
            continue;
        }
        if (itemIdentity(originalPath)) {
            result.itemErrors.push_back({originalPath, CleanupErrorReason::pathAlreadyExists,
                                         "Cannot restore, destination exists: " + originalPath,
                                         std::nullopt});
            continue;
        }
        if (const int error = createParentFolder(originalPath)) {
            result.itemErrors.push_back(failure(originalPath, error, originalPath));
            continue;
        }
        // Measured before the move, while the held names still lie below the trashed path;
        // movedFootprint rewrites them once the item is back.
        ItemFootprint footprint = itemFootprint(trashedPath);
        const std::int64_t size = footprint.bytesOfEveryName();
        if (const int error = moveItemWithoutReplacing(trashedPath, originalPath)) {
            result.itemErrors.push_back(failure(originalPath, error, trashedPath));
            continue;
        }
        // Comes after the move because an item that could not be moved stays in the Trash and
        // still needs its description.
        if (const auto infoPath = trash.trashInfoPath(trashedPath))
            removeFile(*infoPath);
        ++result.restoredItemsCount;
        // The footprints, paths and sizes grow together, so one index means the same item in all
        // three.
        result.restoredFootprints.push_back(
            movedFootprint(std::move(footprint), trashedPath, originalPath));
        result.restoredPaths.push_back(originalPath);
        result.restoredSizes.push_back(size);
    }
    // What comes back is what the move counted as freed: a file that kept a name outside the
    // Trash never left the disk.
    result.restoredBytes = freedBytes(result.restoredFootprints);
    return result;
}

} // namespace kelvane
