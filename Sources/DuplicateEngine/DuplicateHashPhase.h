#pragma once

#include "DuplicateEngine/DuplicateHashCacheUse.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/SkippedEventLimiter.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"

#include <cstdint>
#include <stop_token>
#include <variant>
#include <vector>

namespace kelvane::duplicateengine {

/// What one hash run gives its stage. A file is in at most one of `successes`, `failedRecords`
/// and the skip counts.
struct HashBatchResult {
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
};

/// How hashing one file ended.
struct HashWorkOutcome {
    struct Success {
        DuplicateHashOutput output;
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
};

/// Hashes one file unless its fresh cloud state forbids opening it. Throws only
/// CancellationError.
HashWorkOutcome hashWorkItem(DuplicateFileRecord record, DuplicateHashPhase phase,
                             const DuplicateScanConfiguration& configuration,
                             const std::stop_token& stop);

/// Filters `records` by the cloud policy, takes what the hash cache can vouch for, and hashes the
/// rest with a sliding window of up to `maxHashConcurrency` tasks of `context.pool`, folding their
/// outcomes on this thread. Failure events follow in path order; new hashes are saved in one
/// batch. Throws only CancellationError, after every started task has returned and having saved
/// nothing.
HashBatchResult runHashPhase(const std::vector<DuplicateFileRecord>& records,
                             DuplicateHashPhase phase, const HashPhaseContext& context);

} // namespace kelvane::duplicateengine
