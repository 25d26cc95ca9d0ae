#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The running figures of a scan.
struct ScanProgress {
    std::string rootPath;
    std::int64_t scannedItemsCount;
    /// Absent when the scanner has no estimate.
    std::optional<std::int64_t> estimatedItemsCount;
    std::int64_t discoveredBytes;

    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;
};

template <>
struct JsonCoding<ScanProgress> {
    static void encode(JsonWriter& writer, const ScanProgress& progress);
    static ScanProgress decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::ScanProgress> {
    std::size_t operator()(const kelvane::ScanProgress& progress) const noexcept;
};
