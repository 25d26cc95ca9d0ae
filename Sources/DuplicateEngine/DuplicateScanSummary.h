/*
 * Holds the totals of one scan as a plain value that can be compared, written as JSON and used as
 * a key in unordered containers. The fields are public, so what the long constructor ensures holds
 * only for values passed through it. Equality follows the fields by itself, but the JSON coding
 * and the hash list them by hand and must be kept in step.
 */
#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateEngine/StageTimings.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The totals of a completed file duplicate scan. JSON: every field under its name,
/// "savingsEstimate" only when present, "stageTimingsMS" as a flat array of stage and
/// milliseconds; decoding takes values as they are.
struct DuplicateScanSummary {
    std::string rootPath;
    Date startedAt;
    Date finishedAt;
    std::int64_t metadataEntriesScanned = 0;
    std::int64_t eligibleFiles = 0;
    std::int64_t sizeCandidateFiles = 0;
    std::int64_t partialHashCandidateFiles = 0;
    std::int64_t fullHashCandidateFiles = 0;
    std::int64_t confirmedGroups = 0;
    std::int64_t inaccessibleCount = 0;
    std::int64_t skippedCount = 0;
    std::int64_t hardLinkIdentityCount = 0;
    std::int64_t sameFileIdentityAliasCount = 0;
    // This count and the next two are sure to be non-negative only straight after the long
    // constructor; decoding and direct assignment can set them below 0.
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    std::int64_t providerManagedLocalFileCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    // Empty differs from an estimate of zero: the two compare unequal.
    std::optional<DuplicateSavingsEstimate> savingsEstimate;
    StageTimings<DuplicateScanStage> stageTimingsMS;
    DuplicateCacheTelemetry cacheTelemetry;

    // Used by `decode`, which starts from zero counts and no estimate.
    DuplicateScanSummary() = default;
    /// Raises the three cloud counts to 0 when negative; stores everything else as given.
    DuplicateScanSummary(
        std::string rootPath, Date startedAt, Date finishedAt, std::int64_t metadataEntriesScanned,
        std::int64_t eligibleFiles, std::int64_t sizeCandidateFiles,
        std::int64_t partialHashCandidateFiles, std::int64_t fullHashCandidateFiles,
        std::int64_t confirmedGroups, std::int64_t inaccessibleCount, std::int64_t skippedCount,
        std::int64_t hardLinkIdentityCount, std::int64_t sameFileIdentityAliasCount,
        std::int64_t skippedCloudOnlyCount, std::int64_t skippedCloudProviderUnknownCount,
        std::int64_t providerManagedLocalFileCount, std::int64_t logicalReclaimableBytes,
        std::optional<DuplicateSavingsEstimate> savingsEstimate,
        StageTimings<DuplicateScanStage> stageTimingsMS, DuplicateCacheTelemetry cacheTelemetry);

    // Compares the start and finish times too, so two scans with the same totals at different
    // times are unequal.
    friend bool operator==(const DuplicateScanSummary&, const DuplicateScanSummary&) = default;
};

template <>
struct JsonCoding<DuplicateScanSummary> {
    static void encode(JsonWriter& writer, const DuplicateScanSummary& summary);
    static DuplicateScanSummary decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DuplicateScanSummary> {
    std::size_t operator()(const kelvane::DuplicateScanSummary& summary) const;
};
