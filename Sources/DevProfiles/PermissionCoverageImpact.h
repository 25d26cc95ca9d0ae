#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How much a blocked location weighs.
enum class PermissionCoverageImpact {
    /// The home folder, Desktop, Documents or Downloads.
    primary,
    /// Any other location the user did not select.
    supplemental,
    /// A folder the user selected.
    explicitSelection,
};

template <>
struct RawEnumTraits<PermissionCoverageImpact> {
    static constexpr std::array<std::pair<PermissionCoverageImpact, std::string_view>, 3> cases{{
        {PermissionCoverageImpact::primary, "primary"},
        {PermissionCoverageImpact::supplemental, "supplemental"},
        {PermissionCoverageImpact::explicitSelection, "explicitSelection"},
    }};
};

} // namespace kelvane
