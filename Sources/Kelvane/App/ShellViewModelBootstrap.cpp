/*
 * Brings the view model to its starting state once, and refreshes parts of it again on request:
 * crash-reporting state, the stored home scan path and the cleanup history. The first run goes
 * through the hub's slices in a fixed sequence; a repeated run returns at once. The operation log
 * is read in a pool task, which posts its entries back to the main thread. The handle of that task
 * is kept so that destruction can stop it and wait.
 */
#include "Kelvane/App/ShellViewModelBootstrap.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/StopAndWait.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Json.h"
#include "Support/Logging.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::size_t cleanupHistoryLimit = 120;

} // namespace

// The diagnostics take the member environment_, not the parameter, which has already been moved
// from by then. This relies on environment_ being declared before diskMapDiagnostics_ in the
// class.
ShellViewModelBootstrap::ShellViewModelBootstrap(ShellViewModel& hub, EnvironmentLookup environment,
                                                 CrashReportingClient* crashReporting,
                                                 AppBundle bundle)
    : hub_(hub), environment_(std::move(environment)), crashReporting_(crashReporting),
      bundle_(std::move(bundle)), diskMapDiagnostics_(environment_, hub.container().settings) {}

ShellViewModelBootstrap::~ShellViewModelBootstrap() {
    stopTasks();
}

void ShellViewModelBootstrap::run() {
    if (hasRun_)
        return;
    // Set before the work starts, so a call that comes back in during start-up also returns early.
    hasRun_ = true;
    diskMapDiagnostics_.probe("ShellViewModel.bootstrap");
    hub_.scan()->dockScanProgressPresenter().reset();
    hub_.scan()->setIsDockProgressTrackingActive(false);
    syncCrashReportingState();
    // The flag lives on the frame slice and is set before the event is sent, so appOpened is
    // tracked only while the flag is still clear.
    if (!hub_.frame()->hasTrackedAppOpened()) {
        hub_.frame()->setHasTrackedAppOpened(true);
        hub_.trackAnalytics(AnalyticsEvent::appOpened);
    }
    hub_.onboarding()->loadLocalUsageMetrics();
    hub_.onboarding()->restoreAppStoreReviewState();
    reloadCleanupHistory();
    hub_.scan()->grantedRoots().loadGrantedRootAccesses();
    hub_.uninstaller()->loadAppInventorySearchRoots();
    loadHomeCustomScanPath();
    // Passed as a callback so that the status refresh and the server start follow the loading of
    // the settings. The callback holds its own copy of the mcp handle and does not use this
    // object.
    hub_.mcp()->loadMCPSettings([mcp = hub_.mcp()] {
        mcp->refreshMCPStatus();
        mcp->startMCPServerIfEnabled();
    });
    hub_.refreshSystemDiskSpace();
    hub_.reports()->refreshReportSnapshots();
    hub_.devCleanup()->scheduleBootstrapDevProfilesRefresh();
    // Every launch checks access once: there is no application bundle here whose absence would
    // mark a development run, and the scan's plan needs the check.
    hub_.devCleanup()->refreshPermissionDiagnostics();
    hub_.scan()->loadLargestFilters();
    hub_.scan()->restoreLatestSessionFromStore();
    hub_.frame()->trackWorkspaceView(hub_.frame()->selectedDestination());
}

void ShellViewModelBootstrap::applyCrashReportingSwitch() {
    const CrashReportingBootstrap::Configuration configuration =
        CrashReportingBootstrap::resolveConfiguration(*hub_.container().settings, bundle_,
                                                      environment_);
    if (crashReporting_ != nullptr)
        CrashReportingBootstrap::applyConfiguration(configuration, *crashReporting_);
    // Runs after the client was started or closed, because the active state is read from the
    // client. Passing the same configuration keeps the shown state in line with what was applied.
    syncCrashReportingState(configuration);
}

void ShellViewModelBootstrap::syncCrashReportingState(
    const std::optional<CrashReportingBootstrap::Configuration>& configuration) {
    const CrashReportingBootstrap::Configuration resolved =
        configuration.value_or(CrashReportingBootstrap::resolveConfiguration(
            *hub_.container().settings, bundle_, environment_));
    SettingsSlice& settings = *hub_.settings();
    settings.assignCrashReportingEnabled(resolved.diagnosticsEnabled);
    // Enabled and active can differ: with diagnostics switched on and a dsn present but a null
    // client, enabled is true and active is false.
    settings.setCrashReportingActive(resolved.diagnosticsEnabled && resolved.dsn &&
                                     crashReporting_ != nullptr && crashReporting_->isEnabled());
}

void ShellViewModelBootstrap::loadHomeCustomScanPath() {
    const auto stored = hub_.container().settings->stringForKey(
        std::string(ScanSlice::homeCustomScanPathDefaultsKey));
    // An empty stored string counts as no custom path, the same as a missing key.
    if (!stored || stored->empty()) {
        hub_.scan()->setHomeCustomScanPath(std::nullopt);
        return;
    }
    hub_.scan()->setHomeCustomScanPath(QString::fromStdString(standardizedFilePath(*stored)));
}

void ShellViewModelBootstrap::reloadCleanupHistory() {
    // The store is captured by value and the hub only as a pointer, which the worker passes on; it
    // is dereferenced in the main-thread callback.
    cleanupHistoryReloadTask_ = hub_.container().taskPool->submit(
        [hub = &hub_, store = hub_.container().operationLogStore](std::stop_token stopToken) {
            std::vector<OperationLogEntry> entries = store->entries();
            if (entries.size() > cleanupHistoryLimit)
                entries.resize(cleanupHistoryLimit);
            // Checked after the read, so a stop requested while the log was being read keeps its
            // entries from being posted.
            if (stopToken.stop_requested())
                return;
            postToMain(hub, [hub, entries = std::move(entries)] {
                hub->cleanup()->cleanupHistory()->setEntries(entries);
            });
        });
}

void ShellViewModelBootstrap::stopTasks() {
    stopAndWait(cleanupHistoryReloadTask_);
}

} // namespace kelvane
