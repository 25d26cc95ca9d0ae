/*
 * Builds the uninstall plan for the chosen app and keeps the busy state in step with that work.
 * Selecting an app leads to buildAppUninstallPlan, which looks the app up, stamps the run with a
 * fresh request ID, starts the spinner and hands the slow part to a background task. The task
 * works on captured copies and posts its plan back to the main thread, where
 * finishAppUninstallPlan accepts it if the stored request ID still matches. Status texts are
 * passed as callables, so the lookup happens when they run.
 */
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <cstdio>

namespace kelvane {

namespace {

std::string shortOrNone(const std::optional<std::string>& appID) {
    return appID ? UninstallerSlice::shortAppID(*appID) : "none";
}

} // namespace

void UninstallerSlice::selectInstalledAppForUninstall(const QString& id) {
    selectInstalledAppForUninstall(id.toStdString());
}

void UninstallerSlice::selectInstalledAppForUninstall(const std::string& id) {
    // Picking an installed app while leftovers are shown is a mode switch, and this branch returns
    // without starting a build itself.
    if (appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers) {
        log("[preview] selection_changed targetMode=installedApp selected=" + shortAppID(id) +
            " (switching mode)");
        // The ID goes in before the mode, so code that reacts to the mode change already sees the
        // new selection.
        setSelectedInstalledAppID(id);
        setAppUninstallTargetMode(AppUninstallTargetMode::installedApp);
        return;
    }
    // Picking the same app again does nothing. Going on would rebuild the plan with resetSelection
    // set and throw away the user's review choices.
    if (selectedInstalledAppID_ == id)
        return;
    const std::optional<std::string> sourcePlan =
        currentAppUninstallPlan_ ? std::optional(currentAppUninstallPlan_->app.bundlePath)
                                 : std::nullopt;
    log("[preview] selection_changed previous=" + shortOrNone(selectedInstalledAppID_) +
        " next=" + shortAppID(id) + " sourcePlan=" + shortOrNone(sourcePlan));
    setSelectedInstalledAppID(id);
    buildAppUninstallPlan(id, true, std::nullopt);
}

// Common exit for builds that have no app to work on: the spinner ends, the plan and review state
// go, and the access state is refreshed last, once the plan is empty. The status lambda copies the
// string views but not their characters, so key and english must outlive the stored callable; the
// callers here pass literals.
void UninstallerSlice::clearPlanWithStatus(std::string_view spinnerReason, std::string_view key,
                                           std::string_view english) {
    endAppUninstallPlanSpinner(spinnerReason);
    setCurrentAppUninstallPlan(std::nullopt);
    clearAppUninstallPlanReviewState();
    setAppUninstallStatusMessage(
        [=, this] { return QString::fromStdString(localizedText(key, english)); });
    updateAppUninstallAccessState();
}

void UninstallerSlice::buildAppUninstallPlan(
    const std::optional<std::string>& installedAppID, bool resetSelection,
    const std::optional<std::set<std::string>>& invalidatedPaths) {
    // An explicit ID wins over the current selection, and passing nullopt means "rebuild whatever
    // is selected".
    const std::optional<std::string> target =
        installedAppID ? installedAppID : selectedInstalledAppID_;
    if (!target) {
        clearPlanWithStatus("no target selected", "app_uninstaller.status.select_app",
                            "Select an app to build an uninstall plan.");
        return;
    }
    // The bundle path serves as the app ID, so the lookup compares it with the requested target.
    // The list may have changed since the selection was made, hence the not-found branch.
    const auto found =
        std::ranges::find(installedApps_, *target, &InstalledAppDescriptor::bundlePath);
    if (found == installedApps_.end()) {
        clearPlanWithStatus("selected app unavailable",
                            "app_uninstaller.status.selected_app_unavailable",
                            "Selected app is no longer available.");
        return;
    }
    // A copy, because the background task uses the descriptor after this call has returned, when
    // the installed list may have been replaced.
    const InstalledAppDescriptor app = *found;
    // A build already running for this same app is left to finish. Without this check, repeated
    // requests would keep cancelling and restarting the work.
    if (isAppUninstallPlanBuilding() && appUninstallPlanBuildingInstalledAppID_ == target) {
        log("[preview] SKIP duplicate buildPlan for selected app " + shortAppID(*target));
        return;
    }
    // Cancelling is cooperative: the old task notices at its next stop check. A result that was
    // already posted is turned away by the request ID instead.
    if (appUninstallPlanTask_)
        appUninstallPlanTask_->cancel();
    // Ended here, ahead of the new spinner, so the log gives this reason and not the "restarted"
    // one from beginAppUninstallPlanSpinner. With no spinner running this logs nothing.
    endAppUninstallPlanSpinner("selection changed");
    const UUID requestID = UUID::random();
    // Stored before the task starts, since finishAppUninstallPlan compares against it. From here
    // on, a result carrying an older ID is dropped.
    setAppUninstallPlanRequestID(requestID);
    const std::string shortID = shortRequestID(requestID);
    if (resetSelection)
        clearAppUninstallPlanReviewState();
    const std::string shortTarget = shortAppID(*target);
    // When the displayed plan belongs to the same app it stays up during the rebuild. A plan for
    // another app is cleared, so its candidates can't be taken for those of the new target.
    if (currentAppUninstallPlan_ && currentAppUninstallPlan_->app.bundlePath == *target) {
        log("[preview] rebuild_started requestID=" + shortID + " target=" + shortTarget +
            " display_plan_retained=true previousPlan=" + shortTarget);
    } else {
        const std::optional<std::string> previous =
            currentAppUninstallPlan_ ? std::optional(currentAppUninstallPlan_->app.bundlePath)
                                     : std::nullopt;
        log("[preview] rebuild_started requestID=" + shortID + " target=" + shortTarget +
            " display_plan_retained=false previousPlan=" + shortOrNone(previous));
        setCurrentAppUninstallPlan(std::nullopt);
    }
    beginAppUninstallPlanSpinner(requestID, app.displayName, *target);
    setAppUninstallStatusMessage([=, this, name = app.displayName] {
        return QString::fromStdString(
            formatString(localizedText("app_uninstaller.status.building_plan",
                                       "Building uninstall plan for %@..."),
                         localization_.interfaceLocale(), name));
    });
    appUninstallPlanTask_ =
        runInBackground([this, uninstaller = appUninstaller_, context = appInventoryContext_, app,
                         invalidatedPaths, requestID](std::stop_token stop) {
            // With invalidated paths given, the cached sizes and the footprint hint are dropped
            // before buildPlan runs; doing it afterwards would let the new plan pick up the old
            // values.
            if (invalidatedPaths) {
                uninstaller->flushPathSizeCache(*invalidatedPaths, context.get());
                uninstaller->invalidateFootprintHint(app);
                if (stop.stop_requested())
                    return;
            }
            AppUninstallPlan plan = uninstaller->buildPlan(app, std::nullopt, {}, context.get());
            // Skips posting a plan that a newer request has already replaced.
            if (stop.stop_requested())
                return;
            postToMain(this, [this, plan = std::move(plan), requestID]() mutable {
                finishAppUninstallPlan(std::move(plan), requestID);
            });
        });
}

void UninstallerSlice::finishAppUninstallPlan(AppUninstallPlan plan, const UUID& requestID) {
    // Covers a result that was posted before its task was cancelled. It must return before the
    // lines below, or the old result would reset the newer task's handle and overwrite its plan.
    if (appUninstallPlanRequestID_ != requestID)
        return;
    appUninstallPlanTask_.reset();
    setCurrentAppUninstallPlan(plan);
    recordAppUninstallPlanFootprint(plan);
    // Exclusions survive a rebuild for paths that are still listed. With {a, b} excluded and a new
    // plan of b and c, the result is {b}: a is forgotten and c starts out not excluded.
    std::set<std::string> kept;
    for (const UninstallCandidate& candidate : plan.candidates) {
        if (appUninstallExcludedPaths_.contains(candidate.path))
            kept.insert(candidate.path);
    }
    setAppUninstallExcludedPaths(kept);
    const std::size_t count = plan.candidates.size();
    const std::int64_t bytes = plan.totalEstimatedBytes();
    log("[preview] rebuild_completed requestID=" + shortRequestID(requestID) + " target=" +
        shortAppID(plan.app.bundlePath) + " selected=" + shortOrNone(selectedInstalledAppID_) +
        " candidates=" + std::to_string(count));
    if (count == 0) {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.status.no_removable_leftovers",
                              "No removable leftovers found for this app."));
        });
    } else {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                planReadyStatusText(localization_, static_cast<std::int64_t>(count), bytes));
        });
    }
    endAppUninstallPlanSpinner("plan ready, candidates=" + std::to_string(count) +
                               ", bytes=" + std::to_string(bytes));
    updateAppUninstallAccessState();
}

