#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <optional>
#include <vector>

namespace kelvane::duplicateengine {

/// The key a folder run looks the record's hash up and caches it under.
duplicateindex::DuplicateHashCacheKey
folderHashCacheKey(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                   const DuplicateFolderScanConfiguration& configuration);

/// The key the file at the record's path gives now; none when its status cannot be read, so that
/// a cached hash of a file that is gone is never served and a changed file is never cached.
std::optional<duplicateindex::DuplicateHashCacheKey>
currentFolderHashCacheKey(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                          const DuplicateFolderScanConfiguration& configuration);

/// The new hashes of a folder scan's runs, cached in one write of the cache file: the file holds
/// every record, so a save per run would write it whole each time. The records are made and
/// saved on a pool task, which overlaps whatever the scan does after its last run. Each hash is
/// cached under the key its file had before it was read, and only when the file still has that
/// key: a file changed while it was read keeps no hash. Whatever is held is saved in any case:
/// `finish`, and the destructor, save what was not saved yet and wait for it.
class DuplicateFolderHashSave {
public:
    /// `configuration`, `store` (none: nothing is ever saved) and `pool` must outlive the save.
    DuplicateFolderHashSave(const DuplicateFolderScanConfiguration& configuration,
                            duplicateindex::DuplicateIndexStoreType* store, TaskPool& pool);
    ~DuplicateFolderHashSave();
    DuplicateFolderHashSave(const DuplicateFolderHashSave&) = delete;
    DuplicateFolderHashSave& operator=(const DuplicateFolderHashSave&) = delete;

    /// One run's new hashes, to be saved with those held before and after; none once started.
    void hold(std::vector<DuplicateHashOutput> outputs, DuplicateHashPhase phase);
    /// Makes the records of everything held and saves them in one call, on a pool task.
    void start();
    /// Starts the save when that is still to do and waits for it: the telemetry of a failed save
    /// (one write failure per run whose hashes it held), zero when it succeeded or none ran.
    DuplicateCacheTelemetry finish();

private:
    struct HeldRun {
        std::vector<DuplicateHashOutput> outputs;
        DuplicateHashPhase phase;
    };

    /// Runs on the pool task: a failure is logged and counted, never thrown.
    DuplicateCacheTelemetry save() const;

    const DuplicateFolderScanConfiguration& configuration_;
    duplicateindex::DuplicateIndexStoreType* const store_;
    TaskPool& pool_;
    std::vector<HeldRun> held_;
    std::optional<TaskHandle<DuplicateCacheTelemetry>> saving_;
};

} // namespace kelvane::duplicateengine
