#include "DuplicateEngine/DefaultDuplicateEngine.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateGroupConfirmation.h"
#include "DuplicateEngine/DuplicateHashPhase.h"
#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "DuplicateEngine/DuplicateScanPersistence.h"
#include "DuplicateEngine/DuplicateScanRootValidation.h"
#include "DuplicateEngine/DuplicateScanTask.h"
#include "DuplicateEngine/FreeOnPool.h"
#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "Support/AllocatorTuning.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <optional>
#include <type_traits>

namespace kelvane {

namespace {

using namespace duplicateengine;

std::string includedExtensionsText(const DuplicateScanPolicy& policy) {
    if (!policy.includedFileExtensions)
        return "all";
    std::string text;
    for (const std::string& extension : *policy.includedFileExtensions)
        text += (text.empty() ? "" : "|") + extension;
    return text;
}

/// Wall-clock milliseconds since it was made.
/// The running counts the stages add to.
struct RunningCounts {
    std::int64_t inaccessible = 0;
    std::int64_t skipped = 0;
    std::int64_t cloudOnly = 0;
    std::int64_t providerUnknown = 0;

    void add(const HashBatchResult& batch) {
        inaccessible += batch.failureCount;
        skipped += batch.skippedCount;
        cloudOnly += batch.skippedCloudOnlyCount;
        providerUnknown += batch.skippedCloudProviderUnknownCount;
    }
};

/// Frees what a stage no longer needs on a pool task, while the scan goes on, and hands its pages
/// back: the next stage allocates on other threads, in other heaps.
template <typename Container>
void releaseMemory(TaskPool& pool, Container& container) {
    freeOnPool(pool, container, returnFreedMemory);
}

/// Waits, when it goes, for what a deferred save still has to do.
class FinishedOnExit {
public:
    explicit FinishedOnExit(DeferredHashSave& save) : save_(save) {}
    FinishedOnExit(const FinishedOnExit&) = delete;
    FinishedOnExit& operator=(const FinishedOnExit&) = delete;
    ~FinishedOnExit() { save_.finish(nullptr, nullptr); }

private:
    DeferredHashSave& save_;
};

/// One scan, run on its task from start to end.
class FileDuplicateScan {
public:
    FileDuplicateScan(std::string root, DuplicateScanConfiguration configuration,
                      std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                      const MetadataScanFileSystem& fileSystem, TaskPool& pool,
                      DuplicateScanEventProducer& events, std::stop_token stop)
        : root_(std::move(root)), configuration_(std::move(configuration)),
          logger_(configuration_.logger), store_(std::move(store)), fileSystem_(fileSystem),
          pool_(pool), events_(events), stop_(std::move(stop)),
          limiter_(configuration_.suppressedSkippedEventReasons,
                   configuration_.maximumSkippedEventsPerReason) {}

