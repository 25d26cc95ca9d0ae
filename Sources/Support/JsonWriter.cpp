#include "Support/JsonWriter.h"

#include "Support/Base64.h"
#include "Support/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace kelvane {
namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

void appendUnicodeEscape(std::string& out, unsigned codeUnit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hexDigits[(codeUnit >> shift) & 0xF];
}

/// The escape of an ASCII byte, or empty when it is written as it is.
constexpr std::string_view shortEscape(unsigned char byte, bool escapeSlashes) {
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '/':
        return escapeSlashes ? "\\/" : "";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return "";
    }
}

} // namespace

JsonWriter::JsonWriter(JsonEncoderOptions options) : options_(options) {}

std::string JsonWriter::take() {
    frames_.clear();
    keyPending_ = false;
    return std::exchange(out_, {});
}

void JsonWriter::clear() {
    out_.clear();
    frames_.clear();
    members_.clear();
    keys_.clear();
    keyPending_ = false;
}

void JsonWriter::beforeValue() {
    if (frames_.empty())
        return;
    Frame& frame = frames_.back();
    if (frame.isObject) {
        if (!keyPending_)
            throw JsonEncodingError("a value inside an object needs a key first");
        keyPending_ = false;
        return;
    }
    if (!frame.isEmpty)
        out_ += ',';
    frame.isEmpty = false;
    if (options_.prettyPrinted)
        newlineAndIndent(frames_.size());
}

void JsonWriter::key(std::string_view name) {
    if (frames_.empty() || !frames_.back().isObject || keyPending_)
        throw JsonEncodingError("a key belongs directly inside an object");
    Frame& frame = frames_.back();
    if (!frame.isEmpty)
        out_ += ',';
    frame.isEmpty = false;
    if (options_.prettyPrinted)
        newlineAndIndent(frames_.size());
    if (options_.keyOrder == JsonKeyOrder::sorted) {
        members_.push_back({keys_.size(), name.size(), out_.size()});
        keys_ += name;
    }
    writeEscaped(name);
    out_ += options_.prettyPrinted ? " : " : ":";
    keyPending_ = true;
}

void JsonWriter::beginObject() {
    beginContainer(true, '{');
}
void JsonWriter::endObject() {
    endContainer(true, '}');
}
void JsonWriter::beginArray() {
    beginContainer(false, '[');
}
void JsonWriter::endArray() {
    endContainer(false, ']');
}

void JsonWriter::beginContainer(bool isObject, char opening) {
    beforeValue();
    out_ += opening;
    frames_.push_back(Frame{isObject, true, members_.size(), keys_.size()});
}

void JsonWriter::endContainer(bool isObject, char closing) {
    if (frames_.empty() || frames_.back().isObject != isObject || keyPending_)
        throw JsonEncodingError("unbalanced JSON container");
    const Frame frame = frames_.back();
    if (isObject && options_.keyOrder == JsonKeyOrder::sorted) {
        sortMembers(frame);
        members_.resize(frame.membersBegin);
        keys_.resize(frame.keysBegin);
    }
    const bool wasEmpty = frame.isEmpty;
    frames_.pop_back();
    if (options_.prettyPrinted && !wasEmpty)
        newlineAndIndent(frames_.size());
    out_ += closing;
}

void JsonWriter::newlineAndIndent(std::size_t depth) {
    out_ += '\n';
    out_.append(2 * depth, ' ');
}

std::string_view JsonWriter::memberKey(const Member& member) const {
    return std::string_view(keys_).substr(member.keyOffset, member.keyLength);
}

