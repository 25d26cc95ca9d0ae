#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

/// Finds the braces of a JSON text that lie outside its strings, 64 bytes at a time: the quotes,
/// backslashes and braces of a block are found as bit masks sixteen bytes at a time, the quotes no
/// backslash escapes follow from the runs of backslashes, and the bytes inside strings from those
/// quotes, so that a node file's objects are told apart without a branch per byte.
///
/// A backslash outside every string is where this reading and one that counts only the
/// backslashes inside a string part ways (it would escape a quote here, not there): the scan
/// stops before the block that holds one, and `isUndecided` then tells the caller to read that
/// text byte by byte.
class BraceScanner {
public:
    struct Brace {
        /// The brace's offset in the text.
        std::size_t offset;
        bool opens;
    };

    /// `text` is not copied and must outlive the scanner.
    explicit BraceScanner(std::string_view text) : text_(text) {}

    /// The next brace outside strings, in text order; none after the last one or once undecided.
    std::optional<Brace> next();

    /// Whether the scan stopped at a block with a backslash outside strings.
    bool isUndecided() const { return undecided_; }

    static constexpr std::size_t blockSize = 64;

private:
    bool scanNextBlock();
    /// The bytes a backslash escapes in a block whose backslashes are `backslashes`, with the
    /// escape that the block before left open.
    std::uint64_t escapedBytes(std::uint64_t backslashes);

    std::string_view text_;
    std::size_t nextBlock_ = 0;
    std::size_t blockStart_ = 0;
    /// The braces of the current block not handed out yet, and which of its bytes open.
    std::uint64_t braces_ = 0;
    std::uint64_t opens_ = 0;
    /// All ones when the block before ended inside a string.
    std::uint64_t inStringCarry_ = 0;
    /// 1 when the block before ended with a backslash that escapes this block's first byte.
    std::uint64_t escapeCarry_ = 0;
    bool undecided_ = false;
};

} // namespace kelvane
