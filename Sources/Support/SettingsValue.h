#pragma once

#include "Support/Date.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

/// One value of the settings store, as a property list holds it. Equality is structural: two
/// values are equal when they have the same type and equal contents (an integer 1 and a double
/// 1.0 differ; doubles compare with ==, so NaN equals nothing).
class SettingsValue {
public:
    /// Raw bytes, kept apart from strings so the two cannot be confused.
    struct Data {
        std::string bytes;
        friend bool operator==(const Data&, const Data&) = default;
    };
    using Array = std::vector<SettingsValue>;
    using Dictionary = std::map<std::string, SettingsValue>;

    enum class Type { boolean, integer, real, string, data, date, array, dictionary };

    SettingsValue(bool value) : storage_(value) {}
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) SettingsValue(Integer value)
        : storage_(static_cast<std::int64_t>(value)) {}
    SettingsValue(double value) : storage_(value) {}
    SettingsValue(std::string value) : storage_(std::move(value)) {}
    SettingsValue(const char* value) : storage_(std::string(value)) {}
    SettingsValue(Data value) : storage_(std::move(value)) {}
    SettingsValue(Date value) : storage_(value) {}
    SettingsValue(Array value) : storage_(std::move(value)) {}
    SettingsValue(Dictionary value) : storage_(std::move(value)) {}

    Type type() const { return static_cast<Type>(storage_.index()); }

    /// Each returns null when the value is of another type.
    const bool* asBool() const { return std::get_if<bool>(&storage_); }
    const std::int64_t* asInteger() const { return std::get_if<std::int64_t>(&storage_); }
    const double* asDouble() const { return std::get_if<double>(&storage_); }
    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const Data* asData() const { return std::get_if<Data>(&storage_); }
    const Date* asDate() const { return std::get_if<Date>(&storage_); }
    const Array* asArray() const { return std::get_if<Array>(&storage_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&storage_); }

    friend bool operator==(const SettingsValue&, const SettingsValue&) = default;

private:
    // The order of the alternatives follows Type.
    std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary> storage_;
};

} // namespace kelvane
