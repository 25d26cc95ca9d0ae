/*
 * Applies the entry rules for the values a folder duplicate scan takes in and reports, converts
 * the scan summary to and from JSON, and hashes it. The constructors normalise caller input once:
 * counts are raised to zero, sizes and concurrency are held in range, and paths are standardised.
 * The exclusion checks then read the stored lists as they stand. Encoding, decoding and hashing
 * each name the summary's fields by hand, so a new field has to be added to all three as well as
 * to the constructor.
 */
#include "DuplicateEngine/DuplicateFolderScanModel.h"

#include "DuplicateEngine/DuplicateGroup.h"
#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"

#include <algorithm>

namespace kelvane {

namespace {

// Standardising comes first so that different spellings of one folder become equal text. An empty
// input gives an empty list, which excludes no folder.
std::vector<std::string> normalisedPrefixes(const std::vector<std::string>& prefixes) {
    std::vector<std::string> normalised;
    for (const std::string& prefix : prefixes)
        normalised.push_back(standardizedFilePath(prefix));
    // std::unique drops only neighbouring equals, so the sort has to come before it.
    std::sort(normalised.begin(), normalised.end(),
              [](const auto& lhs, const auto& rhs) { return compareDuplicatePaths(lhs, rhs) < 0; });
    normalised.erase(std::unique(normalised.begin(), normalised.end()), normalised.end());
    return normalised;
}

} // namespace

// Tries the exact names first and the prefixes second. With the name "Thumbs.db" and the prefix
// "._" listed, "._a.txt" is excluded through the prefix, "Thumbs.db" through the set, and
// "thumbs.db" is kept because the comparison is by exact bytes. With both lists empty, nothing is
// excluded.
bool DuplicateFolderMetadataExclusionPolicy::isExcluded(std::string_view name) const {
    // The set uses the default ordering, which cannot look up a string_view, so a temporary string
    // is built for each call.
    if (excludedNames.contains(std::string(name)))
        return true;
    return std::any_of(excludedPrefixes.begin(), excludedPrefixes.end(),
                       [&](const std::string& prefix) { return name.starts_with(prefix); });
}

// Chunk sizes have a lower bound only, while concurrency is bounded on both sides: a request for 0
// becomes 1, 3 stays 3, and 16 becomes 4. The excluded prefixes are rebuilt as a new sorted list,
// so the caller's vector is left untouched.
DuplicateFolderScanConfiguration::DuplicateFolderScanConfiguration(
    std::int64_t partialHashChunkSizeBytes_, std::int64_t fullHashChunkSizeBytes_,
    std::int64_t maxHashConcurrency_, DuplicateCloudScanHandling cloudHandling_,
    std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver_,
    const std::vector<std::string>& excludedPathPrefixes_,
    std::optional<std::int64_t> maximumIssueEventsPerReason_,
    DuplicateFolderPackagePolicy packagePolicy_,
    DuplicateFolderMetadataExclusionPolicy metadataPolicy_, DuplicateScanLogger logger_,
    std::optional<DuplicateHashObserver> hashObserver_)
    : partialHashChunkSizeBytes(std::max<std::int64_t>(partialHashChunkSizeBytes_, 1)),
      fullHashChunkSizeBytes(std::max<std::int64_t>(fullHashChunkSizeBytes_, 1)),
      maxHashConcurrency(std::clamp<std::int64_t>(maxHashConcurrency_, 1, 4)),
      cloudHandling(cloudHandling_),
      cloudProviderStateResolver(std::move(cloudProviderStateResolver_)),
      excludedPathPrefixes(normalisedPrefixes(excludedPathPrefixes_)),
      packagePolicy(packagePolicy_), metadataPolicy(std::move(metadataPolicy_)),
      logger(std::move(logger_)), hashObserver(std::move(hashObserver_)) {
    // An absent cap and a cap of zero are different settings, so the member is assigned only when
    // a value was given. A cap of -5 is stored as 0, whereas no value leaves the member empty,
    // which means unlimited.
    if (maximumIssueEventsPerReason_)
        maximumIssueEventsPerReason = atLeastZero(*maximumIssueEventsPerReason_);
}

// Scans the prefixes in turn and stops at the first that contains the path. The path is not
// standardised here, so the caller has to pass it in the same form as the stored prefixes. The
// prefix goes first in isPathInside, as the containing folder; swapping the arguments would ask
// the opposite question.
bool DuplicateFolderScanConfiguration::isExcludedFolder(std::string_view standardizedPath) const {
    return std::any_of(
        excludedPathPrefixes.begin(), excludedPathPrefixes.end(),
        [&](const std::string& prefix) { return isPathInside(prefix, standardizedPath); });
}

// Each count is raised on its own and none is checked against another, so candidates plus drops
// need not add up to the scanned count. A dropped count of -3, for example, is stored as 0.
DuplicateFolderScanProgress::DuplicateFolderScanProgress(DuplicateFolderScanStage stage_,
                                                         std::int64_t scannedCount_,
                                                         std::int64_t candidateCount_,
                                                         std::int64_t droppedCount_,
                                                         std::int64_t completedCount_)
    : stage(stage_), scannedCount(atLeastZero(scannedCount_)),
      candidateCount(atLeastZero(candidateCount_)), droppedCount(atLeastZero(droppedCount_)),
      completedCount(atLeastZero(completedCount_)) {}

// The parameter order differs from the member order: the three cloud counts come after the cache
// telemetry here, but are declared before the reclaimable bytes. Many neighbouring parameters
// share the type std::int64_t, so the compiler accepts two swapped arguments without complaint;
// check call sites against this list. The finish time is stored as given and is not compared with
// the start time.
DuplicateFolderScanSummary::DuplicateFolderScanSummary(
    std::string_view rootPath_, Date startedAt_, Date finishedAt_,
    std::int64_t metadataEntriesScanned_, std::int64_t folderCount_, std::int64_t fileCount_,
    std::int64_t shapeCandidateFolders_, std::int64_t fullHashCandidateFiles_,
    std::int64_t confirmedGroups_, std::int64_t suppressedNestedGroups_,
    std::int64_t partialOverlapGroups_, std::int64_t inaccessibleCount_, std::int64_t skippedCount_,
    std::int64_t excludedMetadataCount_, std::int64_t logicalReclaimableBytes_,
    StageTimings<DuplicateFolderScanStage> stageTimingsMS_, DuplicateCacheTelemetry cacheTelemetry_,
    std::int64_t skippedCloudOnlyCount_, std::int64_t skippedCloudProviderUnknownCount_,
    std::int64_t providerManagedLocalFileCount_,
    std::optional<DuplicateSavingsEstimate> savingsEstimate_)
    : rootPath(standardizedFilePath(rootPath_)), startedAt(startedAt_), finishedAt(finishedAt_),
      metadataEntriesScanned(atLeastZero(metadataEntriesScanned_)),
      folderCount(atLeastZero(folderCount_)), fileCount(atLeastZero(fileCount_)),
      shapeCandidateFolders(atLeastZero(shapeCandidateFolders_)),
      fullHashCandidateFiles(atLeastZero(fullHashCandidateFiles_)),
      confirmedGroups(atLeastZero(confirmedGroups_)),
      suppressedNestedGroups(atLeastZero(suppressedNestedGroups_)),
      partialOverlapGroups(atLeastZero(partialOverlapGroups_)),
      inaccessibleCount(atLeastZero(inaccessibleCount_)), skippedCount(atLeastZero(skippedCount_)),
      excludedMetadataCount(atLeastZero(excludedMetadataCount_)),
      skippedCloudOnlyCount(atLeastZero(skippedCloudOnlyCount_)),
      skippedCloudProviderUnknownCount(atLeastZero(skippedCloudProviderUnknownCount_)),
      providerManagedLocalFileCount(atLeastZero(providerManagedLocalFileCount_)),
      logicalReclaimableBytes(atLeastZero(logicalReclaimableBytes_)),
      savingsEstimate(std::move(savingsEstimate_)), stageTimingsMS(std::move(stageTimingsMS_)),
      cacheTelemetry(cacheTelemetry_) {}

// The key strings are the stored format and must match the ones decode asks for; renaming one
// makes summaries written earlier unreadable under the new name. Members are written in
// declaration order.
void JsonCoding<DuplicateFolderScanSummary>::encode(JsonWriter& writer,
                                                    const DuplicateFolderScanSummary& summary) {
    writer.beginObject();
    writer.member("rootPath", summary.rootPath);
    writer.member("startedAt", summary.startedAt);
    writer.member("finishedAt", summary.finishedAt);
    writer.member("metadataEntriesScanned", summary.metadataEntriesScanned);
    writer.member("folderCount", summary.folderCount);
    writer.member("fileCount", summary.fileCount);
    writer.member("shapeCandidateFolders", summary.shapeCandidateFolders);
    writer.member("fullHashCandidateFiles", summary.fullHashCandidateFiles);
    writer.member("confirmedGroups", summary.confirmedGroups);
    writer.member("suppressedNestedGroups", summary.suppressedNestedGroups);
    writer.member("partialOverlapGroups", summary.partialOverlapGroups);
    writer.member("inaccessibleCount", summary.inaccessibleCount);
    writer.member("skippedCount", summary.skippedCount);
    writer.member("excludedMetadataCount", summary.excludedMetadataCount);
    writer.member("skippedCloudOnlyCount", summary.skippedCloudOnlyCount);
    writer.member("skippedCloudProviderUnknownCount", summary.skippedCloudProviderUnknownCount);
    writer.member("providerManagedLocalFileCount", summary.providerManagedLocalFileCount);
    writer.member("logicalReclaimableBytes", summary.logicalReclaimableBytes);
    writer.optionalMember("savingsEstimate", summary.savingsEstimate);
    // The timings go through a wrapper type that carries their JSON form; decode reads the same
    // wrapper and takes its timings back out.
    writer.member("stageTimingsMS",
                  StageTimingsJson<DuplicateFolderScanStage>{summary.stageTimingsMS});
    writer.member("cacheTelemetry", summary.cacheTelemetry);
    writer.endObject();
}

// Fills a default-built summary field by field instead of calling the clamping constructor. Stored
// values are therefore taken over as they are: counts are not raised to zero and the root path is
// not standardised again.
DuplicateFolderScanSummary JsonCoding<DuplicateFolderScanSummary>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateFolderScanSummary summary;
    summary.rootPath = object.required<std::string>("rootPath");
    summary.startedAt = object.required<Date>("startedAt");
    summary.finishedAt = object.required<Date>("finishedAt");
    summary.metadataEntriesScanned = object.required<std::int64_t>("metadataEntriesScanned");
    summary.folderCount = object.required<std::int64_t>("folderCount");
    summary.fileCount = object.required<std::int64_t>("fileCount");
    summary.shapeCandidateFolders = object.required<std::int64_t>("shapeCandidateFolders");
    summary.fullHashCandidateFiles = object.required<std::int64_t>("fullHashCandidateFiles");
    summary.confirmedGroups = object.required<std::int64_t>("confirmedGroups");
    summary.suppressedNestedGroups = object.required<std::int64_t>("suppressedNestedGroups");
    summary.partialOverlapGroups = object.required<std::int64_t>("partialOverlapGroups");
    summary.inaccessibleCount = object.required<std::int64_t>("inaccessibleCount");
    summary.skippedCount = object.required<std::int64_t>("skippedCount");
    summary.excludedMetadataCount = object.required<std::int64_t>("excludedMetadataCount");
    summary.skippedCloudOnlyCount = object.required<std::int64_t>("skippedCloudOnlyCount");
    summary.skippedCloudProviderUnknownCount =
        object.required<std::int64_t>("skippedCloudProviderUnknownCount");
    summary.providerManagedLocalFileCount =
        object.required<std::int64_t>("providerManagedLocalFileCount");
    summary.logicalReclaimableBytes = object.required<std::int64_t>("logicalReclaimableBytes");
    // This is the one key read as optional, since a summary may carry no estimate; the others all
    // go through required.
    summary.savingsEstimate = object.optional<DuplicateSavingsEstimate>("savingsEstimate");
    summary.stageTimingsMS =
        object.required<StageTimingsJson<DuplicateFolderScanStage>>("stageTimingsMS").timings;
    summary.cacheTelemetry = object.required<DuplicateCacheTelemetry>("cacheTelemetry");
    return summary;
}

} // namespace kelvane

