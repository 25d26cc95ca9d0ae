/*
 * Runs one exact-folder duplicate search per call as a pool task and reports it as a stream of
 * events. The engine's scan method hands the task a private scan object, whose run method takes
 * the stages in a fixed order, each working on what the one before it left over: validated root,
 * metadata snapshot, shape buckets, partial hashes, full hashes, fingerprints, groups. Stage
 * changes, progress, issues and groups go out through one event producer as they arise, and the
 * summary goes last. Both hash runs share one pending save of new hashes, which is started after
 * the second run and finished before the summary is built.
 */
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"

#include "DuplicateEngine/DuplicateFolderGrouping.h"
#include "DuplicateEngine/DuplicateFolderHashPhase.h"
#include "DuplicateEngine/DuplicateFolderHashSave.h"
#include "DuplicateEngine/DuplicateFolderMetadataScan.h"
#include "DuplicateEngine/DuplicateFolderPartialContent.h"
#include "DuplicateEngine/DuplicateFolderShapeBuckets.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"
#include "DuplicateEngine/DuplicateFolderSuppression.h"
#include "DuplicateEngine/DuplicateScanRootValidation.h"
#include "DuplicateEngine/DuplicateScanTask.h"
#include "DuplicateEngine/StageTimings.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using namespace duplicateengine;

LogMetadata folderFields(LogMetadata more = {}) {
    more.emplace("mode", "exact_folder");
    return more;
}

/// The full run's throttled progress: every `stride` settled files, and at its end.
class FullHashProgressReporter {
public:
    // The partial run's failure count is fixed before the full run begins, so it is passed once
    // and repeated in each progress event.
    FullHashProgressReporter(DuplicateFolderScanEventProducer& events, std::int64_t partialFailures,
                             std::int64_t stride)
        : events_(events), partialFailures_(partialFailures), stride_(stride) {}

    // An empty run sends nothing. With a stride of 250 and 600 files settled one by one, events go
    // out at 250, 500 and 600, the last because completed has reached total. The last reported
    // count is a plain member, so calls must not overlap.
    void operator()(std::int64_t completed, std::int64_t total) {
        if (total < 1)
            return;
        const std::int64_t settled = std::clamp<std::int64_t>(completed, 0, total);
        // The distance is measured from the last count sent, not from multiples of the stride:
        // after a report at 260 the next one is due at 510.
        if (completed < total && settled - lastReported_ < stride_)
            return;
        lastReported_ = settled;
        events_.send(DuplicateFolderScanEvent{DuplicateFolderScanEvent::StageProgress{
            {DuplicateFolderScanStage::fullHashing, total, total, partialFailures_, settled}}});
    }

private:
    DuplicateFolderScanEventProducer& events_;
    const std::int64_t partialFailures_;
    const std::int64_t stride_;
    std::int64_t lastReported_ = 0;
};

/// What the hash failures add to the summary's counts.
struct HashFailureCounts {
    // Added to the walk's inaccessible count in the summary.
    std::int64_t hashFailed = 0;
    // Failures for any other reason, added to the walk's skipped count in the summary.
    std::int64_t other = 0;

    // Adds to the counts already held, so it is called once for each hash run. The conditional
    // yields one of the two fields itself, which is what the increment changes.
    void add(const std::vector<DuplicatePathIssue>& issues) {
        for (const DuplicatePathIssue& issue : issues)
            ++(issue.reason == DuplicatePathIssueReason::hashFailed ? hashFailed : other);
    }
};

/// One folder scan, run on its task from start to end.
class FolderDuplicateScan {
public:
    // The initialisers read the configuration_ member, since the parameter of nearly the same name
    // has been moved from by then. File system, pool and event producer are kept by reference and
    // must outlive the scan object.
    FolderDuplicateScan(std::string root, DuplicateFolderScanConfiguration configuration,
                        std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                        const MetadataScanFileSystem& fileSystem, TaskPool& pool,
                        DuplicateFolderScanEventProducer& events, std::stop_token stop)
        : root_(std::move(root)), configuration_(std::move(configuration)),
          logger_(configuration_.logger), store_(std::move(store)), fileSystem_(fileSystem),
          pool_(pool), events_(events), stop_(std::move(stop)),
          limiter_({}, configuration_.maximumIssueEventsPerReason) {}

