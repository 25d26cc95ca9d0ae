#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The family of tools a developer profile belongs to. Views give it their own labels.
enum class DevProfileEcosystem { apple, web, backend, android, data, containers };

template <>
struct RawEnumTraits<DevProfileEcosystem> {
    static constexpr std::array<std::pair<DevProfileEcosystem, std::string_view>, 6> cases{{
        {DevProfileEcosystem::apple, "apple"},
        {DevProfileEcosystem::web, "web"},
        {DevProfileEcosystem::backend, "backend"},
        {DevProfileEcosystem::android, "android"},
        {DevProfileEcosystem::data, "data"},
        {DevProfileEcosystem::containers, "containers"},
    }};
};

} // namespace kelvane

template <>
struct std::hash<kelvane::DevProfileEcosystem> {
    std::size_t operator()(kelvane::DevProfileEcosystem ecosystem) const noexcept {
        return std::hash<std::string_view>{}(kelvane::rawValue(ecosystem));
    }
};
