#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/RunningApplications.h"
#include "Platform/SystemSettingsOpener.h"
#include "Support/Environment.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 2> appManagementAddresses{
    "x-apple.systempreferences:com.apple.preference.security?Privacy_AppBundles",
    "x-apple.systempreferences:com.apple.preference.security?Privacy_AppManagement"};
constexpr std::string_view privacySecurityAddress =
    "x-apple.systempreferences:com.apple.preference.security";

constexpr std::array<std::string_view, 7> terminalShells{"/bin/sh",
                                                         "/bin/bash",
                                                         "/bin/zsh",
                                                         "/opt/homebrew/bin/zsh",
                                                         "/usr/local/bin/zsh",
                                                         "/opt/homebrew/bin/fish",
                                                         "/usr/local/bin/fish"};

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string stepKey(const PermissionActionStep& step) {
    return std::string(rawValue(step.mechanism)) + "|" + step.recommendedRootPath.value_or("") +
           "|" + step.ctaLabel + "|" +
           (step.secondaryMechanism ? std::string(rawValue(*step.secondaryMechanism)) : "");
}

std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    std::string current;
    for (const char character : path) {
        if (character == '/') {
            if (!current.empty())
                components.push_back(std::move(current));
            current.clear();
        } else {
            current += character;
        }
    }
    if (!current.empty())
        components.push_back(std::move(current));
    return components;
}

} // namespace

std::optional<std::string> UninstallerSlice::deniedApplicationBundlePath() const {
    for (const std::string& path : appUninstallLastPermissionDeniedPaths_) {
        const std::string standardized = standardizedFilePath(path);
        if (isInApplicationsFolder(standardized, home_))
            return standardized;
    }
    return std::nullopt;
}

std::optional<PermissionActionPlan> UninstallerSlice::appUninstallPermissionActionPlan() const {
    if (const std::optional<std::string> denied = deniedApplicationBundlePath())
        return PermissionActionPlan{PermissionWorkflowContext::appUninstallApply,
                                    {finderRemovalStep(*denied)}};
    const std::set<std::string> roots = appUninstallRelevantAccessRoots();
    std::vector<PermissionDiagnostic> blocked;
    for (const PermissionDiagnostic& diagnostic : appUninstallAccessDiagnostics_) {
        if (diagnostic.status == PermissionAccessStatus::blocked && roots.contains(diagnostic.path))
            blocked.push_back(diagnostic);
    }
    const PermissionWorkflowContext workflow =
        appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers
            ? PermissionWorkflowContext::removedLeftovers
            : PermissionWorkflowContext::appUninstallApply;
    const std::optional<PermissionActionPlan> built =
        peers_.makePermissionActionPlan(workflow, blocked);
    if (!built || built->steps.empty())
        return std::nullopt;
    PermissionActionPlan plan{workflow, {}};
    std::set<std::string> seen;
    for (const PermissionActionStep& step : built->steps) {
        if (seen.insert(stepKey(step)).second)
            plan.steps.push_back(step);
    }
    return plan;
}

PermissionActionStep UninstallerSlice::finderRemovalStep(const std::string& deniedBundle) const {
    const std::string message = formatString(
        localizedText("app_uninstaller.access.manual_removal.message",
                      "Kelvane already has folder access, but the system still denied removing %@ "
                      "from inside the app. Show it in Files, delete it manually, then return "
                      "here to clean leftovers."),
        localization_.interfaceLocale(), std::string(lastPathComponent(deniedBundle)));
    return PermissionActionStep(
        PermissionGrantMechanism::manualFallback,
        localizedText("app_uninstaller.access.manual_removal.title",
                      "Remove the app in the file manager"),
        message, {deniedBundle}, deniedBundle,
        localizedText("app_uninstaller.action.show_in_finder", "Show in Files"),
        PermissionGrantMechanism::recheck,
        localizedText("app_uninstaller.access.action.recheck", "Re-check Access"), true);
}

bool UninstallerSlice::canRetryAppUninstallMoveToTrash() const {
    if (appUninstallRetryAction_ != AppUninstallRetryAction::moveToTrash ||
        appUninstallLastAttemptedApplyPaths_.empty())
        return false;
    return appUninstallLastAttemptedApplyPaths_ == appUninstallPlanPathSet();
}

bool UninstallerSlice::isAppUninstallPlanSizeBlocked() const {
    return currentAppUninstallPlan_ && currentAppUninstallPlan_->totalEstimatedBytes() == 0 &&
           appUninstallBlockedCandidateCount() > 0;
}

