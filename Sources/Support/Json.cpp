/*
 * Parses JSON text and reads typed values out of the document through checked views. Text that may
 * hold escaped raw bytes takes a detour: the escapes are marked, the library parses the text, and
 * the marks are turned back into bytes. A view tests the stored type before it converts, and a
 * failure follows the parent views up to the root to name the place. Those links are plain
 * pointers and references, so the document and each parent view must outlive the views made from
 * them.
 */
#include "Support/Json.h"

#include "Support/Base64.h"
#include "Support/HexDigit.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <vector>

namespace kelvane {
namespace {

std::string_view kindName(JsonDecodingError::Kind kind) {
    switch (kind) {
    case JsonDecodingError::Kind::keyNotFound:
        return "keyNotFound";
    case JsonDecodingError::Kind::valueNotFound:
        return "valueNotFound";
    case JsonDecodingError::Kind::typeMismatch:
        return "typeMismatch";
    case JsonDecodingError::Kind::dataCorrupted:
        return "dataCorrupted";
    }
    return "unknown";
}

// Shifts in four bits per digit, so "dce9" gives 0xDCE9. Text after the fourth character is
// ignored; shorter text or a character that is no hex digit gives none.
std::optional<unsigned> hexQuad(std::string_view text) {
    if (text.size() < 4)
        return std::nullopt;
    unsigned value = 0;
    for (const char character : text.substr(0, 4)) {
        const int digit = hexDigitValue(character);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
    }
    return value;
}

// Byte 0xE9 is escaped as 0xDC00 + 0xE9 = 0xDCE9. The same range also holds ordinary low
// surrogates, so a match alone does not prove an escaped byte.
bool isEscapedByte(unsigned codeUnit) {
    return codeUnit >= 0xDC80 && codeUnit <= 0xDCFF;
}

// The parser refuses lone surrogates, so escaped bytes travel through it as a U+0000 marker
// followed by U+0080..U+00FF. A real "\u0000" becomes U+0000 twice. No raw NUL can occur in a
// JSON string, so every U+0000 after parsing is one of these two markers.
std::string markEscapedBytes(std::string_view text) {
    std::string marked;
    marked.reserve(text.size() + 16);
    bool afterHighSurrogate = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character != '\\' || index + 1 >= text.size()) {
            marked += character;
            continue;
        }
        if (text[index + 1] != 'u') {
            marked.append(text.substr(index, 2));
            ++index;
            afterHighSurrogate = false;
            continue;
        }
        const auto codeUnit = hexQuad(text.substr(index + 2));
        // A malformed escape is passed on as it stands, for the parser to refuse.
        if (!codeUnit) {
            marked += character;
            continue;
        }
        if (*codeUnit == 0)
            marked += "\\u0000\\u0000";
        else if (isEscapedByte(*codeUnit) && !afterHighSurrogate)
            marked += fmt::format("\\u0000\\u00{:02x}", *codeUnit & 0xFF);
        else
            marked.append(text.substr(index, 6));
        afterHighSurrogate = *codeUnit >= 0xD800 && *codeUnit <= 0xDBFF;
        // Together with the loop's own step this skips the six characters of the escape.
        index += 5;
    }
    return marked;
}

std::string unmarkEscapedBytes(const std::string& text) {
    if (text.find('\0') == std::string::npos)
        return text;
    std::string restored;
    restored.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\0' || index + 1 >= text.size()) {
            restored += text[index];
            continue;
        }
        const auto next = static_cast<unsigned char>(text[index + 1]);
        if (next == 0) {
            restored += '\0';
            index += 1;
        } else if ((next == 0xC2 || next == 0xC3) && index + 2 < text.size()) {
            // The parser has written U+0080..U+00FF as two UTF-8 bytes. For 0xE9 they are C3 A9: 3
            // << 6 is 0xC0, 0xA9 & 0x3F is 0x29, and together they give 0xE9 again.
            const auto low = static_cast<unsigned char>(text[index + 2]);
            restored += static_cast<char>(((next & 0x03) << 6) | (low & 0x3F));
            index += 2;
        } else {
            restored += text[index];
        }
    }
    return restored;
}

