/*
 * Holds the state of the window frame: the selected destination, the disk space shown in the title
 * bar, and the benchmark and probe runs of the prototype lab. Slow work runs on a task pool and
 * posts its results to the main thread, where a generation number is compared with the current one
 * so that results of a replaced or cancelled run are dropped. Starting a benchmark or probe waits
 * for the previous task of its kind, while a disk space refresh cancels the old task and sets its
 * handle aside. The tasks use the slice itself, so the destructor stops them all.
 */
#include "Kelvane/Frame/FrameSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/StopAndWait.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

namespace kelvane {

// The starting messages are read through the localization parameter and not the member, so they do
// not depend on the order in which members are initialised. The benchmark's worker limit starts
// out at the scanner's worker count.
FrameSlice::FrameSlice(LocalizationLookup& localization, std::int64_t scannerWorkerCount,
                       PrototypeLabRunners runners, FrameEnvironment environment, QObject* parent)
    : QObject(parent), benchmarkMaxParallelWorkers_(scannerWorkerCount),
      benchmarkStatusMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.benchmark.status.ready", "Ready for benchmark runs."))),
      hybridProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_probe.status.idle", "Hybrid cache probe is idle."))),
      hybridFSEventsProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_fsevents_probe.status.idle", "Hybrid + FSEvents probe is idle."))),
      turboProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.turbo_probe.status.idle", "Turbo cold probe is idle."))),
      localization_(localization), environment_(std::move(environment)),
      runners_(std::move(runners)) {
    connect(this, &FrameSlice::selectedDestinationChanged, this,
            &FrameSlice::selectedDestinationDidChange);
    // Title bar content is computed on demand from the destination and the disk status, so a
    // change in either one is passed on as a change of the content.
    for (auto input :
         {&FrameSlice::selectedDestinationChanged, &FrameSlice::systemDiskSpaceStatusChanged})
        connect(this, input, this, &FrameSlice::titlebarAccessoryContentChanged);
}

// The tasks capture this and use members such as runners_ and stallMonitor_, so they must have
// returned before the members are destroyed.
FrameSlice::~FrameSlice() {
    stopSystemDiskSpaceRefreshTask();
    stopBenchmarkTask();
    stopProbeTasks();
}

void FrameSlice::selectedDestinationDidChange() {
    logLine("Navigation", "Selected destination -> " + std::string(rawValue(selectedDestination_)),
            environment_.logSink);
    trackWorkspaceView(selectedDestination_);
}

void FrameSlice::trackWorkspaceView(SidebarDestination destination) {
    // Suppresses repeats in a row only: going from one destination to another and back reports
    // three views.
    if (lastTrackedWorkspaceDestination_ == destination)
        return;
    // Recorded before the callback is checked, so the last destination is kept up to date even
    // when no analytics callback is set.
    setLastTrackedWorkspaceDestination(destination);
    if (environment_.trackAnalytics)
        environment_.trackAnalytics(
            AnalyticsEvent::workspaceViewed,
            {{AnalyticsPropertyKey::destination, std::string(rawValue(destination))}});
}

// Does not wait for the earlier read, so a slow volume cannot hold up the caller.
void FrameSlice::refreshSystemDiskSpace(TaskPool& pool, const std::string& homePath) {
    const std::int64_t generation = systemDiskSpaceRefreshGeneration_ + 1;
    setSystemDiskSpaceRefreshGeneration(generation);
    // Drops the handles of tasks that have ended; without this the list would grow with each
    // refresh.
    std::erase_if(replacedSystemDiskSpaceRefreshTasks_,
                  [](const TaskHandle<>& task) { return task.isFinished(); });
    if (systemDiskSpaceRefreshTask_) {
        // Cancelling does not end the task at once. Its handle is kept so that
        // stopSystemDiskSpaceRefreshTask can wait for it later.
        systemDiskSpaceRefreshTask_->cancel();
        replacedSystemDiskSpaceRefreshTasks_.push_back(*systemDiskSpaceRefreshTask_);
    }
    // The reader and the path are copied into the task, so it does not touch environment_ from a
    // pool thread.
    systemDiskSpaceRefreshTask_ =
        pool.submit([this, generation, homePath,
                     reader = environment_.volumeSpaceReader](std::stop_token stopToken) {
            auto status = readSystemDiskSpaceStatus(homePath, reader);
            // The read takes no stop token and runs to its end, so a stop request is noticed only
            // here, in time to discard the result.
            if (stopToken.stop_requested())
                return;
            postToMain(this, [this, generation, status] {
                publishSystemDiskSpaceStatus(generation, status);
            });
        });
}

void FrameSlice::publishSystemDiskSpaceStatus(std::int64_t generation,
                                              const std::optional<SystemDiskSpaceStatus>& status) {
    // A task can pass its stop check and post its result just before it is replaced. If it carries
    // generation 4 and the current one is 5, it is ignored; otherwise it would overwrite the
    // status and also reset the handle of the newer task.
    if (generation != systemDiskSpaceRefreshGeneration_)
        return;
    setSystemDiskSpaceStatus(status);
    systemDiskSpaceRefreshTask_.reset();
}

// Covers the current task and the replaced ones, since a replaced task may still be reading and
// would then use this slice.
void FrameSlice::stopSystemDiskSpaceRefreshTask() {
    stopAndWait(systemDiskSpaceRefreshTask_);
    for (const TaskHandle<>& task : replacedSystemDiskSpaceRefreshTasks_) {
        task.cancel();
        task.wait();
    }
    replacedSystemDiskSpaceRefreshTasks_.clear();
}

// The reclaimable amount takes precedence while the dev cleanup destination is selected. If its
// callback is unset or returns nothing, the disk status is used, and with neither there is no
// content.
std::optional<TitlebarAccessoryContent> FrameSlice::titlebarAccessoryContent() const {
    if (selectedDestination_ == SidebarDestination::devCleanup &&
        readDevCleanupReclaimableStatus_) {
        if (std::optional<DevCleanupReclaimableStatus> reclaimable =
                readDevCleanupReclaimableStatus_())
            return *reclaimable;
    }
    if (systemDiskSpaceStatus_)
        return *systemDiskSpaceStatus_;
    return std::nullopt;
}

void FrameSlice::startBenchmark(TaskPool& pool, const std::string& homePath) {
    // Blocks until an earlier run has returned, so two benchmarks do not overlap.
    stopBenchmarkTask();
    // Raised once the old run has stopped. Anything it posted that is still queued carries the old
    // number and will not end up among the new runs.
    const std::uint64_t generation = ++benchmarkGeneration_;
    benchmarkRuns_.setRuns({});
    setBenchmarkErrorMessage(std::nullopt);
    setIsBenchmarkRunning(true);
    setBenchmarkStatusMessage([=, this] {
        return QString::fromStdString(localization_.localizedString(
            "prototype_lab.benchmark.status.running", "Benchmark running…"));
    });
    // The settings are copied into the request, so edits made while the benchmark runs do not
    // affect it.
    PrototypeBenchmarkRequest request{
        standardizedPathString(benchmarkRootPath_.toStdString(), homePath), benchmarkIterations_,
        benchmarkMaxParallelWorkers_, benchmarkSelectedPrototypes_};
    // The pool is captured by reference and handed on to the runner, so it must outlive the task.
    benchmarkTask_ = pool.submit([this, &pool, request, generation](std::stop_token stopToken) {
        std::optional<std::string> error;
        try {
            runners_.benchmark(request, pool, stallMonitor_, stopToken,
                               [this, generation](PrototypeBenchmarkRun run) {
                                   // Runs are appended one by one as they are reported, and on the
                                   // main thread, which is where the list is read and changed.
                                   postToMain(this, [this, generation, run] {
                                       if (isCurrentBenchmark(generation))
                                           benchmarkRuns_.append(run);
                                   });
                               });
        } catch (const CancellationError&) {
            // Nothing is posted after a cancellation: cancelBenchmark or the next start has
            // already set the visible state.
            return;
        } catch (const std::exception& failure) {
            // The text is copied because the exception ends with this handler, while the closure
            // that reports it runs later.
            error = failure.what();
        }
        postToMain(this, [this, generation, error] {
            if (isCurrentBenchmark(generation))
                finishBenchmark(error);
        });
    });
}

// Reached only for the current generation. An error goes into its own message, which
// startBenchmark clears before the next run.
void FrameSlice::finishBenchmark(const std::optional<std::string>& error) {
    benchmarkTask_.reset();
    setIsBenchmarkRunning(false);
    if (error)
        setBenchmarkErrorMessage(QString::fromStdString(*error));
    setBenchmarkStatusMessage([=, this] {
        return QString::fromStdString(localization_.localizedString(
            "prototype_lab.benchmark.status.finished", "Benchmark finished."));
    });
}

// Returns without waiting for the task. Raising the generation shuts out runs and the finish that
// are already queued, so finishBenchmark will not run and the state is set here instead. Runs
// listed so far stay.
void FrameSlice::cancelBenchmark() {
    // The handle is kept until the task has returned, so the slice can wait for it before going.
    ++benchmarkGeneration_;
    if (benchmarkTask_)
        benchmarkTask_->cancel();
    setIsBenchmarkRunning(false);
    setBenchmarkStatusMessage([=, this] {
        return QString::fromStdString(localization_.localizedString(
            "prototype_lab.benchmark.status.cancelled", "Benchmark cancelled."));
    });
}

void FrameSlice::stopBenchmarkTask() {
    stopAndWait(benchmarkTask_);
}

namespace {

// The enumerator's value is the position in probeTasks_ and probeGenerations_, so both need a slot
// for every probe.
std::size_t probeIndex(PrototypeProbe probe) {
    return static_cast<std::size_t>(probe);
}

// Where each probe shows its state on the slice, and its running text.
struct ProbePlaces {
    // Pointers to setters let startProbe and finishProbe serve all the probes, although each has
    // its own properties on the slice.
    void (FrameSlice::*setRunning)(const bool&);
    void (FrameSlice::*setMessage)(const QString&);
    void (FrameSlice::*setResult)(const std::optional<PrototypeProbeResult>&);
    std::string_view runningKey;
    std::string_view runningText;
};

// There is no default label, so a compiler can warn about a probe that was not added here. The
// empty value at the end holds null member pointers, which must not be called through.
ProbePlaces probePlaces(PrototypeProbe probe) {
    switch (probe) {
    case PrototypeProbe::hybridCache:
        return {&FrameSlice::setIsHybridProbeRunning, &FrameSlice::setHybridProbeMessage,
                &FrameSlice::setHybridProbeResult, "prototype_lab.hybrid_probe.status.running",
                "Hybrid cache probe running…"};
    case PrototypeProbe::hybridFSEvents:
        return {&FrameSlice::setIsHybridFSEventsProbeRunning,
                &FrameSlice::setHybridFSEventsProbeMessage,
                &FrameSlice::setHybridFSEventsProbeResult,
                "prototype_lab.hybrid_fsevents_probe.status.running",
                "Hybrid + FSEvents probe running…"};
    case PrototypeProbe::turboCold:
        return {&FrameSlice::setIsTurboProbeRunning, &FrameSlice::setTurboProbeMessage,
                &FrameSlice::setTurboProbeResult, "prototype_lab.turbo_probe.status.running",
                "Turbo cold probe running…"};
    }
    return {};
}

} // namespace

// Each probe has its own task slot and generation, so different probes can run side by side.
// Restarting one waits for its own earlier task and leaves the others alone.
void FrameSlice::startProbe(PrototypeProbeRequest request, TaskPool& pool) {
    const PrototypeProbe probe = request.probe;
    std::optional<TaskHandle<>>& task = probeTasks_[probeIndex(probe)];
    stopAndWait(task);
    const std::uint64_t generation = ++probeGenerations_[probeIndex(probe)];
    const ProbePlaces places = probePlaces(probe);
    (this->*places.setRunning)(true);
    (this->*places.setMessage)(QString::fromStdString(
        localization_.localizedString(places.runningKey, places.runningText)));
    // The request is captured by value, since the parameter is gone when the task runs. The
    // finished task's handle stays in its slot until the same probe is started again.
    task = pool.submit([this, probe, request, &pool, generation](std::stop_token stopToken) {
        std::optional<PrototypeProbeResult> result;
        std::optional<std::string> error;
        try {
            result = runners_.probe(request, pool, stopToken);
        } catch (const CancellationError&) {
            return;
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        postToMain(this, [this, probe, generation, result, error] {
            // Compared on the main thread, where startProbe raises the number, so an outdated
            // result cannot replace the state of a newer run.
            if (generation == probeGenerations_[probeIndex(probe)])
                finishProbe(probe, result, error);
        });
    });
}

void FrameSlice::finishProbe(PrototypeProbe probe,
                             const std::optional<PrototypeProbeResult>& result,
                             const std::optional<std::string>& error) {
    const ProbePlaces places = probePlaces(probe);
    (this->*places.setRunning)(false);
    // An empty result is what marks a failure. The result of an earlier successful run is left in
    // place, as only the message and the running flag change.
    if (!result) {
        (this->*places.setMessage)(QString::fromStdString(formatString(
            localization_.localizedString("prototype_lab.probe.status.failed", "Probe failed: %@"),
            localization_.interfaceLocale(), error.value_or(""))));
        return;
    }
    // With 1.234 and 0.5 seconds and a replayed second scan, the English text reads "First scan
    // 1.23 s, second scan 0.50 s (replayed from the cache)." The numbered placeholders let a
    // translation put the values in another order.
    const std::string replayText =
        result->secondScan.replayed
            ? localization_.localizedString("prototype_lab.probe.second_scan.replayed",
                                            "replayed from the cache")
            : localization_.localizedString("prototype_lab.probe.second_scan.walked",
                                            "walked the disk again");
    (this->*places.setMessage)(QString::fromStdString(formatString(
        localization_.localizedString("prototype_lab.probe.status.finished",
                                      "First scan %1$.2f s, second scan %2$.2f s (%3$@)."),
        localization_.interfaceLocale(), result->firstScan.seconds, result->secondScan.seconds,
        replayText)));
    (this->*places.setResult)(result);
    // The closure copies the whole result, although the parameter is a reference, so it can still
    // format the counts after this call has returned.
    if (probe == PrototypeProbe::turboCold)
        setTurboProbeDetailMessage([=, this] {
            return QString::fromStdString(formatString(
                localization_.localizedString("prototype_lab.turbo_probe.detail",
                                              "%1$lld items scanned, %2$lld streamed as nodes."),
                localization_.interfaceLocale(), result->scannedItemsCount,
                result->firstScan.streamedNodes));
        });
}

// Goes through every slot, as several probes may be running at once and each task uses this slice.
void FrameSlice::stopProbeTasks() {
    for (std::optional<TaskHandle<>>& task : probeTasks_)
        stopAndWait(task);
}

} // namespace kelvane
