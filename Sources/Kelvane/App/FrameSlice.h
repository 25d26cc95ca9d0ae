#pragma once

#include "Kelvane/App/MainThreadStallMonitor.h"
#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/PrototypeProbes.h"
#include "Kelvane/App/Records/PrototypeBenchmarkRun.h"
#include "Kelvane/App/Records/SidebarDestination.h"
#include "Kelvane/App/Records/SystemDiskSpaceStatus.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Concurrency/TaskHandle.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;
class TaskPool;

/// The frame of the window: navigation, the system status of the titlebar, application-level
/// flags and the prototype lab.
class FrameSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(SidebarDestination, selectedDestination,
                     setSelectedDestination) = SidebarDestination::home;
    KELVANE_PROPERTY(std::optional<SidebarDestination>, lastTrackedWorkspaceDestination,
                     setLastTrackedWorkspaceDestination);
    KELVANE_PROPERTY(std::optional<SystemDiskSpaceStatus>, systemDiskSpaceStatus,
                     setSystemDiskSpaceStatus);
    KELVANE_PROPERTY(std::int64_t, systemDiskSpaceRefreshGeneration,
                     setSystemDiskSpaceRefreshGeneration) = 0;
    KELVANE_PROPERTY(bool, hasTrackedAppOpened, setHasTrackedAppOpened) = false;

    KELVANE_PROPERTY(QString, benchmarkRootPath, setBenchmarkRootPath) = "~/Library/Developer";
    KELVANE_PROPERTY(std::int64_t, benchmarkIterations, setBenchmarkIterations) = 1;
    KELVANE_PROPERTY(std::int64_t, benchmarkMaxParallelWorkers, setBenchmarkMaxParallelWorkers);
    KELVANE_PROPERTY(std::vector<ScanPrototype>, benchmarkSelectedPrototypes,
                     setBenchmarkSelectedPrototypes) = allCases<ScanPrototype>();
    KELVANE_PROPERTY(QString, benchmarkStatusMessage, setBenchmarkStatusMessage);
    KELVANE_PROPERTY(std::optional<QString>, benchmarkErrorMessage, setBenchmarkErrorMessage);
    KELVANE_PROPERTY(bool, isBenchmarkRunning, setIsBenchmarkRunning) = false;
    KELVANE_PROPERTY(std::vector<PrototypeBenchmarkRun>, benchmarkRuns, setBenchmarkRuns);
    KELVANE_PROPERTY(QString, hybridProbeMessage, setHybridProbeMessage);
    KELVANE_PROPERTY(QString, hybridFSEventsProbeMessage, setHybridFSEventsProbeMessage);
    KELVANE_PROPERTY(QString, turboProbeMessage, setTurboProbeMessage);
    KELVANE_PROPERTY(QString, turboProbeDetailMessage, setTurboProbeDetailMessage);
    KELVANE_PROPERTY(bool, isHybridProbeRunning, setIsHybridProbeRunning) = false;
    KELVANE_PROPERTY(bool, isHybridFSEventsProbeRunning, setIsHybridFSEventsProbeRunning) = false;
    KELVANE_PROPERTY(bool, isTurboProbeRunning, setIsTurboProbeRunning) = false;
    KELVANE_PROPERTY(std::optional<PrototypeProbeResult>, hybridProbeResult, setHybridProbeResult);
    KELVANE_PROPERTY(std::optional<PrototypeProbeResult>, hybridFSEventsProbeResult,
                     setHybridFSEventsProbeResult);
    KELVANE_PROPERTY(std::optional<PrototypeProbeResult>, turboProbeResult, setTurboProbeResult);

public:
    /// `localization` must outlive the slice.
    FrameSlice(LocalizationLookup& localization, std::int64_t activeProcessorCount,
               QObject* parent = nullptr);
    /// Stops a running benchmark and waits for it.
    ~FrameSlice() override;

    /// Benchmarks the selected strategies on `benchmarkRootPath` ("~" is `homePath`) in a task of
    /// `pool`, replacing the runs of an earlier benchmark; each run is added as it finishes.
    void startBenchmark(TaskPool& pool, const std::string& homePath);
    /// Stops the running benchmark, if any; the runs recorded so far stay.
    void cancelBenchmark();
    /// Cancels the running benchmark and waits for its task to return.
    void stopBenchmarkTask();

    /// Runs `request`'s probe in a task of `pool` (a probe of the same kind already running is
    /// stopped first); its flag, status text and result follow it.
    void startProbe(PrototypeProbeRequest request, TaskPool& pool);
    /// Stops every running probe and waits for their tasks.
    void stopProbeTasks();

private:
    void finishBenchmark(const std::optional<std::string>& error);
    void finishProbe(PrototypeProbe probe, const std::optional<PrototypeProbeResult>& result,
                     const std::optional<std::string>& error);

    LocalizationLookup& localization_;
    std::optional<TaskHandle<>> benchmarkTask_;
    std::array<std::optional<TaskHandle<>>, 3> probeTasks_;
    MainThreadStallMonitor stallMonitor_{this};
};

} // namespace kelvane
