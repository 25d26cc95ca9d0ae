#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Platform/FolderPicker.h"
#include "Support/Paths.h"
#include "Support/Settings.h"
#include "Support/StringFormat.h"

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

bool hasSource(const GrantedRootAccess& access, GrantedRootAccessSource source) {
    return std::ranges::find(access.sources, source) != access.sources.end();
}

} // namespace

std::set<std::string> UninstallerSlice::homeAccessRootPaths() const {
    const std::string home = standardizedFilePath(home_);
    return {home, standardizedFilePath(home + "/Applications"),
            standardizedFilePath(home + "/Library")};
}

bool UninstallerSlice::isHomeAccessRoot(const std::string& path) const {
    return homeAccessRootPaths().contains(standardizedFilePath(path));
}

bool UninstallerSlice::isHomeLibraryFolder(const std::string& path) const {
    return standardizedFilePath(path) == standardizedFilePath(home_ + "/Library");
}

void UninstallerSlice::persistAppInventorySearchRoots() {
    SettingsValue::Array stored;
    for (const std::string& path : uniqueSortedStandardized(appInventorySelectedPaths_))
        stored.emplace_back(path);
    settings_->set(std::string(appInventoryPathsDefaultsKey), std::move(stored));
}

void UninstallerSlice::loadAppInventorySearchRoots() {
    std::vector<std::string> paths =
        settings_->stringArrayForKey(std::string(appInventoryPathsDefaultsKey))
            .value_or(std::vector<std::string>{});
    // A folder granted through an uninstaller prompt is searched from the next start on.
    for (const GrantedRootAccess& access : peers_.grantedRoots.grantedRootAccesses()) {
        if (hasSource(access, GrantedRootAccessSource::appUninstaller))
            paths.push_back(access.rootPath);
    }
    std::erase_if(paths, [&](const std::string& path) { return isHomeAccessRoot(path); });
    setAppInventorySelectedPaths(uniqueSortedStandardized(paths));
}

void UninstallerSlice::removeAppInventorySearchFolder(const QString& path) {
    removeAppInventorySearchRoot(path.toStdString());
}

void UninstallerSlice::removeAppInventorySearchRoot(const std::string& path) {
    const std::string removed = standardizedFilePath(path);
    std::vector<std::string> paths = appInventorySelectedPaths_;
    std::erase_if(paths,
                  [&](const std::string& entry) { return standardizedFilePath(entry) == removed; });
    setAppInventorySelectedPaths(paths);
    removeGrantedRoot(removed);
    persistAppInventorySearchRoots();
    refreshInstalledAppInventory();
}

void UninstallerSlice::removeGrantedRoot(const std::string& path) {
    peers_.grantedRoots.removeGrantedRoot(path);
}

std::string UninstallerSlice::grantPromptFolderName(const std::optional<std::string>& path) const {
    return kelvane::grantPromptFolderName(path, home_, localization_);
}

std::string UninstallerSlice::grantPromptTitle(const std::string& folderName) const {
    return formatString(
        localizedText("app_uninstaller.folder_picker.grant.title", "Grant Access to %@"),
        localization_.interfaceLocale(), folderName);
}

std::optional<std::string>
UninstallerSlice::chooseFolder(std::string title, std::string message,
                               const std::optional<std::string>& suggestedPath) const {
    FolderPickerRequest request{
        std::move(title), std::move(message),
        suggestedPath ? std::optional(folderPickerStartFolder(*suggestedPath)) : std::nullopt};
    const std::optional<std::string> chosen = folderPicker_->chooseFolder(request);
    if (!chosen)
        return std::nullopt;
    return standardizedFilePath(*chosen);
}

bool UninstallerSlice::grantUninstallerFolder(const std::string& folder) {
    return peers_.recordGrantedFolder(folder, GrantedRootAccessSource::appUninstaller, now_());
}

