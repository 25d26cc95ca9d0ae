#pragma once

#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/HashRecordsByPath.h"
#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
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

/// Looks all `eligible` records up at once (even none) and trusts each hit whose record, as the
/// scan's walk found the file, gives the key it was found under; a record that does not (its
/// path was not standardised) has its hit checked with revalidateCacheHit. Logs the outcome
/// and, when some hits were trusted, sends one progress event; shares the work out among the
/// tasks of `pool`, when given. Never throws.
CacheStepResult applyHashCache(std::vector<DuplicateFileRecord> eligible, DuplicateHashPhase phase,
                               const DuplicateScanConfiguration& configuration,
                               duplicateindex::DuplicateIndexStoreType& store,
                               DuplicateScanEventProducer& events, TaskPool* pool = nullptr);

/// Appends one hash-cache entry per new output to `entries`, in their order, made now; many of
/// them on up to one task per core of `pool`, when given, this thread waiting for them.
void appendNewHashCacheEntries(const std::vector<const DuplicateHashOutput*>& newOutputs,
                               DuplicateHashPhase phase,
                               const DuplicateScanConfiguration& configuration, TaskPool* pool,
                               duplicateindex::DuplicateHashCacheEntries& entries);

/// As above, for a scan whose partial hashes read chunks of `partialChunkSize` bytes.
void appendNewHashCacheEntries(const std::vector<const DuplicateHashOutput*>& newOutputs,
                               DuplicateHashPhase phase, std::int64_t partialChunkSize,
                               TaskPool* pool, duplicateindex::DuplicateHashCacheEntries& entries);

/// The outputs, in their order, whose files still have the status their records give (the same
/// regular file, size and modification time), so that each would get the key it was hashed
/// under; the statuses are read on up to one task per core of `pool`, when given.
std::vector<const DuplicateHashOutput*>
outputsStillKeyed(const std::vector<DuplicateHashOutput>& outputs, TaskPool* pool);

/// With a store, saves the records of `entries` in one call; a failed save is logged and counted
/// in `telemetry.cacheWriteFailures`, nothing more.
void saveNewHashCacheEntries(const duplicateindex::DuplicateHashCacheEntries& entries,
                             DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             duplicateindex::DuplicateIndexStoreType* store,
                             DuplicateCacheTelemetry& telemetry);

/// Puts the record of each of `count` entries from `first` at its key's path.
void addHashRecords(std::shared_ptr<const duplicateindex::DuplicateHashCacheEntries> entries,
                    std::size_t first, std::size_t count, HashRecordsByPath& hashRecordsByPath);

/// Adds one hash record per new output to `hashRecordsByPath` and, with a store, saves them in
/// one call; a failed save is logged and counted in `telemetry.cacheWriteFailures`, nothing more.
void storeNewHashRecords(const std::vector<DuplicateHashOutput>& newOutputs,
                         DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration,
                         duplicateindex::DuplicateIndexStoreType* store,
                         DuplicateCacheTelemetry& telemetry, HashRecordsByPath& hashRecordsByPath);

/// The new hash records of a scan's runs, saved in one write of the cache file once the last run
/// has hashed: the file holds every record, so a save per run would write it whole each time. A
/// run whose outputs are held has its records made on the pool while a later run hashes, the
/// later run's records are made beside them in the same vector, and the write overlaps what the
/// scan does after its last run. Whatever is held or added is saved in any case: `finish`, and
/// the destructor, save what was not saved yet and wait for it.
class DeferredHashSave {
public:
    explicit DeferredHashSave(TaskPool& pool);
    ~DeferredHashSave();
    DeferredHashSave(const DeferredHashSave&) = delete;
    DeferredHashSave& operator=(const DeferredHashSave&) = delete;

    /// `configuration`, `store` and the outputs, where they are, must outlive the save; the
    /// outputs are not read once `add` or `save` has returned.
    void hold(std::vector<const DuplicateHashOutput*> newOutputs, DuplicateHashPhase phase,
              const DuplicateScanConfiguration& configuration,
              duplicateindex::DuplicateIndexStoreType& store);
    /// Makes the held outputs' records on a pool task, with room for up to `laterCount` records
    /// of a later run; nothing when nothing is held.
    void start(std::size_t laterCount);
    /// A later run's new outputs, whose records are made now, after the held ones, and saved with
    /// them; `configuration` and `store` as in `hold`.
    void add(const std::vector<const DuplicateHashOutput*>& newOutputs, DuplicateHashPhase phase,
             const DuplicateScanConfiguration& configuration,
             duplicateindex::DuplicateIndexStoreType& store);
    /// Whether the outputs given to `hold` may still be read where they are, which they are until
    /// their records have been made.
    bool readsHeldOutputs() const { return held_.has_value() || making_.has_value(); }
    /// Takes the outputs that those given to `hold` point into, and frees them on the pool once
    /// their records are made (here when nothing reads them any more): a scan that hashed need
    /// not keep its partial outputs beside the full run's until its end.
    void freeHeldOutputsOnceMade(std::vector<DuplicateHashOutput> outputs);
    /// Saves everything held and added in one call on a pool task; nothing when there is none.
    void save();
    /// Waits for the save and moves the held run's records to `heldRecords` and the added run's
    /// to `addedRecords`, when given: the telemetry of a failed save (one write failure per run
    /// whose records it held), zero when it succeeded or none ran.
    DuplicateCacheTelemetry finish(HashRecordsByPath* heldRecords, HashRecordsByPath* addedRecords);
    /// Starts the save and gives the records to `heldRecords` and `addedRecords` now, as `finish`
    /// would once the save ended, so that they may be written elsewhere beside it; call `finish`
    /// with neither afterwards.
    void handOutRecords(HashRecordsByPath& heldRecords, HashRecordsByPath& addedRecords);

private:
    struct Held {
        std::vector<const DuplicateHashOutput*> newOutputs;
        DuplicateHashPhase phase;
    };
    /// The outputs the held ones point into, once handed over: freed by the records' task, or
    /// by the handover when that task has ended already.
    struct HeldStorage {
        std::mutex mutex;
        bool made = false;
        std::vector<DuplicateHashOutput> outputs;
    };
    /// Both runs' records, the held run's first; shared with the pool tasks.
    struct Records {
        duplicateindex::DuplicateHashCacheEntries entries;
        std::size_t heldCount = 0;
        std::optional<DuplicateHashPhase> heldPhase;
        std::optional<DuplicateHashPhase> addedPhase;
        DuplicateCacheTelemetry telemetry;
    };

    void useStore(const DuplicateScanConfiguration& configuration,
                  duplicateindex::DuplicateIndexStoreType& store);
    Records& records();
    /// Waits for the held run's records, or counts their loss when their task never ran.
    void waitForHeld();
    static void saveRecords(Records& records, const DuplicateScanConfiguration& configuration,
                            duplicateindex::DuplicateIndexStoreType& store);
    static void addRecords(const std::shared_ptr<const Records>& records,
                           HashRecordsByPath* heldRecords, HashRecordsByPath* addedRecords);

    TaskPool& pool_;
    const DuplicateScanConfiguration* configuration_ = nullptr;
    duplicateindex::DuplicateIndexStoreType* store_ = nullptr;
    std::optional<Held> held_;
    std::shared_ptr<HeldStorage> heldStorage_ = std::make_shared<HeldStorage>();
    std::shared_ptr<Records> records_;
    std::optional<TaskHandle<>> making_;
    std::optional<TaskHandle<>> saving_;
};

} // namespace kelvane::duplicateengine
