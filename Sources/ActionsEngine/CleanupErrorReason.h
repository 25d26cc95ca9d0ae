#pragma once

#include "Support/RawEnum.h"

#include <functional>

namespace kelvane {

/// Why one item of a cleanup or an undo failed.
enum class CleanupErrorReason {
    missingPath,
    permissionDenied,
    resourceBusy,
    pathAlreadyExists,
    unknown,
    elevationCancelled,
    elevationFailed,
};

template <>
struct RawEnumTraits<CleanupErrorReason> {
    static constexpr std::array<std::pair<CleanupErrorReason, std::string_view>, 7> cases{{
        {CleanupErrorReason::missingPath, "missingPath"},
        {CleanupErrorReason::permissionDenied, "permissionDenied"},
        {CleanupErrorReason::resourceBusy, "resourceBusy"},
        {CleanupErrorReason::pathAlreadyExists, "pathAlreadyExists"},
        {CleanupErrorReason::unknown, "unknown"},
        {CleanupErrorReason::elevationCancelled, "elevationCancelled"},
        {CleanupErrorReason::elevationFailed, "elevationFailed"},
    }};
};

} // namespace kelvane

/// Through the raw text, so the hash does not depend on the order of the cases.
template <>
struct std::hash<kelvane::CleanupErrorReason> {
    std::size_t operator()(kelvane::CleanupErrorReason reason) const noexcept {
        return std::hash<std::string_view>{}(kelvane::rawValue(reason));
    }
};
