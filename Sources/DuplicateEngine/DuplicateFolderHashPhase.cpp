/*
 * Takes the files of one partial or full hash run and gives back a hash or an issue for each
 * distinct path. A run first drops files the cloud policy keeps closed, then lets the cache answer
 * for what it can, then hashes the rest on the pool, and finally saves the new hashes. Each step
 * hands a smaller queue to the next while adding to one shared result and one settled-file
 * counter, so the steps must run in that order. The cloud check is repeated before a cached hash
 * is served and again inside each pool task, because a file's state can change while it waits.
 */
#include "DuplicateEngine/DuplicateFolderHashPhase.h"

#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateEngine/HashWindow.h"
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "Support/KelvaneError.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <unordered_set>

namespace kelvane::duplicateengine {

namespace {

using duplicateindex::DuplicateHashCacheKey;

std::string phaseName(DuplicateHashPhase phase) {
    return std::string(rawValue(phase));
}

/// The fields every line of a run carries.
LogMetadata runFields(DuplicateHashPhase phase, LogMetadata more = {}) {
    more.emplace("mode", "exact_folder");
    more.emplace("phase", phaseName(phase));
    return more;
}

bool pathPrecedes(const DuplicatePathIssue& lhs, const DuplicatePathIssue& rhs) {
    return lhs.path < rhs.path;
}

/// Adds a closed file to the count of its reason.
void countSkip(DuplicatePathIssueReason reason, DuplicateFolderHashBatchResult& result) {
    // Other reasons, such as `hashFailed`, leave both counts alone, so callers can pass any issue
    // without testing it first.
    if (reason == DuplicatePathIssueReason::cloudOnlyPlaceholder)
        ++result.skippedCloudOnlyCount;
    else if (reason == DuplicatePathIssueReason::cloudProviderStateUnknown)
        ++result.skippedCloudProviderUnknownCount;
}

/// One run's working state, from its distinct records to its result.
class FolderHashRun {
public:
    // The configuration, the progress callback and the sharing struct are kept as references, so
    // they must outlive the object. It is made for a single run: `run` moves the result out and
    // never resets the counters.
    FolderHashRun(DuplicateHashPhase phase, const DuplicateFolderScanConfiguration& configuration,
                  duplicateindex::DuplicateIndexStoreType* store, TaskPool& pool,
                  std::stop_token stop, const FolderHashProgress& progress,
                  const FolderHashRunSharing& sharing)
        : phase_(phase), configuration_(configuration), store_(store), pool_(pool),
          stop_(std::move(stop)), progress_(progress), sharing_(sharing) {}

    DuplicateFolderHashBatchResult run(const std::vector<DuplicateFileRecord>& records) {
        const std::vector<DuplicateFileRecord> distinct = uniqueFileRecordsByPath(records);
        total_ = static_cast<std::int64_t>(distinct.size());
        // With no files there is nothing to settle: the run returns before any progress call,
        // cache lookup or log line.
        if (distinct.empty())
            return {};
        std::vector<DuplicateFileRecord> queue = filterByCloudPolicy(distinct);
        if (store_ && !queue.empty())
            queue = consultCache(std::move(queue));
        // Read before `saveNewHashes`, which may merge the save's telemetry into the same object.
        // The completion line is thus given the hits of the lookup alone.
        const std::int64_t cacheHits = phase_ == DuplicateHashPhase::full
                                           ? result_.cacheTelemetry.fullHits
                                           : result_.cacheTelemetry.partialHits;
        // Outputs are gathered in the order files finish, which varies between runs. Sorting by
        // path gives the save the same order for the same set of files.
        std::vector<DuplicateHashOutput> outputs = hashQueued(std::move(queue));
        std::stable_sort(outputs.begin(), outputs.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.record.path < rhs.record.path;
        });
        // The hashes are copied into the result, and the outputs counted, before the outputs are
        // moved into the save. Swapping these steps would read from an emptied vector.
        for (const DuplicateHashOutput& output : outputs)
            result_.hashesByPath.insert_or_assign(output.record.path, output.hash);
        const std::size_t computedHashes = outputs.size();
        saveNewHashes(std::move(outputs));
        // Issues were appended in up to three batches (first filter, cache step, pool), so only a
        // final sort gives the ascending order the result promises.
        std::stable_sort(result_.failureIssues.begin(), result_.failureIssues.end(), pathPrecedes);
        logCompletion(computedHashes, cacheHits);
        // A member is not moved implicitly on return; without the explicit move, the maps would be
        // copied.
        return std::move(result_);
    }

private:
    std::vector<DuplicateFileRecord>
    filterByCloudPolicy(const std::vector<DuplicateFileRecord>& distinct) {
        std::vector<DuplicateFileRecord> eligible;
        eligible.reserve(distinct.size());
        for (const DuplicateFileRecord& record : distinct) {
            DuplicateFolderCloudValidationResult check =
                validateCloudState(record, phase_, configuration_);
            // The record moved on is the one the check returned, with its freshly found provider
            // state, not the caller's.
            if (auto* kept =
                    std::get_if<DuplicateFolderCloudValidationResult::Eligible>(&check.value))
                eligible.push_back(std::move(kept->record));
            else
                settleSkip(
                    std::get<DuplicateFolderCloudValidationResult::Skipped>(check.value).issue,
                    false);
        }
        // This is the first step to add issues, so a non-empty list here means cloud skips only.
        // They were settled without reporting and are announced in one call: 3 skips among 10
        // distinct files give a single progress call of 3 out of 10.
        if (!result_.failureIssues.empty()) {
            configuration_.logger.debug(
                "folder hash records filtered by cloud policy",
                runFields(phase_,
                          {{"cloudHandling", std::string(rawValue(configuration_.cloudHandling))},
                           {"skippedCloudOnlyCount", decimal(result_.skippedCloudOnlyCount)},
                           {"skippedCloudProviderUnknownCount",
                            decimal(result_.skippedCloudProviderUnknownCount)}}));
            report();
        }
        return eligible;
    }

