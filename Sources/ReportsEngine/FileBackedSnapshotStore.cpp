#include "ReportsEngine/FileBackedSnapshotStore.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/AtomicFile.h"
#include "Support/DeferredLogLock.h"
#include "Support/FileSystemError.h"
#include "Support/StoreFiles.h"

#include <unistd.h>

#include <algorithm>
#include <tuple>

namespace kelvane {

namespace {

constexpr std::string_view snapshotFileSuffix = ".snapshot.json";
constexpr std::string_view entriesFileSuffix = ".entries.json";

const FootprintEntries& noEntries() {
    static const FootprintEntries empty =
        std::make_shared<const std::vector<SnapshotFootprintEntry>>();
    return empty;
}

SnapshotSession normalizedRecord(SnapshotSession snapshot, std::size_t entryCount) {
    snapshot.rootPath = footprint::standardizedPath(snapshot.rootPath);
    snapshot.footprintEntriesCount = static_cast<std::int64_t>(entryCount);
    return snapshot;
}

} // namespace

FileBackedSnapshotStore::FileBackedSnapshotStore(std::optional<std::string> rootDirectory,
                                                 std::int64_t retentionLimit, LogSink logSink)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory) : reportsStore::defaultFolder()),
      snapshotsDirectory_(rootDirectory_ + "/snapshots"),
      entriesDirectory_(rootDirectory_ + "/entries"),
      manifestPath_(rootDirectory_ + "/manifest.json"),
      retentionLimit_(std::max<std::int64_t>(retentionLimit, 1)), logSink_(std::move(logSink)) {}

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
    ensureLoaded();
    ensureDirectories();
    auto normalized = std::make_shared<const std::vector<SnapshotFootprintEntry>>(
        footprint::normalizedEntries(entries));
    const SnapshotSession record = normalizedRecord(snapshot, normalized->size());
    storeSnapshot(record,
                  [&] { reportsStore::writeEntriesFile(entriesFilePath(record.id), *normalized); });
    entriesBySnapshotID_.insert_or_assign(record.id, std::move(normalized));
}

void FileBackedSnapshotStore::saveCopyingEntriesFile(const SnapshotSession& snapshot,
                                                     const std::string& entriesFilePath) {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    ensureLoaded();
    ensureDirectories();
    // Decoded only to count the rows; the file is taken over as it is.
    const std::size_t count = reportsStore::readEntriesFile(entriesFilePath).size();
    const SnapshotSession record = normalizedRecord(snapshot, count);
    storeSnapshot(record, [&] {
        copyFileReplacing(entriesFilePath, this->entriesFilePath(record.id),
                          reportsStore::fileMode);
    });
    entriesBySnapshotID_.erase(record.id);
}

template <typename WriteEntries>
void FileBackedSnapshotStore::storeSnapshot(const SnapshotSession& record,
                                            WriteEntries&& writeEntries) {
    const auto previous = snapshotsByID_.find(record.id);
    persistSnapshot(record);
    try {
        writeEntries();
    } catch (...) {
        // A snapshot without its entries must not outlive the failure.
        if (previous != snapshotsByID_.end()) {
            try {
                persistSnapshot(previous->second);
            } catch (const std::exception& error) {
                log("could not restore the snapshot file id=" + record.id.uuidString() +
                    " error=" + failureDescription(error));
            }
        } else {
            ::unlink(snapshotFilePath(record.id).c_str());
        }
        throw;
    }
    std::erase(orderedSnapshotIDs_, record.id);
    orderedSnapshotIDs_.push_back(record.id);
    snapshotsByID_.insert_or_assign(record.id, record);
    prune();
    persistManifest();
}

// MARK: reading

std::vector<SnapshotSession> FileBackedSnapshotStore::listSnapshots() {
    const DeferredLogLock lock(mutex_, pendingLines_, logSink_);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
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
    forget(snapshotID);
    persistManifest();
}

void FileBackedSnapshotStore::forget(const UUID& snapshotID) {
    std::erase(orderedSnapshotIDs_, snapshotID);
    snapshotsByID_.erase(snapshotID);
    entriesBySnapshotID_.erase(snapshotID);
    ::unlink(snapshotFilePath(snapshotID).c_str());
    ::unlink(entriesFilePath(snapshotID).c_str());
}

