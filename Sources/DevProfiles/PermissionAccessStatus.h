#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// Whether this process can reach an item with its current permissions.
enum class PermissionAccessStatus {
    /// It can be read and removed.
    accessible,
    /// It exists but cannot be read or removed.
    blocked,
    /// It does not exist.
    missing,
};

template <>
struct RawEnumTraits<PermissionAccessStatus> {
    static constexpr std::array<std::pair<PermissionAccessStatus, std::string_view>, 3> cases{{
        {PermissionAccessStatus::accessible, "accessible"},
        {PermissionAccessStatus::blocked, "blocked"},
        {PermissionAccessStatus::missing, "missing"},
    }};
};

} // namespace kelvane
