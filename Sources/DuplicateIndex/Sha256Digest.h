#pragma once

#include "DuplicateIndex/HexDigest.h"
#include "Support/HexDigit.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvane::duplicateindex {

using Sha256Digest = std::array<std::uint8_t, 32>;

/// The 32 bytes of a 64-digit hexadecimal text (checked by the caller).
inline Sha256Digest digestOfHex(std::string_view hex) {
    Sha256Digest digest{};
    for (std::size_t index = 0; index < digest.size(); ++index)
        digest[index] = static_cast<std::uint8_t>(hexDigitValue(hex[2 * index]) << 4 |
                                                  hexDigitValue(hex[2 * index + 1]));
    return digest;
}

/// Writes the 64 lower-case hexadecimal digits of a digest to `text`.
inline void writeHexOfDigest(const Sha256Digest& digest, char* text) {
    constexpr char digits[] = "0123456789abcdef";
    for (std::size_t index = 0; index < digest.size(); ++index) {
        text[2 * index] = digits[digest[index] >> 4];
        text[2 * index + 1] = digits[digest[index] & 15];
    }
}

/// The 64 lower-case hexadecimal digits of a digest.
inline HexDigest hexOfDigest(const Sha256Digest& digest) {
    std::array<char, 2 * std::tuple_size_v<Sha256Digest>> text;
    writeHexOfDigest(digest, text.data());
    return HexDigest(std::string_view(text.data(), text.size()));
}

} // namespace kelvane::duplicateindex
