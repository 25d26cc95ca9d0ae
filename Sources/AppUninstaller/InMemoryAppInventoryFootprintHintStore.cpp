/*
 * Holds footprint hints in a map behind one mutex, which reads, updates and pruning take for their
 * whole run, so no reader sees a half-applied update.
 */
#include "AppUninstaller/InMemoryAppInventoryFootprintHintStore.h"

namespace kelvane {

InMemoryAppInventoryFootprintHintStore::InMemoryAppInventoryFootprintHintStore(
    const std::vector<PersistedAppInventoryFootprintHint>& hints)
    : recordsByBundlePath_(recordsByFirstKey(hints)) {}

RecordsByKey<PersistedAppInventoryFootprintHint>
InMemoryAppInventoryFootprintHintStore::hints(const std::vector<std::string>& bundlePaths) const {
    const std::lock_guard lock(mutex_);
    return hintsForBundlePaths(recordsByBundlePath_, bundlePaths);
}

SaveOutcome InMemoryAppInventoryFootprintHintStore::upsert(
    const std::vector<PersistedAppInventoryFootprintHint>& hints) {
    const std::lock_guard lock(mutex_);
    upsertRecords(recordsByBundlePath_, hints);
    return std::nullopt;
}

SaveOutcome InMemoryAppInventoryFootprintHintStore::prune(const std::set<std::string>& keep,
                                                          Date cutoff) {
    const std::lock_guard lock(mutex_);
    // `keep` is compared with the record keys as exact strings, so its paths must be spelled the
    // way the keys are.
    removeRecordsOlderThan(recordsByBundlePath_, cutoff,
                           [&](const std::string& key) { return keep.contains(key); });
    return std::nullopt;
}

RecordsByKey<PersistedAppInventoryFootprintHint>
InMemoryAppInventoryFootprintHintStore::hintsByBundlePath() const {
    const std::lock_guard lock(mutex_);
    // The return value is built before `lock` is destroyed, so the map is copied while no writer
    // can change it.
    return recordsByBundlePath_;
}

} // namespace kelvane