// Restores keys and strings of every depth, without recursing: another process may write a
// document nested as deeply as it likes.
void restoreEscapedBytes(nlohmann::json& document) {
    struct Level {
        nlohmann::json::iterator next;
        nlohmann::json::iterator end;
    };
    // The path of open containers, each with the member to visit next. An object is rebuilt before
    // its iterators are taken, because replacing it afterwards would invalidate them.
    std::vector<Level> levels;
    nlohmann::json* value = &document;
    for (;;) {
        if (value->is_string()) {
            *value = unmarkEscapedBytes(value->get_ref<const std::string&>());
        } else if (value->is_object()) {
            // Keys cannot be changed in place, so the members are moved into a new object under
            // their restored keys.
            nlohmann::json restored = nlohmann::json::object();
            for (auto& [key, member] : value->items())
                restored[unmarkEscapedBytes(key)] = std::move(member);
            *value = std::move(restored);
        }
        if (value->is_structured())
            levels.push_back({value->begin(), value->end()});
        // Finished containers are dropped before the next step, empty ones at once; when none is
        // left, the whole document has been visited.
        while (!levels.empty() && levels.back().next == levels.back().end)
            levels.pop_back();
        if (levels.empty())
            return;
        value = &*levels.back().next++;
    }
}

bool hasEscapedBytes(std::string_view text) {
    for (std::size_t position = text.find("\\u"); position != std::string_view::npos;
         position = text.find("\\u", position + 2)) {
        const auto codeUnit = hexQuad(text.substr(position + 2));
        if (codeUnit && isEscapedByte(*codeUnit))
            return true;
    }
    return false;
}

// Callers such as loadJsonArrayFile catch KelvaneError, so the library's exceptions must not get
// out. The path is empty because no view exists yet.
nlohmann::json parseStrict(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Numbers beyond the range of a double are out_of_range, not parse_error.
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "", error.what());
    }
}

// The largest int64 has no exact double and would round up to this value, so the upper bound has
// to be tested with >=.
constexpr double twoToThe63 = 9'223'372'036'854'775'808.0;

} // namespace

// The base class is initialised first, so the message reads codingPath before it is moved into the
// member.
JsonDecodingError::JsonDecodingError(Kind kind, std::string codingPath, const std::string& detail)
    : KelvaneError(fmt::format("{} at \"{}\": {}", kindName(kind), codingPath, detail)),
      kind_(kind), codingPath_(std::move(codingPath)) {}

nlohmann::json parseJson(std::string_view text) {
    if (!hasEscapedBytes(text))
        return parseStrict(text);
    nlohmann::json document = parseStrict(markEscapedBytes(text));
    restoreEscapedBytes(document);
    return document;
}

JsonValue::JsonValue(const nlohmann::json& json, const JsonDecoderOptions& options)
    : json_(json), options_(options) {}

JsonValue::JsonValue(const nlohmann::json& json, const JsonValue& parent, std::string_view key)
    : json_(json), options_(parent.options_), parent_(&parent), key_(key) {}

// The flag is needed because index 0 and an empty key are both valid, so neither can show which
// kind of step this is.
JsonValue::JsonValue(const nlohmann::json& json, const JsonValue& parent, std::size_t index)
    : json_(json), options_(parent.options_), parent_(&parent), index_(index), isElement_(true) {}

