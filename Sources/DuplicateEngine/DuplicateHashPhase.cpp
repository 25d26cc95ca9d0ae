#include "DuplicateEngine/DuplicateHashPhase.h"

#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "Support/Concurrency/CancellationError.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace kelvane::duplicateengine {

namespace {

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

std::string count(std::size_t value) {
    return decimal(static_cast<std::int64_t>(value));
}

DuplicateScanStage stageOf(DuplicateHashPhase phase) {
    return phase == DuplicateHashPhase::partial ? DuplicateScanStage::partialHashing
                                                : DuplicateScanStage::fullHashing;
}

bool outputPathPrecedes(const DuplicateHashOutput& lhs, const DuplicateHashOutput& rhs) {
    return lhs.record.path < rhs.record.path;
}

/// What the hashers hand the folding thread, in the order it happens: a finished file's outcome,
/// the error that ended a hasher, or a hasher's end.
class OutcomeQueue {
public:
    struct HasherEnded {};
    using Item = std::variant<HashWorkOutcome, std::exception_ptr, HasherEnded>;

    void push(Item item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        changed_.notify_one();
    }

    Item pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !items_.empty(); });
        Item item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
};

/// The files the hashers share: each hasher takes the next one as it finishes the last, so the
/// window stays full without a round trip through the folding thread per file.
struct SharedHashQueue {
    std::vector<DuplicateFileRecord> records;
    std::atomic<std::size_t> next = 0;
    /// Set by the folding thread once it has failed: no hasher starts another file.
    std::atomic<bool> abandoned = false;
    OutcomeQueue outcomes;
};

/// Reports a hasher's end exactly once, also when the pool drops the task without running it,
/// so the folding thread never waits for it.
class HasherEnd {
public:
    explicit HasherEnd(std::shared_ptr<SharedHashQueue> queue) : queue_(std::move(queue)) {}
    HasherEnd(HasherEnd&& other) noexcept = default;
    HasherEnd& operator=(HasherEnd&&) = delete;
    ~HasherEnd() {
        if (queue_)
            queue_->outcomes.push(OutcomeQueue::HasherEnded{});
    }

    SharedHashQueue& queue() const { return *queue_; }
    void report() { std::exchange(queue_, nullptr)->outcomes.push(OutcomeQueue::HasherEnded{}); }

private:
    std::shared_ptr<SharedHashQueue> queue_;
};

HashWorkOutcome::Success hashWithHasher(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                                        const DuplicateScanConfiguration& configuration,
                                        const std::stop_token& stop,
                                        const DuplicateContentHash* provenFullHash) {
    if (phase == DuplicateHashPhase::partial) {
        DuplicateHasher::PartialHashReading reading = DuplicateHasher::partialHashProvingWholeFile(
            record, configuration.partialChunkSizeBytes, configuration.hashObserver, stop);
        return {std::move(reading.partial), std::move(reading.full)};
    }
    if (provenFullHash)
        return {DuplicateHashOutput{record, *provenFullHash}, std::nullopt};
    return {DuplicateHasher::fullHash(record, configuration.fullHashChunkSizeBytes,
                                      configuration.hashObserver, stop),
            std::nullopt};
}

/// A queued file whose full hash a partial run of this scan already proved.
struct ProvenItem {
    const DuplicateFileRecord* record;
    const DuplicateContentHash* hash;
};

/// The sliding window: at most `width` files hash at once, the next starting as one finishes.
class HashWorkers {
public:
    HashWorkers(DuplicateHashPhase phase, const HashPhaseContext& context,
                std::int64_t eligibleCount, std::int64_t completed)
        : phase_(phase), context_(context),
          configuration_(std::make_shared<const DuplicateScanConfiguration>(context.configuration)),
          eligibleCount_(eligibleCount), completed_(completed) {}

    /// Hashes `toRead` in the window and settles `proven` on this thread meanwhile.
    std::vector<HashWorkOutcome> run(std::vector<DuplicateFileRecord> toRead,
                                     const std::vector<ProvenItem>& proven, std::size_t width) {
        std::vector<HashWorkOutcome> outcomes;
        outcomes.reserve(toRead.size() + proven.size());
        auto queue = std::make_shared<SharedHashQueue>();
        queue->records = std::move(toRead);
        std::size_t running = std::min(width, queue->records.size());
        for (std::size_t hasher = 0; hasher < running; ++hasher)
            start(queue);
        std::exception_ptr error;
        for (const ProvenItem& item : proven) {
            try {
                throwIfCancelled(context_.stop);
                complete(
                    hashWorkItem(*item.record, phase_, *configuration_, context_.stop, item.hash),
                    outcomes);
            } catch (...) {
                error = std::current_exception();
                queue->abandoned = true;
                break;
            }
        }
        while (running > 0) {
            OutcomeQueue::Item item = queue->outcomes.pop();
            if (std::holds_alternative<OutcomeQueue::HasherEnded>(item)) {
                --running;
                continue;
            }
            if (error)
                continue;
            if (auto* failure = std::get_if<std::exception_ptr>(&item))
                error = *failure;
            else if (context_.stop.stop_requested())
                error = std::make_exception_ptr(CancellationError());
            else
                complete(std::move(std::get<HashWorkOutcome>(item)), outcomes);
            if (error)
                queue->abandoned = true;
        }
        if (error)
            std::rethrow_exception(error);
        return outcomes;
    }

private:
    void complete(HashWorkOutcome outcome, std::vector<HashWorkOutcome>& outcomes) {
        ++completed_;
        outcomes.push_back(std::move(outcome));
        context_.events.send(DuplicateScanEvent{DuplicateScanEvent::StageProgress{
            {stageOf(phase_), eligibleCount_, eligibleCount_, 0, completed_}}});
    }

