#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanPolicy.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "DuplicateIndex/DuplicateStaleReason.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small operations shared by the file scan's walk and its hash phases; none opens a file.

namespace kelvane::duplicateengine {

struct DirectoryExclusion {
    DuplicatePathIssueReason reason;
    std::string message;

    friend bool operator==(const DirectoryExclusion&, const DirectoryExclusion&) = default;
};

/// Why the walk must not enter the directory at `standardizedPath`: an excluded folder first,
/// reported as the kind of location it is (application containers only while the policy
/// excludes them), then an excluded package or app library; none when it is walked.
std::optional<DirectoryExclusion> directoryExclusion(std::string_view standardizedPath,
                                                     const DuplicateScanPolicy& policy);

/// The counts keyed by the reasons' raw values.
std::map<std::string, std::int64_t>
reasonCountPairs(const std::map<DuplicatePathIssueReason, std::int64_t>& counts);

/// "key=count" items in key order joined with "|"; "none" when there are none.
std::string formatReasonCounts(const std::map<std::string, std::int64_t>& counts);

/// "sha256-full-v1", or "sha256-partial-v1-chunk-" and the partial chunk size: a partial hash
/// made with another chunk size never matches.
duplicateindex::DuplicateHashAlgorithmVersion hashAlgorithmVersion(DuplicateHashPhase phase,
                                                                   std::int64_t partialChunkSize);

inline duplicateindex::DuplicateHashAlgorithmVersion
hashAlgorithmVersion(DuplicateHashPhase phase, const DuplicateScanConfiguration& configuration) {
    return hashAlgorithmVersion(phase, configuration.partialChunkSizeBytes);
}

/// The hash-cache key of a file for one phase, through the index's own key function. Both
/// duplicate engines key their records through it, so each finds the other's.
duplicateindex::DuplicateHashCacheKey
makeHashCacheKey(const duplicateindex::DuplicateFileMetadata& metadata, DuplicateHashPhase phase,
                 std::int64_t partialChunkSize);

inline duplicateindex::DuplicateHashCacheKey
makeHashCacheKey(const duplicateindex::DuplicateFileMetadata& metadata, DuplicateHashPhase phase,
                 const DuplicateScanConfiguration& configuration) {
    return makeHashCacheKey(metadata, phase, configuration.partialChunkSizeBytes);
}

/// Both lists together, each reason once, ascending by raw value.
std::vector<duplicateindex::DuplicateStaleReason>
mergeStaleReasons(const std::vector<duplicateindex::DuplicateStaleReason>& first,
                  const std::vector<duplicateindex::DuplicateStaleReason>& second);

/// Adds the lookup's hits, misses and stales to the phase's counters and the hits' hashed bytes
/// to `bytesAvoided`.
void recordLookupTelemetry(const duplicateindex::DuplicateHashCacheLookupResult& result,
                           DuplicateHashPhase phase, DuplicateCacheTelemetry& telemetry);
/// The same from the counts of a judged lookup: distinct keys hit, their hashed bytes, misses
/// and stale keys.
void recordLookupTelemetry(std::int64_t hits, std::uint64_t bytesAvoided, std::int64_t misses,
                           std::int64_t stales, DuplicateHashPhase phase,
                           DuplicateCacheTelemetry& telemetry);

} // namespace kelvane::duplicateengine
