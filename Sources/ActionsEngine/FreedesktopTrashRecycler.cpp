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
    if (isPathInside(standardizedFilePath(trash_.homeTrashPath()), path))
        return true;
    // Another volume's trash folder is named ".Trash/<uid>" or ".Trash-<uid>" at its top: a path
    // without that name is in none of them, and is answered without looking at the volumes,
    // as a move of thousands of items asks for each.
    if (path.find("/.Trash") == std::string::npos)
        return false;
    return std::ranges::any_of(trash_.existingTrashFolders(), [&path](const TrashFolder& folder) {
        return isPathInside(standardizedFilePath(folder.path), path);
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
