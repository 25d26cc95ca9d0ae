/*
 * Reads the list of installed applications on a background task and applies the result on the main
 * thread. A refresh stamps a new request ID, lets the engine collect the apps, and posts them to
 * finishInventoryPhase1, which drops them if the ID has changed in the meantime. Applying them
 * replaces the installed list first, then prunes what depends on it, settles the selection, and
 * starts the leftovers scan and the sizing. When the list is ordered by size, the automatic choice
 * of a first row can wait: firstVisibleAppAwaitsSizes_ carries that decision over to
 * selectFirstVisibleAppOnceSized.
 */
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Support/Paths.h"

#include <algorithm>
#include <utility>

namespace kelvane {

// Joins three fixed folders with the ones the user added. Sorting at the end makes the result
// independent of the order in which folders were added.
std::vector<std::string> UninstallerSlice::appInventoryAccessRoots() const {
    std::vector<std::string> roots{"/Applications", joinedPath(home_, "Applications"),
                                   joinedPath(home_, "Library")};
    roots.insert(roots.end(), appInventorySelectedPaths_.begin(), appInventorySelectedPaths_.end());
    std::vector<std::string> unique = uniqueStandardizedPaths(roots);
    std::ranges::sort(unique);
    return unique;
}

void UninstallerSlice::refreshInstalledAppInventory() {
    // The background read below does not look at its stop token, so cancelling alone cannot keep
    // an old result out. The new request ID set further down does that. Each optional is empty
    // while its task is not held, hence the test.
    for (std::optional<TaskHandle<>>* task :
         {&appInventoryRefreshTask_, &appInventorySizeTask_, &appInventoryFootprintTask_}) {
        if (*task)
            (*task)->cancel();
    }
    endInventorySizingBanner("refresh restarted");
    // A choice still waiting for sizes belongs to the previous list. The new read decides again in
    // selectAfterInventoryRefresh.
    firstVisibleAppAwaitsSizes_ = false;
    const UUID requestID = UUID::random();
    setAppInventoryRefreshRequestID(requestID);
    log("[refresh] START requestID=" + shortRequestID(requestID));
    setIsAppInventoryRefreshing(true);
    setAppInventorySizeHydrationCompletedCount(0);
    setAppInventorySizeHydrationTotalCount(0);
    // In leftovers mode the status line and the errors belong to the other view, so a refresh
    // leaves them alone. The status is handed over as a callable, which looks the text up each
    // time it runs.
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        setAppUninstallErrorMessages({});
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.status.scanning_installed_applications",
                              "Scanning installed applications..."));
        });
    }
    const std::size_t grantedRootCount =
        peers_.grantedRoots.grantedRootURLsCovering(appInventoryAccessRoots()).size();
    // The engine pointer, the added folders and the root count are captured by value, so the
    // worker does not read those fields while the main thread may be changing them. The root count
    // serves the log only.
    appInventoryRefreshTask_ = runInBackground([this, uninstaller = appUninstaller_,
                                                additionalRoots = appInventorySelectedPaths_,
                                                grantedRootCount, requestID](std::stop_token) {
        const double startedAt = absoluteTimeNow();
        log("[refresh] Phase1 dispatched on detached task");
        // Access needs no starting here: the application is not sandboxed.
        log("[refresh] Phase1 security-scoped roots: requested=" +
            std::to_string(grantedRootCount) + ", started=" + std::to_string(grantedRootCount));
        // The apps stay in found until the final post, because the hints, the pruning and the
        // logged count still read them.
        InstalledAppsWithContext found =
            uninstaller->installedAppsWithContext(additionalRoots, true);
        AppInventoryPersistedHintsStatus hints = uninstaller->persistedHintsStatus(found.apps);
        uninstaller->pruneFootprintHints(found.apps);
        log("[refresh] Phase1 engine returned " + std::to_string(found.apps.size()) + " apps in " +
            formattedMilliseconds((absoluteTimeNow() - startedAt) * 1000.0));
        log("[refresh] Phase1 persisted hints: fresh=" +
            std::to_string(hints.freshHintsByAppID.size()) +
            ", refreshNeeded=" + std::to_string(hints.appsNeedingRefresh.size()));
        // The context becomes a shared pointer to const, so the slice and later tasks can hold the
        // same one without copying it. The lambda is mutable because moving out of its captures
        // changes them.
        postToMain(this, [this, requestID, apps = std::move(found.apps),
                          context =
                              std::make_shared<const AppInventoryContext>(std::move(found.context)),
                          hints = std::move(hints)]() mutable {
            finishInventoryPhase1(requestID, std::move(apps), std::move(context), std::move(hints));
        });
    });
}