    /// One lookup for every eligible file; a hit is served only when the file's status still
    /// gives the key it was found under and the policy still lets the file be opened.
    std::vector<DuplicateFileRecord> consultCache(std::vector<DuplicateFileRecord> eligible) {
        // Requests are built in the order of `eligible`, and the loop below pairs request, hit and
        // record by index. Neither list may be reordered or thinned out in between.
        std::vector<duplicateindex::DuplicateHashCacheRequest> requests;
        requests.reserve(eligible.size());
        for (const DuplicateFileRecord& record : eligible)
            requests.push_back({folderHashCacheKey(record, phase_, configuration_)});
        duplicateindex::DuplicateHashCacheHitsResult lookup = store_->lookupHashCacheHits(requests);
        // A set, so that a key the store already called stale and the status check below rejects
        // again is counted once.
        std::unordered_set<DuplicateHashCacheKey> staleKeys;
        for (const auto& [key, reasons] : lookup.stales)
            staleKeys.insert(key);
        // Starts from the store's own count. The loop therefore adds nothing for a file without a
        // hit, and only counts a miss when a hit turns out to have no current key.
        std::int64_t misses = static_cast<std::int64_t>(lookup.missCount);
        std::int64_t hits = 0;
        std::uint64_t bytesAvoided = 0;
        std::vector<DuplicateFileRecord> queued;
        for (std::size_t index = 0; index < eligible.size(); ++index) {
            const DuplicateHashCacheKey& key = requests[index].key;
            // A position past the end of the returned hits is treated like an empty one: the file
            // is queued for hashing.
            std::optional<duplicateindex::DuplicateHashCacheHit>* hit =
                index < lookup.hits.size() ? &lookup.hits[index] : nullptr;
            if (!hit || !*hit) {
                queued.push_back(std::move(eligible[index]));
                continue;
            }
            // The state is resolved again before a hit is served. A file now kept closed gets an
            // issue instead of its cached hash, and counts as neither hit, miss nor stale.
            DuplicateFolderCloudValidationResult check =
                validateCloudState(eligible[index], phase_, configuration_);
            if (auto* skipped =
                    std::get_if<DuplicateFolderCloudValidationResult::Skipped>(&check.value)) {
                settleSkip(skipped->issue, true);
                continue;
            }
            DuplicateFileRecord record =
                std::get<DuplicateFolderCloudValidationResult::Eligible>(std::move(check.value))
                    .record;
            // The key is derived anew and compared with the one looked up. Suppose 5 files, 1
            // without a hit and 4 with one: if 1 of the 4 has no current key, 1 has a different
            // key and 2 match with valid content, the run records 2 hits, 2 misses and 1 stale
            // key, and queues 3 files.
            const std::optional<DuplicateHashCacheKey> current =
                currentFolderHashCacheKey(record, phase_, configuration_);
            if (!current) {
                ++misses;
            } else if (*current == key && duplicateindex::DuplicateIndexValidator::hasValidContent(
                                              (*hit)->hashAlgorithmName, (*hit)->hexDigest, key,
                                              (*hit)->bytesHashed)) {
                ++hits;
                bytesAvoided += (*hit)->bytesHashed;
                // The scope stored with the hash comes from the phase of this run, as the hit's
                // algorithm, digest and byte count are the only parts taken from the cache.
                result_.hashesByPath.insert_or_assign(
                    record.path, DuplicateContentHash{(*hit)->hashAlgorithmName, scope(),
                                                      (*hit)->hexDigest, (*hit)->bytesHashed});
                continue;
            } else {
                staleKeys.insert(key);
            }
            queued.push_back(std::move(record));
        }
        recordLookupTelemetry(hits, bytesAvoided, misses,
                              static_cast<std::int64_t>(staleKeys.size()), phase_,
                              result_.cacheTelemetry);
        const DuplicateCacheTelemetry& telemetry = result_.cacheTelemetry;
        configuration_.logger.debug(
            "folder hash cache lookup completed",
            runFields(phase_, {{"partialHits", decimal(telemetry.partialHits)},
                               {"partialMisses", decimal(telemetry.partialMisses)},
                               {"partialStales", decimal(telemetry.partialStales)},
                               {"fullHits", decimal(telemetry.fullHits)},
                               {"fullMisses", decimal(telemetry.fullMisses)},
                               {"fullStales", decimal(telemetry.fullStales)},
                               {"bytesAvoided",
                                std::to_string(static_cast<std::uint64_t>(telemetry.bytesAvoided))},
                               {"queuedForHash", decimal(queued.size())}}));
        // Served files are added to the settled count in one step after the loop, so many hits
        // cause a single progress call.
        if (hits > 0) {
            completed_ += hits;
            report();
        }
        return queued;
    }

