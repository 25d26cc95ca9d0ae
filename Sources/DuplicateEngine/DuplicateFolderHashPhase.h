#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderHashSave.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Hashing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

namespace kelvane {

/// What one folder hash run returns.
struct DuplicateFolderHashBatchResult {
    /// Every file that has a hash, from the cache or computed now, by its record's path.
    StringKeyedMap<DuplicateContentHash> hashesByPath;
    /// Every file without a hash (kept closed by the cloud policy or failed), ascending by path.
    std::vector<DuplicatePathIssue> failureIssues;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    DuplicateCacheTelemetry cacheTelemetry;
    /// Partial runs only: the files hashed now whose partial hash read every byte, with the full
    /// hash of those bytes.
    ProvenFullHashes provenFullHashes;
    /// Partial runs only: the heads of the files hashed now in several slices.
    HashHeads hashHeads;
};

/// The cloud check of one file just before it is opened.
struct DuplicateFolderCloudValidationResult {
    /// The record carries the provider state found now (none when no provider manages it).
    struct Eligible {
        DuplicateFileRecord record;
    };
    struct Skipped {
        DuplicatePathIssue issue;
    };
    std::variant<Eligible, Skipped> value;
};

/// How hashing one file ended.
struct DuplicateFolderHashWorkOutcome {
    struct Success {
        DuplicateHashOutput output;
        /// Partial runs: the full hash when the partial one read the whole file.
        std::optional<DuplicateContentHash> provenFullHash;
        /// Partial runs: the head of a file read in several slices.
        std::optional<DuplicateHashHead> head;
    };
    struct Skipped {
        DuplicatePathIssue issue;
    };
    struct Failure {
        DuplicatePathIssue issue;
    };
    std::variant<Success, Skipped, Failure> value;
};

namespace duplicateengine {

/// Told how many of a run's distinct files are settled, out of how many.
using FolderHashProgress = std::function<void(std::int64_t completed, std::int64_t total)>;

inline constexpr std::string_view folderHashFailedMessage =
    "Unable to hash file for exact folder scan.";

/// Resolves the file's cloud state afresh and asks the cloud policy whether it may be opened.
DuplicateFolderCloudValidationResult
validateCloudState(DuplicateFileRecord record, DuplicateHashPhase phase,
                   const DuplicateFolderScanConfiguration& configuration);

/// What a scan's runs share.
struct FolderHashRunSharing {
    /// Full runs: the full hashes the scan's partial run proved; those files are not read again.
    const ProvenFullHashes* provenFullHashes = nullptr;
    /// Full runs: the heads the scan's partial run left; those files' hashes go on from them.
    const HashHeads* hashHeads = nullptr;
    /// Where the run leaves its new hashes to be cached with the scan's other run's, instead of
    /// saving them itself.
    DuplicateFolderHashSave* leavesSaveIn = nullptr;
};

/// Hashes one file (partial or full by `phase`; a partial hash that reads the whole file also
/// proves its full hash, one that reads it in slices keeps its head, and a full hash given the
/// head reads only the rest); never throws: a hasher error, cancellation included, is a
/// `hashFailed` failure.
DuplicateFolderHashWorkOutcome hashFile(const DuplicateFileRecord& record, DuplicateHashPhase phase,
                                        const DuplicateFolderScanConfiguration& configuration,
                                        std::stop_token stop = {},
                                        const DuplicateHashHead* head = nullptr);

/// Hashes each distinct path of `records` once: files the cloud policy keeps closed are left
/// out, the hash cache of `store` (when given) answers for files whose status still gives the
/// key they were cached under, and the rest is hashed on up to `maxHashConcurrency` tasks of
/// `pool`, a new file starting as one finishes. New hashes are saved in one batch, each under
/// the key its file had before it was read, and only when the file still has it afterwards.
/// `progress` sees every settled file; `sharing` may hand the run proven hashes and take its save.
/// Throws only CancellationError, saving nothing then.
DuplicateFolderHashBatchResult
runHashPhase(const std::vector<DuplicateFileRecord>& records, DuplicateHashPhase phase,
             const DuplicateFolderScanConfiguration& configuration,
             duplicateindex::DuplicateIndexStoreType* store, TaskPool& pool, std::stop_token stop,
             const FolderHashProgress& progress = {}, const FolderHashRunSharing& sharing = {});

} // namespace duplicateengine
} // namespace kelvane
