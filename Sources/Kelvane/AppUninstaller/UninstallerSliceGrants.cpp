#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Support/Paths.h"
#include "Support/Settings.h"

#include <algorithm>

namespace kelvane {

namespace {

std::vector<std::string> uniqueSortedStandardized(const std::vector<std::string>& paths) {
    std::vector<std::string> standardized;
    for (const std::string& path : paths) {
        if (std::string entry = standardizedFilePath(path); !entry.empty())
            standardized.push_back(std::move(entry));
    }
    std::ranges::sort(standardized);
    standardized.erase(std::unique(standardized.begin(), standardized.end()), standardized.end());
    return standardized;
}

} // namespace

void UninstallerSlice::persistAppInventorySearchRoots() {
    SettingsValue::Array stored;
    for (const std::string& path : uniqueSortedStandardized(appInventorySelectedPaths_))
        stored.emplace_back(path);
    hub_.container().settings->set(std::string(appInventoryPathsDefaultsKey), std::move(stored));
}

void UninstallerSlice::loadAppInventorySearchRoots() {
    setAppInventorySelectedPaths(
        hub_.container()
            .settings->stringArrayForKey(std::string(appInventoryPathsDefaultsKey))
            .value_or(std::vector<std::string>{}));
}

void UninstallerSlice::removeAppInventorySearchFolder(const QString& path) {
    const std::string removed = standardizedFilePath(path.toStdString());
    std::vector<std::string> paths = appInventorySelectedPaths_;
    std::erase_if(paths,
                  [&](const std::string& entry) { return standardizedFilePath(entry) == removed; });
    setAppInventorySelectedPaths(paths);
    persistAppInventorySearchRoots();
    refreshInstalledAppInventory();
}

} // namespace kelvane
