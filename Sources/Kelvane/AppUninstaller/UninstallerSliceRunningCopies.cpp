#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"
#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"

#include <chrono>

namespace kelvane {
namespace {

constexpr std::chrono::seconds runningCopiesReadInterval{1};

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

void UninstallerSlice::readAppUninstallRunningCopies() {
    const std::uint64_t readID = ++runningCopiesReadID_;
    // The process table is read on the task pool: a busy system can make it slow.
    runInBackground(
        [this, readID, applications = runningApplications_,
         targets = runningCopyTargets(appUninstallRunningCopiesScope_)](std::stop_token) {
            std::vector<RunningApplication> copies =
                targets.empty() ? std::vector<RunningApplication>()
                                : RunningApplicationQuit::instancesOf(*applications, targets);
            postToMain(this, [this, readID, copies = std::move(copies)]() mutable {
                if (readID == runningCopiesReadID_)
                    appUninstallRunningCopyList_.setCopies(std::move(copies));
            });
        });
}

} // namespace kelvane
