#include "DuplicateEngine/DuplicateHashPhase.h"

#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/HashWindow.h"
#include "DuplicateEngine/StableSort.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

DuplicateScanStage stageOf(DuplicateHashPhase phase) {
    return phase == DuplicateHashPhase::partial ? DuplicateScanStage::partialHashing
                                                : DuplicateScanStage::fullHashing;
}

std::string_view outputPath(const DuplicateHashOutput& output) {
    return output.record.path;
}

/// Moves the record into the outcome; leaves it as it was when the hash throws.
HashWorkOutcome::Success hashWithHasher(DuplicateFileRecord&& record, DuplicateHashPhase phase,
                                        const DuplicateScanConfiguration& configuration,
                                        const std::stop_token& stop,
                                        DuplicateContentHash* provenFullHash,
                                        const DuplicateHashHead* head) {
    if (phase == DuplicateHashPhase::partial) {
        DuplicateHasher::PartialHashReading reading = DuplicateHasher::partialHashProvingWholeFile(
            std::move(record), configuration.partialChunkSizeBytes, configuration.hashObserver,
            stop);
        return {std::move(reading.partial), std::move(reading.full), std::move(reading.head)};
    }
    if (provenFullHash)
        return {DuplicateHashOutput{std::move(record), std::move(*provenFullHash)}, std::nullopt,
                std::nullopt};
    if (head)
        return {DuplicateHasher::fullHashFrom(*head, std::move(record),
                                              configuration.fullHashChunkSizeBytes,
                                              configuration.hashObserver, stop),
                std::nullopt, std::nullopt};
    return {DuplicateHasher::fullHash(std::move(record), configuration.fullHashChunkSizeBytes,
                                      configuration.hashObserver, stop),
            std::nullopt, std::nullopt};
}

/// A queued file whose full hash a partial run of this scan already proved; its record and the
/// hash are moved into the outcome.
struct ProvenItem {
    DuplicateFileRecord* record;
    DuplicateContentHash* hash;
    /// The record's place in the run's queue.
    std::size_t queuePosition;
};

/// The queued files to read, and the place of each in the run's queue.
struct ToRead {
    std::vector<DuplicateFileRecord> records;
    std::vector<std::size_t> queuePositions;
};

/// What the workers handed back, in arrival order: the successes went straight into the result.
struct ArrivedOutcomes {
    /// Positions in the result's successes.
    std::vector<std::size_t> newPositions;
    /// For each of `newPositions`, its record's place in the run's queue, which is in path order.
    std::vector<std::size_t> newQueuePositions;
    /// The full hashes proved, each with its success's position.
    std::vector<std::pair<std::size_t, DuplicateContentHash>> provenFullHashes;
    /// Skips and failures.
    std::vector<HashWorkOutcome> others;
};

/// The sliding window: at most `width` files hash at once, the next starting as one finishes.
class HashWorkers {
public:
    HashWorkers(DuplicateHashPhase phase, const HashPhaseContext& context,
                std::int64_t eligibleCount, std::int64_t completed)
        : phase_(phase), context_(context),
          configuration_(std::make_shared<const DuplicateScanConfiguration>(context.configuration)),
          eligibleCount_(eligibleCount), completed_(completed) {}

    /// Hashes `toRead` in the window and settles `proven` on this thread meanwhile; appends each
    /// success to `result.successes` as it arrives.
    ArrivedOutcomes run(ToRead toRead, const std::vector<ProvenItem>& proven, std::size_t width,
                        HashBatchResult& result) {
        ArrivedOutcomes outcomes;
        const std::size_t count = toRead.records.size() + proven.size();
        result.successes.reserve(result.successes.size() + count);
        // Most files a partial run reads are small enough to be read whole: room made once
        // spares the list its growth as they arrive.
        if (phase_ == DuplicateHashPhase::partial)
            outcomes.provenFullHashes.reserve(toRead.records.size());
        outcomes.newPositions.reserve(count);
        outcomes.newQueuePositions.reserve(count);
        HashWindow<PlacedOutcome>::run(
            std::move(toRead.records), width, context_.pool, context_.stop,
            [phase = phase_, configuration = configuration_, heads = context_.hashHeads,
             places = std::make_shared<const std::vector<std::size_t>>(
                 std::move(toRead.queuePositions))](DuplicateFileRecord& record, std::size_t index,
                                                    const std::stop_token& stop) {
                const DuplicateHashHead* head = hashHeadOf(record, heads);
                return PlacedOutcome{
                    (*places)[index],
                    hashWorkItem(std::move(record), phase, *configuration, stop, nullptr, head)};
            },
            [&] {
                for (const ProvenItem& item : proven) {
                    throwIfCancelled(context_.stop);
                    complete({item.queuePosition,
                              hashWorkItem(std::move(*item.record), phase_, *configuration_,
                                           context_.stop, item.hash)},
                             outcomes, result);
                    if (progress_.size() >= progressBatchSize)
                        sendProgress();
                }
            },
            [&](PlacedOutcome outcome) { complete(std::move(outcome), outcomes, result); },
            [&] { sendProgress(); });
        return outcomes;
    }

private:
    /// Progress events go to the reader in batches, one wake-up for each.
    static constexpr std::size_t progressBatchSize = 64;

