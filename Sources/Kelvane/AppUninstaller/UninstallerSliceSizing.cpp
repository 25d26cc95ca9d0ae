/*
 * Fills in bundle sizes and footprint estimates for the app list through background passes and
 * merges the results into the slice on the main thread. startInventorySizing puts the apps in
 * order, starts a footprint pass if some apps need one, and then starts the size pass. Each pass
 * posts batches and then a final result, and results are dropped once the refresh request ID has
 * moved on. Both passes share one banner, which the pass that finishes last takes down. The
 * optional task handles serve as the flags for this, so the order in which they are set, tested
 * and reset matters.
 */
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"

#include <algorithm>
#include <cstdio>

namespace kelvane {

namespace {

// Limits how many visible apps are moved to the front. It does not limit how many are sized.
constexpr std::size_t priorityWindowSize = 24;
constexpr std::string_view staleSuffix = " MainActor.run: requestID mismatch (stale), aborting";

// For 1.234 seconds the text is ", elapsed=1234.0ms (1.23)s".
std::string elapsedText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, ", elapsed=%.1fms (%.2f)s", seconds * 1000.0, seconds);
    return text;
}

} // namespace

// Puts the selected app first, then the window, then all remaining apps in their given order, with
// each bundle path once. For apps A, B, C, D with C selected and a window of B, C, the result is
// C, B, A, D. If two descriptors share a path, the first one is kept.
std::vector<InstalledAppDescriptor>
UninstallerSlice::prioritizedInventoryApps(const std::vector<InstalledAppDescriptor>& apps,
                                           const std::vector<std::string>& window) const {
    // The map points into the caller's list, which stays unchanged during this call.
    std::map<std::string, const InstalledAppDescriptor*> byID;
    for (const InstalledAppDescriptor& app : apps)
        byID.try_emplace(app.bundlePath, &app);
    std::vector<InstalledAppDescriptor> ordered;
    std::set<std::string> taken;
    const auto take = [&](const std::string& id) {
        const auto found = byID.find(id);
        // An identifier that is not in the list is skipped, for instance a selection whose app is
        // no longer there. Because the lookup comes first, such an identifier is not marked as
        // taken.
        if (found != byID.end() && taken.insert(id).second)
            ordered.push_back(*found->second);
    };
    if (selectedInstalledAppID_)
        take(*selectedInstalledAppID_);
    for (const std::string& id : window)
        take(id);
    for (const InstalledAppDescriptor& app : apps) {
        if (taken.insert(app.bundlePath).second)
            ordered.push_back(app);
    }
    return ordered;
}

// Filters the full priority order instead of the raw list, so the selected and visible apps come
// first in the footprint pass too.
std::vector<InstalledAppDescriptor>
UninstallerSlice::footprintHintRefreshApps(const std::vector<InstalledAppDescriptor>& apps,
                                           const std::vector<std::string>& window,
                                           const std::set<std::string>& appsNeedingRefresh) const {
    std::vector<InstalledAppDescriptor> refresh;
    // The loop keeps the temporary list alive until it ends, so its elements can be moved out
    // rather than copied.
    for (InstalledAppDescriptor& app : prioritizedInventoryApps(apps, window)) {
        if (appsNeedingRefresh.contains(app.bundlePath))
            refresh.push_back(std::move(app));
    }
    return refresh;
}

