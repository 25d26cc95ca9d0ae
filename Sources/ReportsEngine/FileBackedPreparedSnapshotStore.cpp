#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/AtomicFile.h"
#include "Support/StoreFiles.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace kelvane {

namespace {

using Metadata = FileBackedPreparedSnapshotStore::PreparedSnapshotMetadata;

constexpr std::string_view metadataSuffix = ".prepared.json";
constexpr const char* interruptedMessage = "Preparation was interrupted before it finished.";
constexpr const char* misnamedRecordMessage =
    "The prepared snapshot record belongs to another scan session.";

// A preparation under way takes no place in the retention limit, so that starting one never
// removes a prepared snapshot that is ready.
bool holdsAPlace(const Metadata& record) {
    return record.status.statusCase() != PreparedSnapshotStatus::Case::preparing;
}

} // namespace

FileBackedPreparedSnapshotStore::FileBackedPreparedSnapshotStore(
    std::optional<std::string> rootDirectory, std::int64_t retentionLimit)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory)
                                   : reportsStore::defaultFolder() + "/prepared"),
      entriesDirectory_(rootDirectory_ + "/entries"),
      metadataDirectory_(rootDirectory_ + "/metadata"),
      retentionLimit_(std::max<std::int64_t>(retentionLimit, 1)) {}

std::string
FileBackedPreparedSnapshotStore::entriesFilePath(const UUID& sourceScanSessionID) const {
    return entriesDirectory_ + "/" + sourceScanSessionID.uuidString() + ".prepared.entries.json";
}

std::string
FileBackedPreparedSnapshotStore::metadataFilePath(const UUID& sourceScanSessionID) const {
    return metadataDirectory_ + "/" + sourceScanSessionID.uuidString() +
           std::string(metadataSuffix);
}

// MARK: writing

void FileBackedPreparedSnapshotStore::markPreparing(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    openFolder();
    // A ready record stays until the new entries are complete: a preparation stopped before
    // then leaves the previous entries ready, and a capture meanwhile takes them.
    if (hasReadyRecord(sourceScanSessionID))
        return;
    writeMetadata(sourceScanSessionID, PreparedSnapshotStatus::preparing());
}

bool FileBackedPreparedSnapshotStore::hasReadyRecord(const UUID& sourceScanSessionID) const {
    if (!pathExists(metadataFilePath(sourceScanSessionID)))
        return false;
    const std::optional<Metadata> record =
        readRecordNamed(sourceScanSessionID.uuidString() + std::string(metadataSuffix));
    return record && record->status.statusCase() == PreparedSnapshotStatus::Case::ready &&
           pathExists(entriesFilePath(sourceScanSessionID));
}

void FileBackedPreparedSnapshotStore::saveEntries(const UUID& sourceScanSessionID,
                                                  std::vector<SnapshotFootprintEntry> entries) {
    const std::lock_guard lock(mutex_);
    openFolder();
    const std::vector<SnapshotFootprintEntry> normalized =
        footprint::normalizedEntries(std::move(entries));
    const std::string path = entriesFilePath(sourceScanSessionID);
    keepARecordOf(sourceScanSessionID);
    reportsStore::writeEntriesFile(path, normalized);
    writeMetadata(sourceScanSessionID,
                  PreparedSnapshotStatus::ready(static_cast<std::int64_t>(normalized.size())),
                  FileStamp::ofFile(path));
}

void FileBackedPreparedSnapshotStore::saveEntriesFile(const UUID& sourceScanSessionID,
                                                      const std::string& entriesFilePath,
                                                      std::int64_t entryCount) {
    const std::lock_guard lock(mutex_);
    openFolder();
    const std::string path = this->entriesFilePath(sourceScanSessionID);
    keepARecordOf(sourceScanSessionID);
    copyFileReplacing(entriesFilePath, path, reportsStore::fileMode);
    writeMetadata(sourceScanSessionID,
                  PreparedSnapshotStatus::ready(std::max<std::int64_t>(entryCount, 0)),
                  FileStamp::ofFile(path));
}

// Entries without a record would read as ready and never be pruned: a preparation whose ready
// record retention removed meanwhile marks itself again before it writes them.
void FileBackedPreparedSnapshotStore::keepARecordOf(const UUID& sourceScanSessionID) const {
    if (!pathExists(metadataFilePath(sourceScanSessionID)))
        writeMetadata(sourceScanSessionID, PreparedSnapshotStatus::preparing());
}

