#pragma once

#include "Support/JsonCoding.h"
#include "Support/JsonWriter.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

class JsonValue;

/// A free-form JSON document of the MCP endpoint: identifiers, parameters, tool arguments and
/// results, input schemas. A plain value; every number is a double, as JSON itself has no
/// integers. Objects keep no key order of their own (the map's order is only a convenience).
class JSONValue {
public:
    /// The position of each case is also its discriminator in the hash.
    enum class Kind { object, array, string, number, boolean, null };

    using Object = std::map<std::string, JSONValue, std::less<>>;
    using Array = std::vector<JSONValue>;

    /// JSON null.
    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(Object object) : storage_(std::move(object)) {}
    JSONValue(Array array) : storage_(std::move(array)) {}
    JSONValue(std::string text) : storage_(std::move(text)) {}
    JSONValue(std::string_view text) : storage_(std::string(text)) {}
    JSONValue(const char* text) : storage_(std::string(text)) {}
    /// Absent text is null.
    JSONValue(std::optional<std::string> text);
    JSONValue(double number) : storage_(number) {}
    /// Any integer, converted to the nearest double (exact up to 2^53).
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) JSONValue(Integer integer)
        : storage_(static_cast<double>(integer)) {}
    /// Only a real bool: a pointer or number never turns into one by accident.
    template <std::same_as<bool> Boolean>
    JSONValue(Boolean flag) : storage_(Flag{flag}) {}

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isNull() const { return kind() == Kind::null; }

    // Readers: absent (null pointer or empty optional) whenever the case does not match.
    const Object* objectValue() const { return std::get_if<Object>(&storage_); }
    /// For taking members out of a document that is not needed afterwards.
    Object* mutableObjectValue() { return std::get_if<Object>(&storage_); }
    const Array* arrayValue() const { return std::get_if<Array>(&storage_); }
    const std::string* stringValue() const { return std::get_if<std::string>(&storage_); }
    std::optional<bool> boolValue() const;
    /// A finite number truncated toward zero (absent outside the 64-bit range), or a string
    /// that is exactly an optionally signed run of ASCII digits fitting 64 bits.
    std::optional<std::int64_t> intValue() const;
    /// A number, or a string that is wholly one floating-point literal.
    std::optional<double> doubleValue() const;

    /// The member `key` of an object; absent for a missing key or a value that is no object.
    const JSONValue* member(std::string_view key) const;

    /// Cases differ → unequal; numbers compare as IEEE doubles; object key order plays no role.
    friend bool operator==(const JSONValue& left, const JSONValue& right);
    std::size_t hash() const;

    /// Parses one JSON document. Throws JsonDecodingError: dataCorrupted for text that is not
    /// JSON or nests deeper than `maximumDepth`.
    static JSONValue parse(std::string_view text);
    /// Compact with keys sorted unless told otherwise; throws JsonEncodingError for a number
    /// that is not finite.
    std::string encoded(JsonEncoderOptions options = {.keyOrder = JsonKeyOrder::sorted}) const;

    /// Deeper documents are refused when decoding: every walk over a tree (copy, compare,
    /// destroy) recurses, and a request body must not be able to exhaust a thread's stack.
    static constexpr std::size_t maximumDepth = 256;

private:
    // A distinct type keeps bool from being confused with the number alternatives.
    struct Flag {
        bool value;
    };

    std::variant<Object, Array, std::string, double, Flag, std::monostate> storage_{
        std::monostate{}};
};

template <>
struct JsonCoding<JSONValue> {
    static void encode(JsonWriter& writer, const JSONValue& value);
    /// A record member read as std::optional<JSONValue> is absent when missing or null.
    static JSONValue decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::JSONValue> {
    std::size_t operator()(const kelvane::JSONValue& value) const { return value.hash(); }
};
