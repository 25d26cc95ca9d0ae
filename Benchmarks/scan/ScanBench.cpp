// Times one scan the way the application runs it: the default walker, with every file node going
// into a node-stream file while directory nodes and progress are only counted. Prints one JSON
// line with the session's totals, the wall time, the node file's size and the peak memory.
// With --node-folder the node file is written there and left for the caller to remove, so that
// removing it stays out of the process's wall time too. Once the line is printed the process ends
// at once: the application goes on after a scan and frees what the scan leaves (its threads, the
// walk's listings and heap) while the user looks at the result, so tearing it all down here would
// be the benchmark's own clean-up inside the process's wall time.
// With --replay it times a full scan and a second scan of the unchanged tree through the caching
// engine instead, which replays the first one.
#include "BenchmarkProgram.h"
#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "ScannerEngine/ScanNodeFile.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvane {
namespace {

constexpr std::int64_t nodeStreamBatchSize = 8192;
constexpr std::size_t largestFilesLimit = 512;
constexpr std::string_view usage =
    "usage: kelvane-scan-bench ROOT [--physical] [--replay] [--node-folder FOLDER]";

struct Arguments {
    std::string root;
    FileSizeAccountingMode accounting = FileSizeAccountingMode::logicalBytes;
    bool replay = false;
    std::string nodeFolder;
};

Arguments parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--physical")
            arguments.accounting = FileSizeAccountingMode::physicalOnDiskBytes;
        else if (argument == "--replay")
            arguments.replay = true;
        else if (argument == "--node-folder" && index + 1 < argc)
            arguments.nodeFolder = argv[++index];
        else if (argument.starts_with("-") || !arguments.root.empty())
            throw UsageError(fmt::format("unexpected argument \"{}\"", argument));
        else
            arguments.root = argument;
    }
    if (arguments.root.empty())
        throw UsageError("the folder to scan is missing");
    return arguments;
}

/// The configuration the application builds its scanner from.
ScannerPrototypeConfiguration applicationConfiguration(FileSizeAccountingMode accounting) {
    const std::int64_t workers =
        std::max<std::int64_t>(ScannerPrototypeConfiguration::activeProcessorCount() - 1, 2);
    return {ScanPrototype::bulkGetattrlist, workers, 1, 1000, accounting,
            NodeEmissionMode::all(),        true,    5, 0};
}

struct Measurement {
    ScanStats stats;
    double seconds;
    std::uintmax_t nodeFileBytes;
};

/// Prints the measurement, removes the scratch folder if there is one, and ends the process
/// without tearing down what the scan leaves.
[[noreturn]] void reportAndEnd(const Measurement& measurement,
                               std::optional<ScratchFolder>& scratch) {
    fmt::print("{{\"items\":{},\"bytes\":{},\"inaccessible\":{},\"seconds\":{:.3f},"
               "\"nodeFileBytes\":{},\"peakRssBytes\":{}}}\n",
               measurement.stats.scannedItemsCount, measurement.stats.discoveredBytes,
               measurement.stats.inaccessibleItemsCount, measurement.seconds,
               measurement.nodeFileBytes, peakResidentBytes());
    std::fflush(stdout);
    scratch.reset();
    std::_Exit(0);
}

/// Consumes the scan as the application's caching engine does: files to the node stream (as
/// records the walk's readers encode), directories and progress only counted, the stream
/// finalized at `finished`; then reports and ends the process.
[[noreturn]] void measureScan(const Arguments& arguments) {
    TaskPool pool;
    const PrototypeScannerEngine engine(applicationConfiguration(arguments.accounting), pool,
                                        std::make_shared<LinuxDirectoryReader>(),
                                        [](std::string_view) {});
    std::optional<ScratchFolder> scratch;
    if (arguments.nodeFolder.empty())
        scratch.emplace("kelvane-scan-bench");
    const std::string& nodeFolder = scratch ? scratch->path() : arguments.nodeFolder;
    const auto start = std::chrono::steady_clock::now();
    const auto files = std::make_shared<ScanNodeFile>(nodeFolder, UUID::random(),
                                                      nodeStreamBatchSize, largestFilesLimit, pool);
    std::int64_t directoryNodes = 0;
    std::int64_t progressEvents = 0;
    std::optional<ScanStats> stats;
    std::optional<NodeStreamWriter::Finished> nodeFile;
    ScanEventStream events = *engine.scanWithFileSink(arguments.root, files);
    while (std::optional<ScanEvent> event = events.next()) {
        if (std::holds_alternative<FileNode>(*event)) {
            ++directoryNodes;
        } else if (std::holds_alternative<ScanProgress>(*event)) {
            ++progressEvents;
        } else if (const auto* session = std::get_if<ScanSession>(&*event)) {
            stats = session->stats;
            nodeFile = files->finalize();
        }
    }
    const auto end = std::chrono::steady_clock::now();
    if (!stats || !nodeFile)
        throw std::runtime_error("the scan ended without finishing");
    reportAndEnd({*stats, std::chrono::duration<double>(end - start).count(),
                  std::filesystem::file_size(nodeFile->filePath)},
                 scratch);
}

