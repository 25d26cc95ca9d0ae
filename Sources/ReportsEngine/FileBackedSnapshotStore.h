#pragma once

#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/Logging.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// The snapshot store the system uses. It keeps, under its root folder:
///
///     manifest.json                   {"orderedSnapshotIDs" : ["<UUID>", …], "schemaVersion" : 1}
///     snapshots/<UUID>.snapshot.json  one SnapshotSession, indented
///     entries/<UUID>.entries.json     its rows: one unindented JSON array of
///                                     {"bytes":…,"kind":"directory","path":"…"}
///
/// Keys are sorted, UUIDs upper-case, dates ISO 8601 UTC in whole seconds; files are written
/// atomically with mode 0600, folders created with 0700. The manifest lists the snapshots
/// least recently saved first; saving beyond `retentionLimit` deletes the least recently
/// saved ones with their files.
///
/// The first operation reads the manifest and the snapshot files it lists (entry lists are read
/// on demand and then kept in memory). Without a manifest the store starts empty and leaves
/// files on disk alone. A manifest that cannot be read or decoded is moved aside as
/// `manifest.json.corrupt-<unix seconds>` and the list is rebuilt from the snapshot files
/// present, oldest capture first; a snapshot file that cannot be decoded is moved aside the
/// same way with its entries file. A failed first load is tried again by the next operation,
/// so nothing is written over a manifest the store could not read. No file is ever deleted but
/// those of snapshots the store has read.
///
/// A save whose files cannot all be written leaves the snapshot as it was before (a new one
/// leaves no file) and throws.
class FileBackedSnapshotStore final : public SnapshotStoreType {
public:
    struct Manifest {
        std::int64_t schemaVersion = 1;
        std::vector<UUID> orderedSnapshotIDs;

        friend bool operator==(const Manifest&, const Manifest&) = default;

        static constexpr auto fields() {
            return std::tuple{
                Field{"schemaVersion", &Manifest::schemaVersion},
                Field{"orderedSnapshotIDs", &Manifest::orderedSnapshotIDs},
            };
        }
    };

    static constexpr std::int64_t defaultRetentionLimit = 48;

    /// Touches no file. Without `rootDirectory` the store lives in
    /// `$XDG_DATA_HOME/Kelvane/ReportsStore` of the current user. A limit below 1 counts as 1.
    explicit FileBackedSnapshotStore(std::optional<std::string> rootDirectory = std::nullopt,
                                     std::int64_t retentionLimit = defaultRetentionLimit,
                                     LogSink logSink = standardOutputSink());

    void save(const SnapshotSession& snapshot,
              const std::vector<SnapshotFootprintEntry>& entries) override;
    void saveCopyingEntriesFile(const SnapshotSession& snapshot,
                                const std::string& entriesFilePath) override;
    std::vector<SnapshotSession> listSnapshots() override;
    /// A missing entries file gives an empty list that is remembered; an unreadable one gives
    /// an empty list that is not, so the next call reads the file again.
    FootprintEntries entries(const UUID& snapshotID) override;
    void deleteSnapshot(const UUID& snapshotID) override;

    const std::string& rootDirectory() const { return rootDirectory_; }
    const std::string& manifestPath() const { return manifestPath_; }
    std::string snapshotFilePath(const UUID& snapshotID) const;
    std::string entriesFilePath(const UUID& snapshotID) const;
    std::int64_t retentionLimit() const { return retentionLimit_; }

private:
    void ensureLoaded();
    void loadFromDisk();
    void ensureDirectories() const;
    std::optional<Manifest> readManifestOrSetItAside();
    std::vector<UUID> snapshotIDsOnDisk() const;
    std::optional<SnapshotSession> readSnapshot(const UUID& snapshotID);
    /// Writes the record, then the entries through `writeEntries`; when that fails, puts the
    /// record file back as it was and rethrows. Then records the snapshot as the most recent,
    /// prunes and writes the manifest.
    template <typename WriteEntries>
    void storeSnapshot(const SnapshotSession& record, WriteEntries&& writeEntries);
    void persistSnapshot(const SnapshotSession& snapshot) const;
    void persistManifest() const;
    void prune();
    void forget(const UUID& snapshotID);
    void setAsideIfPresent(const std::string& path, const std::string& reason);
    void log(std::string message);

    const std::string rootDirectory_;
    const std::string snapshotsDirectory_;
    const std::string entriesDirectory_;
    const std::string manifestPath_;
    const std::int64_t retentionLimit_;
    const LogSink logSink_;

    std::mutex mutex_;
    /// Lines of the running operation, handed to the sink once it ends.
    std::vector<std::string> pendingLines_;
    bool loaded_ = false;
    std::unordered_map<UUID, SnapshotSession> snapshotsByID_;
    std::vector<UUID> orderedSnapshotIDs_;
    std::unordered_map<UUID, FootprintEntries> entriesBySnapshotID_;
};

} // namespace kelvane
