#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"
#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"

#include <chrono>

namespace kelvane {
namespace {

constexpr std::chrono::seconds runningCopiesReadInterval{1};
constexpr std::chrono::seconds planAppRunningReadInterval{2};

} // namespace

void UninstallerSlice::requestAppUninstallConfirmation(const QString& action) {
    Q_EMIT appUninstallConfirmationRequested(action);
}

void UninstallerSlice::setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope scope) {
    if (appUninstallRunningCopiesScope_ == scope)
        return;
    appUninstallRunningCopiesScope_ = scope;
    Q_EMIT appUninstallRunningCopiesScopeChanged();
    runningCopiesTimer_.stop();
    ++runningCopiesReadID_;
    appUninstallRunningCopyList_.setCopies({});
    if (scope == AppUninstallRunningCopiesScope::none)
        return;
    readAppUninstallRunningCopies();
    runningCopiesTimer_.start(runningCopiesReadInterval);
}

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
        for (const std::string& bundle : elevatedRemovalCandidates())
            targets.push_back({std::nullopt, bundle});
        break;
    }
    return targets;
}

void UninstallerSlice::readRunningCopies(
    AppUninstallRunningCopiesScope scope, std::uint64_t& latestRead,
    std::function<void(std::vector<RunningApplication>)> answer) {
    const std::uint64_t readID = ++latestRead;
    // The process table is read on the task pool: a busy system can make it slow.
    runInBackground([this, readID, &latestRead, answer = std::move(answer),
                     applications = runningApplications_,
                     targets = runningCopyTargets(scope)](std::stop_token) mutable {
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
    planAppRunningTimer_.start(planAppRunningReadInterval);
}

void UninstallerSlice::readCurrentPlanAppRunning() {
    readRunningCopies(AppUninstallRunningCopiesScope::planApplication, planAppRunningReadID_,
                      [this](const std::vector<RunningApplication>& copies) {
                          const bool running = !copies.empty();
                          if (planAppRunning_ == running)
                              return;
                          planAppRunning_ = running;
                          Q_EMIT currentPlanAppRunningChanged();
                      });
}

} // namespace kelvane
