/*
 * Makes tokens from OpenSSL's random bytes and derives short identifiers from them by SHA-256.
 * Both operations share the hexadecimal writer, and both end the process when OpenSSL reports a
 * failure, so a caller has no error to handle.
 */
#include "MCPServer/MCPTokenFactory.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kelvane {
namespace {

using UUIDBytes = std::array<std::uint8_t, 16>;

constexpr char hexDigits[] = "0123456789abcdef";

UUIDBytes randomVersion4UUIDBytes() {
    UUIDBytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::fputs("MCPTokenFactory: the secure random generator failed\n", stderr);
        std::abort();
    }
    // Sets the version and variant bits of the UUID: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte
    // 8 becomes 0xBF. These six bits are therefore not random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

void appendHex(std::string& text, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        text.push_back(hexDigits[bytes[index] >> 4]);
        text.push_back(hexDigits[bytes[index] & 0x0F]);
    }
}

} // namespace

std::string MCPTokenFactory::makeToken() {
    const UUIDBytes first = randomVersion4UUIDBytes();
    const UUIDBytes second = randomVersion4UUIDBytes();
    std::string token;
    token.reserve(tokenLength);
    token.append(tokenPrefix);
    appendHex(token, first.data(), first.size());
    // 12 bytes give 24 digits, so the length is 6 + 32 + 24 = 62, which is tokenLength.
    appendHex(token, second.data(), 12);
    return token;
}

std::string MCPTokenFactory::tokenID(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
        1) {
        std::fputs("MCPTokenFactory: SHA-256 failed\n", stderr);
        std::abort();
    }
    std::string identifier;
    identifier.reserve(tokenIDLength);
    // Two digits come from each byte, so tokenIDLength must stay even.
    appendHex(identifier, digest.data(), tokenIDLength / 2);
    return identifier;
}

} // namespace kelvane
