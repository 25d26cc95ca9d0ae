#include "KelvaneQuick/PermissionsFixture.h"

#include "Kelvane/DevCleanup/DevCleanupSlice.h"

#include <filesystem>

namespace kelvane::testing {

namespace {

const Date permissionsCheckedAt = Date(763'637'400);

/// A folder of the fixture home, made so that it can be granted.
std::string grantableFolder(ShellViewModel& viewModel, const std::string& name) {
    const std::string path = viewModel.scan()->homePath() + "/" + name;
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

void PermissionsFixture::showState(ShellViewModel* viewModel, const QString& state) const {
    SettingsSlice& settings = *viewModel->settings();
    DevCleanupSlice& devCleanup = *viewModel->devCleanup();
    if (state == "notChecked") {
        devCleanup.setPermissionDiagnostics({});
        settings.setPermissionsLastCheckedAt(std::nullopt);
        settings.setIsPermissionsRefreshing(true);
        return;
    }
    const std::string home = viewModel->scan()->homePath();
    std::vector<PermissionDiagnostic> diagnostics = {
        {"Home Folder", home, PermissionAccessStatus::accessible, "Readable",
         PermissionRecoveryHint::none},
        {"Desktop", home + "/Desktop", PermissionAccessStatus::accessible, "Readable",
         PermissionRecoveryHint::none},
        {"Downloads", home + "/Downloads", PermissionAccessStatus::accessible, "Readable",
         PermissionRecoveryHint::none},
    };
    if (state == "blocked")
        diagnostics.push_back({"Documents", home + "/Documents", PermissionAccessStatus::blocked,
                               "Permission denied", PermissionRecoveryHint::chooseFolder});
    if (state == "blocked" || state == "supplemental")
        diagnostics.push_back({"Keyrings", home + "/.local/share/keyrings",
                               PermissionAccessStatus::blocked, "Permission denied",
                               PermissionRecoveryHint::privacySecurity});
    if (state == "blocked" || state == "granted") {
        const std::string archive = grantableFolder(*viewModel, "Archive");
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            archive, GrantedRootAccessSource::permissions, permissionsCheckedAt);
        const std::string projects = grantableFolder(*viewModel, "Projects");
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            projects, GrantedRootAccessSource::scan, permissionsCheckedAt);
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            projects, GrantedRootAccessSource::devCleanup, permissionsCheckedAt);
        diagnostics.push_back({"User Selected " + archive, archive,
                               state == "blocked" ? PermissionAccessStatus::missing
                                                  : PermissionAccessStatus::accessible,
                               state == "blocked" ? "Not found" : "Readable",
                               PermissionRecoveryHint::none});
        diagnostics.push_back({"User Selected " + projects, projects,
                               PermissionAccessStatus::accessible, "Readable",
                               PermissionRecoveryHint::none});
    }
    if (state == "blocked")
        settings.permissionsChangedPaths()->setTextsFromUtf8({home + "/Documents"});
    devCleanup.setPermissionDiagnostics(std::move(diagnostics));
    settings.setPermissionsLastCheckedAt(permissionsCheckedAt);
    settings.setPermissionsStatusMessage(
        state == "blocked" ? "Accessible 4 · Needs attention 1 · Supplemental 1 · Missing 1"
        : state == "supplemental"
            ? "Accessible 3 · Needs attention 0 · Supplemental 1 · Missing 0"
            : "Accessible 3 · Needs attention 0 · Supplemental 0 · Missing 0");
}

void PermissionsFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

void PermissionsFixture::clearActiveTip(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setActiveCoachMark(std::nullopt);
}

void PermissionsFixture::openPermissions(ShellViewModel* viewModel) const {
    viewModel->frame()->setSelectedDestination(SidebarDestination::permissions);
}

} // namespace kelvane::testing
