/*
 * Describes one duplicate scan as it is recorded: what was scanned and when, how it ended, which
 * versions applied and what was counted. Both structs are plain aggregates, and `make` fills the
 * session by position, so the order of its fields matters. Equality takes in new fields by itself,
 * but the JSON functions name each field; one added here must be added there too, or it is lost
 * when a session is saved and read back.
 */
#pragma once

#include "DuplicateIndex/DuplicateHashCacheKey.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kelvane::duplicateindex {

enum class DuplicateScanSessionStatus : std::uint8_t { completed, cancelled, failed };

/// The hash-cache counters of one scan; every key is written and required.
struct DuplicateCacheTelemetrySnapshot {
    // All counters start at zero, so a default snapshot stands for a scan that never consulted the
    // cache.
    std::int64_t partialHits = 0;
    std::int64_t partialMisses = 0;
    std::int64_t partialStales = 0;
    std::int64_t fullHits = 0;
    std::int64_t fullMisses = 0;
    std::int64_t fullStales = 0;
    std::int64_t cacheWriteFailures = 0;
    std::uint64_t bytesAvoided = 0;

    friend bool operator==(const DuplicateCacheTelemetrySnapshot&,
                           const DuplicateCacheTelemetrySnapshot&) = default;
};

/// The algorithm version per scope. In JSON one array alternating the scope's raw value and the
/// version ("partial", "sha256-partial-v1-chunk-4096", "full", "sha256-full-v1"); a repeated
/// scope takes the later version.
using DuplicateHashAlgorithmVersions = std::map<DuplicateHashScope, DuplicateHashAlgorithmVersion>;

/// One recorded duplicate scan.
struct DuplicateScanSession {
    UUID id;
    // Standardised only when the session comes from `make`; a path assigned directly stays as it
    // is.
    std::string rootPath;
    Date startedAt;
    // Not tied to `status`: `make` accepts any combination of the two.
    std::optional<Date> finishedAt;
    DuplicateScanSessionStatus status = DuplicateScanSessionStatus::completed;
    DuplicateHashAlgorithmVersions hashAlgorithmVersions;
    DuplicatePolicyVersion policyVersion;
    std::int64_t metadataEntriesScanned = 0;
    std::int64_t eligibleFiles = 0;
    std::int64_t confirmedGroups = 0;
    DuplicateCacheTelemetrySnapshot cacheTelemetry;

    /// Standardises the root path; every other argument is kept as given.
    static DuplicateScanSession
    make(UUID id, std::string_view rootPath, Date startedAt, std::optional<Date> finishedAt,
         DuplicateScanSessionStatus status, DuplicateHashAlgorithmVersions hashAlgorithmVersions,
         DuplicatePolicyVersion policyVersion, std::int64_t metadataEntriesScanned,
         std::int64_t eligibleFiles, std::int64_t confirmedGroups,
         DuplicateCacheTelemetrySnapshot cacheTelemetry);

    friend bool operator==(const DuplicateScanSession&, const DuplicateScanSession&) = default;
};

} // namespace kelvane::duplicateindex

template <>
struct kelvane::RawEnumTraits<kelvane::duplicateindex::DuplicateScanSessionStatus> {
    using E = kelvane::duplicateindex::DuplicateScanSessionStatus;
    // The count is written out, so a new status needs an entry and a larger count. Raising the
    // count alone would leave a zeroed last pair, mapping `completed` to an empty text.
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases{{
        {E::completed, "completed"},
        {E::cancelled, "cancelled"},
        {E::failed, "failed"},
    }};
};

// This specialisation and the next must be visible before any code that would instantiate the
// general template for these types, which is why they stand beside the structs.
template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateCacheTelemetrySnapshot> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateCacheTelemetrySnapshot& telemetry);
    static kelvane::duplicateindex::DuplicateCacheTelemetrySnapshot decode(const JsonValue& value);
};

template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateScanSession> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateScanSession& session);
    static kelvane::duplicateindex::DuplicateScanSession decode(const JsonValue& value);
};
