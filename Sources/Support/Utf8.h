#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

/// Length of the well-formed UTF-8 sequence at the start of `text` (1 to 4), or 0 when the
/// first bytes are not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text);

} // namespace kelvane