    /// An outcome with its record's place in the run's queue.
    struct PlacedOutcome {
        std::size_t queuePosition;
        HashWorkOutcome outcome;
    };

    void sendProgress() { context_.events.sendAll(progress_); }

    void complete(PlacedOutcome placed, ArrivedOutcomes& outcomes, HashBatchResult& result) {
        ++completed_;
        HashWorkOutcome& outcome = placed.outcome;
        if (auto* success = std::get_if<HashWorkOutcome::Success>(&outcome.value)) {
            if (success->provenFullHash)
                outcomes.provenFullHashes.emplace_back(result.successes.size(),
                                                       std::move(*success->provenFullHash));
            if (success->head)
                result.hashHeads.emplace(success->output.record.path, std::move(*success->head));
            outcomes.newPositions.push_back(result.successes.size());
            outcomes.newQueuePositions.push_back(placed.queuePosition);
            result.successes.push_back(std::move(success->output));
        } else {
            outcomes.others.push_back(std::move(outcome));
        }
        progress_.push_back(DuplicateScanEvent{DuplicateScanEvent::StageProgress{
            {stageOf(phase_), eligibleCount_, eligibleCount_, 0, completed_}}});
    }

    const DuplicateHashPhase phase_;
    const HashPhaseContext& context_;
    const std::shared_ptr<const DuplicateScanConfiguration> configuration_;
    const std::int64_t eligibleCount_;
    std::int64_t completed_;
    std::vector<DuplicateScanEvent> progress_;
};

/// Counts the skips and sends their events, in arrival order; answers the failures.
std::vector<HashWorkOutcome::Failure> foldSkipsAndFailures(std::vector<HashWorkOutcome>& outcomes,
                                                           HashBatchResult& result,
                                                           const HashPhaseContext& context) {
    std::vector<HashWorkOutcome::Failure> failures;
    for (HashWorkOutcome& outcome : outcomes) {
        if (auto* skipped = std::get_if<HashWorkOutcome::Skipped>(&outcome.value)) {
            ++result.skippedCount;
            if (skipped->reason == DuplicatePathIssueReason::cloudOnlyPlaceholder)
                ++result.skippedCloudOnlyCount;
            else if (skipped->reason == DuplicatePathIssueReason::cloudProviderStateUnknown)
                ++result.skippedCloudProviderUnknownCount;
            if (!context.limiter.shouldEmit(skipped->reason))
                continue;
            context.configuration.logger.debug(
                "path skipped", {{"reason", std::string(rawValue(skipped->reason))}});
            context.events.send(DuplicateScanEvent{DuplicateScanEvent::Skipped{
                {skipped->record.path, skipped->reason, skipped->message, std::nullopt}}});
        } else {
            failures.push_back(std::get<HashWorkOutcome::Failure>(std::move(outcome.value)));
        }
    }
    return failures;
}