    void start(const std::shared_ptr<SharedHashQueue>& queue) {
        context_.pool.submit(
            context_.stop, [end = HasherEnd(queue), phase = phase_,
                            configuration = configuration_](std::stop_token stop) mutable {
                SharedHashQueue& shared = end.queue();
                while (!shared.abandoned) {
                    const std::size_t index = shared.next++;
                    if (index >= shared.records.size())
                        break;
                    try {
                        shared.outcomes.push(
                            hashWorkItem(shared.records[index], phase, *configuration, stop));
                    } catch (...) {
                        shared.outcomes.push(std::current_exception());
                        break;
                    }
                }
                end.report();
            });
    }

    const DuplicateHashPhase phase_;
    const HashPhaseContext& context_;
    const std::shared_ptr<const DuplicateScanConfiguration> configuration_;
    const std::int64_t eligibleCount_;
    std::int64_t completed_;
};

struct FoldedOutcomes {
    std::vector<DuplicateHashOutput> newOutputs;
    std::vector<HashWorkOutcome::Failure> failures;
};

FoldedOutcomes foldOutcomes(std::vector<HashWorkOutcome>& outcomes, HashBatchResult& result,
                            const HashPhaseContext& context) {
    FoldedOutcomes folded;
    for (HashWorkOutcome& outcome : outcomes) {
        if (auto* success = std::get_if<HashWorkOutcome::Success>(&outcome.value)) {
            if (success->provenFullHash)
                result.provenFullHashes.emplace(success->output.record.path,
                                                std::move(*success->provenFullHash));
            result.successes.push_back(success->output);
            folded.newOutputs.push_back(std::move(success->output));
        } else if (auto* skipped = std::get_if<HashWorkOutcome::Skipped>(&outcome.value)) {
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
            folded.failures.push_back(std::get<HashWorkOutcome::Failure>(std::move(outcome.value)));
        }
    }
    return folded;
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

const DuplicateContentHash* provenHashOf(const DuplicateFileRecord& record,
                                         const ProvenFullHashes* provenFullHashes) {
    if (!provenFullHashes)
        return nullptr;
    const auto found = provenFullHashes->find(record.path);
    if (found == provenFullHashes->end() ||
        found->second.bytesHashed != static_cast<std::uint64_t>(record.sizeInBytes))
        return nullptr;
    return &found->second;
}

/// Moves the records to read out of `queue`; the proven ones stay there, pointed to.
void splitByProvenHash(std::vector<DuplicateFileRecord>& queue,
                       const ProvenFullHashes* provenFullHashes,
                       std::vector<DuplicateFileRecord>& toRead, std::vector<ProvenItem>& proven) {
    toRead.reserve(queue.size());
    for (DuplicateFileRecord& record : queue) {
        if (const DuplicateContentHash* hash = provenHashOf(record, provenFullHashes))
            proven.push_back({&record, hash});
        else
            toRead.push_back(std::move(record));
    }
}

void saveOrLeaveNewRecords(std::vector<DuplicateHashOutput> newOutputs, DuplicateHashPhase phase,
                           const HashPhaseContext& context, HashBatchResult& result) {
    if (context.leavesSaveIn && context.store && !newOutputs.empty()) {
        context.leavesSaveIn->hold(std::move(newOutputs), phase, context.configuration,
                                   *context.store);
        return;
    }
    std::vector<duplicateindex::DuplicateHashRecord> records =
        makeNewHashRecords(newOutputs, phase, context.configuration, &context.pool);
    saveNewHashRecords(records, phase, context.configuration, context.store, result.cacheTelemetry);
    addHashRecords(std::move(records), result.hashRecordsByPath);
}

} // namespace

