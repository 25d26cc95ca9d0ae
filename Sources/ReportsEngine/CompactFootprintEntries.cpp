#include "ReportsEngine/CompactFootprintEntries.h"

#include "ReportsEngine/SnapshotFootprintEntryKind.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane {

namespace {

enum class StringByte : std::uint8_t { plain, quote, backslash, control };

constexpr std::array<StringByte, 256> stringBytes = [] {
    std::array<StringByte, 256> bytes{};
    for (std::size_t byte = 0; byte < 0x20; ++byte)
        bytes[byte] = StringByte::control;
    bytes['"'] = StringByte::quote;
    bytes['\\'] = StringByte::backslash;
    return bytes;
}();

constexpr std::size_t maximumDigits = 18;
constexpr std::size_t maximumParts = 4;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return isDigit(c) || (lower >= 'a' && lower <= 'f');
}

/// Where a part of the text lies in the array.
struct PartPlace {
    bool opensArray = true;
    bool closesArray = true;
};

/// Walks a part of the text front to back; each step either consumes what it expects or fails.
class CompactRows {
public:
    explicit CompactRows(std::string_view part) : next_(part.data()), end_(next_ + part.size()) {}

    /// The rows of a part that is "[" (when it opens the array), rows separated by commas, and
    /// "]" (when it closes it), nothing else.
    std::optional<std::size_t> count(PartPlace place) {
        if (place.opensArray && !skip("["))
            return std::nullopt;
        if (place.opensArray && place.closesArray && skip("]"))
            return atEnd() ? std::optional<std::size_t>(0) : std::nullopt;
        for (std::size_t rows = 1;; ++rows) {
            if (!skipRow())
                return std::nullopt;
            if (skip(","))
                continue;
            if (place.closesArray && !skip("]"))
                return std::nullopt;
            return atEnd() ? std::optional(rows) : std::nullopt;
        }
    }

private:
    bool atEnd() const { return next_ == end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - next_); }

    // A literal of known length compares in a few loads, not through a call.
    template <std::size_t size>
    bool skip(const char (&literal)[size]) {
        constexpr std::size_t length = size - 1;
        if (left() < length || std::memcmp(next_, literal, length) != 0)
            return false;
        next_ += length;
        return true;
    }

    bool skipRow() {
        return skip(R"({"bytes":)") && skipInteger() && skip(R"(,"kind":")") && skipKind() &&
               skip(R"(,"path":")") && skipStringRest() && skip("}");
    }

    bool skipInteger() {
        skip("-");
        if (skip("0"))
            return true;
        const char* const first = next_;
        while (!atEnd() && isDigit(*next_))
            ++next_;
        const auto digits = static_cast<std::size_t>(next_ - first);
        return digits > 0 && digits <= maximumDigits;
    }

    /// A kind's raw value and its closing quote.
    bool skipKind() {
        for (const auto& [kind, raw] : RawEnumTraits<SnapshotFootprintEntryKind>::cases) {
            if (left() > raw.size() && std::equal(raw.begin(), raw.end(), next_) &&
                next_[raw.size()] == '"') {
                next_ += raw.size() + 1;
                return true;
            }
        }
        return false;
    }

    /// The rest of a string whose opening quote is behind, up to and past its closing quote.
    bool skipStringRest() {
        for (;;) {
            skipPlainQuads();
            if (atEnd())
                return false;
            switch (static_cast<StringByte>(classOf(*next_++))) {
            case StringByte::plain:
                continue;
            case StringByte::quote:
                return true;
            case StringByte::control:
                return false;
            case StringByte::backslash:
                if (!skipEscapeRest())
                    return false;
            }
        }
    }

    // Four bytes a step, with one branch: paths are long runs of plain bytes between their
    // escaped slashes.
    void skipPlainQuads() {
        while (left() >= 4 &&
               (classOf(next_[0]) | classOf(next_[1]) | classOf(next_[2]) | classOf(next_[3])) == 0)
            next_ += 4;
    }

    static unsigned classOf(char c) {
        return static_cast<unsigned>(stringBytes[static_cast<unsigned char>(c)]);
    }

    /// An escape after its backslash.
    bool skipEscapeRest() {
        if (atEnd())
            return false;
        const char escaped = *next_++;
        switch (escaped) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return true;
        case 'u':
            return skipUnicodeEscapeRest();
        default:
            return false;
        }
    }

    /// The four hex digits of "\u"; a surrogate fails, as a lone one may stand for a byte that
    /// was not UTF-8 and a pair needs the general decoder to join it.
    bool skipUnicodeEscapeRest() {
        if (left() < 4 || !std::all_of(next_, next_ + 4, isHexDigit))
            return false;
        const bool surrogate =
            (next_[0] == 'd' || next_[0] == 'D') &&
            std::string_view("89abcdefABCDEF").find(next_[1]) != std::string_view::npos;
        next_ += 4;
        return !surrogate;
    }

    const char* next_;
    const char* end_;
};

std::optional<std::size_t> countPart(std::string_view part, PartPlace place) {
    const std::optional<std::size_t> rows = CompactRows(part).count(place);
    if (!rows || !simdjson::validate_utf8(part.data(), part.size()))
        return std::nullopt;
    return rows;
}

/// The text cut into about `bytesPerPart` pieces before a row, each but the last ending after a
/// row's "}" and the next starting at the following row's "{" (the comma between them in
/// neither). Parts that each read as rows make the whole text read as rows whatever the cuts
/// were; in text that does, the pattern between rows never occurs inside a string (its quote
/// would end the string where only "}" may follow).
std::vector<std::string_view> partsOf(std::string_view text, std::size_t bytesPerPart) {
    constexpr std::string_view betweenRows = R"(},{"bytes":)";
    const std::size_t partCount = std::clamp<std::size_t>(
        text.size() / std::max<std::size_t>(bytesPerPart, 1), 1,
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, maximumParts));
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t index = 1; index < partCount; ++index) {
        const std::size_t cut =
            text.find(betweenRows, std::max(start, index * (text.size() / partCount)));
        if (cut == std::string_view::npos)
            break;
        parts.push_back(text.substr(start, cut + 1 - start));
        start = cut + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::optional<std::size_t> countCompactFootprintEntries(std::string_view text,
                                                        std::size_t bytesPerPart) {
    const std::vector<std::string_view> parts = partsOf(text, bytesPerPart);
    std::vector<std::future<std::optional<std::size_t>>> others;
    // Deferred, so counted by get() on this thread, where no thread can be started.
    for (std::size_t index = 1; index < parts.size(); ++index)
        others.push_back(std::async(std::launch::async | std::launch::deferred, countPart,
                                    parts[index], PartPlace{false, index + 1 == parts.size()}));
    std::optional<std::size_t> total = countPart(parts.front(), {true, parts.size() == 1});
    for (auto& other : others) {
        const std::optional<std::size_t> rows = other.get();
        total = total && rows ? std::optional(*total + *rows) : std::nullopt;
    }
    return total;
}

} // namespace kelvane
