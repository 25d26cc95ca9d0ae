#pragma once

#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/PrototypeBenchmarkRun.h"
#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/Frame/MainThreadStallMonitor.h"
#include "Kelvane/Frame/PrototypeBenchmarkRunListModel.h"
#include "Kelvane/Frame/PrototypeBenchmarking.h"
#include "Kelvane/Frame/PrototypeProbes.h"
#include "Kelvane/Frame/TitlebarAccessoryContent.h"
#include "Platform/SystemDiskSpace.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Logging.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;
class TaskPool;

/// What the frame takes from its surroundings; tests give their own.
struct FrameEnvironment {
    /// Receives the navigation lines.
    LogSink logSink = standardOutputSink();
    /// Reads the free space of a volume for `refreshSystemDiskSpace`.
    VolumeSpaceReader volumeSpaceReader = readVolumeSpaceCounts;
    /// Receives the "workspace_viewed" events.
    AnalyticsTracker trackAnalytics = nullptr;
};

/// What the prototype lab runs on its tasks; tests give their own.
struct PrototypeLabRunners {
    std::function<void(const PrototypeBenchmarkRequest&, TaskPool&, MainThreadStallMonitor&,
                       const std::stop_token&, const std::function<void(PrototypeBenchmarkRun)>&)>
        benchmark = runPrototypeBenchmark;
    /// `runPrototypeProbe` with the application's scanner recipe, which the composition root
    /// knows; none fails every probe.
    std::function<PrototypeProbeResult(const PrototypeProbeRequest&, TaskPool&,
                                       const std::stop_token&)>
        probe = nullptr;
};

/// The frame of the window: navigation, the system status of the titlebar, application-level
/// flags and the prototype lab.
class FrameSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(SidebarDestination, selectedDestination,
                     setSelectedDestination) = SidebarDestination::home;
    KELVANE_STATE(std::optional<SidebarDestination>, lastTrackedWorkspaceDestination,
                  setLastTrackedWorkspaceDestination);
    KELVANE_STATE(std::optional<SystemDiskSpaceStatus>, systemDiskSpaceStatus,
                  setSystemDiskSpaceStatus);
    KELVANE_STATE(std::int64_t, systemDiskSpaceRefreshGeneration,
                  setSystemDiskSpaceRefreshGeneration) = 0;
    KELVANE_PROPERTY(bool, hasTrackedAppOpened, setHasTrackedAppOpened) = false;

    KELVANE_PROPERTY(QString, benchmarkRootPath, setBenchmarkRootPath) = "~/Library/Developer";
    KELVANE_PROPERTY(qint64, benchmarkIterations, setBenchmarkIterations) = 1;
    KELVANE_PROPERTY(qint64, benchmarkMaxParallelWorkers, setBenchmarkMaxParallelWorkers);
    KELVANE_STATE(std::vector<ScanPrototype>, benchmarkSelectedPrototypes,
                  setBenchmarkSelectedPrototypes) = allCases<ScanPrototype>();
    KELVANE_WORDED_PROPERTY(QString, benchmarkStatusMessage, setBenchmarkStatusMessage);
    KELVANE_STATE(std::optional<QString>, benchmarkErrorMessage, setBenchmarkErrorMessage);
    KELVANE_PROPERTY(bool, isBenchmarkRunning, setIsBenchmarkRunning) = false;
    Q_PROPERTY(PrototypeBenchmarkRunListModel* benchmarkRuns READ benchmarkRuns CONSTANT)
    KELVANE_PROPERTY(QString, hybridProbeMessage, setHybridProbeMessage);
    KELVANE_PROPERTY(QString, hybridFSEventsProbeMessage, setHybridFSEventsProbeMessage);
    KELVANE_PROPERTY(QString, turboProbeMessage, setTurboProbeMessage);
    KELVANE_WORDED_PROPERTY(QString, turboProbeDetailMessage, setTurboProbeDetailMessage);
    KELVANE_PROPERTY(bool, isHybridProbeRunning, setIsHybridProbeRunning) = false;
    KELVANE_PROPERTY(bool, isHybridFSEventsProbeRunning, setIsHybridFSEventsProbeRunning) = false;
    KELVANE_PROPERTY(bool, isTurboProbeRunning, setIsTurboProbeRunning) = false;
    KELVANE_STATE(std::optional<PrototypeProbeResult>, hybridProbeResult, setHybridProbeResult);
    KELVANE_STATE(std::optional<PrototypeProbeResult>, hybridFSEventsProbeResult,
                  setHybridFSEventsProbeResult);
    KELVANE_STATE(std::optional<PrototypeProbeResult>, turboProbeResult, setTurboProbeResult);