    // Nothing is caught here, so an exception from any stage ends the scan without a Finished
    // event. A stage's time is recorded only once that stage has come through.
    void run() {
        const Date startedAt = Date::now();
        // The standardized path serves the log and the summary; the Started event, the validation
        // and the walk use the root as the caller gave it.
        const std::string rootPath = standardizedFilePath(root_);
        logStart(rootPath);
        send(DuplicateFolderScanEvent::Started{root_, startedAt});

        announce(DuplicateFolderScanStage::rootValidation);
        StageStopwatch validation;
        // No result is looked at, so only an exception can keep an unusable root from being
        // walked.
        validateDuplicateScanRoot(root_);
        timings_[DuplicateFolderScanStage::rootValidation] = validation.milliseconds();

        announce(DuplicateFolderScanStage::metadataScan);
        StageStopwatch walk;
        FolderMetadataScanResult metadata =
            runMetadataScan(root_, configuration_, limiter_, events_, fileSystem_, stop_);
        // Both counts are taken before the snapshot is moved into the subtree index. The other
        // metadata counters stay in place and are read for the summary.
        const std::int64_t folderCount = std::ssize(metadata.snapshot.folderPaths);
        const std::int64_t fileCount = std::ssize(metadata.snapshot.fileRecords);
        timings_[DuplicateFolderScanStage::metadataScan] = walk.milliseconds();

        announce(DuplicateFolderScanStage::shapeBucketing);
        StageStopwatch bucketing;
        const DuplicateFolderSubtreeIndex index =
            buildSubtreeIndex(std::move(metadata.snapshot), configuration_);
        const ShapeBuckets shapes = resolveShapeBuckets(index);
        timings_[DuplicateFolderScanStage::shapeBucketing] = bucketing.milliseconds();
        send(DuplicateFolderScanEvent::StageProgress{shapeBucketingProgress(shapes)});
        logShapeBucketsResolved(logger_, folderCount, shapes);

        announce(DuplicateFolderScanStage::fullHashing);
        // This one stage time covers both hash runs and the narrowing between them.
        StageStopwatch hashing;
        const std::vector<DuplicateFileRecord> partialCandidates =
            descendantFileRecords(shapes.shapeCandidateFolders, index);
        // Both runs' new hashes are cached in one save, made while the scan fingerprints.
        DuplicateFolderHashSave newHashes(configuration_, store_.get(), pool_);
        // The first run has no earlier results to build on, hence the two null pointers, and it
        // reports no progress.
        const DuplicateFolderHashBatchResult partial = hash(
            partialCandidates, DuplicateHashPhase::partial, {}, {nullptr, nullptr, &newHashes});
        sendIssues(partial.failureIssues);
        const PartialContentNarrowing narrowing =
            narrowByPartialContent(shapes, index, partial.hashesByPath, configuration_);
        logPartialContentNarrowing(logger_, shapes, std::ssize(partialCandidates), narrowing,
                                   std::ssize(partial.failureIssues));
        // Passed below by std::ref, so the count last reported stays in this one object, which
        // must live until the full run returns.
        FullHashProgressReporter reporter(events_, std::ssize(partial.failureIssues), 250);
        // Takes over by pointer the proven full hashes and the hash heads of the partial run, so
        // that result must stay alive and unchanged during this call.
        const DuplicateFolderHashBatchResult full =
            hash(narrowing.fullHashCandidateFiles, DuplicateHashPhase::full, std::ref(reporter),
                 {&partial.provenFullHashes, &partial.hashHeads, &newHashes});
        // Must come after the full run, since both runs add their new hashes to this save.
        newHashes.start();
        sendIssues(full.failureIssues);
        timings_[DuplicateFolderScanStage::fullHashing] = hashing.milliseconds();
        const std::int64_t fullCandidates = std::ssize(narrowing.fullHashCandidateFiles);
        // Closes the stage with the failures of both runs and the number of files that really have
        // a full hash, where the running reports gave the settled ones.
        send(DuplicateFolderScanEvent::StageProgress{
            {DuplicateFolderScanStage::fullHashing, fullCandidates, fullCandidates,
             std::ssize(partial.failureIssues) + std::ssize(full.failureIssues),
             std::ssize(full.hashesByPath)}});

        announce(DuplicateFolderScanStage::fingerprinting);
        StageStopwatch fingerprinting;
        const std::vector<FingerprintedFolder> fingerprinted = fingerprintCandidates(
            narrowing.partialContentCandidateFolders, index, full.hashesByPath, configuration_);
        std::vector<DuplicateFolderGroup> groups =
            groupFingerprintedFolders(fingerprinted, logger_);
        timings_[DuplicateFolderScanStage::fingerprinting] = fingerprinting.milliseconds();
        const std::int64_t scannedFolders = std::ssize(narrowing.partialContentCandidateFolders);
        // With 10 candidate folders of which 8 got a fingerprint, the counts sent are 10, 8, 2 and
        // 8.
        send(DuplicateFolderScanEvent::StageProgress{
            {DuplicateFolderScanStage::fingerprinting, scannedFolders, std::ssize(fingerprinted),
             std::max<std::int64_t>(scannedFolders - std::ssize(fingerprinted), 0),
             std::ssize(fingerprinted)}});

        announce(DuplicateFolderScanStage::suppression);
        StageStopwatch suppressing;
        // Groups are sent only after this step, so a receiver never gets a nested group that is
        // dropped later. The fingerprinted folders are not moved along, as the savings estimate
        // still needs them.
        DuplicateFolderSuppressionResult suppressed =
            DuplicateFolderSuppression::suppressNestedGroups(std::move(groups), logger_);
        timings_[DuplicateFolderScanStage::suppression] = suppressing.milliseconds();
        // Sums the primary groups only: two of them with 300 and 200 reclaimable bytes give 500,
        // whatever the suppressed groups held.
        std::int64_t reclaimable = 0;
        for (const DuplicateFolderGroup& group : suppressed.primaryGroups) {
            send(DuplicateFolderScanEvent::Group{group});
            reclaimable += group.logicalReclaimableBytes;
        }
        // Taken before the savings estimate and before the hash save is finished, so the reported
        // end includes neither.
        const Date finishedAt = Date::now();
        DuplicateSavingsEstimate estimate =
            estimateFolderSavings(suppressed.primaryGroups, fingerprinted, reclaimable, logger_);

        HashFailureCounts failures;
        failures.add(partial.failureIssues);
        failures.add(full.failureIssues);
        DuplicateCacheTelemetry telemetry = partial.cacheTelemetry;
        telemetry.merge(full.cacheTelemetry);
        // Has to precede the summary, which carries the merged cache counts of both runs and of
        // the save.
        telemetry.merge(newHashes.finish());
        // Walk and hash failures are added up here: 3 inaccessible entries from the walk and 2
        // failed hashes are reported as 5. The cloud skips are summed over the walk and both runs.
        const DuplicateFolderScanSummary summary(
            rootPath, startedAt, finishedAt, metadata.metadataEntriesScanned, folderCount,
            fileCount, shapes.shapeCandidateCount(), fullCandidates,
            std::ssize(suppressed.primaryGroups), suppressed.suppressedNestedGroupCount,
            suppressed.partialOverlapGroupCount, metadata.inaccessibleCount + failures.hashFailed,
            metadata.skippedCount + failures.other, metadata.excludedMetadataCount, reclaimable,
            timings_, telemetry,
            metadata.skippedCloudOnlyCount + partial.skippedCloudOnlyCount +
                full.skippedCloudOnlyCount,
            metadata.skippedCloudProviderUnknownCount + partial.skippedCloudProviderUnknownCount +
                full.skippedCloudProviderUnknownCount,
            metadata.providerManagedLocalFileCount, std::move(estimate));
        announce(DuplicateFolderScanStage::finished);
        logFinish(summary);
        send(DuplicateFolderScanEvent::Finished{summary});
    }

private:
    void logStart(const std::string& rootPath) const {
        logger_.info(
            "folder scan started",
            folderFields(
                {{"root", rootPath},
                 {"fingerprintVersion",
                  std::string(DuplicateFolderProof::currentFingerprintVersion)},
                 {"packagePolicy", std::string(rawValue(configuration_.packagePolicy))},
                 {"packagePolicyVersion", std::string(duplicateFolderPackagePolicyCurrentVersion)},
                 {"metadataRuleVersion", configuration_.metadataPolicy.version},
                 {"cloudHandling", std::string(rawValue(configuration_.cloudHandling))},
                 {"excludedPathPrefixCount",
                  decimal(std::ssize(configuration_.excludedPathPrefixes))},
                 {"duplicateIndex", store_ ? "enabled" : "disabled"}}));
    }

