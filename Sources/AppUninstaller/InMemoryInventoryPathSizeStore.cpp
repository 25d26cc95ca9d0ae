/*
 * Holds path sizes in a map behind one mutex that reads, updates and pruning take for their whole
 * run. Readers get a copy of the map, which later writes leave unchanged.
 */
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"

namespace kelvane {

InMemoryInventoryPathSizeStore::InMemoryInventoryPathSizeStore(
    const std::vector<PersistedInventoryPathSizeRecord>& records)
    : recordsByPath_(recordsByFirstKey(records)) {}

SaveOutcome InMemoryInventoryPathSizeStore::upsert(
    const std::vector<PersistedInventoryPathSizeRecord>& records) {
    const std::lock_guard lock(mutex_);
    upsertRecords(recordsByPath_, records);
    return std::nullopt;
}

SaveOutcome InMemoryInventoryPathSizeStore::prune(Date cutoff) {
    const std::lock_guard lock(mutex_);
    // The predicate answers false for every path, so no record is singled out by its path.
    removeRecordsOlderThan(recordsByPath_, cutoff, [](const std::string&) { return false; });
    return std::nullopt;
}

RecordsByKey<PersistedInventoryPathSizeRecord>
InMemoryInventoryPathSizeStore::recordsByPath() const {
    const std::lock_guard lock(mutex_);
    return recordsByPath_;
}

} // namespace kelvane
