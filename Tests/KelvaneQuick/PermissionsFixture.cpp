/*
 * Writes the outcome of a permissions check into the settings and developer cleanup slices, and
 * registers granted folders with the scan slice. The diagnostics list is built up in steps: a
 * readable base, then the entries that the named state adds, then one hand-over to the slice
 * together with check time and status line. Granted folders are really created in the fixture
 * home, while the access statuses are simply stated, not probed. States add up on one view model,
 * as a later state withdraws neither grants nor changed paths of an earlier one.
 */
#include "KelvaneQuick/PermissionsFixture.h"

#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

#include <filesystem>

namespace kelvane::testing {

namespace {

// Serves as both the time of the check and the time of the grants, so the two agree.
const Date permissionsCheckedAt = Date(763'637'400);

/// A folder of the fixture home, made so that it can be granted.
std::string grantableFolder(ShellViewModel& viewModel, const std::string& name) {
    const std::string path = viewModel.scan()->homePath() + "/" + name;
    // A folder that already exists is left as it is; a failure to create one throws.
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

void PermissionsFixture::showState(ShellViewModel* viewModel, const QString& state) const {
    SettingsSlice& settings = *viewModel->settings();
    DevCleanupSlice& devCleanup = *viewModel->devCleanup();
    // Returns before any of the code below, so the status message, grants and changed paths keep
    // their earlier values.
    if (state == "notChecked") {
        devCleanup.setPermissionDiagnostics({});
        settings.setPermissionsLastCheckedAt(std::nullopt);
        settings.setIsPermissionsRefreshing(true);
        return;
    }
    const std::string home = viewModel->scan()->homePath();
    // Titles and sentences as the probes write them.
    using Provider = DefaultPermissionsDiagnosticsProvider;
    // The summary is derived from the same status and hint that the entry carries, so text and
    // status cannot drift apart.
    const auto probed = [](std::string title, std::string path, PermissionAccessStatus status,
                           PermissionRecoveryHint hint = PermissionRecoveryHint::none) {
        return PermissionDiagnostic{std::move(title), std::move(path), status,
                                    Provider::standardSummary(status, hint), hint};
    };
    // Shared by all checked states. "clear" adds nothing to it, and neither does a name that no
    // branch below knows.
    std::vector<PermissionDiagnostic> diagnostics = {
        probed("Home Folder", home, PermissionAccessStatus::accessible),
        probed("Desktop", home + "/Desktop", PermissionAccessStatus::accessible),
        probed("Downloads", home + "/Downloads", PermissionAccessStatus::accessible),
    };
    if (state == "blocked")
        diagnostics.push_back(probed("Documents", home + "/Documents",
                                     PermissionAccessStatus::blocked,
                                     PermissionRecoveryHint::chooseFolder));
    // Blocked like Documents, but the hint points to privacy settings instead of choosing a
    // folder.
    if (state == "blocked" || state == "supplemental")
        diagnostics.push_back(probed("Keyrings", home + "/.local/share/keyrings",
                                     PermissionAccessStatus::blocked,
                                     PermissionRecoveryHint::privacySecurity));
    if (state == "blocked" || state == "granted") {
        const std::string archive = grantableFolder(*viewModel, "Archive");
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            archive, GrantedRootAccessSource::permissions, permissionsCheckedAt);
        // Registered twice below, once per source, yet it gets a single diagnostic: one folder can
        // be granted from two places.
        const std::string projects = grantableFolder(*viewModel, "Projects");
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            projects, GrantedRootAccessSource::scan, permissionsCheckedAt);
        viewModel->scan()->grantedRoots().registerGrantedRootAccess(
            projects, GrantedRootAccessSource::devCleanup, permissionsCheckedAt);
        // In "blocked" the folder is reported missing although it was just created on disk; only
        // the diagnostic says so.
        diagnostics.push_back(probed(Provider::selectedLocationTitle(1), archive,
                                     state == "blocked" ? PermissionAccessStatus::missing
                                                        : PermissionAccessStatus::accessible));
        diagnostics.push_back(probed(Provider::selectedLocationTitle(2), projects,
                                     PermissionAccessStatus::accessible));
    }
    if (state == "blocked")
        settings.permissionsChangedPaths()->setTextsFromUtf8({home + "/Documents"});
    devCleanup.setPermissionDiagnostics(std::move(diagnostics));
    settings.setPermissionsLastCheckedAt(permissionsCheckedAt);
    // The counts are fixed text, not computed. For "blocked" they are Home, Desktop, Downloads and
    // Projects accessible, Documents needing attention, Keyrings supplemental and Archive missing.
    settings.setPermissionsStatusMessage(
        state == "blocked" ? "Accessible 4 · Needs attention 1 · Supplemental 1 · Missing 1"
        : state == "supplemental"
            ? "Accessible 3 · Needs attention 0 · Supplemental 1 · Missing 0"
            : "Accessible 3 · Needs attention 0 · Supplemental 0 · Missing 0");
}

void PermissionsFixture::removeFolder(ShellViewModel* viewModel, const QString& name) const {
    // Takes the folder's contents too, and a folder already gone is no error. No slice is told, so
    // grants and diagnostics stay as they were.
    std::filesystem::remove_all(viewModel->scan()->homePath() + "/" + name.toStdString());
}

void PermissionsFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

void PermissionsFixture::clearActiveTip(ShellViewModel* viewModel) const {
    // Clears just the tip active now; unlike `hideTips`, it leaves tips enabled.
    viewModel->onboarding()->setActiveCoachMark(std::nullopt);
}

void PermissionsFixture::openPermissions(ShellViewModel* viewModel) const {
    viewModel->frame()->setSelectedDestination(SidebarDestination::permissions);
}

} // namespace kelvane::testing
