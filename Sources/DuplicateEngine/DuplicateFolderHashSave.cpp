#include "DuplicateEngine/DuplicateFolderHashSave.h"

#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/StringFormat.h"

namespace kelvane::duplicateengine {

namespace {

using duplicateindex::DuplicateFileMetadata;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicateHashRecord;

/// Each file's status is read afresh, which a core does for a few thousand files in a moment.
constexpr std::size_t outputsPerRecordPart = 2048;

/// The records of the outputs whose files still give the key they were hashed under, in their
/// order; the statuses are read on up to one thread per core.
std::vector<DuplicateHashRecord>
recordsStillKeyed(const std::vector<DuplicateHashOutput>& outputs, DuplicateHashPhase phase,
                  const DuplicateFolderScanConfiguration& configuration) {
    std::vector<std::optional<DuplicateHashRecord>> made(outputs.size());
    duplicateindex::forEachPart(
        outputs.size(),
        [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index) {
                const DuplicateHashOutput& output = outputs[index];
                DuplicateHashCacheKey key = folderHashCacheKey(output.record, phase, configuration);
                if (currentFolderHashCacheKey(output.record, phase, configuration) != key)
                    continue;
                const Date createdAt = Date::now();
                const Date validatedAt = Date::now();
                made[index] = DuplicateHashRecord::make(
                    std::move(key), output.hash.algorithm, output.hash.hexDigest,
                    output.hash.bytesHashed, createdAt, validatedAt);
            }
        },
        outputsPerRecordPart);
    std::vector<DuplicateHashRecord> records;
    records.reserve(made.size());
    for (std::optional<DuplicateHashRecord>& record : made)
        if (record)
            records.push_back(std::move(*record));
    return records;
}

} // namespace

DuplicateHashCacheKey folderHashCacheKey(const DuplicateFileRecord& record,
                                         DuplicateHashPhase phase,
                                         const DuplicateFolderScanConfiguration& configuration) {
    return makeHashCacheKey(hashCacheMetadata(record), phase,
                            configuration.partialHashChunkSizeBytes);
}

std::optional<DuplicateHashCacheKey>
currentFolderHashCacheKey(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                          const DuplicateFolderScanConfiguration& configuration) {
    try {
        const DuplicateFileMetadata metadata = DuplicateFileMetadata::read(record.path);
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
    std::vector<DuplicateHashRecord> records;
    std::vector<std::size_t> recordCounts;
    for (const HeldRun& run : held_) {
        std::vector<DuplicateHashRecord> made =
            recordsStillKeyed(run.outputs, run.phase, configuration_);
        recordCounts.push_back(made.size());
        records.insert(records.end(), std::make_move_iterator(made.begin()),
                       std::make_move_iterator(made.end()));
    }
    DuplicateCacheTelemetry telemetry;
    if (records.empty())
        return telemetry;
    try {
        store_->saveHashRecords(records);
    } catch (const std::exception& error) {
        for (std::size_t run = 0; run < held_.size(); ++run) {
            if (recordCounts[run] == 0)
                continue;
            ++telemetry.cacheWriteFailures;
            configuration_.logger.warn("folder hash cache save failed",
                                       {{"mode", "exact_folder"},
                                        {"phase", std::string(rawValue(held_[run].phase))},
                                        {"records", decimal(recordCounts[run])},
                                        {"errorKind", duplicateindex::unqualifiedTypeName(error)}});
        }
    }
    return telemetry;
}

} // namespace kelvane::duplicateengine
