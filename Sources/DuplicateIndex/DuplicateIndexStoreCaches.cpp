// The hash cache, ignore rules and review states of FileBackedDuplicateIndexStore.

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/StoreFiles.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <unordered_set>

namespace kelvane::duplicateindex {

namespace {

// The coarse label of a size, as a string that log metadata can own.
std::string bucket(std::size_t value) {
    return std::string(duplicateIndexCountBucket(static_cast<std::int64_t>(value)));
}

} // namespace

void FileBackedDuplicateIndexStore::loadHashCache() {
    // Reading and reporting are separate steps: the first fills hashCache_ and logs nothing, the
    // second does all the logging, clearing and rewriting that follows from the outcome.
    reportHashCacheRead(readHashCache());
}

// Has three outcomes: no file leaves both report and failure unset, a load sets report, and a
// std::exception is captured in failure instead of leaving the method.
FileBackedDuplicateIndexStore::HashCacheRead FileBackedDuplicateIndexStore::readHashCache() {
    HashCacheRead read;
    // The binary file wins when both exist; the JSON one is read only when there is no binary
    // file.
    const bool isBinary = pathExists(hashCachePath_);
    if (!isBinary && !pathExists(legacyHashCachePath_))
        return read;
    // Set before loading, so that a failed read still tells reportHashCacheRead which file to set
    // aside.
    read.path = isBinary ? hashCachePath_ : legacyHashCachePath_;
    try {
        read.report =
            isBinary ? hashCache_.loadFile(hashCachePath_) : hashCache_.loadJsonFile(read.path);
    } catch (const std::exception&) {
        read.failure = std::current_exception();
    }
    return read;
}

void FileBackedDuplicateIndexStore::reportHashCacheRead(const HashCacheRead& read) {
    if (read.failure) {
        try {
            // An exception_ptr can't be inspected directly; rethrowing it is the way to reach the
            // error for its description.
            std::rethrow_exception(read.failure);
        } catch (const std::exception& error) {
            // A load that throws midway may already have added records, so the cache is emptied
            // rather than left half filled.
            hashCache_.clear();
            recordDiagnostic(DuplicateIndexDiagnosticLevel::warn,
                             "hash cache decode failed; cache reuse disabled",
                             {{"error", failureDescription(error)}});
            // The log line leaves out the error's description, which goes into the in-memory
            // diagnostic alone.
            logger_.warn("hash cache decode failed; cache reuse disabled");
            setAside(read.path);
        }
        return;
    }
    // Neither failure nor report means no cache file existed: an ordinary cold start, with nothing
    // to log.
    if (!read.report)
        return;
    const HashCache::LoadReport& report = *read.report;
    if (report.rejected > 0)
        warn("hash cache invalid records rejected", {{"source", "load"},
                                                     {"rejected", decimal(report.rejected)},
                                                     {"accepted", decimal(report.accepted())}});
    if (report.duplicates > 0)
        warn("hash cache duplicate ids detected; freshest records kept",
             {{"duplicates", decimal(report.duplicates)},
              {"duplicateIDs", decimal(report.duplicateIDs)},
              {"loaded", decimal(report.accepted())},
              {"kept", decimal(report.kept)}});
    // Only records that came from the JSON file need converting. This comes last, after the counts
    // of the load have been reported.
    if (read.path == legacyHashCachePath_)
        rewriteLegacyHashCache();
}

void FileBackedDuplicateIndexStore::writeHashCacheFile() {
    // The write must come first: if it throws, the JSON file is still there with the older
    // records.
    hashCache_.write(hashCachePath_);
    // Deleted only once the binary file holds what it held.
    if (!isKeptUnreadable(legacyHashCachePath_))
        removeFile(legacyHashCachePath_);
}

// A conversion done in passing during a load. Its failure is only a warning, because the records
// are already in memory and the JSON file can be read again next time. A save, by contrast, lets a
// failure of the same write reach its caller.
void FileBackedDuplicateIndexStore::rewriteLegacyHashCache() {
    // Leaves the disk alone for a read-only store, and also when the file at the binary path is
    // one being kept as unreadable, which the write would replace.
    if (isReadOnly_ || isKeptUnreadable(hashCachePath_))
        return;
    try {
        writeHashCacheFile();
        logger_.info("hash cache rewritten in its binary form",
                     {{"records", decimal(hashCache_.size())}});
    } catch (const std::exception& error) {
        warn("hash cache could not be rewritten in its binary form; the JSON file is kept",
             {{"error", failureDescription(error)}});
    }
}

// Turns a failed load into false, so that a lookup answers with misses instead of throwing. Both
// callers already hold mutex_. The request count serves the log line only.
bool FileBackedDuplicateIndexStore::loadForLookup(std::size_t requestCount) {
    try {
        loadFromDiskIfNeeded();
        return true;
    } catch (const std::exception& error) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn,
                         "duplicate hash cache lookup fell back cold",
                         {{"error", failureDescription(error)}});
        logger_.warn("hash cache lookup fell back cold", {{"requests", decimal(requestCount)}});
        return false;
    }
}

