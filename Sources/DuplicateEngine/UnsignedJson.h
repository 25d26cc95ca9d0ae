#pragma once

#include "Support/Json.h"

#include <cstdint>
#include <string_view>

namespace kelvane {

/// The value of `key` in the object `object`; a missing, null, negative or non-integer value
/// fails.
std::uint64_t requiredUnsigned64(const JsonValue& object, std::string_view key);

} // namespace kelvane
