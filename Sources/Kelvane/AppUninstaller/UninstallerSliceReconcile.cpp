/*
 * Brings the plan, the app lists and the selection in line with what a preview or a removal found
 * on disk. After a preview, vanished paths stay in the plan but are marked missing. After a
 * removal they are taken out, and the rest either becomes a removed-app entry, remains as a
 * smaller plan, or leaves nothing selected. A completion record is then published separately from
 * the result and the leftover plan.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::string_view leftoverSourceRoot = "Removed app leftovers inventory";

} // namespace

// Drops what is not worth reviewing: missing paths, and accessible caution paths of zero bytes. A
// zero-byte path that is not accessible is kept, since its size may simply be unreadable.
std::vector<UninstallCandidate>
UninstallerSlice::reviewableLeftoverCandidates(const std::vector<UninstallCandidate>& candidates) {
    std::vector<UninstallCandidate> kept;
    for (const UninstallCandidate& candidate : candidates) {
        if (candidate.accessStatus == PermissionAccessStatus::missing)
            continue;
        if (candidate.accessStatus == PermissionAccessStatus::accessible &&
            candidate.risk == RiskLevel::caution && candidate.estimatedBytes == 0)
            continue;
        kept.push_back(candidate);
    }
    return kept;
}

std::set<std::string>
UninstallerSlice::reconcileAfterAppUninstallPreview(const CleanupResult& result,
                                                    const AppUninstallPlan& previewed) {
    const std::set<std::string> gone = result.pathsFoundGone();
    // The preview ran in the background, so the user may have moved to another app by now. The
    // plan is then left alone, but the gone paths are still returned for the caller's own
    // bookkeeping.
    if (gone.empty() || !currentAppUninstallPlan_ ||
        currentAppUninstallPlan_->app.bundlePath != previewed.app.bundlePath)
        return gone;
    AppUninstallPlan plan = *currentAppUninstallPlan_;
    for (UninstallCandidate& candidate : plan.candidates) {
        if (gone.contains(candidate.path)) {
            // Marking the path missing is enough to deselect it, because
            // isAppUninstallCandidateSelected accepts accessible candidates and nothing else. Zero
            // bytes takes it out of the size totals.
            candidate.accessStatus = PermissionAccessStatus::missing;
            candidate.estimatedBytes = 0;
        }
    }
    setCurrentAppUninstallPlan(plan);
    recordAppUninstallPlanFootprint(plan);
    if (appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers)
        upsertRemovedAppInventoryPlan(plan);
    return gone;
}

AppUninstallReconcileSummary
UninstallerSlice::reconcileAfterAppUninstall(const CleanupResult& result) {
    if (!currentAppUninstallPlan_)
        return {};
    // A copy, because the current plan is replaced or cleared below while this function still
    // reads the app and its candidates.
    const AppUninstallPlan plan = *currentAppUninstallPlan_;
    const std::set<std::string> removed(result.successfulPaths.begin(),
                                        result.successfulPaths.end());
    const std::set<std::string> gone = result.pathsFoundGone();
    std::vector<UninstallCandidate> remaining;
    for (const UninstallCandidate& candidate : plan.candidates) {
        // Paths that were already gone count as done, just like those removed now. With a, b and c
        // planned, a removed and b found gone, only c remains.
        if (!removed.contains(candidate.path) && !gone.contains(candidate.path))
            remaining.push_back(candidate);
    }
    const std::vector<UninstallCandidate> kept = reviewableLeftoverCandidates(remaining);
    std::set<std::string> excluded = appUninstallExcludedPaths_;
    // A removed path loses its exclusion, so the same path would not start out deselected if it
    // appeared again later.
    for (const std::string& path : removed)
        excluded.erase(path);
    setAppUninstallExcludedPaths(excluded);

    // Refers into the local plan copy, so it stays valid after the current plan is cleared.
    const std::string& appID = plan.app.bundlePath;
    const bool bundleRemoved = removed.contains(appID);
    if (bundleRemoved) {
        std::vector<InstalledAppDescriptor> apps = installedApps_;
        std::erase_if(apps,
                      [&](const InstalledAppDescriptor& app) { return app.bundlePath == appID; });
        setInstalledApps(apps);
        AppFootprintBytesByID footprints = appInventoryEstimatedFootprintBytesByID_;
        footprints.erase(appID);
        setAppInventoryEstimatedFootprintBytesByID(footprints);
        // The app itself is gone but some of its files remain. They move to the removed-app
        // inventory under a new source label, and the installed selection is cleared because its
        // app is no longer in the list. Returning here skips the reduced-plan handling below.
        if (!kept.empty()) {
            AppUninstallPlan leftoverPlan{plan.app, kept, now_()};
            leftoverPlan.app.sourceRootPath = std::string(leftoverSourceRoot);
            upsertRemovedAppInventoryPlan(leftoverPlan);
            setSelectedInstalledAppID(std::nullopt);
            setCurrentAppUninstallPlan(std::nullopt);
            setAppUninstallDryRunResult(std::nullopt);
            return {true, leftoverPlan};
        }
    }

    const AppUninstallPlan reduced{plan.app, kept, now_()};
    setCurrentAppUninstallPlan(reduced);
    recordAppUninstallPlanFootprint(reduced);
    setAppUninstallPartialSuccessState(std::nullopt);

    if (appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers) {
        // Nothing is left for this entry, so it leaves the inventory and the first entry that
        // passes the current filter takes its place. The filter must run after the list is
        // updated, or the finished entry could be chosen again.
        if (kept.empty()) {
            std::vector<AppUninstallPlan> plans = removedAppInventoryPlans_;
            std::erase_if(plans, [&](const AppUninstallPlan& listed) {
                return listed.app.bundlePath == appID;
            });
            setRemovedAppInventoryPlans(plans);
            const std::vector<AppUninstallPlan> filtered = filteredRemovedAppInventoryPlans();
            const std::optional<std::string> next =
                filtered.empty() ? std::nullopt : std::optional(filtered.front().app.bundlePath);
            setSelectedRemovedAppInventoryID(next);
            if (next)
                selectRemovedAppInventoryPlan(*next, true);
            else
                setCurrentAppUninstallPlan(std::nullopt);
        } else {
            upsertRemovedAppInventoryPlan(reduced);
            setSelectedRemovedAppInventoryID(appID);
        }
    } else if (bundleRemoved && selectedInstalledAppID_ == appID) {
        setSelectedInstalledAppID(std::nullopt);
        setCurrentAppUninstallPlan(std::nullopt);
        setAppUninstallDryRunResult(std::nullopt);
    }
    return {bundleRemoved, std::nullopt};
}

void UninstallerSlice::publishAppUninstallCompletion(
    const CleanupResult& result, AppUninstallCompletionOutcome outcome,
    const InstalledAppDescriptor& app, const std::optional<AppUninstallPlan>& leftoverPlan) {
    // A completion replaces an earlier partial-success state, so the two are not shown side by
    // side.
    setAppUninstallPartialSuccessState(std::nullopt);
    AppUninstallCompletionState completion;
    completion.id = UUID::random();
    completion.appName = app.displayName;
    completion.bundlePath = app.bundlePath;
    completion.freedBytes = result.successfulFreedBytes;
    completion.removedItemsCount = result.successfulItemsCount;
    completion.outcome = outcome;
    if (leftoverPlan) {
        completion.leftoverBytes = leftoverPlan->totalEstimatedBytes();
        completion.leftoverCount = static_cast<std::int64_t>(leftoverPlan->candidates.size());
        completion.leftoverAppID = leftoverPlan->app.bundlePath;
    }
    const std::optional<UndoMoveToast>& toast = peers_.cleanup.undoMoveToast();
    // The undo link is attached for moves to the Trash when a toast is present. Other outcomes
    // leave it unset even if a toast is showing.
    if (outcome == AppUninstallCompletionOutcome::movedToTrash && toast)
        completion.undoToastID = toast->id;
    completion.completedAt = now_();
    setAppUninstallCompletionState(completion);
}

} // namespace kelvane
