/*
 * Times two scans of one folder through a single caching scanner and notes for each whether it was
 * a replay of a cached snapshot. The request's probe selects the scanner, and both scans share
 * that instance, so the second can find what the first left behind. A replay is recognised by a
 * line in the scanner's log, which sets a flag that each scan clears at its start and reads at its
 * end. The cached node file is removed whether the scans finish or throw.
 */
#include "Kelvane/Frame/PrototypeProbes.h"

#include "Kelvane/ScanPipeline/TurboColdScanner.h"
#include "ScannerEngine/PrototypeScannerEngine.h"

#include <unistd.h>

#include <atomic>
#include <chrono>

namespace kelvane {
namespace {

using Clock = std::chrono::steady_clock;

// The scanner logs a replay before it streams anything of it.
struct ReplayWatch {
    // Atomic, so the sink may run on another thread than the one that drains the events.
    std::atomic<bool> replayed = false;

    // The sink captures `this`, so the watch must stay in place and outlive the scanner that holds
    // the sink. runPrototypeProbe declares the watch first, which destroys it last.
    LogSink sink() {
        return [this](std::string_view line) {
            if (line.find("REPLAYING CACHED SNAPSHOT") != std::string_view::npos)
                replayed.store(true);
        };
    }
};

std::unique_ptr<HybridSnapshotScannerEngine>
makeApplicationScanner(const PrototypeProbeRequest& request, const ApplicationScannerRecipe& recipe,
                       SnapshotInvalidationStrategy invalidation, TaskPool& pool, LogSink log) {
    // The inner walk gets a sink that drops its lines; only the caching scanner's log reaches the
    // caller.
    auto walk = std::make_shared<const PrototypeScannerEngine>(
        recipe.walker(request.activeProcessorCount), pool, std::make_shared<LinuxDirectoryReader>(),
        [](std::string_view) {});
    HybridSnapshotScannerEngine::Options options = recipe.options(request.temporaryFolder);
    // Set after the recipe has filled the options, so these two replace whatever it chose and the
    // rest stays as the application has it.
    options.invalidation = invalidation;
    options.log = std::move(log);
    return std::make_unique<HybridSnapshotScannerEngine>(std::move(walk), pool, std::move(options));
}

std::unique_ptr<HybridSnapshotScannerEngine>
makeProbeScanner(const PrototypeProbeRequest& request, const ApplicationScannerRecipe& recipe,
                 TaskPool& pool, LogSink log) {
    switch (request.probe) {
    case PrototypeProbe::hybridCache:
        return makeApplicationScanner(request, recipe, SnapshotInvalidationStrategy::manual, pool,
                                      std::move(log));
    case PrototypeProbe::hybridFSEvents:
        return makeApplicationScanner(request, recipe, SnapshotInvalidationStrategy::fsevents, pool,
                                      std::move(log));
    case PrototypeProbe::turboCold:
        // The recipe plays no part here; limit, processor count and folder come from the request.
        return makeTurboColdScanner(request.turboColdLargestNodeLimit, request.activeProcessorCount,
                                    pool, request.temporaryFolder, std::move(log));
    }
    return nullptr;
}

PrototypeProbeScan probeScan(const ScannerEngine& scanner, const std::string& rootPath,
                             ReplayWatch& watch, const std::stop_token& stopToken,
                             PrototypeProbeResult& result) {
    // Both scans share the watch, so a flag left set by the first would make the second look
    // replayed.
    watch.replayed.store(false);
    PrototypeProbeScan scan;
    // Started before scan() is called, so the time counts opening the stream as well as draining
    // it.
    const Clock::time_point start = Clock::now();
    ScanEventStream events = scanner.scan(rootPath);
    while (auto event = events.next(stopToken)) {
        if (std::holds_alternative<FileNode>(*event))
            ++scan.streamedNodes;
        if (const auto* session = std::get_if<ScanSession>(&*event)) {
            // Each session event overwrites the totals, and both scans write to the same result:
            // the last session event received wins.
            result.scannedItemsCount = session->stats.scannedItemsCount;
            result.discoveredBytes = session->stats.discoveredBytes;
        }
    }
    scan.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Read once the stream has ended; the replay line precedes the first replayed event, so the
    // flag is settled by now.
    scan.replayed = watch.replayed.load();
    return scan;
}

// The probe's scanner goes with the probe, so the node file of its cached scan goes too.
void removeCachedNodeFile(HybridSnapshotScannerEngine& scanner, const std::string& rootPath) {
    // The file's path is known only from the snapshot, so the file must be unlinked before the
    // snapshots are cleared.
    if (const auto snapshot = scanner.latestSnapshot(rootPath))
        ::unlink(snapshot->nodesFilePath.c_str());
    scanner.clearCachedSnapshots();
}

} // namespace

PrototypeProbeResult runPrototypeProbe(const PrototypeProbeRequest& request,
                                       const ApplicationScannerRecipe& applicationScanner,
                                       TaskPool& pool, const std::stop_token& stopToken) {
    ReplayWatch watch;
    const auto scanner = makeProbeScanner(request, applicationScanner, pool, watch.sink());
    PrototypeProbeResult result;
    result.probe = request.probe;
    result.rootPath = request.rootPath;
    try {
        // Watched before the first walk, so that the second scan may replay it.
        scanner->watch(request.rootPath);
        result.firstScan = probeScan(*scanner, request.rootPath, watch, stopToken, result);
        result.secondScan = probeScan(*scanner, request.rootPath, watch, stopToken, result);
    } catch (...) {
        // Cancellation arrives here too, as an exception; the bare throw passes the same one on
        // after the clean-up.
        removeCachedNodeFile(*scanner, request.rootPath);
        throw;
    }
    removeCachedNodeFile(*scanner, request.rootPath);
    return result;
}

} // namespace kelvane
