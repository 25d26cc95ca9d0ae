#pragma once

#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "Support/Date.h"
#include "Support/FileStamp.h"
#include "Support/RecordFields.h"

#include <functional>
#include <mutex>

namespace kelvane {

/// The prepared-snapshot store the system uses. It keeps no state in memory; under its root
/// folder it keeps, per source scan session:
///
///     entries/<UUID>.prepared.entries.json  the rows, one unindented JSON array
///     metadata/<UUID>.prepared.json         {"entriesFile" : {"byteCount" : 1234,
///                                                             "fingerprint" : "<SHA-256>"},
///                                            "sourceScanSessionID" : "<UUID>",
///                                            "status" : {"ready" : {"entryCount" : 12}},
///                                            "updatedAt" : "2026-03-01T12:00:00Z"}
///
/// Keys are sorted, UUIDs upper-case, dates ISO 8601 UTC in whole seconds; files are written
/// atomically with mode 0600, folders created with 0700. "entriesFile" (a FileStamp) is written
/// with a `ready` status only and is optional when reading: records written before it existed
/// have none. The entries are written before the record that counts them, so a record whose
/// stamp no longer matches its entries file (a new preparation stopped between the two writes)
/// is not believed; the rows are counted instead.
///
/// Every metadata write is followed by a prune. A record holds a place within `retentionLimit`
/// unless it is `preparing`, so that starting a preparation never removes a prepared snapshot
/// that is ready. Of the records holding a place, the record just written and then the most
/// recently updated stay (equal times, whole seconds, rank by id); the others go with their
/// entries files, the entries file first, so a half-done removal never reads as `ready`. A
/// metadata file that cannot be decoded is never removed, and entries files without metadata
/// are left alone.
///
/// The first use of a store object settles what an ended process left: hidden temporary files
/// of unfinished writes go, a record still `preparing` becomes `ready` with the rows of its
/// entries file or `failed`, and a record of another session than the one its file is named
/// after is moved aside as corrupt. Then the folder is trimmed to the limit as a prune would,
/// the preparations it settled going before any record that held a place.
class FileBackedPreparedSnapshotStore final : public PreparedSnapshotStoreType {
public:
    struct PreparedSnapshotMetadata {
        UUID sourceScanSessionID;
        PreparedSnapshotStatus status = PreparedSnapshotStatus::unavailable();
        Date updatedAt;
        /// The entries file the `ready` count was taken from.
        std::optional<FileStamp> entriesFile;

        friend bool operator==(const PreparedSnapshotMetadata&,
                               const PreparedSnapshotMetadata&) = default;

        static constexpr auto fields() {
            return std::tuple{
                Field{"sourceScanSessionID", &PreparedSnapshotMetadata::sourceScanSessionID},
                Field{"status", &PreparedSnapshotMetadata::status},
                Field{"updatedAt", &PreparedSnapshotMetadata::updatedAt},
                Field{"entriesFile", &PreparedSnapshotMetadata::entriesFile},
            };
        }
    };

    static constexpr std::int64_t defaultRetentionLimit = 12;

    /// Touches no file. Without `rootDirectory` the store lives in
    /// `$XDG_DATA_HOME/Kelvane/ReportsStore/prepared` of the current user. A limit below 1 counts
    /// as 1.
    explicit FileBackedPreparedSnapshotStore(
        std::optional<std::string> rootDirectory = std::nullopt,
        std::int64_t retentionLimit = defaultRetentionLimit);

    /// Also when an entries file of an earlier preparation is still there. A session whose
    /// record is `ready` with its entries file keeps that record (and the previous entries)
    /// until saveEntries or saveEntriesFile replaces it.
    void markPreparing(const UUID& sourceScanSessionID) override;
    void saveEntries(const UUID& sourceScanSessionID,
                     std::vector<SnapshotFootprintEntry> entries) override;
    /// A failed copy throws and leaves the metadata as it was.
    void saveEntriesFile(const UUID& sourceScanSessionID, const std::string& entriesFilePath,
                         std::int64_t entryCount) override;
    /// From the metadata alone when it says `preparing`, `failed`, or `ready` with rows and the
    /// entries file it names (by stamp, when it has one) is there; otherwise `ready` with the rows
    /// of an entries file present (0 when it cannot be read), else `unavailable`. Writes nothing
    /// but missing folders.
    PreparedSnapshotStatus status(const UUID& sourceScanSessionID) override;
    std::vector<SnapshotFootprintEntry> loadEntries(const UUID& sourceScanSessionID) override;
    std::optional<std::string> entriesFileURL(const UUID& sourceScanSessionID) override;
    void deletePrepared(const UUID& sourceScanSessionID) override;
    void markFailed(const UUID& sourceScanSessionID, const std::string& message) override;

    const std::string& rootDirectory() const { return rootDirectory_; }
    std::string entriesFilePath(const UUID& sourceScanSessionID) const;
    std::string metadataFilePath(const UUID& sourceScanSessionID) const;
    std::int64_t retentionLimit() const { return retentionLimit_; }

private:
    /// Creates the folders and, the first time, settles what an ended process left in them.
    void openFolder();
    void ensureDirectories() const;
    void settleLeftovers() const;
    bool hasReadyRecord(const UUID& sourceScanSessionID) const;
    void keepARecordOf(const UUID& sourceScanSessionID) const;
    PreparedSnapshotMetadata finishInterruptedPreparation(PreparedSnapshotMetadata record) const;
    std::optional<PreparedSnapshotMetadata> readRecordNamed(const std::string& name) const;
    void writeMetadata(const UUID& sourceScanSessionID, PreparedSnapshotStatus status,
                       std::optional<FileStamp> entriesFile = std::nullopt) const;
    void writeRecord(const PreparedSnapshotMetadata& record) const;
    void prune(const UUID& justWritten) const;
    /// Keeps the `retentionLimit` records that rank first, those `isPreferred` picks before the
    /// others, then newest first; removes the rest.
    void removeBeyondRetention(
        std::vector<PreparedSnapshotMetadata> placed,
        const std::function<bool(const PreparedSnapshotMetadata&)>& isPreferred) const;
    void removePreparedFiles(const UUID& sourceScanSessionID) const;
    std::vector<SnapshotFootprintEntry> loadEntriesUnlocked(const UUID& sourceScanSessionID) const;

    const std::string rootDirectory_;
    const std::string entriesDirectory_;
    const std::string metadataDirectory_;
    const std::int64_t retentionLimit_;
    bool settled_ = false;
    std::mutex mutex_;
};

} // namespace kelvane
