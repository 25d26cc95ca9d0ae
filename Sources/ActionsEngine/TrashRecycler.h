#pragma once

#include "ActionsEngine/PlatformError.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What became of one move to the Trash: the error when it failed, else the item's path in the
/// Trash when the mover knows it.
struct TrashRecycleOutcome {
    std::optional<PlatformError> error;
    std::optional<std::string> trashedPath;
};

/// The engine's own move of one item to the Trash (a link moves as itself). Called from the
/// engine's thread, one item at a time.
class TrashRecycler {
public:
    virtual ~TrashRecycler() = default;

    virtual TrashRecycleOutcome moveToTrash(const std::string& path) = 0;

    /// The file that describes the item now at `trashedPath`, which the undo removes once the
    /// item is back; none when there is none.
    virtual std::optional<std::string> trashInfoPath(const std::string& trashedPath) const = 0;

    /// True when `path` (standardised) is one of the user's trash folders or lies inside one:
    /// such an item is in the Trash already, and moving it again would leave its description
    /// behind and free nothing.
    virtual bool holds(const std::string& /*path*/) const { return false; }
};

/// The desktop's recycling of several items in one call, tried for application bundles and
/// after the engine's own move was refused permission.
class WorkspaceRecycler {
public:
    /// `trashedPaths` maps each item that was moved to its path in the Trash (an item may be
    /// moved and still missing from it); `error`, when set, is what every other item failed
    /// with.
    struct Report {
        std::map<std::string, std::string> trashedPaths;
        std::optional<PlatformError> error;
    };

    virtual ~WorkspaceRecycler() = default;

    virtual Report recycle(const std::vector<std::string>& paths) = 0;
};

} // namespace kelvane
