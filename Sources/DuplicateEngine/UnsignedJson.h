#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string_view>

namespace kelvane {

void writeUnsigned64Member(JsonWriter& writer, std::string_view key, std::uint64_t number);

/// The value of `key` in the object `object`; a missing, null, negative or non-integer value
/// fails.
std::uint64_t requiredUnsigned64(const JsonValue& object, std::string_view key);

} // namespace kelvane