    void run() {
        const Date startedAt = Date::now();
        const std::string rootPath = standardizedFilePath(root_);
        logStart(rootPath);
        send(DuplicateScanEvent::Started{root_, startedAt});
        throwIfCancelled(stop_);

        announce(DuplicateScanStage::rootValidation);
        timed(DuplicateScanStage::rootValidation, [&] { validateDuplicateScanRoot(root_); });

        announce(DuplicateScanStage::metadataScan);
        preloadIndex();
        MetadataScanResult metadata = timed(DuplicateScanStage::metadataScan, [&] {
            return runMetadataScan(root_, configuration_, limiter_, events_, fileSystem_, stop_,
                                   &pool_);
        });
        counts_ = {metadata.inaccessibleCount, metadata.skippedCount,
                   metadata.skippedCloudOnlyCount, metadata.skippedCloudProviderUnknownCount};
        for (const DuplicateSameFileIdentityGroup& group : metadata.sameFileIdentityGroups)
            send(DuplicateScanEvent::SameFileIdentity{group});

        std::vector<DuplicateFileRecord> candidates = bucketBySize(metadata.records);
        const std::int64_t candidateCount = std::ssize(candidates);
        HashBatchResult partial = hash(std::move(candidates), DuplicateHashPhase::partial);
        // The partial run's save reads its outputs in place: it ends before they do.
        const FinishedOnExit partialSaveFinished{deferredSave_};
        std::vector<DuplicateFileRecord> fullCandidates = narrow(partial.successes);
        // The partial outputs go before the full run makes its own: at once when the save holds
        // none of them (a rescan answered from the cache), and otherwise once the save has made
        // their records.
        if (deferredSave_.readsHeldOutputs())
            deferredSave_.freeHeldOutputsOnceMade(std::exchange(partial.successes, {}));
        else
            releaseMemory(pool_, partial.successes);
        const std::int64_t fullCandidateCount = std::ssize(fullCandidates);
        HashBatchResult full = hash(std::move(fullCandidates), DuplicateHashPhase::full,
                                    &partial.provenFullHashes, &partial.hashHeads);
        releaseMemory(pool_, partial.hashHeads);
        const std::int64_t eligibleCount = std::ssize(metadata.records);
        std::optional<ScanIndexSave> indexSave = beginIndexSave();
        // The cache file is written while the groups are formed, and the index's records beside
        // it.
        deferredSave_.save();
        releaseMemory(pool_, partial.provenFullHashes);
        const bool hashedNow = madeNewHashes();

        announce(DuplicateScanStage::grouping);
        StageStopwatch grouping;
        std::vector<DuplicateGroup> groups =
            confirmGroupsWithAliasesFrom(full.successes, metadata.sameFileIdentityGroups, logger_);
        releaseMemory(pool_, full.successes);
        // The index's records are written once the groups are made, while they go to the reader;
        // the records of hashes made now are copies of what the cache's write still holds, and
        // are made only once the groups have gone, past the scan's busiest moment.
        if (!hashedNow)
            writeIndexRecords(indexSave, metadata, partial, full);
        const std::int64_t groupCount = std::ssize(groups);
        // What the index keeps of each group, before the groups move into their events.
        std::vector<DuplicateGroupOutline> outlines;
        if (indexSave)
            outlines = DuplicateGroupOutline::ofEach(groups);
        // A rescan that hashed nothing has no cache file to write: its summaries are written
        // while the savings are estimated and the groups go to the reader.
        if (indexSave && !hashedNow)
            indexSave->summarise(std::move(outlines));
        DuplicateSavingsEstimate estimate =
            DuplicateSavingsEstimator::estimateForGroups(groups, logger_);
        const std::int64_t reclaimable = sendGroups(std::move(groups));
        if (hashedNow)
            writeIndexRecords(indexSave, metadata, partial, full);
        timings_[DuplicateScanStage::grouping] = grouping.milliseconds();
        telemetry_.merge(deferredSave_.finish(nullptr, nullptr));
        // Only once the cache file is written: its write holds much beside the stages' outputs.
        if (indexSave && hashedNow)
            indexSave->summarise(std::move(outlines));
        const Date finishedAt = Date::now();

        const DuplicateScanSummary summary(
            rootPath, startedAt, finishedAt, metadata.metadataEntriesScanned, eligibleCount,
            candidateCount, candidateCount, fullCandidateCount, groupCount, counts_.inaccessible,
            counts_.skipped, std::ssize(metadata.sameFileIdentityGroups), aliasCount(metadata),
            counts_.cloudOnly, counts_.providerUnknown, metadata.providerManagedLocalFileCount,
            reclaimable, std::move(estimate), timings_, telemetry_);
        throwIfCancelled(stop_);
        persist(summary, indexSave);
        announce(DuplicateScanStage::finished);
        logFinish(summary);
        send(DuplicateScanEvent::Finished{summary});
    }

private:
    void logStart(const std::string& rootPath) const {
        logger_.info(
            "scan started",
            {{"root", rootPath},
             {"minimumFileSizeBytes", decimal(configuration_.minimumFileSizeBytes)},
             {"partialChunkSizeBytes", decimal(configuration_.partialChunkSizeBytes)},
             {"fullHashChunkSizeBytes", decimal(configuration_.fullHashChunkSizeBytes)},
             {"maxHashConcurrency", decimal(configuration_.maxHashConcurrency)},
             {"includedFileExtensions", includedExtensionsText(configuration_.policy)},
             {"duplicateIndex", store_ ? "enabled" : "disabled"},
             {"cloudHandling", std::string(rawValue(configuration_.policy.cloudHandling))},
             {"cloudResolver", configuration_.cloudProviderStateResolver->resolverIdentifier()},
             {"policyVersion", duplicateindex::DuplicatePolicyVersion::current.rawValue}});
    }

    /// The index's first-use load reads every recorded scan; it runs beside the metadata walk
    /// instead of inside the first cache lookup. The heaps' pad narrows once the load has grown
    /// them.
    void preloadIndex() {
        if (!store_)
            return narrowHeapPadding();
        pool_.submit([store = store_](std::stop_token) {
            store->preload();
            narrowHeapPadding();
        });
    }

    template <typename Event>
    void send(Event event) {
        events_.send(DuplicateScanEvent{std::move(event)});
    }

    void announce(DuplicateScanStage stage) {
        logger_.info("stage changed", {{"stage", std::string(rawValue(stage))}});
        send(DuplicateScanEvent::StageChanged{stage});
    }