void FileBackedDuplicateIndexStore::logLookup(std::size_t requests, std::size_t hits,
                                              std::size_t misses, std::size_t stales) const {
    logger_.debug("hash cache lookup completed", {{"requests", decimal(requests)},
                                                  {"hits", decimal(hits)},
                                                  {"misses", decimal(misses)},
                                                  {"stales", decimal(stales)}});
}

DuplicateHashCacheLookupResult FileBackedDuplicateIndexStore::lookupHashCache(
    const std::vector<DuplicateHashCacheRequest>& requests) {
    // Returns before taking the lock, so an empty request neither waits nor triggers the first
    // load from disk.
    if (requests.empty())
        return {};
    const std::lock_guard lock(mutex_);
    if (!loadForLookup(requests.size())) {
        // Without a cache each request is a miss, in request order; a key asked for twice is
        // listed twice.
        DuplicateHashCacheLookupResult cold;
        for (const DuplicateHashCacheRequest& request : requests)
            cold.misses.push_back(request.key);
        return cold;
    }
    // The clock is read once, so the whole batch is judged against the same moment.
    DuplicateHashCacheLookupResult result = hashCache_.lookup(requests, clock_());
    logLookup(requests.size(), result.hits.size(), result.misses.size(), result.stales.size());
    return result;
}

// The common frame of the two index-based lookups: it takes the lock, loads, runs `lookup` with
// the current time and logs. Result slot i belongs to request i. Both callbacks run under mutex_
// and before this returns, which is why the callers may capture their arguments by reference.
DuplicateHashCacheHitsResult FileBackedDuplicateIndexStore::lookupEachHit(
    std::size_t count, const std::function<DuplicateHashCacheHitsResult(Date)>& lookup,
    const std::function<DuplicateHashCacheKey(std::size_t)>& keyAt) {
    if (count == 0)
        return {};
    const std::lock_guard lock(mutex_);
    if (!loadForLookup(count)) {
        DuplicateHashCacheHitsResult cold;
        // The slots are created even when cold, so a caller can index hits for each request and
        // finds them empty.
        cold.hits.resize(count);
        cold.missCount = count;
        return cold;
    }
    DuplicateHashCacheHitsResult result = lookup(clock_());
    // The set of keys is needed only for the log line, so its cost is paid only when debug is on.
    // With three requests, two hitting the same key and one missing, it logs 1 hit and 1 miss.
    if (logger_.isEnabled(LogLevel::debug)) {
        // Counted as lookupHashCache counts them: a key requested twice is one hit.
        std::unordered_set<DuplicateHashCacheKey> hitKeys;
        for (std::size_t index = 0; index < count; ++index)
            if (result.hits[index])
                hitKeys.insert(keyAt(index));
        logLookup(count, hitKeys.size(), result.missCount, result.stales.size());
    }
    return result;
}

DuplicateHashCacheHitsResult FileBackedDuplicateIndexStore::lookupHashCacheHits(
    const std::vector<DuplicateHashCacheRequest>& requests) {
    return lookupEachHit(
        requests.size(), [&](Date now) { return hashCache_.lookupHits(requests, now); },
        [&](std::size_t index) { return requests[index].key; });
}

DuplicateHashCacheHitsResult
FileBackedDuplicateIndexStore::lookupHashCacheProbes(const DuplicateHashCacheProbes& probes) {
    return lookupEachHit(
        probes.size(), [&](Date now) { return hashCache_.lookupProbes(probes, now); },
        [&](std::size_t index) { return probes.key(index); });
}

