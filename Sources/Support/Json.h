#pragma once

#include "Support/Date.h"
#include "Support/JsonCoding.h"
#include "Support/KelvaneError.h"
#include "Support/UUID.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvane {

/// A JSON document could not be read. `codingPath()` names the keys and indices that lead to
/// the offending value, such as "stats.discoveredBytes" or "[3].kind" (empty for the document).
class JsonDecodingError : public KelvaneError {
public:
    enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

    JsonDecodingError(Kind kind, std::string codingPath, const std::string& detail);

    Kind kind() const { return kind_; }
    const std::string& codingPath() const { return codingPath_; }
    std::string typeName() const override { return "JsonDecodingError"; }

private:
    Kind kind_;
    std::string codingPath_;
};

struct JsonDecoderOptions {
    JsonDateForm dateForm = JsonDateForm::secondsSinceReferenceDate;
    Date::FractionalSeconds fractionalSeconds = Date::FractionalSeconds::rejected;
};

/// Parses JSON text, nested to any depth. Escapes "\udcXX" of bytes that were not valid UTF-8
/// (see JsonWriter) come back as those bytes. Throws JsonDecodingError (dataCorrupted) for text
/// that is not JSON or holds a number beyond the range of a double.
nlohmann::json parseJson(std::string_view text);

class JsonObject;

template <typename T>
inline constexpr bool isJsonList = false;
template <typename T>
inline constexpr bool isJsonList<std::vector<T>> = true;
/// Read from an array; repeated elements collapse.
template <typename T>
inline constexpr bool isJsonSet = false;
template <typename T>
inline constexpr bool isJsonSet<std::set<T>> = true;

/// A read-only view of one value inside a parsed document, knowing its path for errors. Views
/// refer to their parent view and the document: use them only while both are alive, which is
/// the natural shape of a decode function. Every failure to read is a JsonDecodingError, also
/// an error of the JSON library raised by a JsonCoding's decode (a type_error is typeMismatch,
/// any other dataCorrupted).
class JsonValue {
public:
    JsonValue(const nlohmann::json& json, const JsonDecoderOptions& options);

    bool isNull() const { return json_.is_null(); }
    const nlohmann::json& raw() const { return json_; }
    const JsonDecoderOptions& options() const { return options_; }
    std::string codingPath() const;

    bool boolean() const;
    std::int64_t int64() const;
    /// A non-negative integer up to 2^64 − 1; a negative or fractional number fails.
    std::uint64_t uint64() const;
    double number() const;
    std::string string() const;
    UUID uuid() const;
    /// In the decoder's date form; either form reads only dates of the years 0000 to 9999 (UTC),
    /// those with an ISO 8601 form (Date::hasISO8601Form).
    Date date() const;
    std::vector<std::uint8_t> data() const;
    JsonObject object() const;

    std::size_t arraySize() const;
    /// Fails with valueNotFound for an index past the end.
    JsonValue element(std::size_t index) const;

    /// Reads any supported type: bool, integers, double, std::string, UUID, Date, byte strings
    /// (std::vector<std::uint8_t>, from Base64), std::vector, std::optional (null is absent) and
    /// records with a JsonCoding.
    template <typename T>
    T decode() const;

    [[noreturn]] void fail(JsonDecodingError::Kind kind, const std::string& detail) const;
    /// The JSON library's error as this value's JsonDecodingError.
    [[noreturn]] void fail(const nlohmann::json::exception& error) const;

private:
    friend class JsonObject;
    JsonValue(const nlohmann::json& json, const JsonValue& parent, std::string_view key);
    JsonValue(const nlohmann::json& json, const JsonValue& parent, std::size_t index);

    void requireType(bool matches, std::string_view expected) const;

    const nlohmann::json& json_;
    // A copy: callers pass the options as a temporary, which ends before the value is read.
    JsonDecoderOptions options_;
    const JsonValue* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isElement_ = false;
};

/// A JSON object being read: required keys must be present and not null; optional keys may be
/// missing or null. Keys are matched exactly, and unknown keys are ignored.
class JsonObject {
public:
    explicit JsonObject(const JsonValue& value) : value_(value) {}

    bool contains(std::string_view key) const;

    template <typename T>
    T required(std::string_view key) const {
        const auto found = value_.raw().find(key);
        if (found == value_.raw().end())
            value_.fail(JsonDecodingError::Kind::keyNotFound,
                        "no value for the key \"" + std::string(key) + "\"");
        const JsonValue member(*found, value_, key);
        if (member.isNull())
            member.fail(JsonDecodingError::Kind::valueNotFound, "the value is null");
        return member.decode<T>();
    }

    template <typename T>
    std::optional<T> optional(std::string_view key) const {
        const auto found = value_.raw().find(key);
        if (found == value_.raw().end() || found->is_null())
            return std::nullopt;
        return JsonValue(*found, value_, key).decode<T>();
    }

private:
    const JsonValue& value_;
};

template <typename T>
T JsonValue::decode() const {
    if constexpr (std::is_same_v<T, bool>) {
        return boolean();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return int64();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return uint64();
    } else if constexpr (std::is_same_v<T, double>) {
        return number();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return string();
    } else if constexpr (std::is_same_v<T, UUID>) {
        return uuid();
    } else if constexpr (std::is_same_v<T, Date>) {
        return date();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return data();
    } else if constexpr (requires {
                             typename T::value_type;
                             std::declval<T>().has_value();
                         }) {
        if (isNull())
            return std::nullopt;
        return decode<typename T::value_type>();
    } else if constexpr (isJsonList<T> || isJsonSet<T>) {
        const std::size_t count = arraySize();
        T items;
        if constexpr (isJsonList<T>)
            items.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            const JsonValue item = element(index);
            if (item.isNull())
                item.fail(JsonDecodingError::Kind::valueNotFound, "the element is null");
            items.insert(items.end(), item.template decode<typename T::value_type>());
        }
        return items;
    } else {
        try {
            return JsonCoding<T>::decode(*this);
        } catch (const nlohmann::json::exception& error) {
            fail(error);
        }
    }
}

/// Parses `text` and reads it as one T; any failure fails the whole value.
template <typename T>
T decodeJson(std::string_view text, const JsonDecoderOptions& options = {}) {
    const nlohmann::json document = parseJson(text);
    return JsonValue(document, options).decode<T>();
}

} // namespace kelvane
