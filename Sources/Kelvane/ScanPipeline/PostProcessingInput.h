#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "ScannerEngine/ScannerSnapshot.h"
#include "Support/Logging.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What post-processing of a finished scan starts from.
struct PostProcessingInput {
    /// The scanner's node file of this very scan, when its cached snapshot matched the scan.
    std::optional<std::string> nodesFile;
    /// The prepared snapshot's rows, built from the directories the stream delivered.
    std::optional<std::vector<SnapshotFootprintEntry>> directoryBasis;

    /// "snapshot" when a node file was accepted, else "no-snapshot".
    const char* sourceLabel() const { return nodesFile ? "snapshot" : "no-snapshot"; }
};

/// How the input choice asks the scanner for its snapshot.
struct SnapshotQueryPolicy {
    /// The first query and its retries.
    int attempts = 4;
    /// The scanner stores its snapshot while the finished event travels; a short pause lets it.
    std::chrono::nanoseconds pause = std::chrono::milliseconds(25);
};

inline constexpr std::int64_t directoryBasisDepth = 5;

/// Chooses the input of post-processing off the main thread: takes the scanner's snapshot of
/// this scan when its bytes equal the session's and its node file holds at least the streamed
/// files — the streamed nodes that are not among `streamedDirectoryNodes` — (asking again after a
/// pause while it does not), releases the scanner's snapshot cache — which leaves
/// an accepted node file on disk for post-processing to take over — and builds the directory
/// basis. `acceptedNodesFile` is told the accepted file before the basis is built. Never throws.
PostProcessingInput resolvePostProcessingInput(
    const ScanSession& session, const ScannerSnapshotProviding* snapshotProvider,
    std::int64_t streamedNodeCount, const std::vector<FileNode>& streamedDirectoryNodes,
    const std::function<void(const std::string&)>& acceptedNodesFile, const LogSink& log,
    const SnapshotQueryPolicy& policy = {});

} // namespace kelvane