void UninstallerSlice::startInventorySizing(const UUID& requestID,
                                            const std::vector<InstalledAppDescriptor>& apps,
                                            std::shared_ptr<const AppInventoryContext> context,
                                            const AppInventoryPersistedHintsStatus& hintsStatus) {
    std::vector<std::string> window;
    for (const InstalledAppDescriptor& app : filteredInstalledApps()) {
        if (window.size() == priorityWindowSize)
            break;
        window.push_back(app.bundlePath);
    }
    // This list still holds every distinct app. The window changes the order of the work, not its
    // extent.
    std::vector<InstalledAppDescriptor> priority = prioritizedInventoryApps(apps, window);
    std::vector<InstalledAppDescriptor> refresh =
        footprintHintRefreshApps(apps, window, hintsStatus.appsNeedingRefresh);
    log("[refresh] Phase2 START \u2014 launching detached size task for " +
        std::to_string(apps.size()) + " apps, priorityWindow=" + std::to_string(window.size()) +
        ", Phase2bRefresh=" + std::to_string(refresh.size()));
    beginInventorySizingBanner(requestID,
                               "priorityApps=" + std::to_string(priority.size()) +
                                   ", footprintRefresh=" + std::to_string(refresh.size()));
    setAppInventorySizeHydrationCompletedCount(0);
    setAppInventorySizeHydrationTotalCount(static_cast<int>(priority.size()));
    // The footprint handle is settled before the size pass starts, because finishInventorySizing
    // reads it to decide whether the banner may go.
    if (!refresh.empty()) {
        startInventoryFootprintHintTask(std::move(refresh), context, requestID);
    } else {
        log("[refresh] Phase2b SKIP \u2014 all persisted hints already fresh for "
            "visible/selected apps");
        // An empty handle means that no footprint pass is pending. One left from an earlier
        // refresh would keep the banner up after the sizes are done.
        appInventoryFootprintTask_.reset();
    }
    appInventorySizeTask_ =
        runInBackground([this, uninstaller = appUninstaller_, priority = std::move(priority),
                         context, requestID](std::stop_token stop) {
            log("[refresh] Phase2 detached task running");
            const double startedAt = absoluteTimeNow();
            const BundleSizesByPath sizes = uninstaller->populateBundleSizes(
                priority, context.get(),
                [this, requestID](const BundleSizesByPath& batch, std::size_t completed,
                                  std::size_t total) {
                    // The batch is copied into the posted call, which runs later on the main
                    // thread, when the pass may already be working on the next batch.
                    postToMain(this, [this, requestID, batch, completed, total] {
                        applyInventorySizeProgress(requestID, batch, static_cast<int>(completed),
                                                   static_cast<int>(total));
                    });
                },
                stop);
            log("[refresh] Phase2 populateBundleSizes returned " + std::to_string(sizes.size()) +
                " entries in " + formattedMilliseconds((absoluteTimeNow() - startedAt) * 1000.0));
            // The count is for the log alone. Entries of size zero are passed on to
            // finishInventorySizing like the others.
            const auto nonZero =
                std::ranges::count_if(sizes, [](const auto& entry) { return entry.second >= 1; });
            log("[refresh] Phase2 sizes: " + std::to_string(nonZero) + " non-zero out of " +
                std::to_string(sizes.size()));
            postToMain(this, [this, requestID, sizes] { finishInventorySizing(requestID, sizes); });
        });
}

// Applies one batch while the pass goes on. The counters are set from the pass's own totals, not
// added up here, so they do not depend on how many sizes really changed.
void UninstallerSlice::applyInventorySizeProgress(const UUID& requestID,
                                                  const BundleSizesByPath& batch, int completed,
                                                  int total) {
    if (appInventoryRefreshRequestID_ != requestID) {
        log("[refresh] \u26A0\uFE0F Phase2 progress" + std::string(staleSuffix));
        return;
    }
    const int applied = applyInventoryBundleSizes(batch);
    setAppInventorySizeHydrationCompletedCount(completed);
    setAppInventorySizeHydrationTotalCount(total);
    log("[refresh] Phase2 progress MainActor.run: applied batch " + std::to_string(applied) + "/" +
        std::to_string(batch.size()) + ", completed " + std::to_string(completed) + "/" +
        std::to_string(total));
}

void UninstallerSlice::finishInventorySizing(const UUID& requestID,
                                             const BundleSizesByPath& sizes) {
    // A stale result leaves the banner, the counters and the task handle alone, since they may
    // already belong to a newer refresh.
    if (appInventoryRefreshRequestID_ != requestID) {
        log("[refresh] \u26A0\uFE0F Phase2" + std::string(staleSuffix));
        return;
    }
    // Sizes that earlier batches already brought in compare equal here, so this number covers only
    // what those batches had not yet applied.
    const int applied = applyInventoryBundleSizes(sizes);
    // Shows the count as complete while the banner is being ended. Both counters return to zero
    // further down.
    setAppInventorySizeHydrationCompletedCount(appInventorySizeHydrationTotalCount());
    log("[refresh] Phase2 MainActor.run: reconciled " + std::to_string(applied) +
        " sizes into installedApps[" + std::to_string(installedApps_.size()) + "]");
    // If the footprint pass is still pending, the banner stays and finishInventoryFootprintHints
    // ends it, because it will find the size handle that is reset below empty. If the footprint
    // pass ended first, its handle is empty and the banner ends here.
    if (!appInventoryFootprintTask_) {
        endInventorySizingBanner("Phase2 completed");
        selectFirstVisibleAppOnceSized();
    }
    setAppInventorySizeHydrationCompletedCount(0);
    setAppInventorySizeHydrationTotalCount(0);
    appInventorySizeTask_.reset();
    log("[refresh] Phase2 DONE \u2014 updated " + std::to_string(applied) +
        " app sizes, waitingForFootprints=" + (appInventoryFootprintTask_ ? "true" : "false"));
}

