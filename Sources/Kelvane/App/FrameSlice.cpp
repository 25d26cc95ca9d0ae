/*
 * Runs the prototype benchmark in a pool task and mirrors its progress into the slice's
 * properties. The task works on a copied request and hands each run, and finally its outcome, back
 * through `postToMain`, so the properties are changed on the main thread. `benchmarkTask_` holds
 * the handle from start until the task is finished or stopped, and starting again or destroying
 * the slice first waits for that task.
 */
#include "Kelvane/App/FrameSlice.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/LocalizationLookup.h"
#include "Kelvane/App/MainThread.h"
#include "Kelvane/App/PrototypeBenchmarking.h"
#include "Support/Paths.h"

namespace kelvane {

// The texts come from the parameter, not from `localization_`: that member is declared after the
// properties and is not yet bound while they are initialised.
FrameSlice::FrameSlice(LocalizationLookup& localization, std::int64_t activeProcessorCount,
                       QObject* parent)
    : QObject(parent),
      benchmarkMaxParallelWorkers_(AppContainer::scannerWorkerCount(activeProcessorCount)),
      benchmarkStatusMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.benchmark.status.ready", "Ready for benchmark runs."))),
      hybridProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_probe.status.idle", "Hybrid cache probe is idle."))),
      hybridFSEventsProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_fsevents_probe.status.idle", "Hybrid + FSEvents probe is idle."))),
      turboProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.turbo_probe.status.idle", "Turbo cold probe is idle."))),
      localization_(localization) {}

FrameSlice::~FrameSlice() {
    // The task uses `this` and `stallMonitor_`, so it must have returned before the members are
    // destroyed.
    stopBenchmarkTask();
}

void FrameSlice::startBenchmark(TaskPool& pool, const std::string& homePath) {
    stopBenchmarkTask();
    setBenchmarkRuns({});
    setBenchmarkErrorMessage(std::nullopt);
    setIsBenchmarkRunning(true);
    setBenchmarkStatusMessage(QString::fromStdString(localization_.localizedString(
        "prototype_lab.benchmark.status.running", "Benchmark running…")));
    // Copies the settings before the task starts, so later edits to the properties do not reach a
    // benchmark already under way.
    PrototypeBenchmarkRequest request{
        standardizedPathString(benchmarkRootPath_.toStdString(), homePath), benchmarkIterations_,
        benchmarkMaxParallelWorkers_, benchmarkSelectedPrototypes_};
    // `pool` is captured by reference and has to outlive the task.
    benchmarkTask_ = pool.submit([this, &pool, request](std::stop_token stopToken) {
        std::optional<std::string> error;
        try {
            runPrototypeBenchmark(request, pool, stallMonitor_, stopToken,
                                  [this](PrototypeBenchmarkRun run) {
                                      postToMain(this, [this, run] {
                                          auto runs = benchmarkRuns_;
                                          runs.push_back(run);
                                          setBenchmarkRuns(runs);
                                      });
                                  });
        } catch (const CancellationError&) {
            // A cancelled task reports nothing: whoever cancelled it sets the flag and the status.
            return;
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        postToMain(this, [this, error] { finishBenchmark(error); });
    });
}

void FrameSlice::finishBenchmark(const std::optional<std::string>& error) {
    benchmarkTask_.reset();
    setIsBenchmarkRunning(false);
    // After a failure the error text appears beside the "finished" status, and the runs already
    // recorded stay.
    if (error)
        setBenchmarkErrorMessage(QString::fromStdString(*error));
    setBenchmarkStatusMessage(QString::fromStdString(localization_.localizedString(
        "prototype_lab.benchmark.status.finished", "Benchmark finished.")));
}

void FrameSlice::cancelBenchmark() {
    // The handle is kept until the task has returned, so the slice can wait for it before going.
    if (benchmarkTask_)
        benchmarkTask_->cancel();
    setIsBenchmarkRunning(false);
    setBenchmarkStatusMessage(QString::fromStdString(localization_.localizedString(
        "prototype_lab.benchmark.status.cancelled", "Benchmark cancelled.")));
}

void FrameSlice::stopBenchmarkTask() {
    if (!benchmarkTask_)
        return;
    // Cancelling comes first, or the wait would last for the rest of the benchmark. The calling
    // thread blocks until the task returns; flag and status are left to the caller.
    benchmarkTask_->cancel();
    benchmarkTask_->wait();
    benchmarkTask_.reset();
}

} // namespace kelvane