    void logFinish(const DuplicateFolderScanSummary& summary) const {
        const DuplicateCacheTelemetry& cache = summary.cacheTelemetry;
        // Empty both when there is no estimate and when the estimate has no physical figure;
        // either is logged as "unknown", while a known zero is logged as a number. In the first
        // case the reference keeps the temporary alive.
        const std::optional<std::int64_t>& physical =
            summary.savingsEstimate ? summary.savingsEstimate->estimatedPhysicalSavingsBytes
                                    : std::nullopt;
        logger_.info(
            "folder scan finished",
            folderFields(
                {{"folderCount", decimal(summary.folderCount)},
                 {"fileCount", decimal(summary.fileCount)},
                 {"shapeCandidateFolders", decimal(summary.shapeCandidateFolders)},
                 {"fullHashCandidateFiles", decimal(summary.fullHashCandidateFiles)},
                 {"confirmedGroups", decimal(summary.confirmedGroups)},
                 {"suppressedNestedGroups", decimal(summary.suppressedNestedGroups)},
                 {"partialOverlapGroups", decimal(summary.partialOverlapGroups)},
                 {"skippedCloudOnlyCount", decimal(summary.skippedCloudOnlyCount)},
                 {"skippedCloudProviderUnknownCount",
                  decimal(summary.skippedCloudProviderUnknownCount)},
                 {"providerManagedLocalFileCount", decimal(summary.providerManagedLocalFileCount)},
                 {"logicalReclaimableBytes", decimal(summary.logicalReclaimableBytes)},
                 {"physicalEstimateBytes", physical ? decimal(*physical) : "unknown"},
                 {"partialCacheHits", decimal(cache.partialHits)},
                 {"partialCacheMisses", decimal(cache.partialMisses)},
                 {"partialCacheStales", decimal(cache.partialStales)},
                 {"fullCacheHits", decimal(cache.fullHits)},
                 {"fullCacheMisses", decimal(cache.fullMisses)},
                 {"fullCacheStales", decimal(cache.fullStales)}}));
    }

