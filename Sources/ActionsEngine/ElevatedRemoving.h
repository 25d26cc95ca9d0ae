#pragma once

#include "ActionsEngine/CleanupResult.h"

#include <string>
#include <vector>

namespace kelvane {

/// Removes application bundles with administrator rights, after the user authenticates.
class ElevatedRemoving {
public:
    virtual ~ElevatedRemoving() = default;

    /// Never throws: every failure is in the result. Blocks while the user authenticates (up to
    /// the time limit): call it from a task, never from the main thread.
    virtual CleanupResult
    removeWithAdministratorPrivileges(const std::vector<std::string>& paths) const = 0;
};

} // namespace kelvane