    std::vector<DuplicateHashOutput> hashQueued(std::vector<DuplicateFileRecord> queued) {
        std::vector<DuplicateHashOutput> outputs;
        if (queued.empty())
            return outputs;
        std::stable_sort(queued.begin(), queued.end(),
                         [](const auto& lhs, const auto& rhs) { return lhs.path < rhs.path; });
        // Never wider than the queue and never below one: a limit of 8 with 3 files gives 3, and a
        // limit of 0 gives 1. The test comes before the cast, which would turn a negative limit
        // into a huge width.
        const std::size_t width =
            configuration_.maxHashConcurrency < 1
                ? 1
                : std::min(static_cast<std::size_t>(configuration_.maxHashConcurrency),
                           queued.size());
        outputs.reserve(queued.size());
        std::vector<DuplicatePathIssue> issues;
        issues.reserve(queued.size());
        // The tasks share ownership of one copy of the configuration rather than using the run's
        // reference. `sharing` is copied into the closure too, but its pointers still lead to the
        // caller's maps, which must stay alive and unchanged while tasks run.
        auto configuration =
            std::make_shared<const DuplicateFolderScanConfiguration>(configuration_);
        // The task closure does not capture the run; it works on its record and its own captures.
        // Only the outcome callback changes the run's members, and it takes no lock, so outcomes
        // must reach it one at a time.
        HashWindow<DuplicateFolderHashWorkOutcome>::run(
            std::move(queued), width, pool_, stop_,
            [phase = phase_, configuration, sharing = sharing_](const DuplicateFileRecord& record,
                                                                const std::stop_token& stop) {
                return hashChildTask(record, phase, *configuration, sharing, stop);
            },
            [] {},
            [&](DuplicateFolderHashWorkOutcome outcome) {
                // Success, skip and failure all settle a file, so the count rises before the kind
                // of outcome is looked at.
                ++completed_;
                if (auto* success =
                        std::get_if<DuplicateFolderHashWorkOutcome::Success>(&outcome.value)) {
                    // The proven hash and the head are filed under the path inside `output`, so
                    // `output` has to be moved away last.
                    if (success->provenFullHash)
                        result_.provenFullHashes.emplace(success->output.record.path,
                                                         std::move(*success->provenFullHash));
                    if (success->head)
                        result_.hashHeads.emplace(success->output.record.path,
                                                  std::move(*success->head));
                    outputs.push_back(std::move(success->output));
                } else if (auto* skipped =
                               std::get_if<DuplicateFolderHashWorkOutcome::Skipped>(&outcome.value))
                    issues.push_back(std::move(skipped->issue));
                else
                    issues.push_back(
                        std::get<DuplicateFolderHashWorkOutcome::Failure>(std::move(outcome.value))
                            .issue);
                report();
            },
            [] {});
        // `settleSkip` is not used here because these files were already counted as settled when
        // their outcomes arrived; using it would count them twice.
        for (DuplicatePathIssue& issue : issues) {
            countSkip(issue.reason, result_);
            result_.failureIssues.push_back(std::move(issue));
        }
        return outputs;
    }

