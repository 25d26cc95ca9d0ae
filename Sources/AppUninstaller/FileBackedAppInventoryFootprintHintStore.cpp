/*
 * Keeps footprint hints in a map keyed by bundle path and mirrors that map to a JSON file. The
 * constructor fills the map from the file; after that, lookups are answered from memory, and a
 * change goes to the map first and then to disk through persist(). One mutex covers both the map
 * and the write, so the file is rewritten in the order the changes were made.
 */
#include "AppUninstaller/FileBackedAppInventoryFootprintHintStore.h"

#include "Support/Paths.h"

namespace kelvane {

FileBackedAppInventoryFootprintHintStore::FileBackedAppInventoryFootprintHintStore(
    std::string path, InventoryStoreFile::Log log)
    : file_(std::move(path), std::move(log)),
      recordsByBundlePath_(recordsByFirstKey(file_.load<PersistedAppInventoryFootprintHint>())) {}

std::string
FileBackedAppInventoryFootprintHintStore::defaultPath(const AppDirectories& directories) {
    return joinedPath(directories.applicationSupportFolder(),
                      "app-uninstaller-footprint-hints.json");
}

RecordsByKey<PersistedAppInventoryFootprintHint>
FileBackedAppInventoryFootprintHintStore::hints(const std::vector<std::string>& bundlePaths) const {
    const std::lock_guard lock(mutex_);
    return hintsForBundlePaths(recordsByBundlePath_, bundlePaths);
}

SaveOutcome FileBackedAppInventoryFootprintHintStore::upsert(
    const std::vector<PersistedAppInventoryFootprintHint>& hints) {
    // Returns before taking the lock; nullopt here means that no write was attempted.
    if (hints.empty())
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    upsertRecords(recordsByBundlePath_, hints);
    return persist();
}

SaveOutcome FileBackedAppInventoryFootprintHintStore::prune(const std::set<std::string>& keep,
                                                            Date cutoff) {
    const std::lock_guard lock(mutex_);
    // A path in `keep` is spared however old its hint is.
    if (removeRecordsOlderThan(recordsByBundlePath_, cutoff,
                               [&](const std::string& key) { return keep.contains(key); }))
        return persist();
    return std::nullopt;
}

RecordsByKey<PersistedAppInventoryFootprintHint>
FileBackedAppInventoryFootprintHintStore::hintsByBundlePath() const {
    const std::lock_guard lock(mutex_);
    return recordsByBundlePath_;
}

// The caller must hold mutex_: the map is read here without locking, and std::mutex cannot be
// locked again by the thread that owns it.
SaveOutcome FileBackedAppInventoryFootprintHintStore::persist() {
    return file_.write(recordsInKeyOrder(recordsByBundlePath_));
}

} // namespace kelvane