// Full records bring their own id and content, so each one goes through the validator;
// saveHashCacheEntries below needs only the isCacheable flag.
void FileBackedDuplicateIndexStore::saveHashRecords(const std::vector<DuplicateHashRecord>& records,
                                                    std::stop_token stop) {
    saveValidHashes(
        records.size(),
        [&](std::size_t index) {
            return DuplicateIndexValidator::isValidHashRecord(records[index]);
        },
        [&](std::size_t index) { hashCache_.upsert(records[index]); }, stop);
}

void FileBackedDuplicateIndexStore::saveHashCacheEntries(const DuplicateHashCacheEntries& entries,
                                                         std::stop_token stop) {
    // An entry's id is its key's canonical text: only its content can be invalid.
    HashCache::EntryUpserts upsert(hashCache_, entries);
    saveValidHashes(
        entries.size(), [&](std::size_t index) { return entries[index].isCacheable; },
        [&](std::size_t index) { upsert(index); }, stop);
}

// Saves a batch as one change: the valid items are picked by index, put into the cache, capped and
// written, and either all of that holds or the cache is rolled back. Invalid items are dropped
// with a warning and don't stop the others.
template <typename IsValid, typename Upsert>
void FileBackedDuplicateIndexStore::saveValidHashes(std::size_t count, const IsValid& isValid,
                                                    const Upsert& upsert,
                                                    const std::stop_token& stop) {
    if (count == 0)
        return;
    const std::lock_guard lock(mutex_);
    // Checked after the lock is obtained, so a save cancelled while it waited changes nothing. It
    // isn't checked again here: past this point the batch runs to its end or fails.
    throwIfCancelled(stop);
    prepareToWrite(hashCachePath_);

    // Validity is settled for the whole batch before the cache is touched. Of 5 items with 2
    // invalid, the warning says rejected 2, accepted 3, and those 3 go on.
    std::vector<std::size_t> valid;
    for (std::size_t index = 0; index < count; ++index) {
        if (isValid(index))
            valid.push_back(index);
    }
    if (valid.size() < count)
        warn("hash cache invalid records rejected", {{"source", "save"},
                                                     {"rejected", decimal(count - valid.size())},
                                                     {"accepted", decimal(valid.size())}});
    // With nothing valid the call still returns normally; the log is the only sign that nothing
    // was saved.
    if (valid.empty()) {
        logger_.warn("hash cache save skipped invalid records", {{"requested", decimal(count)}});
        return;
    }
    // From here until keepChanges the cache's changes can be undone. Each way out of the block
    // must end in either rollBackChanges or keepChanges.
    hashCache_.beginChanges();
    try {
        for (const std::size_t index : valid)
            upsert(index);
        // Applied once after all the upserts, so the new and the old records are weighed together.
        hashCache_.applyCap(maxHashCacheRecords_);
        // A batch that leaves the cache equal to its file costs no write.
        if (hashCache_.differsFromFile())
            writeHashCacheFile();
    } catch (...) {
        // A failed upsert, cap or write puts memory back to where it was before the batch, so
        // lookups don't serve records the caller was told were not saved.
        hashCache_.rollBackChanges();
        throw;
    }
    hashCache_.keepChanges();
    // "written" counts the valid items handed in, while "total" is the cache's size after the cap.
    logger_.debug("hash cache saved",
                  {{"written", decimal(valid.size())}, {"total", decimal(hashCache_.size())}});
}

std::vector<DuplicateHashRecord> FileBackedDuplicateIndexStore::allHashRecords() {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception& error) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "duplicate hash cache unavailable",
                         {{"error", failureDescription(error)}});
        // An unavailable cache looks like an empty one to the caller; only the diagnostic tells
        // them apart.
        return {};
    }
    return hashCache_.allRecords();
}

void FileBackedDuplicateIndexStore::loadIgnoreRules() {
    if (!pathExists(ignoreRulesPath_))
        return;
    try {
        const nlohmann::json document = parseJson(readWholeFile(ignoreRulesPath_));
        const JsonValue root(document, storeDecoding);
        const JsonObject object = root.object();
        // Checked before the rules are read, so another version is refused for its version and not
        // for some field that differs.
        if (object.required<std::int64_t>("schemaVersion") != 1)
            root.fail(JsonDecodingError::Kind::dataCorrupted, "the schema version is not 1");
        ignoreRules_ = object.required<std::vector<DuplicateIgnoreRule>>("rules");
    } catch (const std::exception& error) {
        // A file that can't be decoded in full yields no rules at all, never part of them.
        ignoreRules_.clear();
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn,
                         "ignore rules decode failed; rules ignored",
                         {{"error", failureDescription(error)}});
        logger_.warn("ignore rules decode failed; rules ignored");
        setAside(ignoreRulesPath_);
    }
}

