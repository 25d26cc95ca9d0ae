#pragma once

#include "Support/Json.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace kelvane::duplicateindex {

/// A digest's hexadecimal text held in place, up to the 64 digits of a SHA-256 digest: a scan
/// makes one or two per file, and a heap text each would cost an allocation, a free and a copy
/// wherever it is passed. It reads and writes as the text it holds (a text of any case, also one
/// no digest has, as stored files and callers may give), so JSON holding it is unchanged.
class HexDigest {
public:
    static constexpr std::size_t capacity = 64;

    HexDigest() = default;
    /// Throws std::length_error for a text longer than `capacity`.
    template <typename Text>
    requires(!std::same_as<std::remove_cvref_t<Text>, HexDigest> &&
             std::convertible_to<const Text&, std::string_view>) HexDigest(const Text& text) {
        assign(std::string_view(text));
    }

    static bool fits(std::string_view text) { return text.size() <= capacity; }

    std::string_view view() const { return {characters_.data(), length_}; }
    operator std::string_view() const { return view(); }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    char* data() { return characters_.data(); }
    const char* data() const { return characters_.data(); }
    char& operator[](std::size_t index) { return characters_[index]; }
    char operator[](std::size_t index) const { return characters_[index]; }
    char* begin() { return characters_.data(); }
    char* end() { return characters_.data() + length_; }
    const char* begin() const { return characters_.data(); }
    const char* end() const { return characters_.data() + length_; }

    friend bool operator==(const HexDigest& lhs, const HexDigest& rhs) {
        return lhs.view() == rhs.view();
    }

private:
    void assign(std::string_view text);

    std::array<char, capacity> characters_{};
    std::uint8_t length_ = 0;
};

} // namespace kelvane::duplicateindex

/// Read from a JSON string; one longer than a digest can be fails as corrupt data. Written as its
/// text (JsonWriter writes anything that views as text).
template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::HexDigest> {
    static kelvane::duplicateindex::HexDigest decode(const JsonValue& value);
};

template <>
struct std::hash<kelvane::duplicateindex::HexDigest> {
    std::size_t operator()(const kelvane::duplicateindex::HexDigest& digest) const noexcept {
        return std::hash<std::string_view>{}(digest.view());
    }
};
