#pragma once

#include "ActionsEngine/TrashRecycler.h"
#include "Platform/FreedesktopTrash.h"

namespace kelvane {

/// The freedesktop.org trash as the engine's trash recycler and workspace recycler: both move
/// each item into the trash of its own file system, so the workspace's batch and fallback reach
/// the same trash as the engine's own move.
class FreedesktopTrashRecycler final : public TrashRecycler, public WorkspaceRecycler {
public:
    explicit FreedesktopTrashRecycler(FreedesktopTrash trash);

    TrashRecycleOutcome moveToTrash(const std::string& path) override;
    std::optional<std::string> trashInfoPath(const std::string& trashedPath) const override;
    bool holds(const std::string& path) const override;

    /// Moves the items one by one; `error` is the first failure's.
    Report recycle(const std::vector<std::string>& paths) override;

private:
    FreedesktopTrash trash_;
};

} // namespace kelvane
