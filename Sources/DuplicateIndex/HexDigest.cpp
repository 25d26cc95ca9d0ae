/*
 * Copies digest text into the fixed buffer, and decodes a JSON string into a digest after testing
 * it against the same length limit.
 */
#include "DuplicateIndex/HexDigest.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelvane::duplicateindex {

void HexDigest::assign(std::string_view text) {
    if (!fits(text))
        throw std::length_error("a digest of " + std::to_string(text.size()) +
                                " characters is longer than any digest");
    std::copy(text.begin(), text.end(), characters_.begin());
    // Narrowing to eight bits loses nothing, as fits() has capped the size at 64.
    length_ = static_cast<std::uint8_t>(text.size());
}

} // namespace kelvane::duplicateindex

using kelvane::duplicateindex::HexDigest;

HexDigest kelvane::JsonCoding<HexDigest>::decode(const JsonValue& value) {
    const std::string text = value.string();
    // Tested before the constructor runs, so that an overlong text is reported as corrupt JSON
    // data, not as std::length_error.
    if (!HexDigest::fits(text))
        value.fail(JsonDecodingError::Kind::dataCorrupted,
                   "a digest of " + std::to_string(text.size()) +
                       " characters is longer than any digest");
    return HexDigest(text);
}
