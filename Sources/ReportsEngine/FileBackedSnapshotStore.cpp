/*
 * Keeps snapshots on disk as a record file and an entries file each, with a manifest giving their
 * order, and mirrors order and records in memory. Public operations take the lock and load the
 * folder on first use; rows are read only when asked for and then cached. A save works out the new
 * order on a copy, writes through `files_`, and only then changes memory and removes the snapshots
 * beyond the retention limit. The private methods rely on the caller holding the lock.
 */
#include "ReportsEngine/FileBackedSnapshotStore.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/AtomicFile.h"
#include "Support/DeferredLogLock.h"
#include "Support/FileSystemError.h"
#include "Support/StoreFiles.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// Used both by the path methods and by `files_`, so that both mean the same files. With another
// suffix, snapshots already stored would no longer be found under their names.
constexpr std::string_view snapshotFileSuffix = ".snapshot.json";
constexpr std::string_view entriesFileSuffix = ".entries.json";
// The snapshot file names the stamp of its entries file under this key.
constexpr std::string_view entriesFileStampKey = "entriesFile";

// One shared empty list, so callers get a list to read, never a null pointer.
const FootprintEntries& noEntries() {
    static const FootprintEntries empty =
        std::make_shared<const std::vector<SnapshotFootprintEntry>>();
    return empty;
}

SnapshotSession normalizedRecord(SnapshotSession snapshot, std::size_t entryCount) {
    snapshot.rootPath = footprint::standardizedPath(snapshot.rootPath);
    // The file keeps whole seconds: the record kept in memory does too, so that the order and
    // the capture time of two snapshots of one second stay the same after a restart.
    snapshot.capturedAt = Date(std::floor(snapshot.capturedAt.secondsSinceReferenceDate()));
    // The caller's own count is overwritten by the number of rows being stored.
    snapshot.footprintEntriesCount = static_cast<std::int64_t>(entryCount);
    return snapshot;
}

} // namespace

// The other paths are built from `rootDirectory_`, so it must be declared before them. With a
// limit of at least 1, the snapshot just saved, being last in the order, is never pruned by its
// own save. The log callback holds `this`, so the store must stay where it was built.
FileBackedSnapshotStore::FileBackedSnapshotStore(std::optional<std::string> rootDirectory,
                                                 std::int64_t retentionLimit, LogSink logSink)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory) : reportsStore::defaultFolder()),
      snapshotsDirectory_(rootDirectory_ + "/snapshots"),
      entriesDirectory_(rootDirectory_ + "/entries"),
      manifestPath_(rootDirectory_ + "/manifest.json"),
      retentionLimit_(std::max<std::int64_t>(retentionLimit, 1)), logSink_(std::move(logSink)),
      files_({.rootDirectory = rootDirectory_,
              .manifestPath = manifestPath_,
              .recordsDirectory = snapshotsDirectory_,
              .recordSuffix = std::string(snapshotFileSuffix),
              .companionDirectory = entriesDirectory_,
              .companionSuffix = std::string(entriesFileSuffix),
              .leftoverSuffixes = {},
              .fileMode = reportsStore::fileMode,
              .folderMode = reportsStore::folderMode},
             [this](std::string line) { log(std::move(line)); }) {}

std::string FileBackedSnapshotStore::snapshotFilePath(const UUID& snapshotID) const {
    return snapshotsDirectory_ + "/" + snapshotID.uuidString() + std::string(snapshotFileSuffix);
}

std::string FileBackedSnapshotStore::entriesFilePath(const UUID& snapshotID) const {
    return entriesDirectory_ + "/" + snapshotID.uuidString() + std::string(entriesFileSuffix);
}

// MARK: saving

void FileBackedSnapshotStore::save(const SnapshotSession& snapshot,
                                   const std::vector<SnapshotFootprintEntry>& entries) {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    // A failed load throws here, before anything is written: otherwise a manifest made from an
    // empty order would replace the stored one.
    ensureLoaded();
    files_.ensureDirectories();
    auto normalized = std::make_shared<const std::vector<SnapshotFootprintEntry>>(
        footprint::normalizedEntries(entries));
    // Counts the normalized rows, not the given ones, so that the record agrees with its entries
    // file.
    const SnapshotSession record = normalizedRecord(snapshot, normalized->size());
    const std::string target = entriesFilePath(record.id);
    storeSnapshot(
        record, [&] { reportsStore::writeEntriesFile(target, *normalized); },
        [&] { removeFile(target); });
    // Cached only after the save succeeded; if it throws, the rows cached before stay.
    entriesBySnapshotID_.insert_or_assign(record.id, std::move(normalized));
}