    template <typename Work>
    std::invoke_result_t<Work&> timed(DuplicateScanStage stage, Work&& work) {
        StageStopwatch stopwatch;
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            timings_[stage] = stopwatch.milliseconds();
        } else {
            auto result = work();
            timings_[stage] = stopwatch.milliseconds();
            return result;
        }
    }

    std::vector<DuplicateFileRecord> bucketBySize(const std::vector<DuplicateFileRecord>& records) {
        announce(DuplicateScanStage::sizeBucketing);
        std::int64_t kept = 0;
        std::vector<DuplicateFileRecord> candidates = timed(DuplicateScanStage::sizeBucketing, [&] {
            SizeBuckets buckets = duplicateengine::bucketBySizeInRecordOrder(records);
            kept = static_cast<std::int64_t>(buckets.representativeCount);
            return std::move(buckets.candidates);
        });
        const std::int64_t shared = std::ssize(candidates);
        send(DuplicateScanEvent::StageProgress{
            {DuplicateScanStage::sizeBucketing, kept, shared, kept - shared, kept}});
        logger_.debug("size buckets resolved", {{"representativeFiles", decimal(kept)},
                                                {"candidateFiles", decimal(shared)},
                                                {"uniqueSizeDropped", decimal(kept - shared)}});
        return candidates;
    }

    HashBatchResult hash(std::vector<DuplicateFileRecord> records, DuplicateHashPhase phase,
                         std::vector<HashBatchResult::ProvenFullHash>* provenFullHashes = nullptr,
                         const HashHeads* hashHeads = nullptr) {
        const DuplicateScanStage stage = phase == DuplicateHashPhase::partial
                                             ? DuplicateScanStage::partialHashing
                                             : DuplicateScanStage::fullHashing;
        announce(stage);
        HashPhaseContext context{configuration_, store_.get(), limiter_,        events_,
                                 pool_,          stop_,        provenFullHashes};
        context.hashHeads = hashHeads;
        if (phase == DuplicateHashPhase::partial)
            context.leavesSaveIn = &deferredSave_;
        else
            context.startsEarlierSave = &deferredSave_;
        HashBatchResult batch =
            timed(stage, [&] { return runHashPhase(std::move(records), phase, context); });
        counts_.add(batch);
        telemetry_.merge(batch.cacheTelemetry);
        return batch;
    }

    std::vector<DuplicateFileRecord> narrow(const std::vector<DuplicateHashOutput>& successes) {
        std::vector<DuplicateFileRecord> candidates = fullHashCandidatesInOutputOrder(successes);
        const std::int64_t hashed = std::ssize(successes);
        const std::int64_t kept = std::ssize(candidates);
        send(DuplicateScanEvent::StageProgress{
            {DuplicateScanStage::partialHashing, hashed, kept, hashed - kept, hashed}});
        logger_.debug("partial hash narrowing completed",
                      {{"partialSuccesses", decimal(hashed)},
                       {"fullHashCandidates", decimal(kept)},
                       {"partialUniqueDropped", decimal(hashed - kept)}});
        return candidates;
    }

    /// The groups go to the reader with their progress in batches, one wake-up for each.
    std::int64_t sendGroups(std::vector<DuplicateGroup>&& groups) {
        constexpr std::size_t groupsPerProgress = 250;
        const std::int64_t total = std::ssize(groups);
        send(DuplicateScanEvent::StageProgress{{DuplicateScanStage::grouping, 0, total, 0, 0}});
        std::vector<DuplicateScanEvent> batch;
        batch.reserve(groupsPerProgress + 1);
        std::int64_t reclaimable = 0;
        for (std::size_t index = 0; index < groups.size(); ++index) {
            const auto number = static_cast<std::int64_t>(index + 1);
            reclaimable += groups[index].logicalReclaimableBytes;
            batch.push_back(
                DuplicateScanEvent{DuplicateScanEvent::Group{std::move(groups[index])}});
            if (number == total || number % static_cast<std::int64_t>(groupsPerProgress) == 0) {
                batch.push_back(DuplicateScanEvent{DuplicateScanEvent::StageProgress{
                    {DuplicateScanStage::grouping, number, total, 0, number}}});
                events_.sendAll(batch);
            }
        }
        releaseMemory(pool_, groups);
        return reclaimable;
    }

    static std::int64_t aliasCount(const MetadataScanResult& metadata) {
        std::int64_t aliases = 0;
        for (const DuplicateSameFileIdentityGroup& group : metadata.sameFileIdentityGroups)
            aliases += std::max<std::int64_t>(0, std::ssize(group.records) - 1);
        return aliases;
    }