void UninstallerSlice::addAppInventorySearchFolder(const std::optional<std::string>& suggestedPath,
                                                   bool grantPrompt, bool addToSearchRoots) {
    std::string title;
    std::string message;
    if (grantPrompt) {
        const std::string name = grantPromptFolderName(suggestedPath);
        title = grantPromptTitle(name);
        message = formatString(localizedText("app_uninstaller.folder_picker.grant.message.apps",
                                             "In the system dialog, confirm %@ so Kelvane can "
                                             "work with apps in that folder."),
                               localization_.interfaceLocale(), name);
    } else {
        title =
            localizedText("app_uninstaller.folder_picker.title", "Choose Folder to Scan for Apps");
        message = localizedText("app_uninstaller.folder_picker.message",
                                "Select an additional folder that may contain .app bundles.");
    }
    const std::optional<std::string> folder =
        chooseFolder(std::move(title), std::move(message), suggestedPath);
    if (!folder)
        return;
    // Recorded as a grant so that Permissions lists the folder with its Remove, as it lists
    // every folder the user let Kelvane work in; removing the search root withdraws it again.
    if (!isHomeAccessRoot(*folder))
        grantUninstallerFolder(*folder);
    if (addToSearchRoots && !isHomeAccessRoot(*folder) &&
        std::ranges::find(appInventorySelectedPaths_, *folder) ==
            appInventorySelectedPaths_.end()) {
        std::vector<std::string> paths = appInventorySelectedPaths_;
        paths.push_back(*folder);
        setAppInventorySelectedPaths(std::move(paths));
        persistAppInventorySearchRoots();
    }
    refreshInstalledAppInventory();
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp)
        refreshAppUninstallAccess(false);
}

std::string UninstallerSlice::grantPromptApplicationName() const {
    if (currentAppUninstallPlan_)
        return currentAppUninstallPlan_->app.displayName;
    if (const std::optional<InstalledAppDescriptor> app = selectedInstalledApp())
        return app->displayName;
    return localizedText("app_uninstaller.folder_picker.grant.selected_app", "the selected app");
}

void UninstallerSlice::requestAppUninstallFolderAccess(
    const std::optional<std::string>& suggestedPath) {
    const std::string name = grantPromptFolderName(suggestedPath);
    const std::string message = formatString(
        localizedText("app_uninstaller.folder_picker.grant.message.app_data",
                      "In the system dialog, confirm %@ so Kelvane can inspect caches, "
                      "settings, and app data for %@."),
        localization_.interfaceLocale(), name, grantPromptApplicationName());
    const std::optional<std::string> folder =
        chooseFolder(grantPromptTitle(name), message, suggestedPath);
    if (!folder || !grantUninstallerFolder(*folder))
        return;
    const AppUninstallTargetMode mode = appUninstallTargetMode_;
    refreshInstalledAppInventory();
    if (mode == AppUninstallTargetMode::installedApp)
        refreshAppUninstallAccess(false);
}

void UninstallerSlice::requestRemovedLeftoversFolderAccess(
    const std::optional<std::string>& suggestedPath) {
    const std::string name = grantPromptFolderName(suggestedPath);
    const std::string message =
        formatString(localizedText("app_uninstaller.folder_picker.grant.message.leftovers",
                                   "In the system dialog, confirm %@ so Kelvane can scan leftover "
                                   "caches, settings, and app data in that folder."),
                     localization_.interfaceLocale(), name);
    const std::optional<std::string> folder =
        chooseFolder(grantPromptTitle(name), message, suggestedPath);
    if (!folder || !grantUninstallerFolder(*folder))
        return;
    refreshAppUninstallAccess(true);
}

bool UninstallerSlice::performAppUninstallFolderStep(PermissionWorkflowContext workflow,
                                                     const std::optional<std::string>& folder) {
    const bool addToSearchRoots = !folder || !isHomeAccessRoot(*folder);
    switch (workflow) {
    case PermissionWorkflowContext::appUninstallApply:
        if (folder && isHomeLibraryFolder(*folder)) {
            requestAppUninstallFolderAccess(folder);
            return true;
        }
        [[fallthrough]];
    case PermissionWorkflowContext::appInventory:
        addAppInventorySearchFolder(folder, true, addToSearchRoots);
        return true;
    case PermissionWorkflowContext::removedLeftovers:
        requestRemovedLeftoversFolderAccess(folder);
        return true;
    default:
        return false;
    }
}

} // namespace kelvane
