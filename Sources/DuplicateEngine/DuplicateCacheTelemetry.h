/*
 * Defines a plain set of counters that can be merged, compared, hashed and stored as JSON. The
 * default value is all zeros, which makes it the neutral start for a run of merges.
 */
#pragma once

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>

namespace kelvane {

/// The hash-cache counters of a scan. JSON: the eight field names, all required.
struct DuplicateCacheTelemetry {
    std::int64_t partialHits = 0;
    std::int64_t partialMisses = 0;
    std::int64_t partialStales = 0;
    std::int64_t fullHits = 0;
    std::int64_t fullMisses = 0;
    std::int64_t fullStales = 0;
    std::int64_t cacheWriteFailures = 0;
    // The one unsigned counter; decode reads it as std::uint64_t to match. It stays last because
    // decode fills the fields in declaration order.
    std::uint64_t bytesAvoided = 0;

    /// Adds each counter of `other` to the same counter here.
    void merge(const DuplicateCacheTelemetry& other);

    friend bool operator==(const DuplicateCacheTelemetry&,
                           const DuplicateCacheTelemetry&) = default;
};

template <>
struct JsonCoding<DuplicateCacheTelemetry> {
    static void encode(JsonWriter& writer, const DuplicateCacheTelemetry& telemetry);
    static DuplicateCacheTelemetry decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DuplicateCacheTelemetry> {
    // Hashes the same eight fields that the defaulted `==` compares, so equal values get equal
    // hashes, as unordered containers require.
    std::size_t operator()(const kelvane::DuplicateCacheTelemetry& telemetry) const noexcept {
        return kelvane::Hasher::of(telemetry.partialHits, telemetry.partialMisses,
                                   telemetry.partialStales, telemetry.fullHits,
                                   telemetry.fullMisses, telemetry.fullStales,
                                   telemetry.cacheWriteFailures, telemetry.bytesAvoided);
    }
};