    /// A file whose full hash the partial run proved is still checked against the cloud policy,
    /// but not read again; one whose head it left is read from the head's end on.
    static DuplicateFolderHashWorkOutcome
    hashChildTask(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                  const DuplicateFolderScanConfiguration& configuration,
                  const FolderHashRunSharing& sharing, const std::stop_token& stop) {
        // Files can wait long behind others in the queue, so the check is made once more right
        // before opening. It also comes ahead of the proven hash, so a file now kept closed is
        // skipped even if its hash is known.
        DuplicateFolderCloudValidationResult check =
            validateCloudState(record, phase, configuration);
        if (auto* skipped =
                std::get_if<DuplicateFolderCloudValidationResult::Skipped>(&check.value))
            return {DuplicateFolderHashWorkOutcome::Skipped{std::move(skipped->issue)}};
        DuplicateFileRecord& eligible =
            std::get<DuplicateFolderCloudValidationResult::Eligible>(check.value).record;
        // The proven hash is copied, since the map belongs to the sharing caller and is const.
        // Such a file still becomes an output, so it is saved and counted among
        // `uniqueFilesHashed` although nothing was read.
        if (const DuplicateContentHash* proven =
                provenFullHashOf(eligible, sharing.provenFullHashes))
            return {DuplicateFolderHashWorkOutcome::Success{
                DuplicateHashOutput{std::move(eligible), *proven}, std::nullopt, std::nullopt}};
        return hashFile(eligible, phase, configuration, stop,
                        hashHeadOf(eligible, sharing.hashHeads));
    }

    /// Saved now, or left with the scan's other run's.
    void saveNewHashes(std::vector<DuplicateHashOutput> outputs) {
        // Without a store the outputs are simply dropped; their hashes are already in the result.
        if (!store_ || outputs.empty())
            return;
        // Here the hashes are only held. The owner of the shared save has to finish it, and that
        // save's telemetry does not appear in this run's result.
        if (sharing_.leavesSaveIn) {
            sharing_.leavesSaveIn->hold(std::move(outputs), phase_);
            return;
        }
        DuplicateFolderHashSave save(configuration_, store_, pool_);
        save.hold(std::move(outputs), phase_);
        result_.cacheTelemetry.merge(save.finish());
    }

    // The figures add up over the distinct files. With 10 files, 2 cloud-only, 3 cache hits, 4
    // hashed and 1 failed, it logs 7 successes, 1 hash failure, 2 skips and 4 files hashed.
    void logCompletion(std::size_t computedHashes, std::int64_t cacheHits) const {
        const auto hashFailures = std::count_if(
            result_.failureIssues.begin(), result_.failureIssues.end(),
            [](const auto& issue) { return issue.reason == DuplicatePathIssueReason::hashFailed; });
        const bool full = phase_ == DuplicateHashPhase::full;
        configuration_.logger.debug(
            "folder hash phase completed",
            runFields(phase_, {{"successes", decimal(result_.hashesByPath.size())},
                               {"hashFailures", decimal(hashFailures)},
                               {"skippedCloudOnlyCount", decimal(result_.skippedCloudOnlyCount)},
                               {"skippedCloudProviderUnknownCount",
                                decimal(result_.skippedCloudProviderUnknownCount)},
                               {"uniqueFilesHashed", decimal(computedHashes)},
                               {"partialCacheHits", decimal(full ? 0 : cacheHits)},
                               {"fullCacheHits", decimal(full ? cacheHits : 0)}}));
    }

    /// A file the policy keeps closed: its issue, its count, and one more settled file.
    void settleSkip(DuplicatePathIssue issue, bool reportNow) {
        // Used by the steps before the pool. The first filter passes false and reports once at its
        // end; the cache step reports each skip as it happens.
        countSkip(issue.reason, result_);
        result_.failureIssues.push_back(std::move(issue));
        ++completed_;
        if (reportNow)
            report();
    }

    // Calling an empty `std::function` throws, and the callback is optional, hence the test.
    void report() const {
        if (progress_)
            progress_(completed_, total_);
    }

    DuplicateHashScope scope() const {
        return phase_ == DuplicateHashPhase::full ? DuplicateHashScope::full
                                                  : DuplicateHashScope::partial;
    }

