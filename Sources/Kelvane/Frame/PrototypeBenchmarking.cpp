/*
 * Runs scan strategies one after another and measures each scan. `runPrototypeBenchmark` walks
 * through strategies and iterations, and `measureRun` builds a scanner, drains its event stream
 * and fills in one record, which goes to the caller before the next run begins. CPU time and
 * memory are read for the whole process, so other work going on meanwhile counts towards a run.
 * The stall monitor is shared by the runs and has to be stopped at the end of each.
 */
#include "Kelvane/Frame/PrototypeBenchmarking.h"

#include "IndexStore/MemoryFootprint.h"
#include "Kelvane/Core/ElapsedSeconds.h"
#include "Kelvane/Frame/MainThreadStallMonitor.h"
#include "ScannerEngine/PrototypeScannerEngine.h"

#include <sys/resource.h>

#include <algorithm>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

double processCPUSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    // User and system time are summed over all threads of the process, so the growth during a run
    // can exceed the elapsed time.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double residentMegabytes() {
    // A negative footprint counts as zero; 3,145,728 bytes give 3.0.
    return static_cast<double>(std::max<std::int64_t>(memoryFootprintBytes(), 0)) / 1'048'576.0;
}

PrototypeBenchmarkRun measureRun(const PrototypeBenchmarkRequest& request, ScanPrototype prototype,
                                 std::int64_t iteration, TaskPool& pool,
                                 MainThreadStallMonitor& stallMonitor,
                                 const std::stop_token& stopToken) {
    ScannerPrototypeConfiguration::Overrides overrides;
    overrides.maxParallelWorkers = request.maxParallelWorkers;
    const PrototypeScannerEngine scanner(
        ScannerPrototypeConfiguration::preset(prototype, overrides), pool,
        std::make_shared<LinuxDirectoryReader>(), [](std::string_view) {});
    PrototypeBenchmarkRun run;
    run.id = UUID::random();
    run.prototype = prototype;
    run.iteration = iteration;
    run.rootPath = request.rootPath;
    // Taken before the scan as the floor of the peak, which is sampled again at each progress
    // event and once at the end.
    run.peakResidentMemoryMB = residentMegabytes();

    stallMonitor.start(benchmarkStallSamplingInterval);
    const Clock::time_point start = Clock::now();
    const double cpuAtStart = processCPUSeconds();
    try {
        ScanEventStream events = scanner.scan(request.rootPath);
        while (auto event = events.next(stopToken)) {
            // Only the first file node sets the time to first result; a scan that yields none
            // leaves it empty.
            if (std::holds_alternative<FileNode>(*event) && !run.ttfrSeconds)
                run.ttfrSeconds = secondsSince(start);
            if (std::holds_alternative<ScanProgress>(*event))
                run.peakResidentMemoryMB = std::max(run.peakResidentMemoryMB, residentMegabytes());
            if (const auto* session = std::get_if<ScanSession>(&*event)) {
                run.scannedItemsCount = session->stats.scannedItemsCount;
                run.inaccessibleItemsCount = session->stats.inaccessibleItemsCount;
                run.discoveredBytes = session->stats.discoveredBytes;
            }
        }
    } catch (...) {
        // The sampler would otherwise keep running after a failed scan. The exception travels on,
        // so no record of this run reaches `onRun`.
        stallMonitor.stop();
        throw;
    }
    // Both clocks are read before the monitor is stopped, which keeps the joining of its thread
    // out of the figures.
    run.totalSeconds = secondsSince(start);
    run.cpuTimeSeconds = processCPUSeconds() - cpuAtStart;
    const MainThreadStallMonitor::Result stalls = stallMonitor.stop();
    run.peakResidentMemoryMB = std::max(run.peakResidentMemoryMB, residentMegabytes());
    run.mainThreadWorstStallMS = stalls.worstStallMS;
    run.mainThreadAverageStallMS = stalls.averageStallMS;
    // Guards both divisions. For example, 8,000 items in 4 s with 6 s of CPU time give 2,000 items
    // per second and 150 percent.
    if (run.totalSeconds > 0) {
        run.throughputItemsPerSecond =
            static_cast<double>(run.scannedItemsCount) / run.totalSeconds;
        run.averageCPUPercent = run.cpuTimeSeconds / run.totalSeconds * 100;
    }
    run.energyImpact = benchmarkEnergyImpact(run.averageCPUPercent);
    return run;
}

} // namespace

BenchmarkEnergyImpact benchmarkEnergyImpact(double averageCPUPercent) {
    // Each bound belongs to the higher class: 49.9 is low, 50 is moderate, 150 is high and 400 is
    // very high. Values above 100 mean that more than one core was busy on average.
    if (averageCPUPercent < 50)
        return BenchmarkEnergyImpact::low;
    if (averageCPUPercent < 150)
        return BenchmarkEnergyImpact::moderate;
    if (averageCPUPercent < 400)
        return BenchmarkEnergyImpact::high;
    return BenchmarkEnergyImpact::veryHigh;
}

void runPrototypeBenchmark(const PrototypeBenchmarkRequest& request, TaskPool& pool,
                           MainThreadStallMonitor& stallMonitor, const std::stop_token& stopToken,
                           const std::function<void(PrototypeBenchmarkRun)>& onRun) {
    for (const ScanPrototype prototype : request.prototypes) {
        // Iterations count from 1 and finish for one strategy before the next begins; a count of
        // zero or less produces no runs.
        for (std::int64_t iteration = 1; iteration <= request.iterations; ++iteration) {
            // Checked before each run, so a stop leaves the runs already handed to `onRun` in
            // place and ends the benchmark with an exception rather than a normal return.
            if (stopToken.stop_requested())
                throw CancellationError();
            onRun(measureRun(request, prototype, iteration, pool, stallMonitor, stopToken));
        }
    }
}

} // namespace kelvane
