#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The mechanism an operation used on an item, named in the diagnostics of a failure. The
/// "file manager" strategies are the trash layer's own move and the permanent removal; the
/// workspace ones are the injected workspace recycler.
enum class CleanupRemovalStrategy {
    fileManagerTrash,
    nsWorkspaceRecycle,
    fileManagerTrashThenNSWorkspaceRecycle,
    fileManagerRemoveItem,
    undoMove,
    adminElevatedRemove,
};

template <>
struct RawEnumTraits<CleanupRemovalStrategy> {
    static constexpr std::array<std::pair<CleanupRemovalStrategy, std::string_view>, 6> cases{{
        {CleanupRemovalStrategy::fileManagerTrash, "fileManagerTrash"},
        {CleanupRemovalStrategy::nsWorkspaceRecycle, "nsWorkspaceRecycle"},
        {CleanupRemovalStrategy::fileManagerTrashThenNSWorkspaceRecycle,
         "fileManagerTrashThenNSWorkspaceRecycle"},
        {CleanupRemovalStrategy::fileManagerRemoveItem, "fileManagerRemoveItem"},
        {CleanupRemovalStrategy::undoMove, "undoMove"},
        {CleanupRemovalStrategy::adminElevatedRemove, "adminElevatedRemove"},
    }};
};

} // namespace kelvane
