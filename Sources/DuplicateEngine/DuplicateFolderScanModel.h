#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateEngine/StageTimings.h"
#include "Support/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

/// The stages of a folder duplicate scan, in the order a scan passes them.
enum class DuplicateFolderScanStage {
    rootValidation,
    metadataScan,
    shapeBucketing,
    fullHashing,
    fingerprinting,
    suppression,
    finished,
};

template <>
struct RawEnumTraits<DuplicateFolderScanStage> {
    using E = DuplicateFolderScanStage;
    static constexpr std::array<std::pair<E, std::string_view>, 7> cases = {{
        {E::rootValidation, "rootValidation"},
        {E::metadataScan, "metadataScan"},
        {E::shapeBucketing, "shapeBucketing"},
        {E::fullHashing, "fullHashing"},
        {E::fingerprinting, "fingerprinting"},
        {E::suppression, "suppression"},
        {E::finished, "finished"},
    }};
};

/// The message of a folder left out by the configuration's excluded path prefixes.
inline constexpr std::string_view duplicateFolderExcludedSubtreeMessage =
    "Folder subtree is excluded by Duplicate Review safe defaults.";

/// Which entry names are metadata noise, left out of folder trees before their status is read.
/// The caller supplies names, prefixes and version. Equal when the versions and the name sets
/// are equal and the prefix lists are equal in order.
struct DuplicateFolderMetadataExclusionPolicy {
    static constexpr std::string_view currentVersion = "metadata-noise-v1";

    std::string version;
    std::set<std::string> excludedNames;
    std::vector<std::string> excludedPrefixes;

    /// The name is listed exactly, or begins with a listed prefix (letter case counts; an empty
    /// prefix matches every name).
    bool isExcluded(std::string_view name) const;

    static constexpr auto fields() {
        using P = DuplicateFolderMetadataExclusionPolicy;
        return std::tuple{Field{"version", &P::version}, Field{"excludedNames", &P::excludedNames},
                          Field{"excludedPrefixes", &P::excludedPrefixes}};
    }

    friend bool operator==(const DuplicateFolderMetadataExclusionPolicy&,
                           const DuplicateFolderMetadataExclusionPolicy&) = default;
};

/// The parameters of one folder duplicate scan; the constructor applies the rules, nothing
/// re-checks a field changed later.
struct DuplicateFolderScanConfiguration {
    std::int64_t partialHashChunkSizeBytes;
    std::int64_t fullHashChunkSizeBytes;
    std::int64_t maxHashConcurrency;
    DuplicateCloudScanHandling cloudHandling;
    std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver;
    /// Standardised, without duplicates, in path order.
    std::vector<std::string> excludedPathPrefixes;
    /// At most this many issue events per reason for the tree walk; absent: no cap.
    std::optional<std::int64_t> maximumIssueEventsPerReason;
    DuplicateFolderPackagePolicy packagePolicy;
    DuplicateFolderMetadataExclusionPolicy metadataPolicy;
    DuplicateScanLogger logger;
    std::optional<DuplicateHashObserver> hashObserver;

    /// Chunk sizes are raised to 1, the concurrency held to 1…4, a present cap raised to 0, the
    /// prefixes standardised, de-duplicated and sorted.
    DuplicateFolderScanConfiguration(
        std::int64_t partialHashChunkSizeBytes, std::int64_t fullHashChunkSizeBytes,
        std::int64_t maxHashConcurrency, DuplicateCloudScanHandling cloudHandling,
        std::shared_ptr<const DuplicateCloudProviderStateResolving> cloudProviderStateResolver,
        const std::vector<std::string>& excludedPathPrefixes,
        std::optional<std::int64_t> maximumIssueEventsPerReason,
        DuplicateFolderPackagePolicy packagePolicy,
        DuplicateFolderMetadataExclusionPolicy metadataPolicy, DuplicateScanLogger logger,
        std::optional<DuplicateHashObserver> hashObserver);

    /// Whether the standardised folder path is an excluded prefix or lies below one.
    bool isExcludedFolder(std::string_view standardizedPath) const;
};

/// The counts of one stage of a folder scan; the constructor raises negative counts to 0.
struct DuplicateFolderScanProgress {
    DuplicateFolderScanStage stage = DuplicateFolderScanStage::rootValidation;
    std::int64_t scannedCount = 0;
    std::int64_t candidateCount = 0;
    std::int64_t droppedCount = 0;
    std::int64_t completedCount = 0;

