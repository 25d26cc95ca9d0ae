/*
 * Ties each way of obtaining an access to a text, which also opens the id of a permission step, so
 * changing a text changes those ids.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How a permission step obtains an access.
enum class PermissionGrantMechanism {
    chooseFolder,
    appManagement,
    fullDiskAccess,
    recheck,
    manualFallback
};

template <>
struct RawEnumTraits<PermissionGrantMechanism> {
    // The count must match the rows: with 6 here, the last pair would be chooseFolder with an
    // empty text.
    static constexpr std::array<std::pair<PermissionGrantMechanism, std::string_view>, 5> cases{{
        {PermissionGrantMechanism::chooseFolder, "chooseFolder"},
        {PermissionGrantMechanism::appManagement, "appManagement"},
        {PermissionGrantMechanism::fullDiskAccess, "fullDiskAccess"},
        {PermissionGrantMechanism::recheck, "recheck"},
        {PermissionGrantMechanism::manualFallback, "manualFallback"},
    }};
};

} // namespace kelvane
