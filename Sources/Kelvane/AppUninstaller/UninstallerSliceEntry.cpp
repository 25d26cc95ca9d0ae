#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Frame/FrameSlice.h"

#include <algorithm>

namespace kelvane {

namespace {

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

void UninstallerSlice::prepareAppUninstallerWorkspace() {
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        if (installedApps_.empty() && !isAppInventoryRefreshing())
            refreshInstalledAppInventory();
        else if (!currentAppUninstallPlan_ && selectedInstalledAppID_)
            buildAppUninstallPlan(selectedInstalledAppID_, false, std::nullopt);
    } else {
        if (installedApps_.empty() && !isAppInventoryRefreshing() && !appInventoryLastRefreshedAt_)
            refreshInstalledAppInventory();
        if (removedAppInventoryPlans_.empty() && !isRemovedAppInventoryRefreshing())
            scanRemovedAppLeftovers();
        else if (!currentAppUninstallPlan_) {
            if (const std::optional<AppUninstallPlan> focused = focusedRemovedAppInventoryPlan())
                selectRemovedAppInventoryPlan(focused->app.bundlePath, false);
        }
    }
    const AppUninstallAccessState state = appUninstallAccessState();
    if (state == AppUninstallAccessState::idle ||
        state == AppUninstallAccessState::returnedFromSettings || !appUninstallAccessLastCheckedAt_)
        refreshAppUninstallAccess(true);
}

void UninstallerSlice::refreshAppUninstaller() {
    const AppUninstallTargetMode mode = appUninstallTargetMode_;
    if (mode == AppUninstallTargetMode::installedApp)
        refreshInstalledAppInventory();
    refreshAppUninstallAccess(mode == AppUninstallTargetMode::removedAppLeftovers);
}

void UninstallerSlice::rescanAppUninstallPlan() {
    std::optional<std::set<std::string>> candidatePaths;
    if (currentAppUninstallPlan_) {
        candidatePaths.emplace();
        for (const UninstallCandidate& candidate : currentAppUninstallPlan_->candidates)
            candidatePaths->insert(candidate.path);
        AppFootprintBytesByID footprints = appInventoryEstimatedFootprintBytesByID_;
        footprints.erase(currentAppUninstallPlan_->app.bundlePath);
        setAppInventoryEstimatedFootprintBytesByID(footprints);
    }
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        if (selectedInstalledAppID_)
            buildAppUninstallPlan(selectedInstalledAppID_, false, candidatePaths);
        else
            refreshInstalledAppInventory();
        return;
    }
    if (selectedRemovedAppInventoryID_)
        selectRemovedAppInventoryPlan(*selectedRemovedAppInventoryID_, false);
    else
        scanRemovedAppLeftovers();
}

void UninstallerSlice::handleAppUninstallTargetModeChange() {
    cancelTask(appUninstallPlanTask_);
    setAppUninstallPlanRequestID(std::nullopt);
    endAppUninstallPlanSpinner("target mode changed");
    setCurrentAppUninstallPlan(std::nullopt);
    setAppUninstallCompletionState(std::nullopt);
    clearAppUninstallPlanReviewState();
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        if (selectedInstalledAppID_ &&
            std::ranges::any_of(installedApps_, [&](const InstalledAppDescriptor& app) {
                return app.bundlePath == *selectedInstalledAppID_;
            })) {
            buildAppUninstallPlan(selectedInstalledAppID_, true, std::nullopt);
            return;
        }
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(localizedText(
                "app_uninstaller.status.select_app", "Select an app to build an uninstall plan."));
        });
        updateAppUninstallAccessState();
        return;
    }
    if (selectedRemovedAppInventoryID_ &&
        std::ranges::any_of(removedAppInventoryPlans_, [&](const AppUninstallPlan& plan) {
            return plan.app.bundlePath == *selectedRemovedAppInventoryID_;
        })) {
        selectRemovedAppInventoryPlan(*selectedRemovedAppInventoryID_, true);
        return;
    }
    if (const std::vector<AppUninstallPlan> filtered = filteredRemovedAppInventoryPlans();
        !filtered.empty()) {
        selectRemovedAppInventoryPlan(filtered.front().app.bundlePath, true);
        return;
    }
    if (!isRemovedAppInventoryRefreshing())
        scanRemovedAppLeftovers();
}

void UninstallerSlice::applicationDidBecomeActive() {
    if (peers_.frame.selectedDestination() == SidebarDestination::appUninstaller &&
        appUninstallSettingsReturnPending())
        refreshAppUninstaller();
}

std::optional<double> UninstallerSlice::removedAppInventoryScanProgress() const {
    if (!isRemovedAppInventoryRefreshing() || removedAppInventoryScanTotalCount() < 1)
        return std::nullopt;
    const double fraction = static_cast<double>(removedAppInventoryScanCompletedCount()) /
                            static_cast<double>(removedAppInventoryScanTotalCount());
    return std::clamp(fraction, 0.0, 1.0);
}

bool UninstallerSlice::hasRemovedAppSearchInput() const {
    return !isBlank(removedAppSearchDisplayName()) || !isBlank(removedAppSearchBundleID());
}

} // namespace kelvane