/// The order of the successes by path, made without sorting their paths: the first
/// `cacheHits` (in path order, as their records were) are merged with the new outputs taken in
/// the order of their records' places in the queue (in path order as well). Should either not be
/// in path order, the paths are sorted after all.
std::vector<std::uint32_t> pathOrderOfSuccesses(const std::vector<DuplicateHashOutput>& successes,
                                                std::size_t cacheHits,
                                                const ArrivedOutcomes& outcomes,
                                                std::size_t queueSize) {
    constexpr auto none = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> byQueuePosition(queueSize, none);
    for (std::size_t index = 0; index < outcomes.newPositions.size(); ++index)
        byQueuePosition[outcomes.newQueuePositions[index]] =
            static_cast<std::uint32_t>(outcomes.newPositions[index]);
    std::vector<std::uint32_t> hits(cacheHits);
    std::iota(hits.begin(), hits.end(), 0U);
    std::vector<std::uint32_t> news;
    news.reserve(outcomes.newPositions.size());
    std::copy_if(byQueuePosition.begin(), byQueuePosition.end(), std::back_inserter(news),
                 [](std::uint32_t position) { return position != none; });
    const auto pathPrecedes = [&successes](std::uint32_t lhs, std::uint32_t rhs) {
        return outputPath(successes[lhs]) < outputPath(successes[rhs]);
    };
    std::vector<std::uint32_t> order;
    order.reserve(successes.size());
    std::merge(hits.begin(), hits.end(), news.begin(), news.end(), std::back_inserter(order),
               pathPrecedes);
    if (order.size() != successes.size() ||
        !std::is_sorted(order.begin(), order.end(), pathPrecedes))
        return stableTextOrder(successes, outputPath);
    return order;
}

/// Puts the successes in `order`; answers where each of them went.
std::vector<std::size_t> sortSuccessesByPath(std::vector<DuplicateHashOutput>& successes,
                                             const std::vector<std::uint32_t>& order) {
    std::vector<std::size_t> sortedPosition(successes.size());
    for (std::size_t position = 0; position < order.size(); ++position)
        sortedPosition[order[position]] = position;
    permuteInPlace(successes, order);
    return sortedPosition;
}

/// Where the new outputs went, in arrival order.
std::vector<const DuplicateHashOutput*>
newOutputsOf(const std::vector<DuplicateHashOutput>& successes,
             const std::vector<std::size_t>& newPositions,
             const std::vector<std::size_t>& sortedPosition) {
    std::vector<const DuplicateHashOutput*> newOutputs;
    newOutputs.reserve(newPositions.size());
    for (const std::size_t position : newPositions)
        newOutputs.push_back(&successes[sortedPosition[position]]);
    return newOutputs;
}

/// The proven full hashes with the paths of their successes, in the successes' sorted order.
/// No two are of one success, and `sortedPosition` gives each success a place of its own: each
/// hash is put at its success's place, which orders them without sorting.
std::vector<HashBatchResult::ProvenFullHash>
provenInPathOrder(std::vector<std::pair<std::size_t, DuplicateContentHash>> proven,
                  const std::vector<DuplicateHashOutput>& successes,
                  const std::vector<std::size_t>& sortedPosition) {
    constexpr auto none = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> provenAt(successes.size(), none);
    for (std::size_t index = 0; index < proven.size(); ++index)
        provenAt[sortedPosition[proven[index].first]] = static_cast<std::uint32_t>(index);
    std::vector<HashBatchResult::ProvenFullHash> sorted;
    sorted.reserve(proven.size());
    // Each success's path is copied: its text, whose count the copy writes, is fetched ahead.
    constexpr std::size_t copiedPathPrefetchDistance = 8;
    for (std::size_t position = 0; position < provenAt.size(); ++position) {
        const std::size_t ahead = position + copiedPathPrefetchDistance;
        if (ahead < provenAt.size() && provenAt[ahead] != none)
            successes[ahead].record.path.prefetchForCopy();
        if (provenAt[position] != none)
            sorted.push_back(
                {successes[position].record.path, std::move(proven[provenAt[position]].second)});
    }
    return sorted;
}

void reportFailures(std::vector<HashWorkOutcome::Failure>& failures, HashBatchResult& result,
                    const std::string& phaseName, const HashPhaseContext& context) {
    std::stable_sort(failures.begin(), failures.end(), [](const auto& lhs, const auto& rhs) {
        return lhs.record.path < rhs.record.path;
    });
    for (HashWorkOutcome::Failure& failure : failures) {
        context.configuration.logger.error(
            "hash file failed",
            {{"phase", phaseName}, {"path", failure.record.path}, {"reason", failure.reason}});
        context.events.send(DuplicateScanEvent{DuplicateScanEvent::Inaccessible{
            {failure.record.path, DuplicatePathIssueReason::hashFailed,
             std::string(DuplicatePathIssueMessage::hashFailed), failure.reason}}});
        result.failedRecords.push_back(std::move(failure.record));
    }
    result.failureCount = static_cast<std::int64_t>(failures.size());
}

