#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>

namespace kelvane {

/// The totals of a finished scan.
struct ScanStats {
    std::int64_t scannedItemsCount;
    std::int64_t inaccessibleItemsCount;
    std::int64_t discoveredBytes;

    friend bool operator==(const ScanStats&, const ScanStats&) = default;
};

template <>
struct JsonCoding<ScanStats> {
    static void encode(JsonWriter& writer, const ScanStats& stats);
    static ScanStats decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::ScanStats> {
    std::size_t operator()(const kelvane::ScanStats& stats) const noexcept;
};