// Built from the root down, and only when asked for: key "stats", index 3 and key "kind" give
// "stats[3].kind".
std::string JsonValue::codingPath() const {
    if (!parent_)
        return "";
    std::string path = parent_->codingPath();
    if (isElement_)
        return path + fmt::format("[{}]", index_);
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

void JsonValue::fail(JsonDecodingError::Kind kind, const std::string& detail) const {
    throw JsonDecodingError(kind, codingPath(), detail);
}

void JsonValue::fail(const nlohmann::json::exception& error) const {
    const bool isTypeError = dynamic_cast<const nlohmann::json::type_error*>(&error) != nullptr;
    fail(isTypeError ? JsonDecodingError::Kind::typeMismatch
                     : JsonDecodingError::Kind::dataCorrupted,
         error.what());
}

void JsonValue::requireType(bool matches, std::string_view expected) const {
    if (!matches)
        fail(JsonDecodingError::Kind::typeMismatch,
             fmt::format("expected {}, found {}", expected, json_.type_name()));
}

bool JsonValue::boolean() const {
    requireType(json_.is_boolean(), "a boolean");
    return json_.get<bool>();
}

std::int64_t JsonValue::int64() const {
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // range check below.
    if (json_.is_number_integer() && !json_.is_number_unsigned())
        return json_.get<std::int64_t>();
    if (json_.is_number_unsigned()) {
        const auto value = json_.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail(JsonDecodingError::Kind::dataCorrupted,
                 fmt::format("{} does not fit in a signed 64-bit integer", value));
        return static_cast<std::int64_t>(value);
    }
    requireType(json_.is_number_float(), "an integer");
    const double value = json_.get<double>();
    // A whole number written as a float is accepted, so 3.0 reads as 3 while 1.5 fails. The range
    // is checked before the cast, which is undefined for a double that does not fit; -2^63 itself
    // still fits.
    if (value != std::trunc(value) || value < -twoToThe63 || value >= twoToThe63)
        fail(JsonDecodingError::Kind::dataCorrupted,
             fmt::format("{} is not a signed 64-bit integer", value));
    return static_cast<std::int64_t>(value);
}

std::uint64_t JsonValue::uint64() const {
    if (json_.is_number_unsigned())
        return json_.get<std::uint64_t>();
    // Stricter than int64(): 3.0 is a typeMismatch here. The parser stores non-negative integers
    // as unsigned, so a parsed integer that gets past this line is negative and fails as
    // dataCorrupted.
    requireType(json_.is_number_integer(), "an unsigned integer");
    fail(JsonDecodingError::Kind::dataCorrupted,
         fmt::format("{} is negative", json_.get<std::int64_t>()));
}

double JsonValue::number() const {
    requireType(json_.is_number(), "a number");
    return json_.get<double>();
}

std::string JsonValue::string() const {
    requireType(json_.is_string(), "a string");
    return json_.get<std::string>();
}

UUID JsonValue::uuid() const {
    const auto uuid = UUID::fromString(string());
    if (!uuid)
        fail(JsonDecodingError::Kind::dataCorrupted, "the text is not a UUID");
    return *uuid;
}

Date JsonValue::date() const {
    if (options_.dateForm == JsonDateForm::secondsSinceReferenceDate) {
        const Date date(number());
        if (!date.hasISO8601Form())
            fail(JsonDecodingError::Kind::dataCorrupted,
                 fmt::format("{} s is not a date of the years 0000 to 9999",
                             date.secondsSinceReferenceDate()));
        return date;
    }
    // Both ISO 8601 forms come here; whether fractions of a second are accepted depends on the
    // separate fractionalSeconds option, not on dateForm.
    const auto date = Date::fromISO8601(string(), options_.fractionalSeconds);
    if (!date)
        fail(JsonDecodingError::Kind::dataCorrupted,
             "the text is not an ISO 8601 date of the years 0000 to 9999");
    return *date;
}

std::vector<std::uint8_t> JsonValue::data() const {
    auto bytes = base64Decoded(string());
    if (!bytes)
        fail(JsonDecodingError::Kind::dataCorrupted, "the text is not Base64");
    // Moved out because returning the optional's content by name would copy the bytes.
    return std::move(*bytes);
}

// The object keeps a reference to this view, so do not call it on a temporary view and store the
// result.
JsonObject JsonValue::object() const {
    requireType(json_.is_object(), "an object");
    return JsonObject(*this);
}

std::size_t JsonValue::arraySize() const {
    requireType(json_.is_array(), "an array");
    return json_.size();
}

JsonValue JsonValue::element(std::size_t index) const {
    // arraySize() first fails with typeMismatch for anything but an array. The bound must be
    // checked here, as the library's const operator[] does not check it.
    if (index >= arraySize())
        fail(JsonDecodingError::Kind::valueNotFound,
             fmt::format("no element at index {} of {}", index, json_.size()));
    return JsonValue(json_[index], *this, index);
}

// True also for a key whose value is null, for which required() fails and optional() gives none.
bool JsonObject::contains(std::string_view key) const {
    return value_.raw().contains(key);
}

} // namespace kelvane