void FileBackedPreparedSnapshotStore::markFailed(const UUID& sourceScanSessionID,
                                                 const std::string& message) {
    const std::lock_guard lock(mutex_);
    openFolder();
    writeMetadata(sourceScanSessionID, PreparedSnapshotStatus::failed(message));
}

void FileBackedPreparedSnapshotStore::deletePrepared(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    openFolder();
    removePreparedFiles(sourceScanSessionID);
}

void FileBackedPreparedSnapshotStore::writeMetadata(const UUID& sourceScanSessionID,
                                                    PreparedSnapshotStatus status,
                                                    std::optional<FileStamp> entriesFile) const {
    writeRecord({sourceScanSessionID, std::move(status), Date::now(), std::move(entriesFile)});
    prune(sourceScanSessionID);
}

void FileBackedPreparedSnapshotStore::writeRecord(const Metadata& record) const {
    writeFileAtomically(metadataFilePath(record.sourceScanSessionID),
                        encodeJson(record, reportsStore::recordEncoding), reportsStore::fileMode);
}

void FileBackedPreparedSnapshotStore::prune(const UUID& justWritten) const {
    const std::vector<std::string> names = listVisibleFolderEntries(metadataDirectory_);
    if (static_cast<std::int64_t>(names.size()) <= retentionLimit_)
        return;
    std::vector<Metadata> placed;
    for (const std::string& name : names) {
        if (std::optional<Metadata> record = readRecordNamed(name); record && holdsAPlace(*record))
            placed.push_back(std::move(*record));
    }
    removeBeyondRetention(std::move(placed), [&](const Metadata& record) {
        return record.sourceScanSessionID == justWritten;
    });
}

void FileBackedPreparedSnapshotStore::removeBeyondRetention(
    std::vector<Metadata> placed, const std::function<bool(const Metadata&)>& isPreferred) const {
    if (static_cast<std::int64_t>(placed.size()) <= retentionLimit_)
        return;
    // Dates are kept to whole seconds, so ties are common: they go by id, so that a write and a
    // later load choose alike.
    std::sort(placed.begin(), placed.end(), [&](const Metadata& lhs, const Metadata& rhs) {
        if (isPreferred(lhs) != isPreferred(rhs))
            return isPreferred(lhs);
        if (lhs.updatedAt != rhs.updatedAt)
            return lhs.updatedAt > rhs.updatedAt;
        return lhs.sourceScanSessionID < rhs.sourceScanSessionID;
    });
    for (auto record = placed.begin() + retentionLimit_; record != placed.end(); ++record)
        removePreparedFiles(record->sourceScanSessionID);
}

// The entries go first: a record left without them reads as unavailable and is pruned again,
// whereas entries left without their record would read as ready and never be pruned.
void FileBackedPreparedSnapshotStore::removePreparedFiles(const UUID& sourceScanSessionID) const {
    if (removeFile(entriesFilePath(sourceScanSessionID)))
        removeFile(metadataFilePath(sourceScanSessionID));
}

// MARK: reading

PreparedSnapshotStatus FileBackedPreparedSnapshotStore::status(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    try {
        openFolder();
    } catch (const std::exception& error) {
        return PreparedSnapshotStatus::failed(failureDescription(error));
    }
    const std::string metadataPath = metadataFilePath(sourceScanSessionID);
    const std::string entriesPath = entriesFilePath(sourceScanSessionID);
    const bool hasEntriesFile = pathExists(entriesPath);
    if (pathExists(metadataPath)) {
        Metadata record;
        try {
            record = decodeJson<Metadata>(readWholeFile(metadataPath), reportsStore::decoding);
        } catch (const std::exception& error) {
            return PreparedSnapshotStatus::failed(failureDescription(error));
        }
        if (record.sourceScanSessionID != sourceScanSessionID)
            return PreparedSnapshotStatus::failed(misnamedRecordMessage);
        switch (record.status.statusCase()) {
        case PreparedSnapshotStatus::Case::preparing:
        case PreparedSnapshotStatus::Case::failed:
            return record.status;
        case PreparedSnapshotStatus::Case::ready:
            if (record.status.entryCount() >= 1 && hasEntriesFile &&
                (!record.entriesFile ||
                 record.entriesFile == FileStamp::ofFileIfReadable(entriesPath)))
                return record.status;
            break;
        case PreparedSnapshotStatus::Case::unavailable:
            break;
        }
    }
    if (!hasEntriesFile)
        return PreparedSnapshotStatus::unavailable();
    return PreparedSnapshotStatus::ready(
        static_cast<std::int64_t>(loadEntriesUnlocked(sourceScanSessionID).size()));
}

