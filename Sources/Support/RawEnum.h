#pragma once

#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

/// The raw texts of an enumeration: specialise with
///   static constexpr std::array<std::pair<E, std::string_view>, N> cases = {...};
/// listing every case in declaration order. rawValue, fromRawValue, allCases and the JSON form
/// (the raw text) then come for free.
template <typename E>
struct RawEnumTraits;

template <typename E>
concept RawEnum = std::is_enum_v<E> && requires {
    RawEnumTraits<E>::cases;
};

template <RawEnum E>
constexpr std::string_view rawValue(E value) {
    for (const auto& [candidate, text] : RawEnumTraits<E>::cases) {
        if (candidate == value)
            return text;
    }
    return {};
}

/// The case whose raw text is exactly `text` (case-sensitive, no trimming), or none.
template <RawEnum E>
constexpr std::optional<E> fromRawValue(std::string_view text) {
    for (const auto& [candidate, raw] : RawEnumTraits<E>::cases) {
        if (raw == text)
            return candidate;
    }
    return std::nullopt;
}

template <RawEnum E>
std::vector<E> allCases() {
    std::vector<E> cases;
    for (const auto& entry : RawEnumTraits<E>::cases)
        cases.push_back(entry.first);
    return cases;
}

template <RawEnum E>
struct JsonCoding<E> {
    static void encode(JsonWriter& writer, E value) { writer.value(rawValue(value)); }

    static E decode(const JsonValue& value) {
        const std::string text = value.string();
        const auto decoded = fromRawValue<E>(text);
        if (!decoded)
            value.fail(JsonDecodingError::Kind::dataCorrupted,
                       "\"" + text + "\" is not one of the expected values");
        return *decoded;
    }
};

} // namespace kelvane
