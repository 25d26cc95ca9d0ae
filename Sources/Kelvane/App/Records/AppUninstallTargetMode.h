#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// What the uninstaller removes: an installed application, or what a removed one left.
enum class AppUninstallTargetMode { installedApp, removedAppLeftovers };

template <>
struct RawEnumTraits<AppUninstallTargetMode> {
    static constexpr std::array<std::pair<AppUninstallTargetMode, std::string_view>, 2> cases{{
        {AppUninstallTargetMode::installedApp, "installedApp"},
        {AppUninstallTargetMode::removedAppLeftovers, "removedAppLeftovers"},
    }};
};

} // namespace kelvane