public:
    /// `localization` must outlive the slice. The benchmark starts with as many parallel workers
    /// as the application's scanner has (`scannerWorkerCount`).
    FrameSlice(LocalizationLookup& localization, std::int64_t scannerWorkerCount,
               PrototypeLabRunners runners = {}, FrameEnvironment environment = {},
               QObject* parent = nullptr);
    /// Stops the running tasks and waits for them.
    ~FrameSlice() override;

    /// Reports `destination` as viewed, unless it was the last one reported.
    void trackWorkspaceView(SidebarDestination destination);

    /// Reads the free space of the volume holding `homePath` in a task of `pool` and publishes it
    /// as `systemDiskSpaceStatus` (none when it cannot be read). Each request supersedes the one
    /// before: the older task is cancelled and whatever it would still publish is dropped.
    void refreshSystemDiskSpace(TaskPool& pool, const std::string& homePath);
    /// Cancels the running free-space read and waits for its task to return.
    void stopSystemDiskSpaceRefreshTask();

    /// The figure the titlebar accessory shows: on the Dev Cleanup workspace what dev clean-up
    /// can free, when known; otherwise the system disk, when read; otherwise none.
    /// `titlebarAccessoryContentChanged` follows every change of what it reads.
    std::optional<TitlebarAccessoryContent> titlebarAccessoryContent() const;
    /// Makes the titlebar accessory read the reclaimable figure of `devCleanup` (the dev-cleanup
    /// slice, which stands above the frame) from now on and follow its `changed` signal; called
    /// once, while the view model is built. `devCleanup` must outlive the slice.
    template <typename DevCleanup>
    void showDevCleanupReclaimableStatusOf(const DevCleanup& devCleanup,
                                           void (DevCleanup::*changed)()) {
        readDevCleanupReclaimableStatus_ = [&devCleanup] {
            return devCleanup.devCleanupReclaimableStatus();
        };
        connect(&devCleanup, changed, this, &FrameSlice::titlebarAccessoryContentChanged);
    }
    Q_SIGNAL void titlebarAccessoryContentChanged();

    PrototypeBenchmarkRunListModel* benchmarkRuns() { return &benchmarkRuns_; }
    const PrototypeBenchmarkRunListModel* benchmarkRuns() const { return &benchmarkRuns_; }

    /// Benchmarks the selected strategies on `benchmarkRootPath` ("~" is `homePath`) in a task of
    /// `pool`, replacing the runs of an earlier benchmark; each run is added as it finishes. What
    /// an earlier benchmark still posts is dropped.
    void startBenchmark(TaskPool& pool, const std::string& homePath);
    /// Stops the running benchmark, if any; the runs recorded so far stay and nothing it posts
    /// later is shown.
    void cancelBenchmark();
    /// Cancels the running benchmark and waits for its task to return.
    void stopBenchmarkTask();

    /// Runs `request`'s probe in a task of `pool` (a probe of the same kind already running is
    /// stopped first, and its finish dropped); its flag, status text and result follow it.
    void startProbe(PrototypeProbeRequest request, TaskPool& pool);
    /// Stops every running probe and waits for their tasks.
    void stopProbeTasks();

private:
    void selectedDestinationDidChange();
    void publishSystemDiskSpaceStatus(std::int64_t generation,
                                      const std::optional<SystemDiskSpaceStatus>& status);
    void finishBenchmark(const std::optional<std::string>& error);
    void finishProbe(PrototypeProbe probe, const std::optional<PrototypeProbeResult>& result,
                     const std::optional<std::string>& error);
    bool isCurrentBenchmark(std::uint64_t generation) const {
        return generation == benchmarkGeneration_;
    }

    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    FrameEnvironment environment_;
    std::function<std::optional<DevCleanupReclaimableStatus>()> readDevCleanupReclaimableStatus_;
    std::optional<TaskHandle<>> systemDiskSpaceRefreshTask_;
    // Replaced refreshes may still be about to post to the slice: they are waited for as well.
    std::vector<TaskHandle<>> replacedSystemDiskSpaceRefreshTasks_;
    PrototypeBenchmarkRunListModel benchmarkRuns_{this};
    PrototypeLabRunners runners_;
    std::optional<TaskHandle<>> benchmarkTask_;
    // Counted up by every start and cancel, on the main thread; a task's posts carry the value it
    // started with and are dropped once it has moved on.
    std::uint64_t benchmarkGeneration_ = 0;
    std::array<std::optional<TaskHandle<>>, 3> probeTasks_;
    std::array<std::uint64_t, 3> probeGenerations_{};
    MainThreadStallMonitor stallMonitor_{this};
};

} // namespace kelvane