void UninstallerSlice::beginAppUninstallPlanSpinner(
    const UUID& requestID, const std::string& label,
    const std::optional<std::string>& installedAppID) {
    // Closes a spinner that is still running, so its log line is written before the request ID and
    // start time are overwritten.
    if (isAppUninstallPlanBuilding())
        endAppUninstallPlanSpinner("restarted");
    setIsAppUninstallPlanBuilding(true);
    setAppUninstallPlanBuildingStartedAt(absoluteTimeNow());
    setAppUninstallPlanBuildingRequestID(requestID);
    setAppUninstallPlanBuildingLabel(label);
    setAppUninstallPlanBuildingInstalledAppID(installedAppID);
    log("[preview] UI plan spinner START requestID=" + shortRequestID(requestID) + " \u2014 " +
        label);
}

// Can be called at any time: a second call finds neither the flag nor a start time and returns
// without logging.
void UninstallerSlice::endAppUninstallPlanSpinner(std::string_view reason) {
    // Copied before the setters below clear them, because the log message still needs the old
    // values.
    const std::optional<double> startedAt = appUninstallPlanBuildingStartedAt_;
    const std::optional<UUID> requestID = appUninstallPlanBuildingRequestID_;
    const std::string label = appUninstallPlanBuildingLabel_.value_or("app uninstall plan");
    const bool wasShown = isAppUninstallPlanBuilding();
    setIsAppUninstallPlanBuilding(false);
    setAppUninstallPlanBuildingStartedAt(std::nullopt);
    setAppUninstallPlanBuildingRequestID(std::nullopt);
    setAppUninstallPlanBuildingLabel(std::nullopt);
    setAppUninstallPlanBuildingInstalledAppID(std::nullopt);
    if (!wasShown && !startedAt)
        return;
    std::string message = "[preview] UI plan spinner DONE requestID=" +
                          (requestID ? shortRequestID(requestID) : std::string("n/a")) +
                          " \u2014 " + label + ", " + std::string(reason);
    if (startedAt) {
        // The clock difference is in seconds. An elapsed value of 1.5 is passed on as 1500
        // milliseconds and also printed as "1.50".
        const double elapsed = absoluteTimeNow() - *startedAt;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", elapsed);
        message += ", elapsed=" + formattedMilliseconds(elapsed * 1000.0) + " (" + seconds + ")s";
    }
    log(message);
}

// Covers the selected candidates, not the whole plan, so excluded or inaccessible paths are
// absent.
std::set<std::string> UninstallerSlice::appUninstallPlanPathSet() const {
    std::set<std::string> paths;
    for (const UninstallCandidate& candidate : selectedAppUninstallCandidates())
        paths.insert(candidate.path);
    return paths;
}

std::vector<std::string>
UninstallerSlice::appUninstallPlanAccessPaths(const InstalledAppDescriptor& app) const {
    std::vector<std::string> paths{app.bundlePath};
    const std::string library = standardizedFilePath(joinedPath(home_, "Library"));
    // The Library folder joins the bundle path when an installed app is the target and access to
    // that root has been granted. In leftovers mode the bundle path stands alone.
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp &&
        peers_.hasGrantedRootAccess(library))
        paths.push_back(library);
    return paths;
}

} // namespace kelvane