// Returns how many listed apps got a different size. With a known size of 100, an incoming 100 is
// not counted, while 120 is stored and counted. Apps missing from the batch keep their size.
int UninstallerSlice::applyInventoryBundleSizes(const BundleSizesByPath& sizes) {
    if (sizes.empty())
        return 0;
    // The changes are made on a copy and handed over in one piece, so the setter runs once per
    // batch and not once per app.
    std::vector<InstalledAppDescriptor> apps = installedApps_;
    int changed = 0;
    for (InstalledAppDescriptor& app : apps) {
        const auto found = sizes.find(app.bundlePath);
        if (found != sizes.end() && found->second != app.bundleSizeBytes) {
            app.bundleSizeBytes = found->second;
            ++changed;
        }
    }
    setInstalledApps(apps);
    // The plan holds its own copy of the app descriptor, so the new size must be written there as
    // well. The plan is set only if the size differs, because setting it emits the plan change
    // signal. This change is not part of the returned count.
    if (currentAppUninstallPlan_) {
        const auto found = sizes.find(currentAppUninstallPlan_->app.bundlePath);
        if (found != sizes.end() &&
            found->second != currentAppUninstallPlan_->app.bundleSizeBytes) {
            AppUninstallPlan plan = *currentAppUninstallPlan_;
            plan.app.bundleSizeBytes = found->second;
            setCurrentAppUninstallPlan(std::move(plan));
            log("[refresh] Phase2: updated plan app size to " + std::to_string(found->second));
        }
    }
    // The revision rises by one per batch, however many sizes changed.
    if (changed >= 1)
        setAppInventoryDisplayRevision(appInventoryDisplayRevision() + 1);
    return changed;
}

void UninstallerSlice::startInventoryFootprintHintTask(
    std::vector<InstalledAppDescriptor> apps, std::shared_ptr<const AppInventoryContext> context,
    const UUID& requestID) {
    // Cancelling does not wait for the old pass, which may still post results. The request ID
    // check on the main thread drops them if they belong to an earlier refresh.
    if (appInventoryFootprintTask_)
        appInventoryFootprintTask_->cancel();
    if (apps.empty()) {
        appInventoryFootprintTask_.reset();
        return;
    }
    log("[refresh] Phase2b START \u2014 launching detached footprint task for " +
        std::to_string(apps.size()) + " apps");
    appInventoryFootprintTask_ = runInBackground([this, uninstaller = appUninstaller_,
                                                  apps = std::move(apps), context,
                                                  requestID](std::stop_token stop) {
        log("[refresh] Phase2b detached task running");
        const double startedAt = absoluteTimeNow();
        // The batch callback refers to the task's own captures, which live as long as the task.
        // The call it posts to the main thread runs later and therefore takes copies.
        const FootprintHintsByAppID hints = uninstaller->populateInventoryFootprintHints(
            apps, std::nullopt, context.get(),
            [&](const FootprintHintsByAppID& batch, std::size_t completed, std::size_t total) {
                // Each batch is stored as soon as it arrives, so hints already measured are handed
                // over even if the pass stops early.
                uninstaller->storeFootprintHints(batch, apps);
                postToMain(this, [this, requestID, batch, completed, total] {
                    applyInventoryFootprintProgress(requestID, batch, static_cast<int>(completed),
                                                    static_cast<int>(total));
                });
            },
            stop);
        log("[refresh] Phase2b populateInventoryFootprintHints returned " +
            std::to_string(hints.size()) + " hints in " +
            formattedMilliseconds((absoluteTimeNow() - startedAt) * 1000.0));
        // Storing happens before the request ID is checked, so the hints are stored even if a
        // newer refresh keeps them out of the list.
        uninstaller->storeFootprintHints(hints, apps);
        postToMain(this,
                   [this, requestID, hints] { finishInventoryFootprintHints(requestID, hints); });
    });
}

