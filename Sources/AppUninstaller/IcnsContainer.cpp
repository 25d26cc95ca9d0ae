/*
 * Lists the PNG images inside an ICNS file held in memory and picks one for a wanted pixel size.
 * The walk steps from entry to entry by the big-endian length in each 8-byte header and passes
 * each complete payload to a check of its leading PNG header. No pixels are decoded or copied: the
 * entries view the caller's bytes, which must outlive them.
 */
#include "AppUninstaller/IcnsContainer.h"

#include <algorithm>
#include <cstdint>

namespace kelvane {

namespace {

constexpr std::string_view containerMagic = "icns";
constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t headerBytes = 8;
// The signature, then the IHDR chunk's length and type, then its width and height.
constexpr std::size_t pngWidthOffset = 16;
constexpr std::size_t pngSizeBytes = 24;

// The caller must have checked that four bytes exist at `offset`. Without the unsigned cast a byte
// of 0x80 or above would sign-extend and overwrite the higher bits.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
    return value;
}

std::optional<IcnsPngEntry> pngEntry(std::string_view data) {
    if (data.size() < pngSizeBytes || !data.starts_with(pngSignature) ||
        data.substr(12, 4) != "IHDR")
        return std::nullopt;
    const std::uint32_t width = bigEndian32(data, pngWidthOffset);
    const std::uint32_t height = bigEndian32(data, pngWidthOffset + 4);
    // PNG caps both at 2^31 - 1; anything larger or zero is no image.
    if (width == 0 || height == 0 || width > 0x7fffffffU || height > 0x7fffffffU)
        return std::nullopt;
    return IcnsPngEntry{static_cast<int>(width), static_cast<int>(height), data};
}

} // namespace

std::vector<IcnsPngEntry> icnsPngEntries(std::string_view bytes) {
    std::vector<IcnsPngEntry> entries;
    if (bytes.size() < headerBytes || !bytes.starts_with(containerMagic))
        return entries;
    const std::size_t end = std::min<std::size_t>(bigEndian32(bytes, 4), bytes.size());
    std::size_t offset = headerBytes;
    // The first test keeps the unsigned subtraction from wrapping when the container claims fewer
    // than 8 bytes.
    while (end >= headerBytes && offset <= end - headerBytes) {
        const std::size_t length = bigEndian32(bytes, offset + 4);
        // The length counts its own header, so one below 8 would wrap the payload size, and 0
        // would never advance.
        if (length < headerBytes || length > end - offset)
            break;
        if (auto entry = pngEntry(bytes.substr(offset + headerBytes, length - headerBytes)))
            entries.push_back(*entry);
        offset += length;
    }
    return entries;
}

std::optional<IcnsPngEntry> icnsPngEntryForSide(const std::vector<IcnsPngEntry>& entries,
                                                int side) {
    const auto sideOf = [](const IcnsPngEntry& entry) {
        return std::max(entry.width, entry.height);
    };
    std::optional<IcnsPngEntry> covering;
    std::optional<IcnsPngEntry> largest;
    for (const IcnsPngEntry& entry : entries) {
        // With sides 32, 128 and 256, a request for 64 takes 128, and one for 512 falls back to
        // 256.
        if (sideOf(entry) >= side && (!covering || sideOf(entry) < sideOf(*covering)))
            covering = entry;
        if (!largest || sideOf(entry) > sideOf(*largest))
            largest = entry;
    }
    return covering ? covering : largest;
}

} // namespace kelvane
