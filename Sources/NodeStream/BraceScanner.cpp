#include "NodeStream/BraceScanner.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvane {
namespace {

struct BlockMasks {
    std::uint64_t quotes = 0;
    std::uint64_t backslashes = 0;
    std::uint64_t opens = 0;
    std::uint64_t closes = 0;
};

#if defined(__SSE2__)

/// The masks of the blockSize bytes at `bytes`, sixteen bytes at a time.
BlockMasks classifyFull(const char* bytes) {
    constexpr std::size_t vectorSize = sizeof(__m128i);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const auto bits = [](__m128i matches, std::size_t part) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(matches))}
               << (part * vectorSize);
    };
    BlockMasks masks;
    for (std::size_t part = 0; part < BraceScanner::blockSize / vectorSize; ++part) {
        const __m128i block =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + part * vectorSize));
        masks.quotes |= bits(_mm_cmpeq_epi8(block, quote), part);
        masks.backslashes |= bits(_mm_cmpeq_epi8(block, backslash), part);
        masks.opens |= bits(_mm_cmpeq_epi8(block, open), part);
        masks.closes |= bits(_mm_cmpeq_epi8(block, close), part);
    }
    return masks;
}

#else

BlockMasks classifyFull(const char* bytes) {
    BlockMasks masks;
    for (std::size_t index = 0; index < BraceScanner::blockSize; ++index) {
        const auto bit = std::uint64_t{1} << index;
        masks.quotes |= bytes[index] == '"' ? bit : 0;
        masks.backslashes |= bytes[index] == '\\' ? bit : 0;
        masks.opens |= bytes[index] == '{' ? bit : 0;
        masks.closes |= bytes[index] == '}' ? bit : 0;
    }
    return masks;
}

#endif

/// The masks of a block of at most blockSize bytes; bytes past its end match nothing.
BlockMasks classify(std::string_view block) {
    if (block.size() == BraceScanner::blockSize)
        return classifyFull(block.data());
    std::array<char, BraceScanner::blockSize> padded{};
    std::copy(block.begin(), block.end(), padded.begin());
    return classifyFull(padded.data());
}

/// Each bit set when an odd number of the bits up to it and with it are set in `bits`.
std::uint64_t prefixXor(std::uint64_t bits) {
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}

} // namespace

std::optional<BraceScanner::Brace> BraceScanner::next() {
    while (braces_ == 0) {
        if (!scanNextBlock())
            return std::nullopt;
    }
    const int bit = std::countr_zero(braces_);
    braces_ &= braces_ - 1;
    return Brace{blockStart_ + static_cast<std::size_t>(bit), ((opens_ >> bit) & 1) != 0};
}

bool BraceScanner::scanNextBlock() {
    if (undecided_ || nextBlock_ >= text_.size())
        return false;
    blockStart_ = nextBlock_;
    nextBlock_ += blockSize;
    const BlockMasks masks = classify(text_.substr(blockStart_, blockSize));
    const std::uint64_t quotes = masks.quotes & ~escapedBytes(masks.backslashes);
    // Set from each string's opening quote up to its closing one, which is left out.
    const std::uint64_t inString = prefixXor(quotes) ^ inStringCarry_;
    if ((masks.backslashes & ~inString) != 0) {
        undecided_ = true;
        return false;
    }
    inStringCarry_ = 0 - (inString >> 63);
    braces_ = (masks.opens | masks.closes) & ~inString;
    opens_ = masks.opens;
    return true;
}

std::uint64_t BraceScanner::escapedBytes(std::uint64_t backslashes) {
    // In a run of backslashes every other one escapes the byte after it, counted from the run's
    // start: the runs that start on odd bits are told apart from those on even bits by the carry
    // out of adding each run's start to it.
    constexpr std::uint64_t evenBits = 0x5555'5555'5555'5555ULL;
    backslashes &= ~escapeCarry_;
    const std::uint64_t followsBackslash = (backslashes << 1) | escapeCarry_;
    const std::uint64_t oddRunStarts = backslashes & ~evenBits & ~followsBackslash;
    const std::uint64_t sum = oddRunStarts + backslashes;
    escapeCarry_ = sum < oddRunStarts ? 1 : 0;
    const std::uint64_t invertedRuns = sum << 1;
    return (evenBits ^ invertedRuns) & followsBackslash;
}

} // namespace kelvane
