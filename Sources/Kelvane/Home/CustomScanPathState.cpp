#include "Kelvane/Home/CustomScanPathState.h"

#include "Support/Paths.h"

#include <sys/stat.h>

namespace kelvane {

namespace {

/// Follows symbolic links, so a link to a folder counts as a folder.
bool isExistingDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

CustomScanPathState customScanPathState(const std::optional<std::string>& homeCustomScanPath) {
    if (!homeCustomScanPath || homeCustomScanPath->empty())
        return {};
    std::string path = standardizedFilePath(*homeCustomScanPath);
    const auto kind = isExistingDirectory(path) ? CustomScanPathState::Kind::ready
                                                : CustomScanPathState::Kind::unavailable;
    return {kind, std::move(path)};
}

} // namespace kelvane
