#pragma once

#include <string>
#include <string_view>

namespace kelvane {

/// The no-break space (U+00A0), which joins a figure to its unit so that a wrapping line never
/// parts them ("1.5 MB", "1m 35s").
inline constexpr std::string_view noBreakSpace = "\u00a0";

/// `text` with each plain space written as a no-break space: a figure shown as one piece.
std::string withNoBreakSpaces(std::string_view text);

} // namespace kelvane