void FileBackedSnapshotStore::prune() {
    while (static_cast<std::int64_t>(orderedSnapshotIDs_.size()) > retentionLimit_) {
        // A copy: forget() erases from the list the reference would point into.
        const UUID oldest = orderedSnapshotIDs_.front();
        forget(oldest);
    }
}

// MARK: the first load

void FileBackedSnapshotStore::ensureLoaded() {
    if (loaded_)
        return;
    loadFromDisk();
}

void FileBackedSnapshotStore::loadFromDisk() {
    ensureDirectories();
    if (!pathExists(manifestPath_)) {
        loaded_ = true;
        return;
    }
    const std::optional<Manifest> manifest = readManifestOrSetItAside();
    const std::vector<UUID> candidates =
        manifest ? manifest->orderedSnapshotIDs : snapshotIDsOnDisk();
    bool listChanged = !manifest;
    for (const UUID& id : candidates) {
        std::optional<SnapshotSession> snapshot =
            snapshotsByID_.contains(id) ? std::nullopt : readSnapshot(id);
        if (!snapshot) {
            listChanged = true;
            continue;
        }
        snapshotsByID_.insert_or_assign(id, std::move(*snapshot));
        orderedSnapshotIDs_.push_back(id);
    }
    if (!manifest) {
        std::sort(orderedSnapshotIDs_.begin(), orderedSnapshotIDs_.end(),
                  [&](const UUID& lhs, const UUID& rhs) {
                      return std::tie(snapshotsByID_.at(lhs).capturedAt, lhs) <
                             std::tie(snapshotsByID_.at(rhs).capturedAt, rhs);
                  });
    }
    loaded_ = true;
    if (listChanged)
        persistManifest();
}

std::optional<FileBackedSnapshotStore::Manifest>
FileBackedSnapshotStore::readManifestOrSetItAside() {
    std::string reason;
    try {
        return decodeJson<Manifest>(readWholeFile(manifestPath_), reportsStore::decoding);
    } catch (const FileSystemError& error) {
        reason = failureDescription(error);
    } catch (const JsonDecodingError& error) {
        reason = failureDescription(error);
    }
    const std::string target = moveAsideAsCorrupt(manifestPath_);
    log("unreadable manifest moved aside to=" + target + " error=" + reason);
    return std::nullopt;
}

std::vector<UUID> FileBackedSnapshotStore::snapshotIDsOnDisk() const {
    return recordIDsInFolder(snapshotsDirectory_, snapshotFileSuffix);
}

std::optional<SnapshotSession> FileBackedSnapshotStore::readSnapshot(const UUID& snapshotID) {
    const std::string path = snapshotFilePath(snapshotID);
    if (!pathExists(path))
        return std::nullopt;
    try {
        return decodeJson<SnapshotSession>(readWholeFile(path), reportsStore::decoding);
    } catch (const std::exception& error) {
        setAsideIfPresent(path, failureDescription(error));
        setAsideIfPresent(entriesFilePath(snapshotID), "its snapshot file is unreadable");
        return std::nullopt;
    }
}

void FileBackedSnapshotStore::setAsideIfPresent(const std::string& path,
                                                const std::string& reason) {
    if (!pathExists(path))
        return;
    try {
        const std::string target = moveAsideAsCorrupt(path);
        log("unreadable file moved aside path=" + path + " to=" + target + " error=" + reason);
    } catch (const FileSystemError& error) {
        log("could not move aside path=" + path + " error=" + failureDescription(error));
    }
}

void FileBackedSnapshotStore::ensureDirectories() const {
    createFolderWithParents(rootDirectory_, reportsStore::folderMode);
    createFolderWithParents(snapshotsDirectory_, reportsStore::folderMode);
    createFolderWithParents(entriesDirectory_, reportsStore::folderMode);
}

// MARK: writing

void FileBackedSnapshotStore::persistSnapshot(const SnapshotSession& snapshot) const {
    writeFileAtomically(snapshotFilePath(snapshot.id),
                        encodeJson(snapshot, reportsStore::recordEncoding), reportsStore::fileMode);
}

void FileBackedSnapshotStore::persistManifest() const {
    const Manifest manifest{.schemaVersion = 1, .orderedSnapshotIDs = orderedSnapshotIDs_};
    writeFileAtomically(manifestPath_, encodeJson(manifest, reportsStore::recordEncoding),
                        reportsStore::fileMode);
}

void FileBackedSnapshotStore::log(std::string message) {
    pendingLines_.push_back("[SnapshotStore] " + message + "\n");
}

} // namespace kelvane
