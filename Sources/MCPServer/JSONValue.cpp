/*
 * Implements the JSON tree
 */
#include "MCPServer/JSONValue.h"

#include "Support/Hashing.h"
#include "Support/Json.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace kelvane {
namespace {

// Exactly representable as a double, unlike the largest 64-bit integer, 2^63 - 1, which would
// round up to this value.
constexpr double twoToThe63 = 9'223'372'036'854'775'808.0;

// Takes one sign at most and needs a digit after it, so "-" and "+-5" are refused.
bool isSignedDigitRun(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return false;
    }
    return true;
}

std::optional<std::int64_t> integerFromText(std::string_view text) {
    if (!isSignedDigitRun(text))
        return std::nullopt;
    // from_chars refuses a leading "+", which the reader accepts.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // Digits that do not fit 64 bits give a range error and so no value; they are not clamped.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return result;
}

std::optional<double> doubleFromText(std::string_view text) {
    // strtod's syntax, as from_chars does not take a leading "+"; the copy ends the text.
    const std::string copy(text);
    // strtod skips leading white space, so " 1" has to be refused beforehand. Trailing characters,
    // as in "1 ", are caught by the comparison of `end` below.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front())))
        return std::nullopt;
    char* end = nullptr;
    const double result = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size())
        return std::nullopt;
    return result;
}

// `root` is passed down unchanged and serves only to raise errors, so a failure deep in the tree
// is reported on the value the decoding began with.
JSONValue fromDocument(const nlohmann::json& json, const JsonValue& root, std::size_t depth) {
    // The outermost value has depth 0 and each container adds one, so a value inside 256
    // containers is accepted and one inside 257 is refused. Testing on entry bounds the recursion
    // here too.
    if (depth > JSONValue::maximumDepth)
        root.fail(JsonDecodingError::Kind::dataCorrupted, "JSON value nested too deeply");
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return JSONValue();
    case nlohmann::json::value_t::object: {
        JSONValue::Object object;
        for (const auto& [key, member] : json.items())
            object.emplace(key, fromDocument(member, root, depth + 1));
        return object;
    }
    case nlohmann::json::value_t::array: {
        JSONValue::Array array;
        array.reserve(json.size());
        for (const auto& element : json)
            array.push_back(fromDocument(element, root, depth + 1));
        return array;
    }
    case nlohmann::json::value_t::string:
        return json.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    // Both integer cases end up as doubles through the constructor, so 9007199254740993 is stored
    // as 9007199254740992.
    case nlohmann::json::value_t::number_integer:
        return json.get<std::int64_t>();
    case nlohmann::json::value_t::number_unsigned:
        return json.get<std::uint64_t>();
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        break;
    }
    root.fail(JsonDecodingError::Kind::typeMismatch, "Unsupported JSON value");
}

} // namespace

// Absent text leaves the storage at its default, null; an empty string stays a string.
JSONValue::JSONValue(std::optional<std::string> text) {
    if (text)
        storage_ = std::move(*text);
}

std::optional<bool> JSONValue::boolValue() const {
    if (const auto* flag = std::get_if<Flag>(&storage_))
        return flag->value;
    return std::nullopt;
}

// The number 3.9 gives 3 and -3.9 gives -3, but the string "3.9" gives nothing, as text must be
// all digits after its sign.
std::optional<std::int64_t> JSONValue::intValue() const {
    if (const auto* text = stringValue())
        return integerFromText(*text);
    const auto* number = std::get_if<double>(&storage_);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double truncated = std::trunc(*number);
    // Outside the range the conversion would be undefined; such a number is no usable integer.
    if (truncated < -twoToThe63 || truncated >= twoToThe63)
        return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

std::optional<double> JSONValue::doubleValue() const {
    if (const auto* number = std::get_if<double>(&storage_))
        return *number;
    if (const auto* text = stringValue())
        return doubleFromText(*text);
    return std::nullopt;
}

const JSONValue* JSONValue::member(std::string_view key) const {
    const auto* object = objectValue();
    if (!object)
        return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &found->second;
}

bool operator==(const JSONValue& left, const JSONValue& right) {
    // Once the cases match, the dereferences below cannot meet a null pointer. It also keeps the
    // number 1, the string "1" and true unequal.
    if (left.storage_.index() != right.storage_.index())
        return false;
    switch (left.kind()) {
    case JSONValue::Kind::object:
        return *left.objectValue() == *right.objectValue();
    case JSONValue::Kind::array:
        return *left.arrayValue() == *right.arrayValue();
    case JSONValue::Kind::string:
        return *left.stringValue() == *right.stringValue();
    case JSONValue::Kind::number:
        // By IEEE rules a NaN is unequal even to itself, so a tree holding one does not equal its
        // own copy.
        return std::get<double>(left.storage_) == std::get<double>(right.storage_);
    case JSONValue::Kind::boolean:
        return left.boolValue() == right.boolValue();
    case JSONValue::Kind::null:
        return true;
    }
    return false;
}

std::size_t JSONValue::hash() const {
    Hasher hasher;
    // The case goes in first, so an empty object and an empty array feed the hasher different
    // input.
    hasher.combine(storage_.index());
    switch (kind()) {
    case Kind::object: {
        // Pairs combine by exclusive or, so the order of the keys plays no role.
        std::size_t pairs = 0;
        for (const auto& [key, value] : *objectValue())
            pairs ^= Hasher::of(key, value.hash());
        hasher.combine(pairs);
        break;
    }
    case Kind::array:
        hasher.combine(arrayValue()->size());
        for (const auto& element : *arrayValue())
            hasher.combine(element.hash());
        break;
    case Kind::string:
        hasher.combine(*stringValue());
        break;
    case Kind::number: {
        // -0 equals +0, so both must hash alike.
        const double number = std::get<double>(storage_);
        // The bits are hashed rather than the value, so both zeros are first brought to the same
        // pattern.
        hasher.combine(std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number));
        break;
    }
    case Kind::boolean:
        hasher.combine(*boolValue());
        break;
    case Kind::null:
        break;
    }
    return hasher.value();
}

JSONValue JSONValue::parse(std::string_view text) {
    return decodeJson<JSONValue>(text);
}

std::string JSONValue::encoded(JsonEncoderOptions options) const {
    JsonWriter writer(options);
    writer.write(*this);
    return writer.take();
}

// Calls itself for members and elements, going as deep as the tree does. Object members are
// written in the map's key order, and numbers are handed over as doubles, whatever integer type
// they were built from.
void JsonCoding<JSONValue>::encode(JsonWriter& writer, const JSONValue& value) {
    switch (value.kind()) {
    case JSONValue::Kind::object:
        writer.beginObject();
        for (const auto& [key, member] : *value.objectValue()) {
            writer.key(key);
            encode(writer, member);
        }
        writer.endObject();
        return;
    case JSONValue::Kind::array:
        writer.beginArray();
        for (const auto& element : *value.arrayValue())
            encode(writer, element);
        writer.endArray();
        return;
    case JSONValue::Kind::string:
        writer.value(*value.stringValue());
        return;
    case JSONValue::Kind::number:
        writer.value(*value.doubleValue());
        return;
    case JSONValue::Kind::boolean:
        writer.value(*value.boolValue());
        return;
    case JSONValue::Kind::null:
        writer.null();
        return;
    }
}

// Starts the depth count at 0 and passes `value` as the root on which errors are raised.
JSONValue JsonCoding<JSONValue>::decode(const JsonValue& value) {
    return fromDocument(value.raw(), value, 0);
}

} // namespace kelvane
