/*
 * Gives each pruning preset a text name through the raw-enum traits.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How far the container-runtime clean-up prunes.
enum class DockerCleanupPreset { conservative, balanced, aggressive };

template <>
struct RawEnumTraits<DockerCleanupPreset> {
    // A new preset needs both an entry and a larger size; surplus entries do not compile.
    static constexpr std::array<std::pair<DockerCleanupPreset, std::string_view>, 3> cases{{
        {DockerCleanupPreset::conservative, "conservative"},
        {DockerCleanupPreset::balanced, "balanced"},
        {DockerCleanupPreset::aggressive, "aggressive"},
    }};
};

} // namespace kelvane
