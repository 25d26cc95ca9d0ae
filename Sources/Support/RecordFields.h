#pragma once

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace kelvane {

/// One field of a record: its JSON key and the member it names.
template <typename Record, typename Value>
struct Field {
    std::string_view key;
    Value Record::*member;
};

template <typename T>
inline constexpr bool isOptionalField = false;
template <typename T>
inline constexpr bool isOptionalField<std::optional<T>> = true;

/// A plain record that lists its fields in declaration order:
///   static constexpr auto fields() { return std::tuple{Field{"id", &FileNode::id}, ...}; }
/// Its JSON form and hash then follow from the list: every field under its key, optional fields
/// left out when absent and read as absent when missing or null, every other key required.
template <typename T>
concept FieldRecord = std::is_default_constructible_v<T> && requires {
    T::fields();
};

template <FieldRecord T>
struct JsonCoding<T> {
    static void encode(JsonWriter& writer, const T& record) {
        writer.beginObject();
        std::apply([&](const auto&... field) { (writeField(writer, record, field), ...); },
                   T::fields());
        writer.endObject();
    }

    static T decode(const JsonValue& value) {
        const JsonObject object = value.object();
        T record;
        std::apply([&](const auto&... field) { (readField(object, record, field), ...); },
                   T::fields());
        return record;
    }

private:
    template <typename Value>
    static void writeField(JsonWriter& writer, const T& record, const Field<T, Value>& field) {
        if constexpr (isOptionalField<Value>)
            writer.optionalMember(field.key, record.*field.member);
        else
            writer.member(field.key, record.*field.member);
    }

    template <typename Value>
    static void readField(const JsonObject& object, T& record, const Field<T, Value>& field) {
        if constexpr (isOptionalField<Value>)
            record.*field.member = object.optional<typename Value::value_type>(field.key);
        else
            record.*field.member = object.required<Value>(field.key);
    }
};

/// Hashes a record over its fields in declaration order, consistently with its equality.
template <FieldRecord T>
std::size_t hashRecord(const T& record) {
    return std::apply([&](const auto&... field) { return Hasher::of(record.*(field.member)...); },
                      T::fields());
}

} // namespace kelvane

template <kelvane::FieldRecord T>
struct std::hash<T> {
    std::size_t operator()(const T& record) const noexcept { return kelvane::hashRecord(record); }
};
