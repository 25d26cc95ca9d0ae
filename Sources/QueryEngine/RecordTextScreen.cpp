#include "QueryEngine/RecordTextScreen.h"

#include "Support/Unicode.h"

#include <simdjson.h>
#include <string.h>

#include <algorithm>

namespace kelvane {
namespace {

/// An ASCII byte that a record holds as it is; a quote, a backslash or a control character is
/// written as an escape, and "/" as "\/" or as it is.
bool isPlainASCII(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x20 && value < 0x80 && byte != '"' && byte != '\\';
}

bool isASCII(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

std::string longestPlainASCIIRun(std::string_view text) {
    std::string_view longest;
    std::size_t runStart = 0;
    for (std::size_t index = 0; index <= text.size(); ++index) {
        if (index < text.size() && isPlainASCII(text[index]))
            continue;
        if (index - runStart > longest.size())
            longest = text.substr(runStart, index - runStart);
        runStart = index + 1;
    }
    return std::string(longest);
}

std::string withEscapedSlashes(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (byte == '/')
            escaped += '\\';
        escaped += byte;
    }
    return escaped;
}

/// How often a byte is met in names and paths, roughly: separators, then letters by their use in
/// words, then digits, then the rest.
int commonness(unsigned char byte) {
    constexpr std::string_view byUse = "/\\ .-_eaiotnsrlcdhumpgfbywkvxzjq0123456789";
    const std::size_t rank = byUse.find(static_cast<char>(byte));
    return rank == std::string_view::npos ? 0 : static_cast<int>(byUse.size() - rank);
}

/// A text searched for by its least common byte, which memchr finds quickly, and compared
/// whole where that byte is met.
class Needle {
public:
    explicit Needle(std::string text) : text_(std::move(text)) {
        for (std::size_t index = 1; index < text_.size(); ++index) {
            if (commonness(static_cast<unsigned char>(text_[index])) <
                commonness(static_cast<unsigned char>(text_[anchor_])))
                anchor_ = index;
        }
    }

    std::size_t size() const { return text_.size(); }
    /// The first place at or after `from` where `text` holds the needle; npos where none.
    std::size_t findIn(std::string_view text, std::size_t from) const {
        if (text_.empty() || text.size() < text_.size())
            return std::string_view::npos;
        const std::size_t lastStart = text.size() - text_.size();
        for (std::size_t start = from; start <= lastStart;) {
            const void* found =
                ::memchr(text.data() + start + anchor_, text_[anchor_], lastStart - start + 1);
            if (found == nullptr)
                return std::string_view::npos;
            start =
                static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) - anchor_;
            if (text.compare(start, text_.size(), text_) == 0)
                return start;
            ++start;
        }
        return std::string_view::npos;
    }

private:
    std::string text_;
    std::size_t anchor_ = 0;
};

/// Whether a backslash is followed by anything but "/", in one pass the compiler vectorises:
/// paths hold "\/" for every "/", too many for a search from backslash to backslash.
bool hasOtherEscape(std::string_view text) {
    bool found = false;
    for (std::size_t index = 0; index + 1 < text.size(); ++index)
        found |= (text[index] == '\\') & (text[index + 1] != '/');
    return found || text.ends_with('\\');
}

/// The records of one block and the marks of those that pass.
class BlockMarks {
public:
    BlockMarks(std::span<const std::size_t> recordEnds, std::vector<std::uint32_t>& kept)
        : recordEnds_(recordEnds), marks_(recordEnds.size(), 0), kept_(kept) {}

    /// Marks the record holding `offset` and gives the end of that record.
    std::size_t markAt(std::size_t offset) {
        const auto record = static_cast<std::size_t>(
            std::upper_bound(recordEnds_.begin(), recordEnds_.end(), offset) - recordEnds_.begin());
        marks_[record] = 1;
        return recordEnds_[record];
    }
    /// Marks every record that holds `part` and those it spans into.
    void markHolding(std::string_view text, const Needle& part) {
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t hit = part.findIn(text, from);
            if (hit == std::string_view::npos)
                return;
            markAt(hit + part.size() - 1);
            from = markAt(hit);
        }
    }
    /// Marks every record with an escape other than "\/".
    void markOtherEscapes(std::string_view text) {
        if (!hasOtherEscape(text))
            return;
        for (std::size_t from = 0; from < text.size();) {
            const void* found = ::memchr(text.data() + from, '\\', text.size() - from);
            if (found == nullptr)
                return;
            const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
            if (at + 1 < text.size() && text[at + 1] == '/') {
                from = at + 2;
                continue;
            }
            from = markAt(at);
        }
    }
    /// Marks every record with a byte that is not ASCII; with `unlessValid`, only where the
    /// record is not UTF-8.
    void markNonASCII(std::string_view text, bool unlessValid) {
        for (std::size_t from = 0; from < text.size();) {
            const auto found = std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(from),
                                                text.end(), isASCII);
            if (found == text.end())
                return;
            const auto at = static_cast<std::size_t>(found - text.begin());
            const std::size_t record = recordAt(at);
            const std::size_t recordStart = record == 0 ? 0 : recordEnds_[record - 1];
            const std::string_view recordText =
                text.substr(recordStart, recordEnds_[record] - recordStart);
            if (!unlessValid || !simdjson::validate_utf8(recordText.data(), recordText.size()))
                marks_[record] = 1;
            from = recordEnds_[record];
        }
    }
    void keep() {
        for (std::size_t record = 0; record < marks_.size(); ++record) {
            if (marks_[record] != 0)
                kept_.push_back(static_cast<std::uint32_t>(record));
        }
    }

private:
    std::size_t recordAt(std::size_t offset) const {
        return static_cast<std::size_t>(
            std::upper_bound(recordEnds_.begin(), recordEnds_.end(), offset) - recordEnds_.begin());
    }

    std::span<const std::size_t> recordEnds_;
    std::vector<std::uint8_t> marks_;
    std::vector<std::uint32_t>& kept_;
};

} // namespace

RecordTextScreen::RecordTextScreen(std::string_view loweredText)
    : asciiRun_(longestPlainASCIIRun(loweredText)),
      escapedASCIIRun_(withEscapedSlashes(asciiRun_)) {}

void RecordTextScreen::keepMayContain(std::string_view text,
                                      std::span<const std::size_t> recordEnds,
                                      std::vector<std::uint32_t>& kept) const {
    BlockMarks marks(recordEnds, kept);
    marks.markOtherEscapes(text);
    static const Needle kelvinSign("\xE2\x84\xAA");
    static const Needle capitalIWithDotAbove("\xC4\xB0");
    marks.markHolding(text, kelvinSign);
    marks.markHolding(text, capitalIWithDotAbove);
    if (asciiRun_.empty()) {
        // A text without such bytes is found only in a mapping with other bytes.
        marks.markNonASCII(text, false);
    } else {
        if (!simdjson::validate_utf8(text.data(), text.size()))
            marks.markNonASCII(text, true);
        thread_local std::string lowered;
        lowered.resize(text.size());
        std::transform(text.begin(), text.end(), lowered.begin(), unicode::asciiLowercased);
        marks.markHolding(lowered, Needle(escapedASCIIRun_));
        if (escapedASCIIRun_.size() != asciiRun_.size())
            marks.markHolding(lowered, Needle(asciiRun_));
    }
    marks.keep();
}

} // namespace kelvane
