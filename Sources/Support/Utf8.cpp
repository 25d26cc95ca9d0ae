#include "Support/Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace kelvane {

Utf8Sequence utf8SequenceAt(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A sequence is at most four bytes long; the window keeps ICU's 32-bit indices small.
    const auto window = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    std::int32_t length = 0;
    UChar32 scalar = 0;
    U8_NEXT(bytes, length, window, scalar);
    return {static_cast<std::size_t>(length), scalar >= 0};
}

} // namespace kelvane