std::optional<std::string>
UninstallerSlice::recommendedGrantRoot(const std::vector<std::string>& paths) const {
    return recommendedGrantRootPath(paths);
}

bool UninstallerSlice::isPathWithinRoot(const std::string& path, const std::string& root) {
    return kelvane::isPathWithinRoot(path, root);
}

std::optional<std::string>
UninstallerSlice::enclosingAppBundlePath(const std::string& executablePath) {
    std::string bundle;
    for (const std::string& component : pathComponents(standardizedFilePath(executablePath))) {
        bundle += "/" + component;
        if (component.ends_with(".app"))
            return bundle;
    }
    return std::nullopt;
}

std::optional<std::string> UninstallerSlice::processExecutablePath(int pid) const {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(
        std::filesystem::path(processInfoRoot_) / std::to_string(pid) / "exe", error);
    if (error || target.empty())
        return std::nullopt;
    return target.string();
}

std::optional<int> UninstallerSlice::parentProcessID(int pid) const {
    std::ifstream status(std::filesystem::path(processInfoRoot_) / std::to_string(pid) / "status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("PPid:"))
            continue;
        try {
            const int parent = std::stoi(line.substr(5));
            if (parent == 0 || parent == pid)
                return std::nullopt;
            return parent;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string UninstallerSlice::currentAppBundlePath() const {
    const std::optional<std::string> executable = processExecutablePath(::getpid());
    if (!executable)
        return "";
    const std::string standardized = standardizedFilePath(*executable);
    return enclosingAppBundlePath(standardized).value_or(standardized);
}

bool UninstallerSlice::isCurrentAppInApplicationsFolder() const {
    return isInApplicationsFolder(currentAppBundlePath(), home_);
}

std::optional<std::string> UninstallerSlice::applicationsFolderLabel(const std::string& path,
                                                                     const std::string& homePath) {
    const std::string standardized = standardizedFilePath(path);
    if (standardized.starts_with("/Applications/"))
        return "/Applications";
    if (standardized.starts_with(homePath + "/Applications/"))
        return "~/Applications";
    return std::nullopt;
}

std::optional<std::string>
UninstallerSlice::runningApplicationBundlePath(const std::string& bundleIdentifier) const {
    for (const RunningApplication& application : runningApplications_->runningApplications()) {
        if (application.bundleIdentifier == bundleIdentifier && !application.bundlePath.empty())
            return application.bundlePath;
    }
    return std::nullopt;
}

std::optional<std::string> UninstallerSlice::terminalHostApplicationPath() const {
    const auto fallback = [&]() -> std::optional<std::string> {
        if (std::optional<std::string> terminal =
                runningApplicationBundlePath("com.apple.Terminal"))
            return terminal;
        return runningApplicationBundlePath("com.googlecode.iterm2");
    };
    const std::string program =
        unicode::lowercased(processEnvironmentVariable("TERM_PROGRAM").value_or(""));
    if (program == "apple_terminal") {
        for (const std::string path : {"/System/Applications/Utilities/Terminal.app",
                                       "/Applications/Utilities/Terminal.app"}) {
            if (fileExists(path))
                return path;
        }
    } else if (program == "iterm.app" || program == "iterm2") {
        if (fileExists("/Applications/iTerm.app"))
            return "/Applications/iTerm.app";
    } else if (program == "vscode") {
        for (const std::string identifier :
             {"com.microsoft.VSCode", "com.microsoft.VSCodeInsiders"}) {
            if (std::optional<std::string> editor = runningApplicationBundlePath(identifier))
                return editor;
        }
    }
    return fallback();
}

std::optional<std::string> UninstallerSlice::hostApplicationBundlePath() const {
    std::optional<std::string> firstExecutable;
    std::set<int> visited;
    std::optional<int> pid = parentProcessID(::getpid());
    while (pid && *pid >= 2 && visited.insert(*pid).second) {
        const std::optional<std::string> executable = processExecutablePath(*pid);
        if (!executable)
            break;
        const std::string standardized = standardizedFilePath(*executable);
        if (!firstExecutable)
            firstExecutable = standardized;
        if (std::ranges::find(terminalShells, standardized) != terminalShells.end()) {
            if (std::optional<std::string> host = terminalHostApplicationPath())
                return host;
        }
        if (std::optional<std::string> bundle = enclosingAppBundlePath(standardized))
            return bundle;
        pid = parentProcessID(*pid);
    }
    return firstExecutable;
}

std::optional<std::string> UninstallerSlice::hostApplicationName() const {
    const std::optional<std::string> host = hostApplicationBundlePath();
    if (!host || *host == currentAppBundlePath())
        return std::nullopt;
    return std::string(lastPathComponent(*host));
}

std::string UninstallerSlice::permissionTargetAppName() const {
    const std::string current = currentAppBundlePath();
    if (!current.ends_with(".app")) {
        const std::optional<std::string> host = hostApplicationBundlePath();
        if (host && *host != current)
            return std::string(lastPathComponent(*host));
    }
    return std::string(lastPathComponent(current));
}

bool UninstallerSlice::isAppOutsideApplicationsFolder() const {
    if (isCurrentAppInApplicationsFolder())
        return false;
    const std::string current = currentAppBundlePath();
    if (current.ends_with(".app"))
        return true;
    const std::optional<std::string> host = hostApplicationBundlePath();
    return !(host && *host != current);
}

std::string UninstallerSlice::appManagementRuntimeHint() const {
    const std::string current = currentAppBundlePath();
    if (!current.ends_with(".app"))
        return localizedText("app_uninstaller.permissions_setup.runtime_hint.host_unknown",
                             "Kelvane is running as a developer build. For a real access check, "
                             "start the installed Kelvane from your application launcher.");
    if (!isInApplicationsFolder(current, home_))
        return localizedText(
            "app_uninstaller.permissions_setup.runtime_hint.outside_applications",
            "This copy of Kelvane is not running from Applications. In a release install, users "
            "start the installed Kelvane from their application launcher.");
    return localizedText("app_uninstaller.permissions_setup.runtime_hint.current_app",
                         "Kelvane has the access of the user account that runs it.");
}

std::vector<std::string> UninstallerSlice::appManagementRecoverySteps() const {
    const std::string stepTwo =
        localizedText("app_uninstaller.access.recovery.step2",
                      "2. Make sure the user account that runs %@ may write there.");
    return {localizedText("app_uninstaller.access.recovery.step1",
                          "1. Open the app's folder in the file manager."),
            formatString(stepTwo, localization_.interfaceLocale(), permissionTargetAppName()),
            localizedText("app_uninstaller.access.recovery.step3", "3. Return to Kelvane."),
            localizedText("app_uninstaller.access.recovery.step4", "4. Click Re-check Access."),
            localizedText("app_uninstaller.access.recovery.step5", "5. Retry Removal.")};
}

bool UninstallerSlice::openFirstSettingsURL(const std::vector<std::string>& addresses) {
    return std::ranges::any_of(addresses, [&](const std::string& address) {
        return !address.empty() && settingsOpener_->openSettingsAddress(address);
    });
}

bool UninstallerSlice::openPrivacySecuritySettings() {
    if (settingsOpener_->openSettingsAddress(privacySecurityAddress))
        return true;
    return settingsOpener_->openSettingsApplication();
}

bool UninstallerSlice::openAppManagementSettings() {
    return openFirstSettingsURL({appManagementAddresses.begin(), appManagementAddresses.end()}) ||
           openPrivacySecuritySettings();
}

bool UninstallerSlice::openAppManagementFromAppUninstaller() {
    if (!openAppManagementSettings()) {
        showNoSettingsPaneStatus();
        return false;
    }
    if (isCrashReportingOn()) {
        crashReporting_->addBreadcrumb(
            {CrashReportLevel::info,
             "app_uninstaller.settings.opened",
             "state",
             "kelvane.app_uninstaller",
             "Opened App Management from App Uninstaller",
             {{"target_mode", std::string(rawValue(appUninstallTargetMode_))},
              {"permission_target", permissionTargetAppName()}}});
    }
    markAppUninstallSettingsReturnPending();
    return true;
}

bool UninstallerSlice::performPermissionStep(const PermissionActionStep& step,
                                             PermissionWorkflowContext workflow) {
    const bool done = peers_.performPermissionRecoveryAction(step, workflow);
    const bool opensSettings = step.mechanism == PermissionGrantMechanism::appManagement ||
                               step.mechanism == PermissionGrantMechanism::fullDiskAccess;
    if (!done && opensSettings)
        showNoSettingsPaneStatus();
    return done;
}

void UninstallerSlice::showNoSettingsPaneStatus() {
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(localizedText(
            "permissions.linux.no_settings_pane",
            "Linux has no privacy settings pane. Kelvane can read what your user account may read: "
            "change the folder's owner or permissions, or choose another folder, then refresh."));
    });
}

} // namespace kelvane