    DuplicateFolderScanProgress() = default;
    DuplicateFolderScanProgress(DuplicateFolderScanStage stage, std::int64_t scannedCount,
                                std::int64_t candidateCount, std::int64_t droppedCount,
                                std::int64_t completedCount);

    static constexpr auto fields() {
        using P = DuplicateFolderScanProgress;
        return std::tuple{Field{"stage", &P::stage}, Field{"scannedCount", &P::scannedCount},
                          Field{"candidateCount", &P::candidateCount},
                          Field{"droppedCount", &P::droppedCount},
                          Field{"completedCount", &P::completedCount}};
    }

    friend bool operator==(const DuplicateFolderScanProgress&,
                           const DuplicateFolderScanProgress&) = default;
};

/// The totals of a completed folder duplicate scan. JSON as the file scan's summary.
struct DuplicateFolderScanSummary {
    std::string rootPath;
    Date startedAt;
    Date finishedAt;
    std::int64_t metadataEntriesScanned = 0;
    std::int64_t folderCount = 0;
    std::int64_t fileCount = 0;
    std::int64_t shapeCandidateFolders = 0;
    std::int64_t fullHashCandidateFiles = 0;
    std::int64_t confirmedGroups = 0;
    std::int64_t suppressedNestedGroups = 0;
    std::int64_t partialOverlapGroups = 0;
    std::int64_t inaccessibleCount = 0;
    std::int64_t skippedCount = 0;
    std::int64_t excludedMetadataCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    std::int64_t providerManagedLocalFileCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    std::optional<DuplicateSavingsEstimate> savingsEstimate;
    StageTimings<DuplicateFolderScanStage> stageTimingsMS;
    DuplicateCacheTelemetry cacheTelemetry;

    DuplicateFolderScanSummary() = default;
    /// Standardises the root path and raises every negative count, the reclaimable bytes
    /// included, to 0. The parameters after the excluded-metadata count come in this order.
    DuplicateFolderScanSummary(
        std::string_view rootPath, Date startedAt, Date finishedAt,
        std::int64_t metadataEntriesScanned, std::int64_t folderCount, std::int64_t fileCount,
        std::int64_t shapeCandidateFolders, std::int64_t fullHashCandidateFiles,
        std::int64_t confirmedGroups, std::int64_t suppressedNestedGroups,
        std::int64_t partialOverlapGroups, std::int64_t inaccessibleCount,
        std::int64_t skippedCount, std::int64_t excludedMetadataCount,
        std::int64_t logicalReclaimableBytes, StageTimings<DuplicateFolderScanStage> stageTimingsMS,
        DuplicateCacheTelemetry cacheTelemetry, std::int64_t skippedCloudOnlyCount,
        std::int64_t skippedCloudProviderUnknownCount, std::int64_t providerManagedLocalFileCount,
        std::optional<DuplicateSavingsEstimate> savingsEstimate);

    friend bool operator==(const DuplicateFolderScanSummary&,
                           const DuplicateFolderScanSummary&) = default;
};

template <>
struct JsonCoding<DuplicateFolderScanSummary> {
    static void encode(JsonWriter& writer, const DuplicateFolderScanSummary& summary);
    static DuplicateFolderScanSummary decode(const JsonValue& value);
};

/// One event of a folder duplicate scan; neither compared nor encoded.
struct DuplicateFolderScanEvent {
    struct Started {
        std::string root;
        Date at;
    };
    struct StageChanged {
        DuplicateFolderScanStage stage;
    };
    struct StageProgress {
        DuplicateFolderScanProgress progress;
    };
    struct Issue {
        DuplicatePathIssue issue;
    };
    struct Group {
        DuplicateFolderGroup group;
    };
    struct Finished {
        DuplicateFolderScanSummary summary;
    };

    std::variant<Started, StageChanged, StageProgress, Issue, Group, Finished> value;
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DuplicateFolderMetadataExclusionPolicy> {
    std::size_t operator()(const kelvane::DuplicateFolderMetadataExclusionPolicy& policy) const;
};

template <>
struct std::hash<kelvane::DuplicateFolderScanSummary> {
    std::size_t operator()(const kelvane::DuplicateFolderScanSummary& summary) const;
};
