#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string_view>

namespace kelvane {

// Support's JSON writer holds signed 64-bit integers only. An unsigned value above 2^63 − 1 is
// therefore written as the signed number with the same bits, and reading takes such a negative
// number back to those bits, so every unsigned value survives a round trip.

void writeUnsigned64Member(JsonWriter& writer, std::string_view key, std::uint64_t number);

/// The value of `key` in the object `object`; a missing, null or non-integer value fails.
std::uint64_t requiredUnsigned64(const JsonValue& object, std::string_view key);

} // namespace kelvane
