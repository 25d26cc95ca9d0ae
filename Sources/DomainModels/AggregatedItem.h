#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One row of a session's top lists (categories, extensions, folders, owners).
struct AggregatedItem {
    std::string key;
    std::int64_t bytes;
    std::int64_t items;
    /// A risk label as free text, not limited to the raw texts of RiskLevel.
    std::string risk;

    friend bool operator==(const AggregatedItem&, const AggregatedItem&) = default;
};

template <>
struct JsonCoding<AggregatedItem> {
    static void encode(JsonWriter& writer, const AggregatedItem& item);
    static AggregatedItem decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::AggregatedItem> {
    std::size_t operator()(const kelvane::AggregatedItem& item) const noexcept;
};