// Members were written in the caller's order; each runs from its key to the separator before the
// next one. Reordering whole member texts keeps nested objects (already final) untouched.
void JsonWriter::sortMembers(const Frame& frame) {
    const auto members = std::span(members_).subspan(frame.membersBegin);
    const auto byKey = [this](const Member& lhs, const Member& rhs) {
        return memberKey(lhs) < memberKey(rhs);
    };
    if (std::is_sorted(members.begin(), members.end(), byKey))
        return;
    const std::size_t separatorLength = options_.prettyPrinted ? 2 + 2 * frames_.size() : 1;
    memberTexts_.clear();
    for (std::size_t index = 0; index < members.size(); ++index) {
        const std::size_t end =
            index + 1 < members.size() ? members[index + 1].start - separatorLength : out_.size();
        memberTexts_.push_back({memberKey(members[index]), members[index].start, end});
    }
    std::stable_sort(
        memberTexts_.begin(), memberTexts_.end(),
        [](const MemberText& lhs, const MemberText& rhs) { return lhs.key < rhs.key; });
    const std::string_view separator =
        std::string_view(out_).substr(members[1].start - separatorLength, separatorLength);
    reordered_.clear();
    for (const MemberText& text : memberTexts_) {
        if (!reordered_.empty())
            reordered_ += separator;
        reordered_.append(out_, text.start, text.end - text.start);
    }
    out_.replace(members.front().start, std::string::npos, reordered_);
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::value(bool boolean) {
    beforeValue();
    out_ += boolean ? "true" : "false";
}

void JsonWriter::value(std::int64_t integer) {
    beforeValue();
    appendJsonInteger(out_, integer);
}

void JsonWriter::value(std::uint64_t integer) {
    beforeValue();
    appendJsonInteger(out_, integer);
}

void JsonWriter::value(double number) {
    if (!std::isfinite(number))
        throw JsonEncodingError(fmt::format("{} cannot be written as a JSON number", number));
    beforeValue();
    fmt::format_to(std::back_inserter(out_), "{}", number);
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeEscaped(text);
}

void JsonWriter::value(Date date) {
    if (options_.dateForm == JsonDateForm::secondsSinceReferenceDate) {
        value(date.secondsSinceReferenceDate());
        return;
    }
    if (!date.hasISO8601Form())
        throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
    beforeValue();
    appendQuotedISO8601Date(out_, date, options_.dateForm == JsonDateForm::iso8601WithMilliseconds);
}

void appendJsonInteger(std::string& out, std::int64_t integer) {
    const fmt::format_int digits(integer);
    out.append(digits.data(), digits.size());
}

void appendJsonInteger(std::string& out, std::uint64_t integer) {
    const fmt::format_int digits(integer);
    out.append(digits.data(), digits.size());
}

void appendQuotedISO8601Date(std::string& out, Date date, bool withMilliseconds) {
    if (!date.hasISO8601Form())
        throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
    Date::ISO8601Text text{};
    const std::size_t length = date.formatISO8601(text);
    out += '"';
    // The whole-second text ends in "Z"; milliseconds go before it.
    out.append(text.data(), length - 1);
    if (withMilliseconds) {
        const double seconds = date.secondsSinceReferenceDate();
        out += fmt::format(
            ".{:03}",
            std::min(static_cast<int>(std::floor((seconds - std::floor(seconds)) * 1000)), 999));
    }
    out += "Z\"";
}

void JsonWriter::value(const UUID& uuid) {
    value(std::string_view(uuid.uuidString()));
}

void JsonWriter::data(std::span<const std::uint8_t> bytes) {
    value(std::string_view(base64Encoded(bytes)));
}

void JsonWriter::writeEscaped(std::string_view text) {
    appendQuotedJsonText(out_, text, options_.escapeSlashes);
}

namespace {

/// Whether the byte ends a run of ASCII written as it is (most of every path and name).
bool endsPlainJsonRun(unsigned char character, bool escapeSlashes) {
    static constexpr auto endsRun = [](bool slashesEscaped) {
        std::array<bool, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\' ||
                          (byte == '/' && slashesEscaped);
        return table;
    };
    static constexpr std::array<bool, 256> endsRunEscapingSlashes = endsRun(true);
    static constexpr std::array<bool, 256> endsRunKeepingSlashes = endsRun(false);
    return (escapeSlashes ? endsRunEscapingSlashes : endsRunKeepingSlashes)[character];
}

// One table lookup per byte tells whether it ends the run, which is copied in one go.
std::size_t endOfPlainJsonRun(std::string_view text, std::size_t index, bool escapeSlashes) {
    while (index < text.size() &&
           !endsPlainJsonRun(static_cast<unsigned char>(text[index]), escapeSlashes))
        ++index;
    return index;
}

} // namespace

void appendQuotedJsonText(std::string& out, std::string_view text, bool escapeSlashes) {
    out += '"';
    appendJsonTextEscapes(out, text, escapeSlashes);
    out += '"';
}

namespace {

static_assert(std::endian::native == std::endian::little,
              "words are read in memory order, their first byte lowest");

constexpr std::uint64_t ones = 0x0101010101010101;
constexpr std::uint64_t highBits = 0x8080808080808080;
constexpr std::uint64_t lowBits = ~highBits;

/// The high bit of each zero byte of `word`, and no other: adding 0x7F to the low seven bits
/// carries into the high bit for every byte but zero, and never into the next byte.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    return ~(((word & lowBits) + lowBits) | word) & highBits;
}

/// The high bit of exactly those bytes of `word` (in memory order) that appendJsonTextEscapes
/// does not copy as they are: control characters, bytes outside ASCII, '"', '\\' and, when
/// escaped, '/'.
constexpr std::uint64_t escapeCandidates(std::uint64_t word, bool escapeSlashes) {
    const std::uint64_t belowSpace = ~((word & lowBits) + 0x60 * ones) & highBits;
    return (word & highBits) | belowSpace | zeroBytes(word ^ ('"' * ones)) |
           zeroBytes(word ^ ('\\' * ones)) | (escapeSlashes ? zeroBytes(word ^ ('/' * ones)) : 0);
}

/// The two characters of each ASCII byte's short escape, first in the low byte, or 0 for a byte
/// that has none (written as it is, as a \u escape, or as part of a UTF-8 sequence).
constexpr std::array<std::uint16_t, 256> shortEscapes(bool escapeSlashes) {
    std::array<std::uint16_t, 256> table{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) {
        const std::string_view escape =
            shortEscape(static_cast<unsigned char>(byte), escapeSlashes);
        if (escape.size() == 2)
            table[byte] = static_cast<std::uint16_t>(static_cast<unsigned char>(escape[0]) |
                                                     static_cast<unsigned char>(escape[1]) << 8);
    }
    return table;
}

using ShortEscapes = std::array<std::uint16_t, 256>;

/// The `length` (at most eight) bytes at `bytes` as a word, zero above them. A whole word is one
/// load; a short one is put together in a register, as going through memory would stall the
/// load that follows.
std::uint64_t wordAt(const char* bytes, std::size_t length) {
    std::uint64_t word = 0;
    if (length == sizeof word) {
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    for (std::size_t index = 0; index < length; ++index)
        word |= std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
    return word;
}

/// Writes the first `length` bytes of `word` escaped at `cursor`, as far as the first byte that
/// has no short escape, and returns how many bytes it took. Each store is a whole word, so
/// `cursor` needs room for eight bytes past the escapes.
std::size_t appendWordEscapes(char*& cursor, std::uint64_t word, std::size_t length,
                              const ShortEscapes& escapes, bool escapeSlashes) {
    std::uint64_t candidates = escapeCandidates(word, escapeSlashes);
    if (length < sizeof word)
        candidates &= (std::uint64_t{1} << (8 * length)) - 1;
    std::size_t taken = 0;
    const auto copyUpTo = [&](std::size_t end) {
        const std::uint64_t rest = word >> (8 * taken);
        std::memcpy(cursor, &rest, sizeof rest);
        cursor += end - taken;
        taken = end;
    };
    for (; candidates != 0; candidates &= candidates - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
        copyUpTo(at);
        const std::uint16_t escape = escapes[static_cast<unsigned char>(word >> (8 * at))];
        if (escape == 0)
            return taken;
        std::memcpy(cursor, &escape, sizeof escape);
        cursor += sizeof escape;
        ++taken;
    }
    if (taken < length)
        copyUpTo(length);
    return taken;
}

} // namespace

bool mayNeedJsonEscape(std::uint64_t word, bool escapeSlashes) {
    return escapeCandidates(word, escapeSlashes) != 0;
}

bool isPlainJsonText(std::string_view text, bool escapeSlashes) {
    return endOfPlainJsonRun(text, 0, escapeSlashes) == text.size();
}

namespace {

/// appendJsonTextEscapes of `text` from `index` on, whatever its bytes.
void appendEscapesFrom(std::string& out, std::string_view text, std::size_t index,
                       bool escapeSlashes) {
    while (index < text.size()) {
        const std::size_t plainEnd = endOfPlainJsonRun(text, index, escapeSlashes);
        out.append(text.data() + index, plainEnd - index);
        index = plainEnd;
        if (index == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte >= 0x80) {
            const Utf8Sequence sequence = utf8SequenceAt(text.substr(index));
            if (sequence.isScalar) {
                out.append(text.substr(index, sequence.length));
                index += sequence.length;
            } else {
                appendUnicodeEscape(out, 0xDC00 | byte);
                ++index;
            }
            continue;
        }
        if (const std::string_view escape = shortEscape(byte, escapeSlashes); !escape.empty())
            out += escape;
        else
            appendUnicodeEscape(out, byte);
        ++index;
    }
}

} // namespace

void appendJsonTextEscapes(std::string& out, std::string_view text, bool escapeSlashes) {
    // Text goes a word at a time straight into room made for it once (a short escape takes two
    // characters a byte, and a word is stored whole): each word's exact mask marks the bytes to
    // escape, so a path's many "\/" cost no further reads. The first byte that needs more than a
    // short escape (outside ASCII, a \u escape) goes to the general loop with the rest.
    static constexpr ShortEscapes escapingSlashes = shortEscapes(true);
    static constexpr ShortEscapes keepingSlashes = shortEscapes(false);
    const ShortEscapes& escapes = escapeSlashes ? escapingSlashes : keepingSlashes;
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + sizeof(std::uint64_t));
    char* const begin = out.data() + start;
    char* cursor = begin;
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t length = std::min(text.size() - index, sizeof(std::uint64_t));
        const std::uint64_t word = wordAt(text.data() + index, length);
        const std::size_t taken = appendWordEscapes(cursor, word, length, escapes, escapeSlashes);
        index += taken;
        if (taken < length)
            break;
    }
    out.resize(start + static_cast<std::size_t>(cursor - begin));
    appendEscapesFrom(out, text, index, escapeSlashes);
}

} // namespace kelvane