std::vector<DuplicateIgnoreRule> FileBackedDuplicateIndexStore::ignoreRules() {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception& error) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "duplicate ignore rules unavailable",
                         {{"error", failureDescription(error)}});
        return {};
    }
    // Sorts a copy: ignoreRules_ keeps the order in which the rules were saved, which is also
    // their order in the file.
    std::vector<DuplicateIgnoreRule> rules = ignoreRules_;
    std::stable_sort(rules.begin(), rules.end(),
                     [](const DuplicateIgnoreRule& lhs, const DuplicateIgnoreRule& rhs) {
                         // Ordered by prefix, then by id text: prefixes "/b", "/a", "/a" come out
                         // as the two "/a" rules by id, then "/b". Rules equal in both keep their
                         // saved order.
                         const auto order = unicode::compareCanonical(lhs.normalizedPathPrefix,
                                                                      rhs.normalizedPathPrefix);
                         if (order != 0)
                             return order < 0;
                         return lhs.id.uuidString() < rhs.id.uuidString();
                     });
    return rules;
}

// Replaces the whole list; rules missing from `rules` are gone afterwards.
void FileBackedDuplicateIndexStore::saveIgnoreRules(const std::vector<DuplicateIgnoreRule>& rules) {
    const std::lock_guard lock(mutex_);
    prepareToWrite(ignoreRulesPath_);
    JsonWriter writer(storeEncoding);
    writer.beginObject();
    writer.member("rules", rules);
    writer.member("schemaVersion", 1);
    writer.endObject();
    writeFile(ignoreRulesPath_, writer.take());
    // Memory is updated only after the write, so if writeFile throws, the old rules are still the
    // ones served.
    ignoreRules_ = rules;
    logger_.debug("ignore rules saved", {{"rules", decimal(rules.size())}});
}

// Reduces the states to one per group key, for loading and saving alike; `context` only tells the
// two apart in the warning.
FileBackedDuplicateIndexStore::ReviewStateMap
FileBackedDuplicateIndexStore::deduplicateReviewStates(
    const std::vector<DuplicateReviewGroupUserState>& states, std::string_view context) {
    ReviewStateMap map;
    std::size_t duplicates = 0;
    for (const DuplicateReviewGroupUserState& state : states) {
        // try_emplace leaves an existing entry untouched, so the state already held is still there
        // to compare with the new one.
        const auto [existing, inserted] = map.try_emplace(state.groupKey, state);
        if (inserted)
            continue;
        ++duplicates;
        if (DuplicateReviewGroupUserState::isPreferred(state, existing->second))
            existing->second = state;
    }
    // Keys A, A, B give 1 duplicate, 3 states and 2 unique ones, logged as "one", "2_to_5" and
    // "2_to_5".
    if (duplicates > 0)
        warn("duplicate review-state group keys deduplicated",
             {{"context", std::string(context)},
              {"duplicateCountBucket", bucket(duplicates)},
              {"stateCountBucket", bucket(states.size())},
              {"uniqueStateCountBucket", bucket(map.size())}});
    return map;
}

void FileBackedDuplicateIndexStore::loadReviewStates() {
    if (!pathExists(reviewStatePath_))
        return;
    try {
        const nlohmann::json document = parseJson(readWholeFile(reviewStatePath_));
        const JsonValue root(document, storeDecoding);
        const JsonObject object = root.object();
        if (object.required<std::int64_t>("schemaVersion") != 1)
            root.fail(JsonDecodingError::Kind::dataCorrupted, "the schema version is not 1");
        // The value is discarded, but reading it makes a file with a missing or malformed date
        // fail like any other damaged file.
        object.required<Date>("updatedAt");
        const auto states = object.required<std::vector<DuplicateReviewGroupUserState>>("states");
        reviewStatesByKey_ = deduplicateReviewStates(states, "load");
        logger_.debug("review states decoded",
                      {{"stateCountBucket", bucket(reviewStatesByKey_.size())}});
    } catch (const std::exception& error) {
        reviewStatesByKey_.clear();
        // Review states log just the kind of the error, not its description as the hash cache and
        // the rules do.
        warn("review-state decode failed; review state ignored",
             {{"errorKind", duplicateIndexErrorKind(error)}});
        setAside(reviewStatePath_);
    }
}

