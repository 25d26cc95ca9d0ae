#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// `text` without white space and line breaks at both ends; none when nothing is left.
std::optional<std::string> trimmedNonEmpty(const std::optional<std::string>& text);

/// The first `maximumCharacters` user-perceived characters (extended grapheme clusters) of
/// `text`, or all of it when it is shorter. Never splits a cluster such as "e\u0301" or "\r\n".
std::string truncatedString(std::string_view text, std::size_t maximumCharacters);

} // namespace kelvane
