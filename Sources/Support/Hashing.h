#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// Accumulates a hash over fields in order. Lists contribute their length and then each
/// element; optionals a presence marker and then the value when present.
class Hasher {
public:
    template <typename T>
    Hasher& combine(const T& value) {
        mix(std::hash<T>{}(value));
        return *this;
    }

    template <typename T>
    Hasher& combine(const std::optional<T>& value) {
        mix(value.has_value());
        if (value)
            combine(*value);
        return *this;
    }

    template <typename T>
    Hasher& combine(const std::vector<T>& values) {
        mix(values.size());
        for (const auto& value : values)
            combine(value);
        return *this;
    }

    template <typename... Fields>
    static std::size_t of(const Fields&... fields) {
        Hasher hasher;
        (hasher.combine(fields), ...);
        return hasher.value();
    }

    std::size_t value() const { return state_; }

private:
    void mix(std::size_t value) {
        state_ ^= value + 0x9E3779B97F4A7C15ULL + (state_ << 6) + (state_ >> 2);
    }

    std::size_t state_ = 0;
};

/// Transparent, so tables keyed by text are looked up with std::string_view without copies.
/// Deliberately not noexcept: the table then keeps each key's hash instead of rehashing long
/// keys while it walks a bucket.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename Value>
using StringKeyedMap =
    std::unordered_map<std::string, Value, TransparentStringHash, std::equal_to<>>;

} // namespace kelvane
