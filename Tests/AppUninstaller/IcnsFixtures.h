#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ICNS containers built byte by byte, so that a test can make them lie about their lengths.
namespace kelvane::testing {

inline std::string bigEndian32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

/// The start of a PNG of that size: signature and IHDR chunk, without pixels.
inline std::string pngHead(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + "IHDR" + bigEndian32(width) +
           bigEndian32(height) + std::string("\x08\x06\0\0\0", 5);
}

/// One entry: its four-letter type, its length (header included, unless `length` says another)
/// and its data.
inline std::string icnsEntry(const std::string& type, const std::string& data,
                             std::int64_t length = -1) {
    const auto declared = static_cast<std::uint32_t>(
        length >= 0 ? length : static_cast<std::int64_t>(data.size() + 8));
    return type + bigEndian32(declared) + data;
}

/// A container of the entries, its total length right unless `length` says another.
inline std::string icnsContainer(const std::vector<std::string>& entries,
                                 std::int64_t length = -1) {
    std::string body;
    for (const std::string& entry : entries)
        body += entry;
    const auto declared = static_cast<std::uint32_t>(
        length >= 0 ? length : static_cast<std::int64_t>(body.size() + 8));
    return "icns" + bigEndian32(declared) + body;
}

} // namespace kelvane::testing
