#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"

#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/AtomicFile.h"
#include "Support/StoreFiles.h"

#include <unistd.h>

#include <algorithm>

namespace kelvane {

namespace {

using Metadata = FileBackedPreparedSnapshotStore::PreparedSnapshotMetadata;

struct ListedMetadata {
    Metadata record;
    std::string name;
};

// None when the file is missing or cannot be read: it then matches no record.
std::optional<FileStamp> stampOfFile(const std::string& path) {
    try {
        return FileStamp::ofFile(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
    return metadataDirectory_ + "/" + sourceScanSessionID.uuidString() + ".prepared.json";
}

// MARK: writing

void FileBackedPreparedSnapshotStore::markPreparing(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    ensureDirectories();
    writeMetadata(sourceScanSessionID, PreparedSnapshotStatus::preparing());
}

void FileBackedPreparedSnapshotStore::saveEntries(
    const UUID& sourceScanSessionID, const std::vector<SnapshotFootprintEntry>& entries) {
    const std::lock_guard lock(mutex_);
    ensureDirectories();
    const std::vector<SnapshotFootprintEntry> normalized = footprint::normalizedEntries(entries);
    const std::string path = entriesFilePath(sourceScanSessionID);
    reportsStore::writeEntriesFile(path, normalized);
    writeMetadata(sourceScanSessionID,
                  PreparedSnapshotStatus::ready(static_cast<std::int64_t>(normalized.size())),
                  FileStamp::ofFile(path));
}

void FileBackedPreparedSnapshotStore::saveEntriesFile(const UUID& sourceScanSessionID,
                                                      const std::string& entriesFilePath,
                                                      std::int64_t entryCount) {
    const std::lock_guard lock(mutex_);
    ensureDirectories();
    const std::string path = this->entriesFilePath(sourceScanSessionID);
    copyFileReplacing(entriesFilePath, path, reportsStore::fileMode);
    writeMetadata(sourceScanSessionID,
                  PreparedSnapshotStatus::ready(std::max<std::int64_t>(entryCount, 0)),
                  FileStamp::ofFile(path));
}

void FileBackedPreparedSnapshotStore::markFailed(const UUID& sourceScanSessionID,
                                                 const std::string& message) {
    const std::lock_guard lock(mutex_);
    ensureDirectories();
    writeMetadata(sourceScanSessionID, PreparedSnapshotStatus::failed(message));
}

void FileBackedPreparedSnapshotStore::deletePrepared(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    ensureDirectories();
    ::unlink(entriesFilePath(sourceScanSessionID).c_str());
    ::unlink(metadataFilePath(sourceScanSessionID).c_str());
}

void FileBackedPreparedSnapshotStore::writeMetadata(const UUID& sourceScanSessionID,
                                                    PreparedSnapshotStatus status,
                                                    std::optional<FileStamp> entriesFile) const {
    const Metadata record{sourceScanSessionID, std::move(status), Date::now(),
                          std::move(entriesFile)};
    writeFileAtomically(metadataFilePath(sourceScanSessionID),
                        encodeJson(record, reportsStore::recordEncoding), reportsStore::fileMode);
    prune(sourceScanSessionID);
}

void FileBackedPreparedSnapshotStore::prune(const UUID& justWritten) const {
    const std::vector<std::string> names = listVisibleFolderEntries(metadataDirectory_);
    if (static_cast<std::int64_t>(names.size()) <= retentionLimit_)
        return;
    std::vector<ListedMetadata> listed;
    for (const std::string& name : names) {
        try {
            listed.push_back({decodeJson<Metadata>(readWholeFile(metadataDirectory_ + "/" + name),
                                                   reportsStore::decoding),
                              name});
        } catch (const std::exception&) {
            // Unreadable records are skipped, and so never removed.
        }
    }
    // Dates are kept to whole seconds, so ties are common: the record just written always goes
    // first, the others newest first and then by name, so the choice does not vary.
    const auto isJustWritten = [&](const ListedMetadata& item) {
        return item.record.sourceScanSessionID == justWritten;
    };
    std::sort(listed.begin(), listed.end(),
              [&](const ListedMetadata& lhs, const ListedMetadata& rhs) {
                  if (isJustWritten(lhs) != isJustWritten(rhs))
                      return isJustWritten(lhs);
                  if (lhs.record.updatedAt != rhs.record.updatedAt)
                      return lhs.record.updatedAt > rhs.record.updatedAt;
                  return lhs.name < rhs.name;
              });
    for (std::size_t index = static_cast<std::size_t>(retentionLimit_); index < listed.size();
         ++index) {
        ::unlink((metadataDirectory_ + "/" + listed[index].name).c_str());
        ::unlink(entriesFilePath(listed[index].record.sourceScanSessionID).c_str());
    }
}

// MARK: reading

PreparedSnapshotStatus FileBackedPreparedSnapshotStore::status(const UUID& sourceScanSessionID) {
    const std::lock_guard lock(mutex_);
    try {
        ensureDirectories();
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
        switch (record.status.statusCase()) {
        case PreparedSnapshotStatus::Case::preparing:
        case PreparedSnapshotStatus::Case::failed:
            return record.status;
        case PreparedSnapshotStatus::Case::ready:
            if (record.status.entryCount() >= 1 && hasEntriesFile &&
                (!record.entriesFile || record.entriesFile == stampOfFile(entriesPath)))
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
        ensureDirectories();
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
        ensureDirectories();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string path = entriesFilePath(sourceScanSessionID);
    if (!pathExists(path))
        return std::nullopt;
    return path;
}

void FileBackedPreparedSnapshotStore::ensureDirectories() const {
    createFolderWithParents(rootDirectory_, reportsStore::folderMode);
    createFolderWithParents(entriesDirectory_, reportsStore::folderMode);
    createFolderWithParents(metadataDirectory_, reportsStore::folderMode);
}

} // namespace kelvane
