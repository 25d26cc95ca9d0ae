/*
 * Holds measured path sizes in a map mirrored to a JSON file. Construction loads the file and
 * drops stale records; later changes update the map under the mutex and then rewrite the file,
 * while recordsByPath() hands out a copy that stays valid after the lock is released.
 */
#include "AppUninstaller/FileBackedInventoryPathSizeStore.h"

#include "Support/Paths.h"

namespace kelvane {

FileBackedInventoryPathSizeStore::FileBackedInventoryPathSizeStore(std::string path, Date now,
                                                                   double maxAge,
                                                                   InventoryStoreFile::Log log)
    : file_(std::move(path), std::move(log)),
      recordsByPath_(recordsByFirstKey(file_.load<PersistedInventoryPathSizeRecord>())) {
    // No lock is needed because no other thread can reach the object yet. With the default
    // `maxAge` of 2,592,000 seconds, records more than 30 days older than `now` go. A save
    // listener can only be set after construction, so it does not hear of this write.
    if (removeRecordsOlderThan(now.addingSeconds(-maxAge)))
        saveRecords();
}

std::string FileBackedInventoryPathSizeStore::defaultPath(const AppDirectories& directories) {
    return joinedPath(directories.applicationSupportFolder(),
                      "app-uninstaller-path-size-cache.json");
}

SaveOutcome FileBackedInventoryPathSizeStore::upsert(
    const std::vector<PersistedInventoryPathSizeRecord>& records) {
    if (records.empty())
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    upsertRecords(recordsByPath_, records);
    return saveRecords();
}

SaveOutcome FileBackedInventoryPathSizeStore::prune(Date cutoff) {
    const std::lock_guard lock(mutex_);
    if (removeRecordsOlderThan(cutoff))
        return saveRecords();
    return std::nullopt;
}

RecordsByKey<PersistedInventoryPathSizeRecord>
FileBackedInventoryPathSizeStore::recordsByPath() const {
    const std::lock_guard lock(mutex_);
    return recordsByPath_;
}

// Expects mutex_ to be held, except during construction. The namespace qualifier is required,
// since this member hides the free function of the same name. The predicate exempts no path, so
// age alone decides.
bool FileBackedInventoryPathSizeStore::removeRecordsOlderThan(Date cutoff) {
    return kelvane::removeRecordsOlderThan(recordsByPath_, cutoff,
                                           [](const std::string&) { return false; });
}

SaveOutcome FileBackedInventoryPathSizeStore::saveRecords() {
    return file_.write(recordsInKeyOrder(recordsByPath_));
}

} // namespace kelvane
