#pragma once

#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/FileStamp.h"
#include "Support/Logging.h"
#include "Support/ManifestStoreFiles.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The snapshot store the system uses. It keeps, under its root folder:
///
///     manifest.json                   {"orderedSnapshotIDs" : ["<UUID>", …], "schemaVersion" : 1}
///     snapshots/<UUID>.snapshot.json  one SnapshotSession, indented, plus
///                                     "entriesFile" : {"byteCount" : …, "fingerprint" : "…"},
///                                     the stamp of its entries file
///     entries/<UUID>.entries.json     its rows: one unindented JSON array of
///                                     {"bytes":…,"kind":"directory","path":"…"}
///     snapshots/…, entries/….previous the files a running save replaces, until its manifest
///
/// Keys are sorted, UUIDs upper-case, dates ISO 8601 UTC in whole seconds; files are written
/// atomically with mode 0600, folders created with 0700. The manifest lists the snapshots
/// least recently saved first; saving beyond `retentionLimit` deletes the least recently
/// saved ones with their files. Snapshot files without "entriesFile" (written before it
/// existed) are read as they are.
///
/// A save writes the entries, then the snapshot file naming their stamp, then the manifest, and
/// only then deletes what retention dropped; memory follows the disk. A save that fails leaves
/// the snapshot as it was before (a new one leaves no file) and throws. A deletion removes the
/// snapshot file first, so a kill cannot bring the snapshot back.
///
/// The first operation loads the manifest and the snapshot files as ManifestStoreFiles
/// describes (entry lists are read on demand and then kept in memory): a complete snapshot the
/// manifest does not list is taken back by its capture time, a snapshot file whose entries are
/// of another save, or that names another identifier, is set aside with its entries as
/// `<name>.corrupt-<unix seconds>`, and what no snapshot owns is swept. Beyond
/// `retentionLimit`, the least recently saved are dropped as a save drops them: the manifest
/// without them first, their files after. A failed first load is tried again by the next
/// operation, so nothing is written over files the store could not read.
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
    /// Writes the entries through `writeEntries`, the record and the manifest; on a failure puts
    /// the snapshot's files back as they were (`removeWrittenEntries` takes away entries of a
    /// snapshot that had none) and rethrows. Then updates memory and deletes what retention
    /// dropped.
    void storeSnapshot(const SnapshotSession& record, const std::function<void()>& writeEntries,
                       const std::function<void()>& removeWrittenEntries);
    std::vector<UUID> idsBeyondRetention(const std::vector<UUID>& order) const;
    void persistSnapshot(const SnapshotSession& snapshot,
                         const std::optional<FileStamp>& entriesStamp) const;
    void persistManifest(const std::vector<UUID>& order) const;
    void forgetInMemory(const UUID& snapshotID);
    void removeFilesOf(const std::vector<UUID>& pruned);
    void log(std::string message);

    const std::string rootDirectory_;
    const std::string snapshotsDirectory_;
    const std::string entriesDirectory_;
    const std::string manifestPath_;
    const std::int64_t retentionLimit_;
    const LogSink logSink_;
    ManifestStoreFiles files_;

    std::mutex mutex_;
    /// Lines of the running operation, handed to the sink once it ends.
    std::vector<std::string> pendingLines_;
    bool loaded_ = false;
    std::unordered_map<UUID, SnapshotSession> snapshotsByID_;
    /// Snapshots whose files could not be read nor moved aside: never deleted.
    std::unordered_set<UUID> spared_;
    std::vector<UUID> orderedSnapshotIDs_;
    std::unordered_map<UUID, FootprintEntries> entriesBySnapshotID_;
};

} // namespace kelvane
