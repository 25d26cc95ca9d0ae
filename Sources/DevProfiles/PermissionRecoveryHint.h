#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// What the user should do about a blocked location.
enum class PermissionRecoveryHint {
    none,
    /// Grant the folder with the folder picker.
    chooseFolder,
    /// Allow the application under App Management in the system settings.
    appManagement,
    /// Review the related permission under Privacy & Security in the system settings.
    privacySecurity,
};

template <>
struct RawEnumTraits<PermissionRecoveryHint> {
    static constexpr std::array<std::pair<PermissionRecoveryHint, std::string_view>, 4> cases{{
        {PermissionRecoveryHint::none, "none"},
        {PermissionRecoveryHint::chooseFolder, "chooseFolder"},
        {PermissionRecoveryHint::appManagement, "appManagement"},
        {PermissionRecoveryHint::privacySecurity, "privacySecurity"},
    }};
};

} // namespace kelvane
