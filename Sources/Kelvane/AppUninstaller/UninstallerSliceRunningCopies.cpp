/*
 * Re-measures the current uninstall plan before asking for confirmation, and tracks which
 * applications touched by the plan are running. Apart from one direct read for each new plan, the
 * work runs on the task pool and its answer is posted back to the main thread. There a counter
 * value captured at the start shows whether the answer is still the latest one wanted. Two timers
 * repeat the process reads, one for the list of copies under the chosen scope and one for the
 * plan's running flag. Both use the same read function but separate counters, so neither makes the
 * other's answer stale.
 */
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"
#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"

#include <algorithm>
#include <chrono>

namespace kelvane {
namespace {

constexpr std::chrono::seconds runningCopiesReadInterval{1};
constexpr std::chrono::seconds planAppRunningReadInterval{2};

// Sizes are ignored, but order counts: the same paths listed in another order are treated as a
// different plan.
bool haveSameCandidatePaths(const AppUninstallPlan& a, const AppUninstallPlan& b) {
    return a.app.id() == b.app.id() &&
           std::ranges::equal(a.candidates, b.candidates, {}, &UninstallCandidate::path,
                              &UninstallCandidate::path);
}

} // namespace

void UninstallerSlice::requestAppUninstallConfirmation(const QString& action) {
    if (!currentAppUninstallPlan_) {
        Q_EMIT appUninstallConfirmationRequested(action);
        return;
    }
    // A later request overtakes an earlier one. If requests 1 and 2 are both being measured, the
    // answer to 1 finds the counter at 2 and is dropped, so one signal is emitted, for 2.
    const std::uint64_t measurementID = ++confirmationMeasurementID_;
    // The task gets its own copy of the plan, because the main thread may replace the current one
    // while the measurement runs.
    runInBackground([this, engine = appUninstaller_, context = appInventoryContext_,
                     plan = *currentAppUninstallPlan_, action, measurementID](std::stop_token) {
        AppUninstallPlan measured = engine->remeasuredPlan(plan, context.get());
        postToMain(this, [this, measured = std::move(measured), action, measurementID]() mutable {
            finishConfirmationMeasurement(std::move(measured), action, measurementID);
        });
    });
}

void UninstallerSlice::finishConfirmationMeasurement(AppUninstallPlan measured,
                                                     const QString& action,
                                                     std::uint64_t measurementID) {
    // The number is tested first, so an overtaken measurement changes nothing. If the plan was
    // replaced or cleared meanwhile, adoption fails and no confirmation is requested.
    if (measurementID == confirmationMeasurementID_ && adoptMeasuredPlanSizes(measured))
        Q_EMIT appUninstallConfirmationRequested(action);
}

// Returns true if the measurement still describes the current plan, even when it brought no new
// sizes. False means that nothing was changed.
bool UninstallerSlice::adoptMeasuredPlanSizes(const AppUninstallPlan& measured) {
    if (!currentAppUninstallPlan_ || !haveSameCandidatePaths(*currentAppUninstallPlan_, measured))
        return false;
    // Stopping here avoids a needless plan change signal, which would advance the selection
    // revision and read the running state again.
    if (currentAppUninstallPlan_->candidates == measured.candidates)
        return true;
    if (appUninstallTargetMode_ == AppUninstallTargetMode::removedAppLeftovers &&
        selectedRemovedAppInventoryID_ == measured.app.id())
        upsertRemovedAppInventoryPlan(measured);
    setCurrentAppUninstallPlan(measured);
    recordAppUninstallPlanFootprint(measured);
    return true;
}

void UninstallerSlice::setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope scope) {
    if (appUninstallRunningCopiesScope_ == scope)
        return;
    appUninstallRunningCopiesScope_ = scope;
    Q_EMIT appUninstallRunningCopiesScopeChanged();
    runningCopiesTimer_.stop();
    // A read still under way for the old scope now carries an outdated number, so it cannot refill
    // the list that the next line empties.
    ++runningCopiesReadID_;
    appUninstallRunningCopyList_.setCopies({});
    if (scope == AppUninstallRunningCopiesScope::none)
        return;
    // The timer first fires after a full interval, so this read fills the list without that delay.
    readAppUninstallRunningCopies();
    runningCopiesTimer_.start(runningCopiesReadInterval);
}