// Leaves the hydration counters alone, because those count the size pass.
void UninstallerSlice::applyInventoryFootprintProgress(const UUID& requestID,
                                                       const FootprintHintsByAppID& batch,
                                                       int completed, int total) {
    if (appInventoryRefreshRequestID_ != requestID) {
        log("[refresh] \u26A0\uFE0F Phase2b progress" + std::string(staleSuffix));
        return;
    }
    const int applied = applyInventoryFootprintHints(batch);
    log("[refresh] Phase2b progress MainActor.run: applied batch " + std::to_string(applied) + "/" +
        std::to_string(batch.size()) + ", completed " + std::to_string(completed) + "/" +
        std::to_string(total));
}

void UninstallerSlice::finishInventoryFootprintHints(const UUID& requestID,
                                                     const FootprintHintsByAppID& hints) {
    if (appInventoryRefreshRequestID_ != requestID) {
        log("[refresh] \u26A0\uFE0F Phase2b" + std::string(staleSuffix));
        return;
    }
    const int applied = applyInventoryFootprintHints(hints);
    // The handle is emptied before the size handle is tested. If the size pass is still running,
    // it will find this one empty and end the banner itself.
    appInventoryFootprintTask_.reset();
    if (!appInventorySizeTask_) {
        endInventorySizingBanner("Phase2b completed");
        selectFirstVisibleAppOnceSized();
    }
    log("[refresh] Phase2b DONE \u2014 updated " + std::to_string(applied) +
        " inventory footprint hints");
}

// Merges hints so that an estimate can rise but not fall. With an estimate of 500, a hint of 300
// is ignored and one of 800 replaces it. Returns the number of estimates raised.
int UninstallerSlice::applyInventoryFootprintHints(const FootprintHintsByAppID& hints) {
    AppFootprintBytesByID estimates = appInventoryEstimatedFootprintBytesByID_;
    int raised = 0;
    for (const auto& [id, bytes] : hints) {
        // Skipped before the map access below, which would otherwise create a zero entry for an
        // unknown identifier.
        if (bytes < 1)
            continue;
        // An identifier without an estimate starts at zero here, so its first positive hint counts
        // as raised.
        std::int64_t& current = estimates[id];
        if (current < bytes) {
            current = bytes;
            ++raised;
        }
    }
    if (raised >= 1) {
        setAppInventoryEstimatedFootprintBytesByID(estimates);
        setAppInventoryDisplayRevision(appInventoryDisplayRevision() + 1);
    }
    return raised;
}

// Drops the estimates of apps that are not in the given list. Since merging never removes an
// entry, estimates for departed apps would otherwise stay in the map.
void UninstallerSlice::pruneInventoryFootprintEstimates(
    const std::vector<InstalledAppDescriptor>& apps) {
    std::set<std::string> listed;
    for (const InstalledAppDescriptor& app : apps)
        listed.insert(app.bundlePath);
    AppFootprintBytesByID kept;
    for (const auto& [id, bytes] : appInventoryEstimatedFootprintBytesByID_) {
        if (listed.contains(id))
            kept.emplace(id, bytes);
    }
    setAppInventoryEstimatedFootprintBytesByID(kept);
}

void UninstallerSlice::beginInventorySizingBanner(const UUID& requestID, std::string_view label) {
    // A banner that is still up is ended first, so that its own request ID and elapsed time are
    // logged before the new values replace them.
    if (isAppInventoryLoadingSizes())
        endInventorySizingBanner("restarted: " + std::string(label));
    setIsAppInventoryLoadingSizes(true);
    setAppInventoryLoadingSizesStartedAt(absoluteTimeNow());
    setAppInventoryLoadingSizesRequestID(requestID);
    log("[refresh] UI sizing banner START requestID=" + shortRequestID(requestID) + " \u2014 " +
        std::string(label));
}

void UninstallerSlice::endInventorySizingBanner(std::string_view reason) {
    // The values are copied before the setters clear them, because the log message below still
    // needs them.
    const bool wasShown = isAppInventoryLoadingSizes();
    const std::optional<double> startedAt = appInventoryLoadingSizesStartedAt_;
    const std::optional<UUID> requestID = appInventoryLoadingSizesRequestID_;
    setIsAppInventoryLoadingSizes(false);
    setAppInventoryLoadingSizesStartedAt(std::nullopt);
    setAppInventoryLoadingSizesRequestID(std::nullopt);
    // Ending a banner that was never begun logs nothing.
    if (!startedAt && !wasShown)
        return;
    std::string message = "[refresh] UI sizing banner DONE requestID=" + shortRequestID(requestID) +
                          " \u2014 " + std::string(reason);
    if (startedAt)
        message += elapsedText(absoluteTimeNow() - *startedAt);
    log(message);
}

} // namespace kelvane