std::vector<DuplicateReviewGroupUserState> FileBackedDuplicateIndexStore::reviewStates() {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception& error) {
        const std::map<std::string, std::string> metadata = {
            {"errorKind", duplicateIndexErrorKind(error)}};
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "duplicate review states unavailable",
                         metadata);
        logger_.warn("review states unavailable", metadata);
        return {};
    }
    std::vector<DuplicateReviewGroupUserState> states;
    states.reserve(reviewStatesByKey_.size());
    for (const auto& [key, state] : reviewStatesByKey_)
        states.push_back(state);
    // Sorted by group key, so callers get the same order whatever the map's own order is. The file
    // uses a different one, newest first.
    std::sort(states.begin(), states.end(), [](const auto& lhs, const auto& rhs) {
        return canonicallyBefore(lhs.groupKey.rawValue, rhs.groupKey.rawValue);
    });
    logger_.debug("review states loaded", {{"stateCountBucket", bucket(states.size())}});
    return states;
}

// Writes the map it is given rather than reviewStatesByKey_, which lets saveReviewStates write a
// new map before adopting it.
void FileBackedDuplicateIndexStore::persistReviewStates(const ReviewStateMap& states) {
    // Sorting pointers avoids copying the states; they stay valid because the map isn't changed
    // meanwhile.
    std::vector<const DuplicateReviewGroupUserState*> ordered;
    ordered.reserve(states.size());
    for (const auto& [key, state] : states)
        ordered.push_back(&state);
    std::sort(ordered.begin(), ordered.end(), [](const auto* lhs, const auto* rhs) {
        // Most recently updated first; states with the same date are ordered by group key, so
        // equal input gives the same sequence.
        if (lhs->updatedAt != rhs->updatedAt)
            return lhs->updatedAt > rhs->updatedAt;
        return canonicallyBefore(lhs->groupKey.rawValue, rhs->groupKey.rawValue);
    });
    JsonWriter writer(storeEncoding);
    writer.beginObject();
    writer.member("schemaVersion", 1);
    writer.key("states");
    writer.beginArray();
    for (const auto* state : ordered)
        writer.write(*state);
    writer.endArray();
    // The time of this write, not the newest date among the states. loadReviewStates refuses a
    // file without it.
    writer.member("updatedAt", clock_());
    writer.endObject();
    writeFile(reviewStatePath_, writer.take());
}

void FileBackedDuplicateIndexStore::saveReviewStates(
    const std::vector<DuplicateReviewGroupUserState>& states, std::stop_token stop) {
    const std::lock_guard lock(mutex_);
    // As in saveValidHashes, the check follows the wait for the lock and precedes any change.
    throwIfCancelled(stop);
    prepareToWrite(reviewStatePath_);
    ReviewStateMap map = deduplicateReviewStates(states, "save");
    // The write comes before the move below: if it throws, reviewStatesByKey_ still matches the
    // last saved set. The new set replaces the old one entirely, without merging.
    persistReviewStates(map);
    reviewStatesByKey_ = std::move(map);
    std::map<DuplicateReviewQueueState, std::size_t> queues;
    for (const auto& [key, state] : reviewStatesByKey_)
        ++queues[state.queueState];
    const std::string total = bucket(reviewStatesByKey_.size());
    logger_.debug("review states saved", {{"stateCountBucket", total}});
    // operator[] adds a 0 for a queue without states, so it logs as "zero". With 11 reviewed and 1
    // ignored, the total and reviewed are "11_to_50", ignored is "one" and the other two are
    // "zero".
    logger_.info("review-state save completed",
                 {{"stateCountBucket", total},
                  {"unreviewedBucket", bucket(queues[DuplicateReviewQueueState::unreviewed])},
                  {"reviewedBucket", bucket(queues[DuplicateReviewQueueState::reviewed])},
                  {"ignoredBucket", bucket(queues[DuplicateReviewQueueState::ignored])},
                  {"blockedBucket", bucket(queues[DuplicateReviewQueueState::blocked])}});
}

} // namespace kelvane::duplicateindex
