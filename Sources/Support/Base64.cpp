/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, sizing the buffers
 * beforehand and checking the text before it is decoded.
 */
#include "Support/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace kelvane {
namespace {

bool isBase64Character(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '+' || character == '/';
}

std::size_t paddingLength(std::string_view text) {
    if (text.ends_with("=="))
        return 2;
    return text.ends_with('=') ? 1 : 0;
}

} // namespace

std::string base64Encoded(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after them, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty())
        return text;
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decoded(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    const std::size_t padding = paddingLength(text);
    const std::string_view body = text.substr(0, text.size() - padding);
    // Checked here because EVP_DecodeBlock tolerates surrounding whitespace. An '=' before the
    // padding fails too.
    if (!std::all_of(body.begin(), body.end(), isBase64Character))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    if (text.empty())
        return bytes;
    const int decoded =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (decoded < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3, less 2 of padding leaves
    // 1.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

} // namespace kelvane