struct TimedScan {
    ScanStats stats;
    double seconds = 0;
    /// The nodes the stream delivered.
    std::int64_t nodes = 0;
};

/// Runs one scan through the caching engine.
TimedScan timeScan(const ScannerEngine& engine, const std::string& root) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<ScanStats> stats;
    std::int64_t nodes = 0;
    ScanEventStream events = engine.scan(root);
    while (std::optional<ScanEvent> event = events.next()) {
        if (std::holds_alternative<FileNode>(*event))
            ++nodes;
        else if (const auto* session = std::get_if<ScanSession>(&*event))
            stats = session->stats;
    }
    if (!stats)
        throw std::runtime_error("the scan ended without finishing");
    return {*stats, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            nodes};
}

/// A full scan and then a second scan of the unchanged tree through the caching engine the
/// application uses, which replays the first scan's node file.
int measureReplay(const Arguments& arguments) {
    TaskPool pool;
    const ScratchFolder scratch("kelvane-scan-bench");
    const auto ignoreLines = [](std::string_view) {};
    // The stream carries the folders and the largest files only, so the engine's own line is
    // what tells a replay from a second walk.
    bool replayed = false;
    HybridSnapshotScannerEngine::Options options;
    options.temporaryFolder = scratch.path() + "/Kelvane";
    options.log = [&replayed](std::string_view line) {
        replayed = replayed || line.find("REPLAYING CACHED SNAPSHOT") != std::string_view::npos;
    };
    const HybridSnapshotScannerEngine engine(
        std::make_shared<PrototypeScannerEngine>(applicationConfiguration(arguments.accounting),
                                                 pool, std::make_shared<LinuxDirectoryReader>(),
                                                 ignoreLines),
        pool, options);
    // Only a walk the root's watch covered from its start is trusted for a replay; a walk faster
    // than setting the watch up would otherwise always be walked again.
    if (!engine.watch(arguments.root))
        throw std::runtime_error("the root could not be watched");
    const TimedScan walk = timeScan(engine, arguments.root);
    const auto snapshot = engine.latestSnapshot(arguments.root);
    const TimedScan replay = timeScan(engine, arguments.root);
    if (!snapshot || !replayed || replay.nodes != snapshot->nodeCount ||
        replay.stats.scannedItemsCount != walk.stats.scannedItemsCount ||
        replay.stats.discoveredBytes != walk.stats.discoveredBytes)
        throw std::runtime_error("the second scan was not replayed from the first");
    fmt::print("{{\"items\":{},\"bytes\":{},\"seconds\":{:.3f},\"replaySeconds\":{:.3f},"
               "\"replayedNodes\":{},\"speedup\":{:.1f},\"peakRssBytes\":{}}}\n",
               walk.stats.scannedItemsCount, walk.stats.discoveredBytes, walk.seconds,
               replay.seconds, snapshot->nodeCount, walk.seconds / replay.seconds,
               peakResidentBytes());
    return 0;
}

int run(int argc, char** argv) {
    const Arguments arguments = parseArguments(argc, argv);
    requireFolder(arguments.root);
    if (arguments.replay)
        return measureReplay(arguments);
    measureScan(arguments);
}

} // namespace
} // namespace kelvane

int main(int argc, char** argv) {
    return kelvane::runBenchmarkProgram("kelvane-scan-bench", kelvane::usage, argc, argv,
                                        kelvane::run);
}