void FileBackedSnapshotStore::saveCopyingEntriesFile(const SnapshotSession& snapshot,
                                                     const std::string& entriesFilePath) {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    ensureLoaded();
    files_.ensureDirectories();
    const std::string target = this->entriesFilePath(snapshot.id);
    // The rows are counted, never made, in the very bytes about to be put in place, before the
    // save touches the snapshot's files.
    StagedFile staged(entriesFilePath, target, reportsStore::fileMode);
    const std::size_t count = reportsStore::countEntriesInFile(staged.stagedPath());
    const SnapshotSession record = normalizedRecord(snapshot, count);
    storeSnapshot(
        record, [&] { staged.commit(); }, [&] { removeFile(target); });
    // Rows cached from an earlier save of this id are now out of date; the next `entries` call
    // reads the new file.
    entriesBySnapshotID_.erase(record.id);
}

// Both kinds of save end here and differ only in how the entries file gets in place. If writing
// throws, the order and the records in memory are still the previous ones.
void FileBackedSnapshotStore::storeSnapshot(const SnapshotSession& record,
                                            const std::function<void()>& writeEntries,
                                            const std::function<void()>& removeWrittenEntries) {
    const UUID id = record.id;
    // With a limit of 3 and the order A, B, C, saving D gives A, B, C, D, prunes A and leaves B,
    // C, D. Saving A again gives B, C, A and prunes nothing: a repeated id moves to the end.
    std::vector<UUID> order = orderedSnapshotIDs_;
    std::erase(order, id);
    order.push_back(id);
    const std::vector<UUID> pruned = idsBeyondRetention(order);
    order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(pruned.size()));
    files_.save(id, {.writeCompanion = writeEntries,
                     .removeNewCompanion = removeWrittenEntries,
                     .writeRecord =
                         [&](const std::optional<FileStamp>& entriesStamp) {
                             persistSnapshot(record, entriesStamp);
                         },
                     .writeManifest = [&] { persistManifest(order); }});
    orderedSnapshotIDs_ = std::move(order);
    snapshotsByID_.insert_or_assign(id, record);
    for (const UUID& prunedID : pruned)
        forgetInMemory(prunedID);
    // Comes after the new order is in memory, because the sweep is given that order.
    removeFilesOf(pruned);
}

std::vector<UUID>
FileBackedSnapshotStore::idsBeyondRetention(const std::vector<UUID>& order) const {
    // Signed arithmetic: 2 ids under a limit of 12 give -10, where an unsigned size would wrap to
    // a huge number. With 14 ids the excess is 2, and the first two go.
    const auto excess = static_cast<std::int64_t>(order.size()) - retentionLimit_;
    if (excess <= 0)
        return {};
    return {order.begin(), order.begin() + excess};
}

// MARK: reading

std::vector<SnapshotSession> FileBackedSnapshotStore::listSnapshots() {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        // A failed load reads as an empty list; `loaded_` stays false, so the next call tries
        // again.
        return {};
    }
    std::vector<SnapshotSession> snapshots;
    snapshots.reserve(orderedSnapshotIDs_.size());
    for (const UUID& id : orderedSnapshotIDs_) {
        if (const auto found = snapshotsByID_.find(id); found != snapshotsByID_.end())
            snapshots.push_back(found->second);
    }
    return snapshots;
}

FootprintEntries FileBackedSnapshotStore::entries(const UUID& snapshotID) {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return noEntries();
    }
    if (const auto cached = entriesBySnapshotID_.find(snapshotID);
        cached != entriesBySnapshotID_.end())
        return cached->second;
    const std::string path = entriesFilePath(snapshotID);
    FootprintEntries entries = noEntries();
    if (pathExists(path)) {
        try {
            entries = std::make_shared<const std::vector<SnapshotFootprintEntry>>(
                reportsStore::readEntriesFile(path));
        } catch (const std::exception&) {
            // Returned without caching, so a file that fails to read now is tried again next time.
            // A file that is absent is cached as empty, until a save of that id replaces or drops
            // the cached list.
            return noEntries();
        }
    }
    entriesBySnapshotID_.insert_or_assign(snapshotID, entries);
    return entries;
}

// MARK: deleting