// Drops the plan together with the acknowledgement and the dry-run results that were given for it,
// so that none of them carries over to the next selected app.
void UninstallerSlice::clearInstalledAppSelectionState() {
    setSelectedInstalledAppID(std::nullopt);
    setCurrentAppUninstallPlan(std::nullopt);
    setAppUninstallCautionAcknowledged(false);
    setAppUninstallDryRunResult(std::nullopt);
    setAppUninstallLastDryRunCandidatePaths({});
}

void UninstallerSlice::finishInventoryPhase1(const UUID& requestID,
                                             std::vector<InstalledAppDescriptor> apps,
                                             std::shared_ptr<const AppInventoryContext> context,
                                             AppInventoryPersistedHintsStatus hintsStatus) {
    // If refresh A is followed by refresh B before A reports, the stored ID is B's. A then returns
    // here without touching the task handle or the refreshing flag, both of which now belong to B.
    if (appInventoryRefreshRequestID_ != requestID) {
        log("[refresh] \u26A0\uFE0F Phase1 MainActor.run: requestID mismatch (stale), aborting");
        return;
    }
    log("[refresh] Phase1 MainActor.run: applying " + std::to_string(apps.size()) + " apps to UI");
    appInventoryRefreshTask_.reset();
    // Has to be cleared before the calls to scanRemovedAppLeftovers below, which only put the scan
    // on hold while this flag is set.
    setIsAppInventoryRefreshing(false);
    setAppInventoryLastRefreshedAt(now_());
    // The installed list must be in place before the next steps, as
    // dropRemovedAppPlansOfInstalledApps and the selection read installedApps_ rather than the
    // local apps.
    setInstalledApps(apps);
    setAppInventoryContext(context);
    dropRemovedAppPlansOfInstalledApps();
    pruneInventoryFootprintEstimates(apps);
    const int applied = applyInventoryFootprintHints(hintsStatus.freshHintsByAppID);
    log("[refresh] Phase1 MainActor.run: applied " + std::to_string(applied) +
        " fresh persisted footprint hints");
    const bool installedMode = appUninstallTargetMode_ == AppUninstallTargetMode::installedApp;
    // With no apps there is nothing to size, so the sizing counters are reset here and
    // startInventorySizing is not called.
    if (apps.empty()) {
        log("[refresh] Phase1: apps empty, skipping Phase2");
        appInventoryFootprintTask_.reset();
        setAppInventorySizeHydrationCompletedCount(0);
        setAppInventorySizeHydrationTotalCount(0);
        if (installedMode) {
            clearInstalledAppSelectionState();
            setAppUninstallStatusMessage([=, this] {
                return QString::fromStdString(
                    localizedText("app_uninstaller.status.no_apps_in_search_roots",
                                  "No applications found in the configured search roots."));
            });
        } else {
            scanRemovedAppLeftovers();
        }
        updateAppUninstallAccessState();
        return;
    }
    if (installedMode)
        selectAfterInventoryRefresh();
    // A leftovers scan asked for during the read left its refreshing flag set without starting a
    // task, and this is where it starts, even in installed mode. A scan already running is
    // restarted against the new list.
    if (!installedMode || isRemovedAppInventoryRefreshing())
        scanRemovedAppLeftovers();
    startInventorySizing(requestID, apps, std::move(context), hintsStatus);
}

