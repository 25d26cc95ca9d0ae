#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// A 128-bit identifier. Its text is the canonical 8-4-4-4-12 hexadecimal form in upper case;
/// reading accepts either case.
class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    /// The all-zero identifier.
    constexpr UUID() = default;
    constexpr explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    /// A random (version 4) identifier from a per-thread generator seeded by the kernel.
    static UUID random();
    /// None for any text that is not exactly 36 characters of the canonical form.
    static std::optional<UUID> fromString(std::string_view text);

    std::string uuidString() const;
    /// The canonical text without allocating.
    std::array<char, 36> uuidCharacters() const;
    constexpr const Bytes& bytes() const { return bytes_; }

    friend constexpr bool operator==(const UUID&, const UUID&) = default;
    friend constexpr auto operator<=>(const UUID&, const UUID&) = default;

private:
    Bytes bytes_{};
};

} // namespace kelvane

template <>
struct std::hash<kelvane::UUID> {
    std::size_t operator()(const kelvane::UUID& uuid) const noexcept;
};