HashWorkOutcome hashWorkItem(DuplicateFileRecord record, DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             const std::stop_token& stop,
                             const DuplicateContentHash* provenFullHash) {
    const DuplicateCloudProviderState state =
        configuration.cloudProviderStateResolver->resolve(record.path);
    record.cloudProviderState = state.isProviderManaged ? std::optional(state) : std::nullopt;
    const DuplicateCloudProviderState& judged =
        record.cloudProviderState ? *record.cloudProviderState
                                  : DuplicateCloudProviderState::notProviderManaged();
    if (auto skip = cloudPolicySkip(judged, configuration.policy.cloudHandling)) {
        configuration.logger.debug(
            "hash skipped by defensive cloud policy",
            {{"phase", std::string(rawValue(phase))},
             {"cloudHandling", std::string(rawValue(configuration.policy.cloudHandling))},
             {"cloudLocality", std::string(rawValue(judged.locality))},
             {"providerKind",
              judged.providerKind ? std::string(rawValue(*judged.providerKind)) : "none"}});
        std::string message = skip->messageWithRecoveryHint(judged);
        return {HashWorkOutcome::Skipped{std::move(record), skip->reason, std::move(message)}};
    }
    try {
        throwIfCancelled(stop);
        return {hashWithHasher(record, phase, configuration, stop, provenFullHash)};
    } catch (const CancellationError&) {
        configuration.logger.debug("hash task cancelled", {{"phase", std::string(rawValue(phase))},
                                                           {"path", record.path}});
        throw;
    } catch (const std::exception& error) {
        return {HashWorkOutcome::Failure{std::move(record), error.what()}};
    }
}

HashBatchResult runHashPhase(const std::vector<DuplicateFileRecord>& records,
                             DuplicateHashPhase phase, const HashPhaseContext& context) {
    const DuplicateScanLogger& logger = context.configuration.logger;
    const std::string phaseName(rawValue(phase));
    HashBatchResult result;
    if (records.empty()) {
        logger.debug("hash phase skipped", {{"phase", phaseName}});
        return result;
    }
    CloudPolicyFilterResult filtered =
        filterByCloudPolicy(records, phase, context.configuration, context.limiter, context.events);
    result.skippedCount = filtered.skippedCount;
    result.skippedCloudOnlyCount = filtered.skippedCloudOnlyCount;
    result.skippedCloudProviderUnknownCount = filtered.skippedCloudProviderUnknownCount;
    std::vector<DuplicateFileRecord>& eligible = filtered.kept;
    std::stable_sort(eligible.begin(), eligible.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.path < rhs.path; });

    CacheStepResult cache;
    if (context.store)
        cache = applyHashCache(eligible, phase, context.configuration, *context.store,
                               context.events, &context.pool);
    else
        cache.queue = eligible;
    if (context.startsEarlierSave)
        context.startsEarlierSave->start();
    result.cacheTelemetry = cache.telemetry;
    result.hashRecordsByPath = std::move(cache.hashRecordsByPath);
    result.successes = std::move(cache.cacheHitOutputs);
    const std::size_t cacheHits = result.successes.size();
    if (cache.queue.empty()) {
        std::stable_sort(result.successes.begin(), result.successes.end(), outputPathPrecedes);
        logger.debug("hash phase completed from cache",
                     {{"phase", phaseName}, {"successes", count(cacheHits)}});
        return result;
    }

    const std::size_t width =
        context.configuration.maxHashConcurrency < 1
            ? 1
            : std::min(static_cast<std::size_t>(context.configuration.maxHashConcurrency),
                       cache.queue.size());
    logger.debug("hash phase started", {{"phase", phaseName},
                                        {"workers", count(width)},
                                        {"queuedFiles", count(cache.queue.size())},
                                        {"cacheHits", count(cacheHits)}});
    std::vector<DuplicateFileRecord> toRead;
    std::vector<ProvenItem> proven;
    splitByProvenHash(cache.queue, context.provenFullHashes, toRead, proven);
    std::vector<HashWorkOutcome> outcomes =
        HashWorkers(phase, context, static_cast<std::int64_t>(eligible.size()),
                    static_cast<std::int64_t>(cacheHits))
            .run(std::move(toRead), proven, width);

    result.successes.reserve(cacheHits + outcomes.size());
    FoldedOutcomes folded = foldOutcomes(outcomes, result, context);
    std::stable_sort(result.successes.begin(), result.successes.end(), outputPathPrecedes);
    reportFailures(folded.failures, result, phaseName, context);
    const std::size_t computedHashes = folded.newOutputs.size();
    saveOrLeaveNewRecords(std::move(folded.newOutputs), phase, context, result);
    logger.debug(
        "hash phase completed",
        {{"phase", phaseName},
         {"successes", count(result.successes.size())},
         {"failures", decimal(result.failureCount)},
         {"skippedCount", decimal(result.skippedCount)},
         {"skippedCloudOnlyCount", decimal(result.skippedCloudOnlyCount)},
         {"skippedCloudProviderUnknownCount", decimal(result.skippedCloudProviderUnknownCount)},
         {"computedHashes", count(computedHashes)},
         {"cacheHits", count(cacheHits)}});
    return result;
}

} // namespace kelvane::duplicateengine
