/*
 * Works out the small values a scan's walk and hash phases need: why a directory is left out,
 * count texts, cache keys, merged stale reasons and telemetry totals. The functions keep no state
 * between calls; the telemetry ones change only the counters they are handed. A cache key takes
 * its algorithm version from `hashAlgorithmVersion`, and the telemetry overload that takes a
 * lookup result reduces it to counts for the other overload to add.
 */
#include "DuplicateEngine/DuplicateScanBookkeeping.h"

namespace kelvane::duplicateengine {

using duplicateindex::DuplicateHashAlgorithmVersion;
using duplicateindex::DuplicateHashCacheKey;
using duplicateindex::DuplicatePolicyVersion;
using duplicateindex::DuplicateStaleReason;

std::optional<DirectoryExclusion> directoryExclusion(std::string_view standardizedPath,
                                                     const DuplicateScanPolicy& policy) {
    // Each excluded folder is reported as the location it is; only the application containers
    // follow `excludeAppContainers`, so the Trash stays out whatever that says.
    if (const std::string* innermost = innermostExcludedFolder(
            standardizedPath, policy.excludedPathPrefixes, policy.excludeAppContainers)) {
        const DuplicatePathIssueReason reason = excludedFolderReason(*innermost);
        return DirectoryExclusion{reason,
                                  std::string(DuplicatePathIssueMessage::excludedLocation(reason))};
    }
    // Reached only when no excluded folder matched, so a package inside an excluded folder is
    // reported with the folder's reason, not the package's.
    if (const auto reason = policy.packageIssueReason(standardizedPath))
        return DirectoryExclusion{*reason,
                                  std::string(DuplicatePathIssueMessage::packageOrAppLibrary)};
    return std::nullopt;
}

std::map<std::string, std::int64_t>
reasonCountPairs(const std::map<DuplicatePathIssueReason, std::int64_t>& counts) {
    std::map<std::string, std::int64_t> pairs;
    // `emplace` keeps the first count for a key: two reasons with the same raw value would lose
    // the second count, so raw values must stay distinct.
    for (const auto& [reason, count] : counts)
        pairs.emplace(rawValue(reason), count);
    return pairs;
}

std::string formatReasonCounts(const std::map<std::string, std::int64_t>& counts) {
    if (counts.empty())
        return "none";
    std::string text;
    for (const auto& [key, count] : counts) {
        // Empty text means no item has been written yet, as every item adds at least "=". Counts
        // {a: 2, b: 1} give "a=2|b=1".
        if (!text.empty())
            text += '|';
        text += key + "=" + std::to_string(count);
    }
    return text;
}

DuplicateHashAlgorithmVersion hashAlgorithmVersion(DuplicateHashPhase phase,
                                                   std::int64_t partialChunkSize) {
    // The chunk size is ignored for a full hash, so changing it leaves full versions equal while
    // partial ones differ: 4096 gives "sha256-partial-v1-chunk-4096".
    if (phase == DuplicateHashPhase::full)
        return {"sha256-full-v1"};
    return {"sha256-partial-v1-chunk-" + std::to_string(partialChunkSize)};
}

DuplicateHashCacheKey makeHashCacheKey(const duplicateindex::DuplicateFileMetadata& metadata,
                                       DuplicateHashPhase phase, std::int64_t partialChunkSize) {
    // Scope and version are both chosen from the same phase, which keeps a key from pairing one
    // phase's scope with the other's version.
    const auto scope = phase == DuplicateHashPhase::full
                           ? duplicateindex::DuplicateHashScope::full
                           : duplicateindex::DuplicateHashScope::partial;
    return DuplicateHashCacheKey::fromMetadata(metadata, scope,
                                               hashAlgorithmVersion(phase, partialChunkSize),
                                               DuplicatePolicyVersion::current);
}

std::vector<DuplicateStaleReason>
mergeStaleReasons(const std::vector<DuplicateStaleReason>& first,
                  const std::vector<DuplicateStaleReason>& second) {
    std::vector<DuplicateStaleReason> merged = first;
    // Duplicates and order are left to `sortedUniqueReasons`, so the inputs may overlap and need
    // no sorting.
    merged.insert(merged.end(), second.begin(), second.end());
    return duplicateindex::sortedUniqueReasons(std::move(merged));
}

void recordLookupTelemetry(const duplicateindex::DuplicateHashCacheLookupResult& result,
                           DuplicateHashPhase phase, DuplicateCacheTelemetry& telemetry) {
    std::uint64_t bytesAvoided = 0;
    // Only hits count as avoided bytes; misses and stale keys add nothing here.
    for (const auto& [key, record] : result.hits)
        bytesAvoided += record.bytesHashed;
    recordLookupTelemetry(static_cast<std::int64_t>(result.hits.size()), bytesAvoided,
                          static_cast<std::int64_t>(result.misses.size()),
                          static_cast<std::int64_t>(result.stales.size()), phase, telemetry);
}

void recordLookupTelemetry(std::int64_t hits, std::uint64_t bytesAvoided, std::int64_t misses,
                           std::int64_t stales, DuplicateHashPhase phase,
                           DuplicateCacheTelemetry& telemetry) {
    if (phase == DuplicateHashPhase::partial) {
        telemetry.partialHits += hits;
        telemetry.partialMisses += misses;
        telemetry.partialStales += stales;
    } else {
        telemetry.fullHits += hits;
        telemetry.fullMisses += misses;
        telemetry.fullStales += stales;
    }
    // One total for both phases, unlike the counters above.
    telemetry.bytesAvoided += bytesAvoided;
}

} // namespace kelvane::duplicateengine
