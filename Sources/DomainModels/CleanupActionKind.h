#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// How a cleanup removes items: to the Trash (restorable) or for good.
enum class CleanupActionKind { moveToTrash, deletePermanently };

template <>
struct RawEnumTraits<CleanupActionKind> {
    static constexpr std::array<std::pair<CleanupActionKind, std::string_view>, 2> cases{{
        {CleanupActionKind::moveToTrash, "moveToTrash"},
        {CleanupActionKind::deletePermanently, "deletePermanently"},
    }};
};

} // namespace kelvane
