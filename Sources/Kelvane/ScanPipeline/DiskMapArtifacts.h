#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "IndexStore/AggregateResult.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "Support/Logging.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

/// The disk maps that post-processing and the restore at start build from a finished scan's
/// nodes, with the preview and top-found lists that go with them. Plain functions of their inputs:
/// they run off the main thread and touch no view-model state.
namespace kelvane {

class IndexStoreType;

inline constexpr std::int64_t nodeFileChunkSize = 8192;
inline constexpr std::int64_t rebuiltDiskMapDepth = 5;

struct DeferredDiskMapArtifacts {
    /// At most 15 of the largest non-directory items of at least 1 byte, by size descending and
    /// then path ascending.
    std::vector<FileNode> topFound;
    std::vector<FileNode> preview;
    /// The normalised tree; never null.
    std::shared_ptr<const DiskMapNode> tree;
    /// The index of `tree`; never null.
    std::shared_ptr<const DiskMapPathIndex> index;
    /// True only for the placeholder that stands in when the node file could not be read: it
    /// is shown, but never written to the cache.
    bool isFallback = false;
};

struct DeferredPostProcessingArtifacts {
    AggregateResult aggregates;
    /// Present only when the disk map was asked to be rebuilt.
    std::optional<DeferredDiskMapArtifacts> diskMap;
};

/// One pass over the node file in chunks of `nodeFileChunkSize`: the aggregates of every node
/// and, with `rebuildDiskMap`, the disk map to depth `rebuiltDiskMapDepth` with its preview (the
/// first 250 nodes) and top-found list. `homePath` decides which paths the aggregates count as
/// the user's (the container's home in the application); absent, the current user's home.
/// Throws what the reader or the builder throws, and CancellationError when `stop` is requested
/// (checked before each chunk); nothing partial is returned.
DeferredPostProcessingArtifacts
buildDeferredPostProcessingArtifacts(const ScanSession& session, const std::string& nodesFile,
                                     bool rebuildDiskMap, const std::stop_token& stop = {},
                                     const std::optional<std::string>& homePath = std::nullopt);

/// The disk map of a stored scan's node file in the shape the scan showed it
/// (`RestoredDiskMapBuilder`: its folders and largest files, to depth `rebuiltDiskMapDepth`),
/// with the preview and top-found lists `buildDeferredPostProcessingArtifacts` gives. An
/// unreadable file logs "[PostProc] makeDiskMapArtifactsFromFile failed: …" and
/// gives the fallback (the session's placeholder root, indexed as the root path alone, empty
/// lists, `isFallback` true). Throws only CancellationError, when `stop` is requested (checked
/// before each chunk).
DeferredDiskMapArtifacts makeDiskMapArtifactsFromFile(const ScanSession& session,
                                                      const std::string& nodesFile,
                                                      const LogSink& log = standardOutputSink(),
                                                      const std::stop_token& stop = {});

/// The same from nodes in memory.
DeferredDiskMapArtifacts makeDiskMapArtifactsFromNodes(const ScanSession& session,
                                                       std::span<const FileNode> nodes);

/// The artifacts of a cached payload: its lists and tree unchanged, the index rebuilt.
DeferredDiskMapArtifacts diskMapArtifactsFromCache(DiskMapRestoreCachePayload payload);

/// Hands the nodes of `sessionID` to `visit`: from its node file in chunks of
/// `nodeFileChunkSize`, else all its stored nodes at once. Throws what the reader or `visit`
/// throws.
void visitSessionNodes(IndexStoreType& store, const UUID& sessionID,
                       const std::function<void(const std::vector<FileNode>&)>& visit);

} // namespace kelvane
