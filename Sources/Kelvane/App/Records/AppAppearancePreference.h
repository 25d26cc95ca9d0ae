#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The colour appearance of the window; system follows the desktop.
enum class AppAppearancePreference { system, light, dark };

template <>
struct RawEnumTraits<AppAppearancePreference> {
    static constexpr std::array<std::pair<AppAppearancePreference, std::string_view>, 3> cases{{
        {AppAppearancePreference::system, "system"},
        {AppAppearancePreference::light, "light"},
        {AppAppearancePreference::dark, "dark"},
    }};
};

} // namespace kelvane
