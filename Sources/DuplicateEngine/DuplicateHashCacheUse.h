#pragma once

#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/HashRecordsByPath.h"
#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// How a hash phase uses the duplicate index's hash cache: one lookup for all its files, every hit
// checked against the file as it is now, and the hashes computed afterwards saved in one batch.
// The cache only saves work: without hits a phase gets the same hashes.
namespace kelvane::duplicateengine {

/// The outcome of checking one cache hit against the file on disk.
struct CacheHitRevalidationResult {
    struct Valid {
        DuplicateFileRecord record;
    };
    struct Stale {
        std::vector<duplicateindex::DuplicateStaleReason> reasons;
        /// The file as it is now (the phase's record when it can no longer be read).
        DuplicateFileRecord recordForHash;
    };
    std::variant<Valid, Stale> value;
};

struct CacheStepResult {
    /// Outputs served from the cache, in the order of the eligible records.
    std::vector<DuplicateHashOutput> cacheHitOutputs;
    /// The records still to hash, in the order of the eligible records.
    std::vector<DuplicateFileRecord> queue;
    DuplicateCacheTelemetry telemetry;
    HashRecordsByPath hashRecordsByPath;
};

/// The record as the cache keys it; the modification time is the exact one when the record has
/// it, else its date rounded to the nanosecond.
duplicateindex::DuplicateFileMetadata hashCacheMetadata(const DuplicateFileRecord& record);

/// None for metadata without a file identity.
std::optional<DuplicateFileRecord>
recordFromMetadata(const duplicateindex::DuplicateFileMetadata& metadata);

/// Trusts the hit only when the file's current status gives the very key it was found under.
CacheHitRevalidationResult revalidateCacheHit(const DuplicateFileRecord& record,
                                              const duplicateindex::DuplicateHashCacheKey& key,
                                              DuplicateHashPhase phase,
                                              std::int64_t partialChunkSize);

/// Looks all `eligible` records up at once (even none), checks each hit with
/// revalidateCacheHit (many hits on up to `maxHashConcurrency` tasks of `pool`, when given, this
/// thread waiting for them), logs the outcome and, when some hits were trusted, sends one
/// progress event. Never throws.
CacheStepResult applyHashCache(std::vector<DuplicateFileRecord> eligible, DuplicateHashPhase phase,
                               const DuplicateScanConfiguration& configuration,
                               duplicateindex::DuplicateIndexStoreType& store,
                               DuplicateScanEventProducer& events, TaskPool* pool = nullptr);

/// One hash-cache entry per new output, in their order, made now; many of them on up to
/// `maxHashConcurrency` tasks of `pool`, when given, this thread waiting for them.
std::vector<duplicateindex::DuplicateHashCacheEntry>
makeNewHashCacheEntries(const std::vector<const DuplicateHashOutput*>& newOutputs,
                        DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration,
                        TaskPool* pool = nullptr);

/// With a store, saves the records of `entries` in one call; a failed save is logged and counted
/// in `telemetry.cacheWriteFailures`, nothing more.
void saveNewHashCacheEntries(const std::vector<duplicateindex::DuplicateHashCacheEntry>& entries,
                             DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             duplicateindex::DuplicateIndexStoreType* store,
                             DuplicateCacheTelemetry& telemetry);

/// Puts each entry's record at its key's path.
void addHashRecords(std::vector<duplicateindex::DuplicateHashCacheEntry> entries,
                    HashRecordsByPath& hashRecordsByPath);

/// Adds one hash record per new output to `hashRecordsByPath` and, with a store, saves them in
/// one call; a failed save is logged and counted in `telemetry.cacheWriteFailures`, nothing more.
void storeNewHashRecords(const std::vector<DuplicateHashOutput>& newOutputs,
                         DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration,
                         duplicateindex::DuplicateIndexStoreType* store,
                         DuplicateCacheTelemetry& telemetry, HashRecordsByPath& hashRecordsByPath);

/// A run's new hash records, made and saved on the pool once a later run of the scan has looked
/// the cache up, so that building the records and writing the cache file overlap that run's
/// hashing instead of holding the scan up. Whatever is held is saved in any case: `finish`, and
/// the destructor, start a save not started yet and wait for it.
class DeferredHashSave {
public:
    explicit DeferredHashSave(TaskPool& pool);
    ~DeferredHashSave();
    DeferredHashSave(const DeferredHashSave&) = delete;
    DeferredHashSave& operator=(const DeferredHashSave&) = delete;

    /// `configuration`, `store` and the outputs, where they are, must outlive the save.
    void hold(std::vector<const DuplicateHashOutput*> newOutputs, DuplicateHashPhase phase,
              const DuplicateScanConfiguration& configuration,
              duplicateindex::DuplicateIndexStoreType& store);
    /// Saves what is held on a pool task; nothing when nothing is held.
    void start();
    /// Waits for the save and adds its records to `hashRecordsByPath`, when given: the
    /// telemetry of its failure, zero when it succeeded or none ran.
    DuplicateCacheTelemetry finish(HashRecordsByPath* hashRecordsByPath);

private:
    struct Held {
        std::vector<const DuplicateHashOutput*> newOutputs;
        DuplicateHashPhase phase;
        const DuplicateScanConfiguration* configuration;
        duplicateindex::DuplicateIndexStoreType* store;
    };
    struct Saved {
        std::vector<duplicateindex::DuplicateHashCacheEntry> entries;
        DuplicateCacheTelemetry telemetry;
    };

    TaskPool& pool_;
    std::optional<Held> held_;
    std::optional<TaskHandle<Saved>> running_;
};

} // namespace kelvane::duplicateengine
