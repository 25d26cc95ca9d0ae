#pragma once

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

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
        encodeMembers(writer, record);
        writer.endObject();
    }
    /// The record's members, for a writer inside an object that holds more than the record.
    static void encodeMembers(JsonWriter& writer, const T& record) {
        if (writer.options().keyOrder == JsonKeyOrder::sorted)
            writeFieldsInKeyOrder(writer, record);
        else
            std::apply([&](const auto&... field) { (writeField(writer, record, field), ...); },
                       T::fields());
    }

    static T decode(const JsonValue& value) {
        const JsonObject object = value.object();
        T record;
        std::apply([&](const auto&... field) { (readField(object, record, field), ...); },
                   T::fields());
        return record;
    }

private:
    static constexpr std::size_t fieldCount = std::tuple_size_v<decltype(T::fields())>;

    // Writing the fields already in key order spares the writer reordering every object.
    static constexpr std::array<std::size_t, fieldCount> keyOrder() {
        std::array<std::string_view, fieldCount> keys{};
        std::size_t next = 0;
        std::apply([&](const auto&... field) { ((keys[next++] = field.key), ...); }, T::fields());
        std::array<std::size_t, fieldCount> order{};
        for (std::size_t index = 0; index < fieldCount; ++index)
            order[index] = index;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t lhs, std::size_t rhs) { return keys[lhs] < keys[rhs]; });
        return order;
    }

    static void writeFieldsInKeyOrder(JsonWriter& writer, const T& record) {
        static constexpr auto order = keyOrder();
        for (const std::size_t position : order)
            writeFieldAt(writer, record, position, std::make_index_sequence<fieldCount>{});
    }

    template <std::size_t... Indices>
    static void writeFieldAt(JsonWriter& writer, const T& record, std::size_t position,
                             std::index_sequence<Indices...>) {
        const auto fields = T::fields();
        ((Indices == position ? writeField(writer, record, std::get<Indices>(fields)) : void()),
         ...);
    }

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
