#pragma once

#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/SkippedEventLimiter.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

namespace kelvane::duplicateengine {

/// What one hash run gives its stage. A file is in at most one of `successes`, `failedRecords`
/// and the skip counts.
struct HashBatchResult {
    /// A full hash that the partial run proved while reading the whole file at `path`.
    struct ProvenFullHash {
        SharedText path;
        DuplicateContentHash hash;
    };

    /// Cached and computed hashes, sorted by path.
    std::vector<DuplicateHashOutput> successes;
    std::int64_t failureCount = 0;
    std::int64_t skippedCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    /// Sorted by path.
    std::vector<DuplicateFileRecord> failedRecords;
    DuplicateCacheTelemetry cacheTelemetry;
    /// The cache record behind each hash of the run: trusted hits and new records.
    HashRecordsByPath hashRecordsByPath;
    /// Partial runs only: the files of `successes` hashed now whose partial hash read every byte,
    /// sorted by path as they are, so that a full run walks them beside its own records instead
    /// of looking each up.
    std::vector<ProvenFullHash> provenFullHashes;
    /// Partial runs only: the heads of the files of `successes` hashed now in several slices.
    HashHeads hashHeads;
};

/// How hashing one file ended.
struct HashWorkOutcome {
    struct Success {
        DuplicateHashOutput output;
        /// Partial runs: the full hash when the partial one read the whole file.
        std::optional<DuplicateContentHash> provenFullHash;
        /// Partial runs: the head of a file read in several slices.
        std::optional<DuplicateHashHead> head;
    };
    /// The cloud policy forbade opening the file.
    struct Skipped {
        DuplicateFileRecord record;
        DuplicatePathIssueReason reason;
        std::string message;
    };
    struct Failure {
        DuplicateFileRecord record;
        /// The error's description.
        std::string reason;
    };
    std::variant<Success, Skipped, Failure> value;
};

/// Everything a hash run reads besides its records.
struct HashPhaseContext {
    const DuplicateScanConfiguration& configuration;
    /// None: no cache lookup and no save.
    duplicateindex::DuplicateIndexStoreType* store;
    SkippedEventLimiter& limiter;
    DuplicateScanEventProducer& events;
    TaskPool& pool;
    std::stop_token stop;
    /// Full runs: hashes a partial run of this scan proved, sorted by path; those files are not
    /// read again, and the hashes that serve them are moved into their outputs.
    std::vector<HashBatchResult::ProvenFullHash>* provenFullHashes = nullptr;
    /// Where this run leaves the save of its new records instead of making it; their records
    /// then reach the result's `hashRecordsByPath` only through that save's `finish`.
    DeferredHashSave* leavesSaveIn = nullptr;
    /// A save an earlier run left: its records are made as soon as this run has looked the
    /// cache up, so that they do not hold the lookup up, and this run's new records join it
    /// (reaching the result's `hashRecordsByPath` only through its `finish`), so that the cache
    /// file is written once.
    DeferredHashSave* startsEarlierSave = nullptr;
    /// Full runs: heads a partial run of this scan left; those files' hashes go on from them.
    const HashHeads* hashHeads = nullptr;
};

/// Hashes one file unless its fresh cloud state forbids opening it; a full run given the file's
/// `provenFullHash` moves it out instead of reading the file, and one given its `head` reads only
/// the rest. Throws only CancellationError.
HashWorkOutcome hashWorkItem(DuplicateFileRecord record, DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             const std::stop_token& stop,
                             DuplicateContentHash* provenFullHash = nullptr,
                             const DuplicateHashHead* head = nullptr);

/// Filters `records` by the cloud policy, takes what the hash cache can vouch for, and hashes the
/// rest with a sliding window of up to `maxHashConcurrency` tasks of `context.pool`, folding their
/// outcomes on this thread. Failure events follow in path order; new hashes are saved in one
/// batch. Throws only CancellationError, after every started task has returned and having saved
/// nothing.
HashBatchResult runHashPhase(std::vector<DuplicateFileRecord> records, DuplicateHashPhase phase,
                             const HashPhaseContext& context);

} // namespace kelvane::duplicateengine
