/*
 * Makes, reads, writes and hashes 128-bit identifiers. New ones take two 64-bit words from a
 * generator that each thread seeds from the kernel on its first call, so later calls need neither
 * a lock nor a system call. Reading and writing walk the 36-character form with the same hyphen
 * places, so text that was written reads back to the same bytes.
 */
#include "Support/UUID.h"

#include "Support/HexDigit.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace kelvane {
namespace {

constexpr std::size_t canonicalLength = 36;

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
// from `filled` until the array is full.
template <std::size_t size>
void fillRandom(std::array<std::uint8_t, size>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t read = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("the kernel's random source failed");
        }
        filled += static_cast<std::size_t>(read);
    }
}

// xoshiro256** seeded once per thread from the kernel: scans make a UUID per file, and a system
// call each would cost more than the rest of the node.
class ThreadRandom {
public:
    ThreadRandom() {
        std::array<std::uint8_t, sizeof state_> seed{};
        fillRandom(seed);
        std::memcpy(state_.data(), seed.data(), sizeof state_);
    }

    std::uint64_t next() {
        // The result and `shifted` both come from state_[1] as it was before this step; computing
        // either after the exclusive-ors would give another sequence.
        const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = rotateLeft(state_[3], 45);
        return result;
    }

private:
    // `shift` must lie between 1 and 63: with 0 the right shift would be by 64, which is
    // undefined.
    static std::uint64_t rotateLeft(std::uint64_t value, int shift) {
        return (value << shift) | (value >> (64 - shift));
    }

    std::array<std::uint64_t, 4> state_{};
};

} // namespace

UUID UUID::random() {
    thread_local ThreadRandom generator;
    Bytes bytes{};
    const std::uint64_t high = generator.next();
    const std::uint64_t low = generator.next();
    std::memcpy(bytes.data(), &high, sizeof high);
    std::memcpy(bytes.data() + sizeof high, &low, sizeof low);
    // Only the upper half of the byte is fixed: 0xAB becomes 0x4B. In byte 8 the top two bits are,
    // so 0xFF becomes 0xBF; 122 random bits remain.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return UUID(bytes);
}

std::optional<UUID> UUID::fromString(std::string_view text) {
    if (text.size() != canonicalLength)
        return std::nullopt;
    Bytes bytes{};
    std::size_t byteIndex = 0;
    // The digit groups have even lengths (8, 4, 4, 4, 12), so index + 1 stays inside the text and
    // no pair straddles a hyphen. The 32 digits fill exactly 16 bytes.
    for (std::size_t index = 0; index < canonicalLength;) {
        if (isHyphenPosition(index)) {
            if (text[index] != '-')
                return std::nullopt;
            ++index;
            continue;
        }
        const int high = hexDigitValue(text[index]);
        const int low = hexDigitValue(text[index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byteIndex++] = static_cast<std::uint8_t>(high << 4 | low);
        index += 2;
    }
    return UUID(bytes);
}

// Two digits a byte from one table: a scan writes the text of a UUID for every file.
std::array<char, 36> UUID::uuidCharacters() const {
    static constexpr auto digitPairs = [] {
        constexpr std::string_view digits = "0123456789ABCDEF";
        std::array<char, 512> pairs{};
        for (std::size_t byte = 0; byte < 256; ++byte) {
            // Byte 0x3F owns entries 126 and 127, "3" and "F".
            pairs[2 * byte] = digits[byte >> 4];
            pairs[2 * byte + 1] = digits[byte & 0x0F];
        }
        return pairs;
    }();
    std::array<char, canonicalLength> text{};
    char* position = text.data();
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // These byte indexes put the hyphens at text positions 8, 13, 18 and 23, where fromString
        // expects them.
        if (index == 4 || index == 6 || index == 8 || index == 10)
            *position++ = '-';
        std::memcpy(position, &digitPairs[2 * std::size_t{bytes_[index]}], 2);
        position += 2;
    }
    return text;
}

std::string UUID::uuidString() const {
    const auto text = uuidCharacters();
    return {text.begin(), text.end()};
}

} // namespace kelvane

std::size_t std::hash<kelvane::UUID>::operator()(const kelvane::UUID& uuid) const noexcept {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, uuid.bytes().data(), sizeof high);
    std::memcpy(&low, uuid.bytes().data() + sizeof high, sizeof low);
    // Multiplying one half first keeps two equal halves from cancelling to zero in the
    // exclusive-or.
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ULL));
}
