/*
 * Turns the stored setting into a state by standardising the path and testing whether a folder is
 * there now. An empty string counts as none stored, and an unavailable path is still returned with
 * its state.
 */
#include "Kelvane/ScanPipeline/CustomScanPathState.h"

#include "AppUninstaller/VisibleFolderEntries.h"
#include "Support/Paths.h"

namespace kelvane {

CustomScanPathState customScanPathState(const std::optional<std::string>& homeCustomScanPath) {
    if (!homeCustomScanPath || homeCustomScanPath->empty())
        return {};
    std::string path = standardizedFilePath(*homeCustomScanPath);
    const auto kind =
        isFolder(path) ? CustomScanPathState::Kind::ready : CustomScanPathState::Kind::unavailable;
    return {kind, std::move(path)};
}

} // namespace kelvane
