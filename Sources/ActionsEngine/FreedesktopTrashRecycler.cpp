#include "ActionsEngine/FreedesktopTrashRecycler.h"

#include "Support/Paths.h"

#include <algorithm>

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

bool FreedesktopTrashRecycler::holds(const std::string& path) const {
    std::vector<std::string> folders{trash_.homeTrashPath()};
    for (const TrashFolder& folder : trash_.existingTrashFolders())
        folders.push_back(folder.path);
    return std::ranges::any_of(folders, [&path](const std::string& folder) {
        return isPathInside(standardizedFilePath(folder), path);
    });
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
