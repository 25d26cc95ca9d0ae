#pragma once

#include "AppUninstaller/InventoryPathSizeStoring.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Date.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kelvane {

/// Measures one path on disk, in bytes; callable from any thread, never throwing.
using PathSizeStrategy = std::function<std::int64_t(const std::string& path)>;

enum class InventoryPathSizeSource {
    /// The size function ran for this call.
    computed,
    /// Measured or accepted by this cache earlier.
    completedCache,
    /// Taken from a persisted record young enough.
    persistedCache,
    /// Another caller's measurement of the same path was under way and was awaited.
    sharedInFlight,
};

/// The case name, as log lines print it.
std::string_view caseName(InventoryPathSizeSource source);

struct InventoryPathSizeResult {
    std::int64_t bytes = 0;
    InventoryPathSizeSource source = InventoryPathSizeSource::computed;

    friend bool operator==(const InventoryPathSizeResult&,
                           const InventoryPathSizeResult&) = default;
};

/// The sizes measured during one inventory, shared by all its phases and keyed by standardised
/// path. Each path is measured at most once at a time: concurrent askers of one path wait for the
/// same measurement. Results stay for the cache's life; persisted sizes younger than the
/// freshness interval are used without touching the disk, and every new measurement is written
/// back to the store at once.
///
/// Measurements run on the cache's own workers, not on the callers' pool, so callers blocked
/// waiting here cannot starve them. A measurement belongs to no caller: an asker waits for it
/// even when its own task was cancelled, and the result fills the cache and the store. All
/// operations may be called from any thread; the cache must outlive its callers' calls.
class InventoryPathSizeCache {
public:
    using NowProvider = std::function<Date()>;

    static constexpr double defaultFreshnessInterval = 86'400;

    /// Without a store nothing is persisted and nothing persisted is used.
    explicit InventoryPathSizeCache(std::shared_ptr<InventoryPathSizeStoring> persistedStore,
                                    double persistedFreshnessInterval = defaultFreshnessInterval,
                                    NowProvider nowProvider = Date::now);
    InventoryPathSizeCache(const InventoryPathSizeCache&) = delete;
    InventoryPathSizeCache& operator=(const InventoryPathSizeCache&) = delete;

    /// The size of `path`, measured with `strategy` when neither this cache nor a fresh persisted
    /// record knows it. The strategy is called with the standardised path; an empty path is 0.
    /// A computed size is answered as the strategy returned it (a negative one too), while the
    /// persisted record holds it clamped at 0.
    InventoryPathSizeResult size(const std::string& path, const PathSizeStrategy& strategy);

    /// The size of `path` measured now with `strategy`, whatever this cache or the store knows:
    /// for a figure that must hold at this moment, as one about to be moved. The result replaces
    /// what the cache and the store knew. An empty path is 0.
    InventoryPathSizeResult remeasure(const std::string& path, const PathSizeStrategy& strategy);

    /// Forgets the paths, so that their next size is measured again, and marks them stale in the
    /// store with a record of 0 bytes dated in the distant past. Measurements under way go on.
    void invalidate(const std::set<std::string>& paths);

private:
    void loadPersistedRecordsIfNeeded();
    InventoryPathSizeResult measure(std::unique_lock<std::mutex>& lock, const std::string& key,
                                    const PathSizeStrategy& strategy);

    const std::shared_ptr<InventoryPathSizeStoring> persistedStore_;
    const double persistedFreshnessInterval_;
    const NowProvider nowProvider_;

    std::mutex mutex_;
    std::map<std::string, std::int64_t> completed_;
    std::map<std::string, TaskHandle<std::int64_t>> inFlight_;
    /// The last measurement started of each path: an earlier one that ends after it leaves the
    /// cache and the store to it.
    std::map<std::string, std::uint64_t> latestMeasurement_;
    std::uint64_t measurementCount_ = 0;
    std::optional<RecordsByKey<PersistedInventoryPathSizeRecord>> persistedRecordsByPath_;
    std::optional<TaskHandle<RecordsByKey<PersistedInventoryPathSizeRecord>>> persistedLoadTask_;
    // Last, so that it is joined first, while everything its tasks might touch still exists.
    TaskPool measurements_;
};

} // namespace kelvane