// Feeds in the same three fields that equality compares, so equal policies hash alike. The prefix
// list is passed as a list because its order counts in the comparison.
std::size_t std::hash<kelvane::DuplicateFolderMetadataExclusionPolicy>::operator()(
    const kelvane::DuplicateFolderMetadataExclusionPolicy& policy) const {
    std::size_t names = 0;
    // Adding the name hashes gives a result that does not depend on the order of the names. The
    // sum is unsigned, so overflow wraps around harmlessly.
    for (const std::string& name : policy.excludedNames)
        names += std::hash<std::string>{}(name);
    return kelvane::Hasher::of(policy.version, names, policy.excludedPrefixes);
}

// Covers every member that the defaulted equality compares. The stage timings are reduced to a
// hash by their own helper first, and its result is mixed in like the other values.
std::size_t std::hash<kelvane::DuplicateFolderScanSummary>::operator()(
    const kelvane::DuplicateFolderScanSummary& s) const {
    return kelvane::Hasher::of(
        s.rootPath, s.startedAt, s.finishedAt, s.metadataEntriesScanned, s.folderCount, s.fileCount,
        s.shapeCandidateFolders, s.fullHashCandidateFiles, s.confirmedGroups,
        s.suppressedNestedGroups, s.partialOverlapGroups, s.inaccessibleCount, s.skippedCount,
        s.excludedMetadataCount, s.skippedCloudOnlyCount, s.skippedCloudProviderUnknownCount,
        s.providerManagedLocalFileCount, s.logicalReclaimableBytes, s.savingsEstimate,
        kelvane::hashStageTimings(s.stageTimingsMS), s.cacheTelemetry);
}