    /// The index's save, when there is an index, begun before the cache file's write takes the
    /// store's lock.
    std::optional<ScanIndexSave> beginIndexSave() {
        if (!store_)
            return std::nullopt;
        return std::optional<ScanIndexSave>(std::in_place, store_, pool_, configuration_);
    }

    bool madeNewHashes() const {
        return telemetry_.partialMisses + telemetry_.partialStales + telemetry_.fullMisses +
                   telemetry_.fullStales >
               0;
    }

    /// Hands the hash records to both runs and has the index write its records from what the
    /// scan no longer needs.
    void writeIndexRecords(std::optional<ScanIndexSave>& indexSave, MetadataScanResult& metadata,
                           HashBatchResult& partial, HashBatchResult& full) {
        deferredSave_.handOutRecords(partial.hashRecordsByPath, full.hashRecordsByPath);
        if (indexSave)
            indexSave->writeRecords(recordsInput(metadata, partial, full));
        else
            releaseMemory(pool_, metadata.records);
    }

    /// Takes what the scan no longer needs, so that the records' task copies nothing.
    static ScanRecordsInput recordsInput(MetadataScanResult& metadata, HashBatchResult& partial,
                                         HashBatchResult& full) {
        ScanRecordsInput input{std::move(metadata.records),
                               std::move(partial.hashRecordsByPath),
                               std::move(full.hashRecordsByPath),
                               {}};
        for (const HashBatchResult* batch : {&partial, &full})
            for (const DuplicateFileRecord& failed : batch->failedRecords)
                input.failedPaths.insert(failed.path);
        return input;
    }

    void persist(const DuplicateScanSummary& summary, std::optional<ScanIndexSave>& indexSave) {
        if (!indexSave) {
            logger_.debug("duplicate index persistence skipped", {{"reason", "disabled"}});
            return;
        }
        logger_.debug("duplicate index persistence scheduled",
                      {{"records", decimal(summary.eligibleFiles)},
                       {"groups", decimal(summary.confirmedGroups)}});
        indexSave->commit(summary);
    }

    void logFinish(const DuplicateScanSummary& summary) const {
        logger_.info(
            "scan finished",
            {{"eligibleFiles", decimal(summary.eligibleFiles)},
             {"confirmedGroups", decimal(summary.confirmedGroups)},
             {"logicalReclaimableBytes", decimal(summary.logicalReclaimableBytes)},
             {"inaccessibleCount", decimal(summary.inaccessibleCount)},
             {"skippedCount", decimal(summary.skippedCount)},
             {"skippedCloudOnlyCount", decimal(summary.skippedCloudOnlyCount)},
             {"skippedCloudProviderUnknownCount",
              decimal(summary.skippedCloudProviderUnknownCount)},
             {"providerManagedLocalFileCount", decimal(summary.providerManagedLocalFileCount)},
             {"hardLinkIdentityCount", decimal(summary.hardLinkIdentityCount)},
             {"partialCacheHits", decimal(summary.cacheTelemetry.partialHits)},
             {"fullCacheHits", decimal(summary.cacheTelemetry.fullHits)},
             {"cacheWriteFailures", decimal(summary.cacheTelemetry.cacheWriteFailures)}});
    }

    const std::string root_;
    const DuplicateScanConfiguration configuration_;
    const DuplicateScanLogger& logger_;
    const std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store_;
    const MetadataScanFileSystem& fileSystem_;
    TaskPool& pool_;
    DuplicateScanEventProducer& events_;
    const std::stop_token stop_;
    SkippedEventLimiter limiter_;
    StageTimings<DuplicateScanStage> timings_;
    RunningCounts counts_;
    DuplicateCacheTelemetry telemetry_;
    /// The scan's one save of new hash records: the partial run's made while the full run
    /// hashes, written with the full run's while the groups are formed.
    DeferredHashSave deferredSave_{pool_};
};

} // namespace

DefaultDuplicateEngine::DefaultDuplicateEngine(
    TaskPool& pool, std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore,
    MetadataScanFileSystem fileSystem)
    : pool_(pool), indexStore_(std::move(indexStore)), fileSystem_(std::move(fileSystem)) {}

DuplicateScanEventStream
DefaultDuplicateEngine::scan(const std::string& root,
                             const DuplicateScanConfiguration& configuration) {
    return startScanTask<DuplicateScanEvent>(
        pool_, tasks_, [this, root, configuration](auto& events, std::stop_token stop) {
            FileDuplicateScan(root, configuration, indexStore_, fileSystem_, pool_, events,
                              std::move(stop))
                .run();
        });
}

} // namespace kelvane