    const DuplicateHashPhase phase_;
    const DuplicateFolderScanConfiguration& configuration_;
    // Null means the run neither looks up nor saves hashes.
    duplicateindex::DuplicateIndexStoreType* const store_;
    TaskPool& pool_;
    const std::stop_token stop_;
    const FolderHashProgress& progress_;
    const FolderHashRunSharing& sharing_;
    DuplicateFolderHashBatchResult result_;
    std::int64_t total_ = 0;
    // Each distinct file is added at one place only: a policy skip, a served hit or a pool
    // outcome. A step that counted a file and also passed it on would push this past `total_`.
    std::int64_t completed_ = 0;
};

} // namespace

DuplicateFolderCloudValidationResult
validateCloudState(DuplicateFileRecord record, DuplicateHashPhase phase,
                   const DuplicateFolderScanConfiguration& configuration) {
    // The resolver is dereferenced without a test, so the configuration must hold one. Pool tasks
    // call this function too, so resolver and logger must cope with concurrent calls.
    const DuplicateCloudPolicyCheck check = checkCloudPolicy(
        record, *configuration.cloudProviderStateResolver, configuration.cloudHandling);
    // The record is moved out only on this path; the skip below still needs its path for the
    // issue.
    if (!check.skip)
        return {DuplicateFolderCloudValidationResult::Eligible{std::move(record)}};
    const DuplicateCloudProviderState& judged = check.judged();
    configuration.logger.debug(
        "folder hash skipped by defensive cloud policy",
        runFields(phase,
                  {{"cloudHandling", std::string(rawValue(configuration.cloudHandling))},
                   {"cloudLocality", std::string(rawValue(judged.locality))},
                   {"providerKind",
                    judged.providerKind ? std::string(rawValue(*judged.providerKind)) : "none"}}));
    return {DuplicateFolderCloudValidationResult::Skipped{
        {record.path, check.skip->reason, check.skip->messageWithRecoveryHint(judged),
         std::nullopt}}};
}

DuplicateFolderHashWorkOutcome hashFile(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                                        const DuplicateFolderScanConfiguration& configuration,
                                        std::stop_token stop, const DuplicateHashHead* head) {
    try {
        // A head counts only in a full run; one passed with the partial phase is ignored. A null
        // head in a full run means the file is hashed from its start.
        if (phase == DuplicateHashPhase::full && head)
            return {DuplicateFolderHashWorkOutcome::Success{
                DuplicateHasher::fullHashFrom(*head, record, configuration.fullHashChunkSizeBytes,
                                              configuration.hashObserver, std::move(stop)),
                std::nullopt, std::nullopt}};
        if (phase == DuplicateHashPhase::full)
            return {DuplicateFolderHashWorkOutcome::Success{
                DuplicateHasher::fullHash(record, configuration.fullHashChunkSizeBytes,
                                          configuration.hashObserver, std::move(stop)),
                std::nullopt, std::nullopt}};
        DuplicateHasher::PartialHashReading reading = DuplicateHasher::partialHashProvingWholeFile(
            record, configuration.partialHashChunkSizeBytes, configuration.hashObserver,
            std::move(stop));
        return {DuplicateFolderHashWorkOutcome::Success{
            std::move(reading.partial), std::move(reading.full), std::move(reading.head)}};
    } catch (const std::exception& error) {
        // The error becomes a value here, so one unreadable file costs only its own hash and the
        // other files go on.
        configuration.logger.error(
            "folder hash file failed",
            runFields(phase, {{"path", record.path},
                              {"errorKind", duplicateindex::unqualifiedTypeName(error)}}));
        // `std::current_exception` yields the error only while it is being handled, so the
        // description must be taken inside this block.
        return {DuplicateFolderHashWorkOutcome::Failure{
            {record.path, DuplicatePathIssueReason::hashFailed,
             std::string(folderHashFailedMessage),
             localizedDescription(std::current_exception())}}};
    }
}

DuplicateFolderHashBatchResult
runHashPhase(const std::vector<DuplicateFileRecord>& records, DuplicateHashPhase phase,
             const DuplicateFolderScanConfiguration& configuration,
             duplicateindex::DuplicateIndexStoreType* store, TaskPool& pool, std::stop_token stop,
             const FolderHashProgress& progress, const FolderHashRunSharing& sharing) {
    // The run object lives until the end of this statement, and so do the arguments it refers to,
    // defaulted ones included.
    return FolderHashRun(phase, configuration, store, pool, std::move(stop), progress, sharing)
        .run(records);
}

} // namespace kelvane::duplicateengine
