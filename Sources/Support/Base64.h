#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Standard Base64 with padding, as data is kept in JSON and property lists.
std::string base64Encoded(std::span<const std::uint8_t> bytes);
/// None for text that is not canonical padded Base64 (whitespace included).
std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text);

} // namespace kelvane
