#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

struct Utf8Sequence {
    /// Bytes of the scalar, or of the maximal ill-formed subsequence (at least 1).
    std::size_t length;
    bool isScalar;
};

/// The UTF-8 sequence at the start of a non-empty `text`. Overlong forms, surrogates and values
/// above U+10FFFF are ill-formed.
Utf8Sequence utf8SequenceAt(std::string_view text);

} // namespace kelvane