void FileBackedSnapshotStore::deleteSnapshot(const UUID& snapshotID) {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    ensureLoaded();
    // The record goes first: a load after a kill here must not take the snapshot back.
    removeFile(files_.recordPath(snapshotID));
    forgetInMemory(snapshotID);
    // Written from the list just shortened, so forgetting must come first. An unknown id changes
    // nothing in memory, but the manifest is still rewritten.
    persistManifest(orderedSnapshotIDs_);
    files_.removeRecord(snapshotID);
}

// `snapshotID` must not refer to an element of `orderedSnapshotIDs_`: the first erase would
// overwrite or remove it before the maps are searched.
void FileBackedSnapshotStore::forgetInMemory(const UUID& snapshotID) {
    std::erase(orderedSnapshotIDs_, snapshotID);
    snapshotsByID_.erase(snapshotID);
    entriesBySnapshotID_.erase(snapshotID);
}

// Runs once a manifest without them is written, so a kill here leaves files that the next
// load sweeps (or, being complete, takes back and prunes again), never a listed snapshot whose
// files are gone.
void FileBackedSnapshotStore::removeFilesOf(const std::vector<UUID>& pruned) {
    for (const UUID& id : pruned)
        files_.removeRecord(id);
    // Runs even when nothing was pruned, so each completed save sweeps once.
    files_.sweep(orderedSnapshotIDs_, spared_);
}

// MARK: the first load

void FileBackedSnapshotStore::ensureLoaded() {
    if (loaded_)
        return;
    // Marked loaded only once it succeeded, so that nothing is written over files the store
    // has not read.
    loadFromDisk();
    loaded_ = true;
}

void FileBackedSnapshotStore::loadFromDisk() {
    std::unordered_map<UUID, SnapshotSession> decoded;
    const ManifestStoreFiles::Loaded loaded = files_.load(
        [](const std::string& text) {
            return decodeJson<Manifest>(text, reportsStore::decoding).orderedSnapshotIDs;
        },
        [&](const UUID& fileID, const std::string& text) {
            StampedRecord<SnapshotSession> stored = decodeStampedRecord<SnapshotSession>(
                text, entriesFileStampKey, reportsStore::decoding);
            const ManifestStoreFiles::RecordFacts facts{stored.record.id, stored.record.capturedAt,
                                                        stored.stamp};
            // Filed under the id from the file name, the one the order is looked up by below. The
            // facts are taken first, since this moves the record away.
            decoded.insert_or_assign(fileID, std::move(stored.record));
            return facts;
        });
    // Only records named in the resulting order are kept. `at` throws if one was never decoded,
    // which fails the load.
    for (const UUID& id : loaded.order)
        snapshotsByID_.insert_or_assign(id, std::move(decoded.at(id)));
    orderedSnapshotIDs_ = loaded.order;
    spared_ = loaded.spared;
    // A save killed before its manifest is taken back here, which can bring the store beyond
    // its limit: the load drops what that save would have.
    const std::vector<UUID> pruned = idsBeyondRetention(orderedSnapshotIDs_);
    if (loaded.manifestOutdated || !pruned.empty()) {
        try {
            persistManifest(
                {orderedSnapshotIDs_.begin() + static_cast<std::ptrdiff_t>(pruned.size()),
                 orderedSnapshotIDs_.end()});
        } catch (const std::exception& error) {
            // Nothing is deleted before a manifest lists what the store keeps.
            log("could not rewrite the manifest error=" + failureDescription(error));
            // The load still counts as done: 13 snapshots under a limit of 12 all stay listed, and
            // the next save prunes the excess.
            return;
        }
    }
    for (const UUID& prunedID : pruned)
        forgetInMemory(prunedID);
    removeFilesOf(pruned);
}

// MARK: writing

void FileBackedSnapshotStore::persistSnapshot(const SnapshotSession& snapshot,
                                              const std::optional<FileStamp>& entriesStamp) const {
    files_.writeRecord(snapshot.id, encodeStampedRecord(snapshot, entriesStamp, entriesFileStampKey,
                                                        reportsStore::recordEncoding));
}

// Takes the order as an argument, so that a save or load can write the shortened order before
// memory adopts it.
void FileBackedSnapshotStore::persistManifest(const std::vector<UUID>& order) const {
    const Manifest manifest{.schemaVersion = 1, .orderedSnapshotIDs = order};
    files_.writeManifest(encodeJson(manifest, reportsStore::recordEncoding));
}

// Only queues the line, in a list shared by all operations, so the lock must be held.
void FileBackedSnapshotStore::log(std::string message) {
    pendingLines_.push_back("[SnapshotStore] " + message + "\n");
}

} // namespace kelvane
