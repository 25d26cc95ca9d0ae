#pragma once

#include "DomainModels/CleanedItem.h"
#include "Support/Date.h"
#include "Support/Logging.h"
#include "Support/ManifestStoreFiles.h"
#include "Support/RecordFields.h"
#include "Support/SaveFailure.h"
#include "Support/StoreSaveReporter.h"
#include "Support/UUID.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The items that cleanups took off the disk, each cleanup under the scan session it was made from,
// kept so that the session restored at the next start leaves them out as the running application
// did. Under its root folder:
//
//     manifest.json                   {"orderedCleanupIDs":["<UUID>",…],"schemaVersion":1}
//     cleanups/<UUID>.cleanup.json    {"cleanedAt":787654321.25,"id":"<UUID>",
//                                      "items":[{"kind":"file","path":"\/home\/u\/film.mkv",
//                                        "sizeInBytes":3}],"returnedItems":[{"grownByBytes":5,
//                                        "path":"\/home\/u\/clip.mp4"}],"sessionID":"<UUID>"}
//     cleanups/<UUID>.cleanup.json.previous   a record a running save replaced, until its
//                                      manifest is written
//
// Compact JSON with sorted keys; `cleanedAt` is seconds since 2001-01-01 00:00:00 UTC; paths keep
// their bytes (a byte that is not UTF-8 is written as "\udcXX"). Files have mode 0600, folders
// 0700. The manifest lists the cleanups oldest first. `returnedItems` (left out when there are
// none, and missing from records of earlier versions) holds the items of the cleanup that an undo
// brought back larger or smaller than their scan saw them, with by how much.
namespace kelvane {

/// The cleaned items, one record per cleanup, on the shared manifest store files: a save writes
/// its record, then the manifest, and memory follows the disk; a record goes by its file first
/// (a complete record the manifest does not list would be taken back), then the manifest. The
/// first operation loads as ManifestStoreFiles describes (what cannot be read is set aside,
/// never deleted); a failed load is tried again by the next operation, and nothing is written
/// before one succeeded. Saves answer their failure and log it; reads of a store that cannot
/// load answer nothing. All operations may be called from any thread, one at a time.
class FileBackedCleanedItemStore {
public:
    /// An item an undo brought back that measured `grownByBytes` more than its scan saw (negative
    /// when it shrank).
    struct ReturnedItem {
        std::string path;
        std::int64_t grownByBytes = 0;

        friend bool operator==(const ReturnedItem&, const ReturnedItem&) = default;

        static constexpr auto fields() {
            return std::tuple{
                Field{"path", &ReturnedItem::path},
                Field{"grownByBytes", &ReturnedItem::grownByBytes},
            };
        }
    };

    struct Cleanup {
        UUID id;
        /// The session whose items the cleanup took.
        UUID sessionID;
        Date cleanedAt;
        std::vector<CleanedItem> items;
        /// Absent rather than empty, so that a record without any reads as it was written.
        std::optional<std::vector<ReturnedItem>> returnedItems = std::nullopt;

        friend bool operator==(const Cleanup&, const Cleanup&) = default;

        static constexpr auto fields() {
            return std::tuple{
                Field{"id", &Cleanup::id},
                Field{"sessionID", &Cleanup::sessionID},
                Field{"cleanedAt", &Cleanup::cleanedAt},
                Field{"items", &Cleanup::items},
                Field{"returnedItems", &Cleanup::returnedItems},
            };
        }
    };

    struct Manifest {
        std::int64_t schemaVersion = 1;
        std::vector<UUID> orderedCleanupIDs;

        static constexpr auto fields() {
            return std::tuple{
                Field{"schemaVersion", &Manifest::schemaVersion},
                Field{"orderedCleanupIDs", &Manifest::orderedCleanupIDs},
            };
        }
    };

    /// Touches no file.
    explicit FileBackedCleanedItemStore(std::string rootDirectory,
                                        LogSink log = standardOutputSink());

    const std::string& rootDirectory() const { return rootDirectory_; }

    /// Adds one cleanup; one without items is not stored.
    SaveOutcome record(const Cleanup& cleanup);
    /// Takes the items at `paths` (compared by bytes) out of every cleanup, as an undo brought
    /// them back or they were cleaned again, with what an earlier undo kept of them. Of each path
    /// that `grownBy` holds with a change other than 0, the cleanup that held the item keeps that
    /// change as a returned item. A cleanup left with neither items nor returned items goes.
    SaveOutcome forgetItems(const std::vector<std::string>& paths,
                            const std::map<std::string, std::int64_t, std::less<>>& grownBy = {});
    /// Removes the cleanups of every other session than `sessionID`, as a newer scan replaced them.
    SaveOutcome forgetOtherSessions(const UUID& sessionID);
    /// The items the cleanups of `sessionID` took, oldest cleanup first.
    std::vector<CleanedItem> itemsCleanedFrom(const UUID& sessionID);
    /// The items of the cleanups of `sessionID` that an undo brought back at another size.
    std::vector<ReturnedItem> itemsReturnedTo(const UUID& sessionID);

private:
    void ensureLoaded();
    void writeCleanup(const Cleanup& cleanup, const std::vector<UUID>& order);
    void removeCleanups(const std::vector<UUID>& ids);
    void writeManifest(const std::vector<UUID>& order) const;
    // Runs `change` under the lock after the first load; answers its failure.
    template <typename Change>
    SaveOutcome save(Change change);
    // Calls `visit` with each cleanup of `sessionID`, oldest first; with none when the store
    // cannot load.
    template <typename Visit>
    void visitCleanupsOf(const UUID& sessionID, Visit visit);

    std::string rootDirectory_;
    LogSink log_;
    ManifestStoreFiles files_;
    StoreSaveReporter saves_;
    std::mutex mutex_;
    // Lines of the running operation, handed to the log once it ends.
    std::vector<std::string> pendingLines_;
    bool loaded_ = false;
    std::vector<UUID> order_;
    std::unordered_map<UUID, Cleanup> cleanups_;
    std::unordered_set<UUID> spared_;
};

} // namespace kelvane
