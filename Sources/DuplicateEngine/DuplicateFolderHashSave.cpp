/*
 * Builds the cache keys a folder run uses for file hashes and saves the new hashes of its runs in
 * one store call. Runs gather in `held_` until `start` hands them to a pool task; from then on
 * `hold` ignores further runs, since the task reads the list without a lock. `finish` collects the
 * task's telemetry, and the destructor goes through it too, so the task cannot outlive the object
 * it points to.
 */
#include "DuplicateEngine/DuplicateFolderHashSave.h"

#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/StringFormat.h"

namespace kelvane::duplicateengine {

duplicateindex::DuplicateHashCacheKey
folderHashCacheKey(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                   const DuplicateFolderScanConfiguration& configuration) {
    return makeHashCacheKey(hashCacheMetadata(record), phase,
                            configuration.partialHashChunkSizeBytes);
}

std::optional<duplicateindex::DuplicateHashCacheKey>
currentFolderHashCacheKey(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                          const DuplicateFolderScanConfiguration& configuration) {
    try {
        const auto metadata = duplicateindex::DuplicateFileMetadata::read(record.path);
        // A status read that gives no record falls back to the caller's record, while a read that
        // throws gives no key at all.
        return folderHashCacheKey(recordFromMetadata(metadata).value_or(record), phase,
                                  configuration);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DuplicateFolderHashSave::DuplicateFolderHashSave(
    const DuplicateFolderScanConfiguration& configuration,
    duplicateindex::DuplicateIndexStoreType* store, TaskPool& pool)
    : configuration_(configuration), store_(store), pool_(pool) {}

DuplicateFolderHashSave::~DuplicateFolderHashSave() {
    finish();
}

void DuplicateFolderHashSave::hold(std::vector<DuplicateHashOutput> outputs,
                                   DuplicateHashPhase phase) {
    // Without a store nothing is ever held, so `start` submits nothing and `save` can use `store_`
    // without a null check.
    if (store_ && !saving_ && !outputs.empty())
        held_.push_back({std::move(outputs), phase});
}

void DuplicateFolderHashSave::start() {
    if (saving_ || held_.empty())
        return;
    saving_ = pool_.submit([this](std::stop_token) { return save(); });
}

DuplicateCacheTelemetry DuplicateFolderHashSave::finish() {
    start();
    if (!saving_)
        return {};
    try {
        return saving_->value();
    } catch (const CancellationError&) {
        // The pool dropped the task unrun (it is shutting down): the save is made here instead.
        saving_.reset();
        return save();
    }
}

DuplicateCacheTelemetry DuplicateFolderHashSave::save() const {
    duplicateindex::DuplicateHashCacheEntries entries;
    std::vector<std::size_t> entryCounts;
    for (const HeldRun& run : held_) {
        const std::vector<const DuplicateHashOutput*> still =
            outputsStillKeyed(run.outputs, &pool_);
        appendNewHashCacheEntries(still, run.phase, configuration_.partialHashChunkSizeBytes,
                                  &pool_, entries);
        // Kept parallel to `held_`, one count per run, zeros included, so that the failure loop
        // can match counts to runs by index.
        entryCounts.push_back(still.size());
    }
    DuplicateCacheTelemetry telemetry;
    if (entries.empty())
        return telemetry;
    try {
        store_->saveHashCacheEntries(entries);
    } catch (const std::exception& error) {
        for (std::size_t run = 0; run < held_.size(); ++run) {
            // A run that had no hash left to save lost nothing: with counts 3, 0 and 2 a failed
            // save reports two write failures, not three.
            if (entryCounts[run] == 0)
                continue;
            ++telemetry.cacheWriteFailures;
            configuration_.logger.warn("folder hash cache save failed",
                                       {{"mode", "exact_folder"},
                                        {"phase", std::string(rawValue(held_[run].phase))},
                                        {"records", decimal(entryCounts[run])},
                                        {"errorKind", duplicateindex::unqualifiedTypeName(error)}});
        }
    }
    return telemetry;
}

} // namespace kelvane::duplicateengine
