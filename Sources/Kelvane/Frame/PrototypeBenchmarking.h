#pragma once

#include "Kelvane/Core/Records/PrototypeBenchmarkRun.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Concurrency/TaskPool.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

class MainThreadStallMonitor;

/// The energy class of a run by its average CPU load (100 is one core busy the whole time):
/// below 50 low, below 150 moderate, below 400 high, else very high.
BenchmarkEnergyImpact benchmarkEnergyImpact(double averageCPUPercent);

struct PrototypeBenchmarkRequest {
    /// Scanned as it is; a leading "~" is the caller's to expand.
    std::string rootPath;
    std::int64_t iterations = 1;
    std::int64_t maxParallelWorkers = 2;
    std::vector<ScanPrototype> prototypes;
};

/// How often the stall monitor samples the main thread during a run.
inline constexpr std::chrono::milliseconds benchmarkStallSamplingInterval{50};

/// Runs each strategy of `request` `iterations` times over its root, one run after another on
/// the calling thread (a task of `pool`), with the stall monitor sampling while each run lasts,
/// and hands every finished run to `onRun`. Throws CancellationError once `stopToken` is
/// stopped, and what a scan throws.
void runPrototypeBenchmark(const PrototypeBenchmarkRequest& request, TaskPool& pool,
                           MainThreadStallMonitor& stallMonitor, const std::stop_token& stopToken,
                           const std::function<void(PrototypeBenchmarkRun)>& onRun);

} // namespace kelvane