std::vector<SnapshotFootprintEntry>
FileBackedPreparedSnapshotStore::loadEntries(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    try {
        openFolder();
    } catch (const std::exception&) {
        return {};
    }
    return loadEntriesUnlocked(sourceScanSessionID);
}

std::vector<SnapshotFootprintEntry>
FileBackedPreparedSnapshotStore::loadEntriesUnlocked(const UUID& sourceScanSessionID) const {
    const std::string path = entriesFilePath(sourceScanSessionID);
    if (!pathExists(path))
        return {};
    try {
        return reportsStore::readEntriesFile(path);
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<std::string>
FileBackedPreparedSnapshotStore::entriesFileURL(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    try {
        openFolder();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string path = entriesFilePath(sourceScanSessionID);
    if (!pathExists(path))
        return std::nullopt;
    return path;
}

// The record in the metadata file `name` when it decodes and belongs to the session the file is
// named after. One that names another session is moved aside: its id would point a prune at
// that session's files.
std::optional<Metadata>
FileBackedPreparedSnapshotStore::readRecordNamed(const std::string& name) const {
    const std::optional<UUID> namedID = recordIDOfFileName(name, metadataSuffix);
    if (!namedID)
        return std::nullopt;
    const std::string path = metadataDirectory_ + "/" + name;
    try {
        auto record = decodeJson<Metadata>(readWholeFile(path), reportsStore::decoding);
        if (record.sourceScanSessionID == *namedID)
            return record;
        moveAsideAsCorrupt(path);
    } catch (const std::exception&) {
        // Unreadable records are skipped, and so never removed.
    }
    return std::nullopt;
}

// MARK: folders

void FileBackedPreparedSnapshotStore::openFolder() {
    ensureDirectories();
    if (!settled_) {
        settled_ = true;
        settleLeftovers();
    }
}

void FileBackedPreparedSnapshotStore::ensureDirectories() const {
    createFolderWithParents(rootDirectory_, reportsStore::folderMode);
    createFolderWithParents(entriesDirectory_, reportsStore::folderMode);
    createFolderWithParents(metadataDirectory_, reportsStore::folderMode);
}

// Done once per store object; what cannot be settled now is tried again by the next process.
// A preparation the ended process left took no place, so when the folder holds more than the
// limit it is what goes, before any record that held one.
void FileBackedPreparedSnapshotStore::settleLeftovers() const {
    for (const std::string* folder : {&rootDirectory_, &entriesDirectory_, &metadataDirectory_})
        removeStaleTemporaryFiles(*folder);
    std::vector<Metadata> placed;
    std::unordered_set<UUID> interrupted;
    for (const std::string& name : visibleFolderEntries(metadataDirectory_)) {
        std::optional<Metadata> record = readRecordNamed(name);
        if (!record)
            continue;
        const PreparedSnapshotStatus::Case status = record->status.statusCase();
        if (status == PreparedSnapshotStatus::Case::preparing) {
            if (!wasLastChangedBeforeThisProcess(metadataDirectory_ + "/" + name))
                continue;
            interrupted.insert(record->sourceScanSessionID);
            placed.push_back(finishInterruptedPreparation(std::move(*record)));
        } else if (status == PreparedSnapshotStatus::Case::ready &&
                   !pathExists(entriesFilePath(record->sourceScanSessionID))) {
            // A removal stopped between the entries and their record: it reads as unavailable
            // already, and finishing it leaves nothing behind.
            removeFile(metadataDirectory_ + "/" + name);
        } else {
            placed.push_back(std::move(*record));
        }
    }
    removeBeyondRetention(std::move(placed), [&](const Metadata& record) {
        return !interrupted.contains(record.sourceScanSessionID);
    });
}

// Keeps `updatedAt`, so the record keeps its place in the retention order.
Metadata FileBackedPreparedSnapshotStore::finishInterruptedPreparation(Metadata record) const {
    const std::string path = entriesFilePath(record.sourceScanSessionID);
    try {
        const auto rowCount = static_cast<std::int64_t>(reportsStore::readEntriesFile(path).size());
        record.status = PreparedSnapshotStatus::ready(rowCount);
        record.entriesFile = FileStamp::ofFile(path);
    } catch (const std::exception&) {
        record.status = PreparedSnapshotStatus::failed(interruptedMessage);
    }
    try {
        writeRecord(record);
    } catch (const std::exception&) {
        // Still `preparing`: settled by the next process that opens the folder.
    }
    return record;
}

} // namespace kelvane
