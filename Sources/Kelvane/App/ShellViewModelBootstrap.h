#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/App/AppBundle.h"
#include "Kelvane/App/CrashReportingBootstrap.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Environment.h"

#include <optional>

namespace kelvane {

class CrashReportingClient;
class ShellViewModel;

/// The start-up of the view model and the background reads it begins. Main thread only.
///
/// Only the first `run` of a process does its work: the root view appears again when it is
/// rebuilt (after a language change), and that must not restart servers, cancel running work or
/// read the stored state over what the user changed since.
class ShellViewModelBootstrap {
public:
    /// `crashReporting` may be null (no client: reporting never counts as active); it and `hub`
    /// must outlive this.
    ShellViewModelBootstrap(ShellViewModel& hub, EnvironmentLookup environment,
                            CrashReportingClient* crashReporting, AppBundle bundle);
    /// Stops the running tasks and waits for them.
    ~ShellViewModelBootstrap();
    ShellViewModelBootstrap(const ShellViewModelBootstrap&) = delete;
    ShellViewModelBootstrap& operator=(const ShellViewModelBootstrap&) = delete;

    void run();
    bool hasRun() const { return hasRun_; }

    /// Sets `crashReportingEnabled` to the switch and `crashReportingActive` to whether reporting
    /// really runs; starts and stops nothing. Without a configuration it resolves its own.
    void syncCrashReportingState(
        const std::optional<CrashReportingBootstrap::Configuration>& configuration = {});
    /// The crash-reporting switch as Settings changed it: resolves the configuration, starts or
    /// closes the client by it and syncs the state.
    void applyCrashReportingSwitch();
    void loadHomeCustomScanPath();
    /// Reads the operation log in a task of the pool and shows its first 120 entries as the
    /// cleanup history.
    void reloadCleanupHistory();

    /// Stops every running task and waits for it to return.
    void stopTasks();

private:
    ShellViewModel& hub_;
    EnvironmentLookup environment_;
    CrashReportingClient* crashReporting_;
    AppBundle bundle_;
    DiskMapDiagnostics diskMapDiagnostics_;
    bool hasRun_ = false;
    std::optional<TaskHandle<>> cleanupHistoryReloadTask_;
};

} // namespace kelvane