void UninstallerSlice::dropRemovedAppPlansOfInstalledApps() {
    // The leftovers kept after an application's removal are listed under its bundle path; once
    // the bundle is installed again (an undo, a reinstall) they are its data, not leftovers.
    std::set<std::string> installed;
    for (const InstalledAppDescriptor& app : installedApps_)
        installed.insert(app.bundlePath);
    // The filtering is done on a copy, so the setter runs only when a plan was really dropped.
    std::vector<AppUninstallPlan> plans = removedAppInventoryPlans_;
    std::erase_if(plans, [&](const AppUninstallPlan& plan) {
        return installed.contains(plan.app.bundlePath);
    });
    if (plans.size() == removedAppInventoryPlans_.size())
        return;
    // The selection goes before the list is replaced, so it does not name a plan that has just
    // been dropped.
    if (selectedRemovedAppInventoryID_ && installed.contains(*selectedRemovedAppInventoryID_))
        setSelectedRemovedAppInventoryID(std::nullopt);
    setRemovedAppInventoryPlans(std::move(plans));
}

void UninstallerSlice::selectAfterInventoryRefresh() {
    // The old selection is looked up in the whole installed list, not the filtered one, so an app
    // hidden by a search stays selected. Its plan is built again because the inventory behind it
    // is new.
    if (selectedInstalledAppID_ &&
        std::ranges::any_of(installedApps_, [&](const InstalledAppDescriptor& app) {
            return app.bundlePath == *selectedInstalledAppID_;
        })) {
        log("[refresh] Phase1: re-selecting existing app " + shortAppID(*selectedInstalledAppID_));
        buildAppUninstallPlan(selectedInstalledAppID_, false, std::nullopt);
        return;
    }
    const std::vector<InstalledAppDescriptor> visible = filteredInstalledApps();
    if (!visible.empty() && !isSizeOrderPending(visible)) {
        log("[refresh] Phase1: auto-selecting first visible app " +
            shortAppID(visible.front().bundlePath));
        selectInstalledAppForUninstall(visible.front().bundlePath);
        return;
    }
    // Before the sizes are in, a size-sorted list is in name order: its first row now would end
    // up anywhere once sized, so the choice waits for the sizing phases.
    firstVisibleAppAwaitsSizes_ = !visible.empty();
    log(firstVisibleAppAwaitsSizes_ ? "[refresh] Phase1: first visible app waits for the sizes"
                                    : "[refresh] Phase1: no app to select");
    clearInstalledAppSelectionState();
    // The reason is worked out now and captured. A search that leaves no rows gives the no-match
    // text, while rows that merely wait for their sizes give the text asking for a selection.
    setAppUninstallStatusMessage(
        [this, noMatch = hasActiveAppInventoryFilters() && !firstVisibleAppAwaitsSizes_] {
            return QString::fromStdString(
                noMatch ? localizedText("app_uninstaller.status.no_apps_match_filters",
                                        "No applications match current filters.")
                        : localizedText("app_uninstaller.status.select_app",
                                        "Select an app to build an uninstall plan."));
        });
    updateAppUninstallAccessState();
}

// One unsized app is enough to make the order provisional: totals of 500, 0 and 200 are pending,
// because the 0 may end up first. The other sort orders do not depend on sizes and do not wait.
bool UninstallerSlice::isSizeOrderPending(
    const std::vector<InstalledAppDescriptor>& visible) const {
    return appInventorySort() == AppInventorySort::footprintDescending &&
           std::ranges::any_of(visible, [&](const InstalledAppDescriptor& app) {
               return appInventoryFootprint(app).totalBytes == 0;
           });
}

void UninstallerSlice::selectFirstVisibleAppOnceSized() {
    // The exchange comes first, so the flag is used up even when another condition ends the call,
    // and a later call cannot select anything on its strength. A selection made while the sizes
    // were being read is kept.
    if (!std::exchange(firstVisibleAppAwaitsSizes_, false) ||
        appUninstallTargetMode_ != AppUninstallTargetMode::installedApp || selectedInstalledAppID_)
        return;
    // Filtered and sorted again here, since sizes, search and sort order may have changed since
    // the choice was put off.
    const std::vector<InstalledAppDescriptor> visible = filteredInstalledApps();
    if (visible.empty())
        return;
    log("[refresh] sizes in: auto-selecting first visible app " +
        shortAppID(visible.front().bundlePath));
    selectInstalledAppForUninstall(visible.front().bundlePath);
}

} // namespace kelvane
