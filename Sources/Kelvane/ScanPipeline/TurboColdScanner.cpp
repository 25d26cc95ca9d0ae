/*
 * Sets up the scanner of turbo-cold mode in two layers: a configured disk walk, and a snapshot
 * engine that takes the walk over. Both layers use the same task pool.
 */
#include "Kelvane/ScanPipeline/TurboColdScanner.h"

#include "ScannerEngine/PrototypeScannerEngine.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// Lower bound for the caller's limit: 100 becomes 250, while 1000 stays 1000.
constexpr std::int64_t smallestLargestNodeLimit = 250;
constexpr std::int64_t walkProgressCadence = 600;
constexpr std::int64_t replayProgressCadence = 1200;
constexpr std::int64_t directoryEmissionMaxDepth = 5;
constexpr std::int64_t progressiveLargestEmissionLimit = 256;

} // namespace

ScannerPrototypeConfiguration turboColdScannerConfiguration(std::int64_t largestNodeLimit,
                                                            std::int64_t activeProcessorCount) {
    // The arguments are positional and several are plain integers, so swapping two of them could
    // still compile.
    return ScannerPrototypeConfiguration(
        ScanPrototype::bulkGetattrlist,
        ScannerPrototypeConfiguration::scannerWorkerCount(activeProcessorCount), 1,
        walkProgressCadence, FileSizeAccountingMode::physicalOnDiskBytes,
        NodeEmissionMode::largestOnly(std::max(largestNodeLimit, smallestLargestNodeLimit)), true,
        directoryEmissionMaxDepth, progressiveLargestEmissionLimit);
}

std::unique_ptr<HybridSnapshotScannerEngine>
makeTurboColdScanner(std::int64_t largestNodeLimit, std::int64_t activeProcessorCount,
                     TaskPool& pool, std::string temporaryFolder, LogSink log) {
    // Built first, because the engine below takes it over; the moves that follow are the last use
    // of each local.
    auto walk = std::make_shared<const PrototypeScannerEngine>(
        turboColdScannerConfiguration(largestNodeLimit, activeProcessorCount), pool);
    HybridSnapshotScannerEngine::Options options;
    options.invalidation = SnapshotInvalidationStrategy::fsevents;
    options.progressCadence = replayProgressCadence;
    options.streamedLargestFilesLimit = defaultStreamedLargestFilesLimit;
    options.temporaryFolder = std::move(temporaryFolder);
    options.log = std::move(log);
    return std::make_unique<HybridSnapshotScannerEngine>(std::move(walk), pool, std::move(options));
}

} // namespace kelvane