/// Moves the records to read out of `queue`; the proven ones stay there, pointed to, as do their
/// hashes, which each serve one record. Both lists are in path order, so one walk along
/// `provenFullHashes` finds each record's proven hash, when it has one that covers the record's
/// size.
void splitByProvenHash(std::vector<DuplicateFileRecord>& queue,
                       std::vector<HashBatchResult::ProvenFullHash>* provenFullHashes,
                       ToRead& toRead, std::vector<ProvenItem>& proven) {
    toRead.records.reserve(queue.size());
    toRead.queuePositions.reserve(queue.size());
    std::vector<HashBatchResult::ProvenFullHash> none;
    std::vector<HashBatchResult::ProvenFullHash>& known =
        provenFullHashes ? *provenFullHashes : none;
    auto next = known.begin();
    for (std::size_t position = 0; position < queue.size(); ++position) {
        DuplicateFileRecord& record = queue[position];
        while (next != known.end() && next->path.view() < record.path.view())
            ++next;
        if (next != known.end() && next->path == record.path &&
            next->hash.bytesHashed == static_cast<std::uint64_t>(record.sizeInBytes)) {
            proven.push_back({&record, &next->hash, position});
            ++next;
            continue;
        }
        toRead.records.push_back(std::move(record));
        toRead.queuePositions.push_back(position);
    }
}

/// The records stably sorted by path, each moved once: they arrive ordered by size.
std::vector<DuplicateFileRecord> sortedByPath(std::vector<DuplicateFileRecord> records) {
    const std::vector<std::uint32_t> order = stableTextOrder(
        records, [](const DuplicateFileRecord& record) { return record.path.view(); });
    if (!std::is_sorted(order.begin(), order.end()))
        permuteInPlace(records, order);
    return records;
}

/// The outputs must stay where they are until a left save is saved.
void saveOrLeaveNewRecords(std::vector<const DuplicateHashOutput*> newOutputs,
                           DuplicateHashPhase phase, const HashPhaseContext& context,
                           HashBatchResult& result) {
    if (context.store && !newOutputs.empty()) {
        if (context.leavesSaveIn) {
            context.leavesSaveIn->hold(std::move(newOutputs), phase, context.configuration,
                                       *context.store);
            return;
        }
        if (context.startsEarlierSave) {
            context.startsEarlierSave->add(newOutputs, phase, context.configuration,
                                           *context.store);
            return;
        }
    }
    auto entries = std::make_shared<duplicateindex::DuplicateHashCacheEntries>();
    appendNewHashCacheEntries(newOutputs, phase, context.configuration, &context.pool, *entries);
    saveNewHashCacheEntries(*entries, phase, context.configuration, context.store,
                            result.cacheTelemetry);
    const std::size_t count = entries->size();
    addHashRecords(std::move(entries), 0, count, result.hashRecordsByPath);
}

} // namespace

HashWorkOutcome hashWorkItem(DuplicateFileRecord record, DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             const std::stop_token& stop, DuplicateContentHash* provenFullHash,
                             const DuplicateHashHead* head) {
    const DuplicateCloudPolicyCheck check = checkCloudPolicy(
        record, *configuration.cloudProviderStateResolver, configuration.policy.cloudHandling);
    if (check.skip) {
        const DuplicateCloudProviderState& judged = check.judged();
        configuration.logger.debug(
            "hash skipped by defensive cloud policy",
            {{"phase", std::string(rawValue(phase))},
             {"cloudHandling", std::string(rawValue(configuration.policy.cloudHandling))},
             {"cloudLocality", std::string(rawValue(judged.locality))},
             {"providerKind",
              judged.providerKind ? std::string(rawValue(*judged.providerKind)) : "none"}});
        std::string message = check.skip->messageWithRecoveryHint(judged);
        return {
            HashWorkOutcome::Skipped{std::move(record), check.skip->reason, std::move(message)}};
    }
    try {
        throwIfCancelled(stop);
        return {
            hashWithHasher(std::move(record), phase, configuration, stop, provenFullHash, head)};
    } catch (const CancellationError&) {
        configuration.logger.debug("hash task cancelled", {{"phase", std::string(rawValue(phase))},
                                                           {"path", record.path}});
        throw;
    } catch (const std::exception& error) {
        return {HashWorkOutcome::Failure{std::move(record), error.what()}};
    }
}

