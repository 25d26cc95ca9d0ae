/*
 * Picks what post-processing of a finished scan works from. The scanner's cached snapshot is
 * queried until its figures fit the session, and then gives the node file's path; the streamed
 * directories give the rows of the directory basis, whether or not a snapshot was accepted. The
 * snapshot cache is cleared between the two, once the path has been copied into the result.
 */
#include "Kelvane/ScanPipeline/PostProcessingInput.h"

#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "ReportsEngine/DirectoryPreparedSnapshotBuilder.h"
#include "Support/Date.h"

#include <fmt/format.h>

#include <thread>

namespace kelvane {
namespace {

// The scanner's node file holds the scan's files, while its stream also delivered the folders:
// the file must hold at least the streamed files.
std::optional<ScannerSnapshot> acceptedSnapshot(const ScanSession& session,
                                                const ScannerSnapshotProviding& provider,
                                                std::int64_t streamedFileCount,
                                                const SnapshotQueryPolicy& policy) {
    // The pause comes before each retry but not before the first query: the default policy of 4
    // attempts at 25 ms sleeps 75 ms at most.
    for (int attempt = 0; attempt < policy.attempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(policy.pause);
        std::optional<ScannerSnapshot> snapshot = provider.latestSnapshot(session.rootPath);
        // The provider is asked only by root path, so equal byte totals are what ties the snapshot
        // to this session. A larger node count passes, because the stream may be filtered.
        if (snapshot && snapshot->session.stats.discoveredBytes == session.stats.discoveredBytes &&
            snapshot->nodeCount >= streamedFileCount)
            return snapshot;
    }
    return std::nullopt;
}

std::vector<SnapshotFootprintEntry>
directoryBasisEntries(const ScanSession& session,
                      const std::vector<FileNode>& streamedDirectoryNodes) {
    return DirectoryPreparedSnapshotBuilder::buildFootprint(
        session.rootPath, streamedDirectoryNodes, directoryBasisDepth, false,
        session.stats.discoveredBytes, false);
}

} // namespace

PostProcessingInput resolvePostProcessingInput(
    const ScanSession& session, const ScannerSnapshotProviding* snapshotProvider,
    std::int64_t streamedNodeCount, const std::vector<FileNode>& streamedDirectoryNodes,
    const std::function<void(const std::string&)>& acceptedNodesFile, const LogSink& log,
    const SnapshotQueryPolicy& policy) {
    PostProcessingInput input;
    std::optional<ScannerSnapshot> snapshot;
    // With 1000 streamed nodes of which 200 are directories, the snapshot needs 800 nodes or more.
    const std::int64_t streamedFileCount =
        streamedNodeCount - static_cast<std::int64_t>(streamedDirectoryNodes.size());
    if (snapshotProvider)
        snapshot = acceptedSnapshot(session, *snapshotProvider, streamedFileCount, policy);
    if (snapshot)
        input.nodesFile = snapshot->nodesFilePath;

    printMemoryFootprint(std::string("postproc-input source=") + input.sourceLabel(), log);
    log(fmt::format("[Scan] postprocess input source={} streamNodes={}", input.sourceLabel(),
                    streamedNodeCount));
    if (snapshot) {
        // A snapshot without nodes would divide by zero, so it counts as 0%; 900 streamed nodes
        // against 1200 in the snapshot give 75.0%. The streamed count includes directories, so the
        // figure can also pass 100%.
        const double countCoverage = snapshot->nodeCount < 1
                                         ? 0.0
                                         : static_cast<double>(streamedNodeCount) /
                                               static_cast<double>(snapshot->nodeCount) * 100.0;
        log(fmt::format("[Scan] stream-delivery nodeEvents={} snapshotNodes={} "
                        "countCoverage={:.1f}% (filtered stream can be <100%)",
                        streamedNodeCount, snapshot->nodeCount, countCoverage));
    }
    // The cache is cleared even when no snapshot matched, and before the basis is built, so the
    // two need not be in memory together.
    if (snapshotProvider) {
        snapshotProvider->clearCachedSnapshots();
        printMemoryFootprint("snapshot-released-early", log);
    }
    if (input.nodesFile)
        acceptedNodesFile(*input.nodesFile);

    // Without directory nodes the basis still holds the root's row, so the prepared snapshot
    // becomes ready with no folders rather than staying in preparation.
    if (streamedDirectoryNodes.empty())
        log("[Scan] prepared directory basis unavailable; no streamed directory nodes");
    const Date started = Date::now();
    std::vector<SnapshotFootprintEntry> entries =
        directoryBasisEntries(session, streamedDirectoryNodes);
    if (!streamedDirectoryNodes.empty())
        log(fmt::format("[Scan] prepared directory basis entries={} directories={} "
                        "duration={:.2f}s",
                        entries.size(), streamedDirectoryNodes.size(),
                        Date::now().secondsSince(started)));
    // An empty result leaves `directoryBasis` unset, so a basis that is set has at least one row.
    if (!entries.empty())
        input.directoryBasis = std::move(entries);
    return input;
}

} // namespace kelvane
