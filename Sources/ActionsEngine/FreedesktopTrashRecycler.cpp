#include "ActionsEngine/FreedesktopTrashRecycler.h"

namespace kelvane {

FreedesktopTrashRecycler::FreedesktopTrashRecycler(FreedesktopTrash trash)
    : trash_(std::move(trash)) {}

TrashRecycleOutcome FreedesktopTrashRecycler::moveToTrash(const std::string& path) {
    const TrashMoveResult result = trash_.moveToTrash(path);
    if (result.item)
        return {std::nullopt, result.item->trashedPath};
    return {PlatformError::fromErrno(result.errorNumber, path), std::nullopt};
}

std::optional<std::string>
FreedesktopTrashRecycler::trashInfoPath(const std::string& trashedPath) const {
    return FreedesktopTrash::infoPathOf(trashedPath);
}

WorkspaceRecycler::Report FreedesktopTrashRecycler::recycle(const std::vector<std::string>& paths) {
    Report report;
    for (const std::string& path : paths) {
        TrashRecycleOutcome outcome = moveToTrash(path);
        if (outcome.trashedPath)
            report.trashedPaths[path] = std::move(*outcome.trashedPath);
        else if (!report.error)
            report.error = std::move(outcome.error);
    }
    return report;
}

} // namespace kelvane