    // Wraps any of the event's alternatives, so callers name only the payload.
    template <typename Event>
    void send(Event event) {
        events_.send(DuplicateFolderScanEvent{std::move(event)});
    }

    void announce(DuplicateFolderScanStage stage) {
        logger_.debug("folder stage changed",
                      folderFields({{"stage", std::string(rawValue(stage))}}));
        send(DuplicateFolderScanEvent::StageChanged{stage});
    }

    /// Hash failures are never capped: each one keeps a folder from a group.
    void sendIssues(const std::vector<DuplicatePathIssue>& issues) {
        for (const DuplicatePathIssue& issue : issues)
            send(DuplicateFolderScanEvent::Issue{issue});
    }

    // Gives both runs the same configuration, store, pool and stop token. The store goes as a raw
    // pointer, null without an index; store_ keeps it alive for the whole scan.
    DuplicateFolderHashBatchResult hash(const std::vector<DuplicateFileRecord>& files,
                                        DuplicateHashPhase phase,
                                        const FolderHashProgress& progress,
                                        const FolderHashRunSharing& sharing) {
        return runHashPhase(files, phase, configuration_, store_.get(), pool_, stop_, progress,
                            sharing);
    }

    const std::string root_;
    const DuplicateFolderScanConfiguration configuration_;
    // Refers into configuration_, which therefore has to be declared before it.
    const DuplicateScanLogger& logger_;
    const std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store_;
    const MetadataScanFileSystem& fileSystem_;
    TaskPool& pool_;
    DuplicateFolderScanEventProducer& events_;
    const std::stop_token stop_;
    // One limiter for the whole scan, handed to the metadata walk; hash failures bypass it.
    SkippedEventLimiter limiter_;
    StageTimings<DuplicateFolderScanStage> timings_;
};

} // namespace

DefaultDuplicateFolderEngine::DefaultDuplicateFolderEngine(
    TaskPool& pool, std::shared_ptr<duplicateindex::DuplicateIndexStoreType> indexStore,
    duplicateengine::MetadataScanFileSystem fileSystem)
    : pool_(pool), indexStore_(std::move(indexStore)), fileSystem_(std::move(fileSystem)) {}

DuplicateFolderScanEventStream
DefaultDuplicateFolderEngine::scan(const std::string& root,
                                   const DuplicateFolderScanConfiguration& configuration) {
    // The task copies root and configuration, so the caller's objects may go once this returns. It
    // also captures the engine itself, whose members the scan refers to until run returns. Each
    // call builds its own scan object, so concurrent scans share no stage results.
    return startScanTask<DuplicateFolderScanEvent>(
        pool_, tasks_, [this, root, configuration](auto& events, std::stop_token stop) {
            FolderDuplicateScan(root, configuration, indexStore_, fileSystem_, pool_, events,
                                std::move(stop))
                .run();
        });
}

} // namespace kelvane
