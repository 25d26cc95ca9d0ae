#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One row of a session's size histogram. Unlike AggregatedItem, `items` comes before `bytes`.
struct AggregatedBucket {
    std::string bucket;
    std::int64_t items;
    std::int64_t bytes;

    friend bool operator==(const AggregatedBucket&, const AggregatedBucket&) = default;
};

template <>
struct JsonCoding<AggregatedBucket> {
    static void encode(JsonWriter& writer, const AggregatedBucket& bucket);
    static AggregatedBucket decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::AggregatedBucket> {
    std::size_t operator()(const kelvane::AggregatedBucket& bucket) const noexcept;
};
