/*
 * Answers path sizes from memory, from fresh persisted records or by running the size function on
 * the cache's own workers. A lookup tries finished sizes first, then running measurements, then
 * the persisted records, which are loaded on first need, and only then starts a measurement. One
 * mutex guards all the maps and is released during every wait and store write. A finished
 * measurement is published to the maps and then to the store, unless a later one of the same path
 * has been started.
 */
#include "AppUninstaller/InventoryPathSizeCache.h"

#include "Support/Paths.h"

#include <algorithm>
#include <thread>

namespace kelvane {

namespace {

TaskPool::Options measurementPoolOptions() {
    TaskPool::Options options;
    // hardware_concurrency may answer 0 when the count is unknown: 0 or 1 gives 2 workers, 8 gives
    // 8.
    options.maxWorkers = std::max(2u, std::thread::hardware_concurrency());
    return options;
}

// An empty path stays empty, which is how the callers recognise it and leave before touching any
// map.
std::string keyOf(const std::string& path) {
    return path.empty() ? std::string() : standardizedFilePath(path);
}

} // namespace

std::string_view caseName(InventoryPathSizeSource source) {
    switch (source) {
    case InventoryPathSizeSource::computed:
        return "computed";
    case InventoryPathSizeSource::completedCache:
        return "completedCache";
    case InventoryPathSizeSource::persistedCache:
        return "persistedCache";
    case InventoryPathSizeSource::sharedInFlight:
        return "sharedInFlight";
    }
    return "computed";
}

InventoryPathSizeCache::InventoryPathSizeCache(
    std::shared_ptr<InventoryPathSizeStoring> persistedStore, double persistedFreshnessInterval,
    NowProvider nowProvider)
    : persistedStore_(std::move(persistedStore)),
      persistedFreshnessInterval_(persistedFreshnessInterval), nowProvider_(std::move(nowProvider)),
      measurements_(measurementPoolOptions()) {}

InventoryPathSizeResult InventoryPathSizeCache::size(const std::string& path,
                                                     const PathSizeStrategy& strategy) {
    const std::string key = keyOf(path);
    if (key.empty())
        return {0, InventoryPathSizeSource::completedCache};
    std::unique_lock lock(mutex_);
    if (const auto known = completed_.find(key); known != completed_.end())
        return {known->second, InventoryPathSizeSource::completedCache};
    if (const auto running = inFlight_.find(key); running != inFlight_.end()) {
        // The handle is copied because the measuring caller may erase the map entry as soon as the
        // lock is released. That caller also needs the lock to publish, so waiting must happen
        // without it.
        const TaskHandle<std::int64_t> measurement = running->second;
        lock.unlock();
        return {measurement.value(), InventoryPathSizeSource::sharedInFlight};
    }
    // The loader locks the same non-recursive mutex itself, so it must be free here.
    lock.unlock();
    loadPersistedRecordsIfNeeded();
    // With an interval of 86,400 seconds and a clock at 1,000,000, the cutoff is 913,600; a record
    // stamped exactly then still counts as fresh.
    const Date freshnessCutoff = nowProvider_().addingSeconds(-persistedFreshnessInterval_);
    lock.lock();
    // While the lock was free another caller may have finished or started this path, so both maps
    // are consulted again.
    if (const auto known = completed_.find(key); known != completed_.end())
        return {known->second, InventoryPathSizeSource::completedCache};
    if (const auto record = persistedRecordsByPath_->find(key);
        record != persistedRecordsByPath_->end() && record->second.updatedAt >= freshnessCutoff) {
        // Once accepted, the size is not checked for age again: later calls find it among the
        // finished ones.
        completed_[key] = record->second.bytes;
        return {record->second.bytes, InventoryPathSizeSource::persistedCache};
    }
    if (const auto running = inFlight_.find(key); running != inFlight_.end()) {
        const TaskHandle<std::int64_t> measurement = running->second;
        lock.unlock();
        return {measurement.value(), InventoryPathSizeSource::sharedInFlight};
    }
    // The lock is still held from the last look at the running measurements, so no second asker
    // can slip in before this one is registered.
    return measure(lock, key, strategy);
}

InventoryPathSizeResult InventoryPathSizeCache::remeasure(const std::string& path,
                                                          const PathSizeStrategy& strategy) {
    const std::string key = keyOf(path);
    if (key.empty())
        return {0, InventoryPathSizeSource::computed};
    // Until the new size is published, size() goes on answering a finished size it already holds
    // for this path.
    std::unique_lock lock(mutex_);
    return measure(lock, key, strategy);
}

// Must be entered with the lock held; it is released for the wait and the store write.
InventoryPathSizeResult InventoryPathSizeCache::measure(std::unique_lock<std::mutex>& lock,
                                                        const std::string& key,
                                                        const PathSizeStrategy& strategy) {
    const TaskHandle<std::int64_t> measurement =
        measurements_.submit([strategy, key](std::stop_token) -> std::int64_t {
            try {
                return strategy(key);
            } catch (...) {
                // A size function is not meant to throw; one that does measures nothing.
                return 0;
            }
        });
    inFlight_.insert_or_assign(key, measurement);
    const std::uint64_t measurementID = ++measurementCount_;
    // If measurement 1 is running when measurement 2 of the same path starts, the entry becomes 2.
    // Measurement 1 then finds 2, or no entry if 2 has already ended, and returns its bytes to its
    // own caller without publishing them.
    latestMeasurement_[key] = measurementID;
    lock.unlock();
    const std::int64_t bytes = measurement.value();
    const PersistedInventoryPathSizeRecord record(key, bytes, nowProvider_());
    lock.lock();
    const auto latest = latestMeasurement_.find(key);
    if (latest == latestMeasurement_.end() || latest->second != measurementID)
        return {bytes, InventoryPathSizeSource::computed};
    latestMeasurement_.erase(latest);
    // The size appears and the running entry goes under one lock, so an asker always meets one or
    // the other.
    completed_[key] = bytes;
    inFlight_.erase(key);
    if (persistedRecordsByPath_)
        persistedRecordsByPath_->insert_or_assign(key, record);
    lock.unlock();
    if (persistedStore_)
        persistedStore_->upsert({record});
    return {bytes, InventoryPathSizeSource::computed};
}

void InventoryPathSizeCache::loadPersistedRecordsIfNeeded() {
    std::unique_lock lock(mutex_);
    if (persistedRecordsByPath_)
        return;
    if (!persistedStore_) {
        // An empty map marks the load as done, so size() can search it without a special case.
        persistedRecordsByPath_.emplace();
        return;
    }
    if (!persistedLoadTask_)
        persistedLoadTask_ = measurements_.submit(
            [store = persistedStore_](std::stop_token) { return store->recordsByPath(); });
    const auto load = *persistedLoadTask_;
    lock.unlock();
    auto records = load.value();
    lock.lock();
    // Several callers may have awaited the same load. Only the first installs its result, since a
    // later copy would overwrite changes made to the map by measurements or invalidations in
    // between.
    if (!persistedRecordsByPath_)
        persistedRecordsByPath_ = std::move(records);
    persistedLoadTask_.reset();
}

void InventoryPathSizeCache::invalidate(const std::set<std::string>& paths) {
    std::vector<PersistedInventoryPathSizeRecord> tombstones;
    {
        const std::lock_guard lock(mutex_);
        for (const std::string& path : paths) {
            const std::string key = keyOf(path);
            if (key.empty())
                continue;
            completed_.erase(key);
            if (persistedRecordsByPath_)
                persistedRecordsByPath_->erase(key);
            // A cache that loads the store later finds this date before its cutoff and measures
            // the path again, even if no record existed before.
            tombstones.emplace_back(key, 0, distantPast);
        }
    }
    if (persistedStore_ && !tombstones.empty())
        persistedStore_->upsert(tombstones);
}

} // namespace kelvane