HashBatchResult runHashPhase(std::vector<DuplicateFileRecord> records, DuplicateHashPhase phase,
                             const HashPhaseContext& context) {
    const DuplicateScanLogger& logger = context.configuration.logger;
    const std::string phaseName(rawValue(phase));
    HashBatchResult result;
    if (records.empty()) {
        logger.debug("hash phase skipped", {{"phase", phaseName}});
        return result;
    }
    CloudPolicyFilterResult filtered = filterByCloudPolicy(
        std::move(records), phase, context.configuration, context.limiter, context.events);
    result.skippedCount = filtered.skippedCount;
    result.skippedCloudOnlyCount = filtered.skippedCloudOnlyCount;
    result.skippedCloudProviderUnknownCount = filtered.skippedCloudProviderUnknownCount;
    std::vector<DuplicateFileRecord> eligible = sortedByPath(std::move(filtered.kept));

    const auto eligibleCount = static_cast<std::int64_t>(eligible.size());
    CacheStepResult cache;
    if (context.store)
        cache = applyHashCache(std::move(eligible), phase, context.configuration, *context.store,
                               context.events, &context.pool);
    else
        cache.queue = std::move(eligible);
    if (context.startsEarlierSave)
        context.startsEarlierSave->start(cache.queue.size());
    result.cacheTelemetry = cache.telemetry;
    result.hashRecordsByPath = std::move(cache.hashRecordsByPath);
    result.successes = std::move(cache.cacheHitOutputs);
    const std::size_t cacheHits = result.successes.size();
    if (cache.queue.empty()) {
        // The outputs came in the order of the records, which is already the path order.
        logger.debug("hash phase completed from cache",
                     {{"phase", phaseName}, {"successes", decimal(cacheHits)}});
        return result;
    }

    const std::size_t width =
        context.configuration.maxHashConcurrency < 1
            ? 1
            : std::min(static_cast<std::size_t>(context.configuration.maxHashConcurrency),
                       cache.queue.size());
    logger.debug("hash phase started", {{"phase", phaseName},
                                        {"workers", decimal(width)},
                                        {"queuedFiles", decimal(cache.queue.size())},
                                        {"cacheHits", decimal(cacheHits)}});
    ToRead toRead;
    std::vector<ProvenItem> proven;
    splitByProvenHash(cache.queue, context.provenFullHashes, toRead, proven);
    ArrivedOutcomes outcomes =
        HashWorkers(phase, context, eligibleCount, static_cast<std::int64_t>(cacheHits))
            .run(std::move(toRead), proven, width, result);

    std::vector<HashWorkOutcome::Failure> failures =
        foldSkipsAndFailures(outcomes.others, result, context);
    const std::vector<std::size_t> sortedPosition =
        sortSuccessesByPath(result.successes, pathOrderOfSuccesses(result.successes, cacheHits,
                                                                   outcomes, cache.queue.size()));
    std::vector<const DuplicateHashOutput*> newOutputs =
        newOutputsOf(result.successes, outcomes.newPositions, sortedPosition);
    result.provenFullHashes =
        provenInPathOrder(std::move(outcomes.provenFullHashes), result.successes, sortedPosition);
    reportFailures(failures, result, phaseName, context);
    const std::size_t computedHashes = newOutputs.size();
    saveOrLeaveNewRecords(std::move(newOutputs), phase, context, result);
    logger.debug(
        "hash phase completed",
        {{"phase", phaseName},
         {"successes", decimal(result.successes.size())},
         {"failures", decimal(result.failureCount)},
         {"skippedCount", decimal(result.skippedCount)},
         {"skippedCloudOnlyCount", decimal(result.skippedCloudOnlyCount)},
         {"skippedCloudProviderUnknownCount", decimal(result.skippedCloudProviderUnknownCount)},
         {"computedHashes", decimal(computedHashes)},
         {"cacheHits", decimal(cacheHits)}});
    return result;
}

} // namespace kelvane::duplicateengine
