#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"

namespace kelvane {

InMemoryInventoryPathSizeStore::InMemoryInventoryPathSizeStore(
    const std::vector<PersistedInventoryPathSizeRecord>& records)
    : recordsByPath_(recordsByFirstKey(records)) {}

void InMemoryInventoryPathSizeStore::upsert(
    const std::vector<PersistedInventoryPathSizeRecord>& records) {
    const std::lock_guard lock(mutex_);
    upsertRecords(recordsByPath_, records);
}

void InMemoryInventoryPathSizeStore::prune(Date cutoff) {
    const std::lock_guard lock(mutex_);
    removeRecordsOlderThan(recordsByPath_, cutoff, [](const std::string&) { return false; });
}

RecordsByKey<PersistedInventoryPathSizeRecord>
InMemoryInventoryPathSizeStore::recordsByPath() const {
    const std::lock_guard lock(mutex_);
    return recordsByPath_;
}

} // namespace kelvane
