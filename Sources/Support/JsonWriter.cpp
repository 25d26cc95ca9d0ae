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
std::string_view shortEscape(unsigned char byte, bool escapeSlashes) {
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

namespace {

// A date read back from its text can lie a few units of the last place below the millisecond
// it was written with (the whole seconds take most of the double's digits); without this
// allowance, writing it again would floor it to the millisecond before.
constexpr double readBackAllowanceMilliseconds = 0.01;

int flooredMilliseconds(Date date) {
    const double seconds = date.secondsSinceReferenceDate();
    const double milliseconds =
        (seconds - std::floor(seconds)) * 1000 + readBackAllowanceMilliseconds;
    return std::min(static_cast<int>(std::floor(milliseconds)), 999);
}

} // namespace

void appendQuotedISO8601Date(std::string& out, Date date, bool withMilliseconds) {
    if (!date.hasISO8601Form())
        throw JsonEncodingError("a date outside the years 0000 to 9999 has no ISO 8601 form");
    Date::ISO8601Text text{};
    const std::size_t length = date.formatISO8601(text);
    out += '"';
    // The whole-second text ends in "Z"; milliseconds go before it.
    out.append(text.data(), length - 1);
    if (withMilliseconds)
        out += fmt::format(".{:03}", flooredMilliseconds(date));
    out += "Z\"";
}

Date dateReadBackWithMilliseconds(Date date) {
    std::string quoted;
    appendQuotedISO8601Date(quoted, date, true);
    return *Date::fromISO8601(std::string_view(quoted).substr(1, quoted.size() - 2),
                              Date::FractionalSeconds::accepted);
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
    // ASCII, escaped with at most two characters a byte, is written straight into room made for
    // it once, eight bytes at a time while none of them needs a look of its own (paths end a
    // plain run at every escaped "/"); the first byte that needs more goes to the general loop
    // with the rest.
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    char* const begin = out.data() + start;
    char* cursor = begin;
    std::size_t index = 0;
    while (index < text.size()) {
        std::uint64_t word = 0;
        if (text.size() - index >= sizeof word) {
            std::memcpy(&word, text.data() + index, sizeof word);
            const std::uint64_t candidates = jsonEscapeCandidates(word, escapeSlashes);
            // The bytes before the first candidate go as they are, and the word is copied whole
            // to hold them: what it writes past them is written over next.
            const std::size_t plain =
                candidates == 0 ? sizeof word
                                : static_cast<std::size_t>(std::countr_zero(candidates)) / 8;
            std::memcpy(cursor, &word, sizeof word);
            cursor += plain;
            index += plain;
            if (plain == sizeof word)
                continue;
        }
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!endsPlainJsonRun(byte, escapeSlashes)) {
            *cursor++ = static_cast<char>(byte);
            ++index;
            continue;
        }
        const std::string_view escape = byte < 0x80 ? shortEscape(byte, escapeSlashes) : "";
        if (escape.size() != 2)
            break;
        *cursor++ = escape[0];
        *cursor++ = escape[1];
        ++index;
    }
    out.resize(start + static_cast<std::size_t>(cursor - begin));
    appendEscapesFrom(out, text, index, escapeSlashes);
}

} // namespace kelvane