// Hiding takes effect only while the given scope is still the active one. If administratorRemoval
// has already replaced planApplication, a late hide for planApplication leaves the new scope
// alone.
void UninstallerSlice::showAppUninstallRunningCopies(AppUninstallRunningCopiesScope scope,
                                                     bool shown) {
    if (shown)
        setAppUninstallRunningCopiesScope(scope);
    else if (appUninstallRunningCopiesScope_ == scope)
        setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope::none);
}

std::vector<RunningApplicationQuit::Target>
UninstallerSlice::runningCopyTargets(AppUninstallRunningCopiesScope scope) const {
    std::vector<RunningApplicationQuit::Target> targets;
    switch (scope) {
    case AppUninstallRunningCopiesScope::none:
        break;
    case AppUninstallRunningCopiesScope::planApplication:
        if (currentAppUninstallPlan_)
            targets.push_back(
                {currentAppUninstallPlan_->app.bundleID, currentAppUninstallPlan_->app.bundlePath});
        break;
    case AppUninstallRunningCopiesScope::administratorRemoval:
        // These targets carry a path but no bundle identifier, unlike the plan's own application.
        for (const std::string& bundle : elevatedRemovalCandidates())
            targets.push_back({std::nullopt, bundle});
        break;
    }
    return targets;
}

// Reads the copies for a scope in the background and calls answer on the main thread, unless a
// newer read has raised latestRead by then. The counter is held by reference until that moment, so
// it must be a member of the slice and not a local variable. The targets are collected in the
// capture list, hence on the calling thread, because they come from state that may change while
// the task runs.
void UninstallerSlice::readRunningCopies(
    AppUninstallRunningCopiesScope scope, std::uint64_t& latestRead,
    std::function<void(std::vector<RunningApplication>)> answer) {
    const std::uint64_t readID = ++latestRead;
    // The process table is read on the task pool: a busy system can make it slow.
    runInBackground([this, readID, &latestRead, answer = std::move(answer),
                     applications = runningApplications_,
                     targets = runningCopyTargets(scope)](std::stop_token) mutable {
        // Without targets the process table is not read, and the answer is an empty list.
        std::vector<RunningApplication> copies =
            targets.empty() ? std::vector<RunningApplication>()
                            : RunningApplicationQuit::instancesOf(*applications, targets);
        postToMain(this, [readID, &latestRead, answer = std::move(answer),
                          copies = std::move(copies)]() mutable {
            if (readID == latestRead)
                answer(std::move(copies));
        });
    });
}

void UninstallerSlice::readAppUninstallRunningCopies() {
    readRunningCopies(appUninstallRunningCopiesScope_, runningCopiesReadID_,
                      [this](std::vector<RunningApplication> copies) {
                          appUninstallRunningCopyList_.setCopies(std::move(copies));
                      });
}

// Runs on each plan change signal. It raises the counter before anything else, so that a
// background read begun for the previous plan cannot overwrite the flag of the new one.
void UninstallerSlice::watchCurrentPlanAppRunning() {
    ++planAppRunningReadID_;
    planAppRunning_ = false;
    if (!currentAppUninstallPlan_) {
        planAppRunningTimer_.stop();
        return;
    }
    // Read once here, so that a new plan never shows its application's state of the plan
    // before; the timer's reads off the main thread follow it from then on.
    planAppRunning_ = !RunningApplicationQuit::instancesOf(
                           *runningApplications_,
                           runningCopyTargets(AppUninstallRunningCopiesScope::planApplication))
                           .empty();
    // Starting a running timer restarts it, so the first background read comes a full interval
    // after the newest plan.
    planAppRunningTimer_.start(planAppRunningReadInterval);
}

void UninstallerSlice::readCurrentPlanAppRunning() {
    readRunningCopies(AppUninstallRunningCopiesScope::planApplication, planAppRunningReadID_,
                      [this](const std::vector<RunningApplication>& copies) {
                          const bool running = !copies.empty();
                          // The signal marks a change between running and not running. A second
                          // copy starting beside the first leaves the flag true and emits nothing.
                          if (planAppRunning_ == running)
                              return;
                          planAppRunning_ = running;
                          Q_EMIT currentPlanAppRunningChanged();
                      });
}

} // namespace kelvane
