/*
 * Turns a finished scan's nodes into a disk map, its path index, and the preview and top-found
 * lists. Post-processing builds the whole map and the aggregates in a single read, while the
 * restore uses RestoredArtifacts for the reduced shape, fed from a file or from memory. Both end
 * in PreviewAndTopFound::finish, which fits the tree to the session's total and makes the index
 * match it. Only the restore from a file replaces a read error with a placeholder; elsewhere
 * errors reach the caller.
 */
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"

#include "IndexStore/IndexStoreType.h"
#include "IndexStore/StreamingAggregator.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/RestoredDiskMapBuilder.h"
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"
#include "NodeStream/NodeStreamReader.h"
#include "Platform/HomeDirectory.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/KelvaneError.h"

#include <exception>
#include <utility>

namespace kelvane {

namespace {

/// Smaller than post-processing's chunks: the restore at start runs beside the Large Files index
/// reading the same file, and every chunk decoded ahead of the one taken is held meanwhile.
constexpr std::int64_t restoreChunkSize = 2048;

/// The preview candidates (the first nodes seen) and the top-found list of one pass over a
/// scan's nodes.
class PreviewAndTopFound {
public:
    PreviewAndTopFound() {
        candidates_.reserve(previewCandidateLimit);
        topFound_.reserve(topFoundLimit + 1);
    }

    // Must see every node in scan order: the preview candidates are simply the first ones offered,
    // while the top-found list can still change with the last node.
    void offer(const FileNode& node) {
        if (candidates_.size() < previewCandidateLimit)
            candidates_.push_back(node);
        insertTopNode(node, topFound_, topFoundLimit);
    }

    /// Normalises the built tree to the session's discovered bytes and indexes it.
    DeferredDiskMapArtifacts finish(const ScanSession& session, DiskMapBuildArtifacts built,
                                    const LogSink& log) && {
        // Both figures are read before the tree is moved away, since they are needed afterwards to
        // tell whether normalising changed it.
        const std::int64_t builtSize = built.root.sizeInBytes;
        const std::size_t builtChildCount = built.root.children.size();
        DiskMapNode tree =
            normalizedDiskMapTree(std::move(built.root), session.stats.discoveredBytes, log);
        // An unchanged root size and child count mean that normalising left the tree alone, so the
        // builder's index still fits and is reused. Otherwise the index is derived again from the
        // new tree, to keep the two in step.
        DiskMapPathIndex index =
            tree.sizeInBytes == builtSize && tree.children.size() == builtChildCount
                ? std::move(built.indexByPath)
                : indexOfNormalizedTree(tree, std::move(built.indexByPath));
        // The preview is chosen while topFound_ still holds its nodes; the return below moves them
        // out.
        std::vector<FileNode> preview =
            choosePreviewNodes(session, std::move(candidates_), topFound_);
        return {std::move(topFound_), std::move(preview),
                std::make_shared<const DiskMapNode>(std::move(tree)),
                std::make_shared<const DiskMapPathIndex>(std::move(index)), false};
    }

private:
    std::vector<FileNode> candidates_;
    std::vector<FileNode> topFound_;
};

/// Reads the node file once, handing each chunk to the disk-map builder, then its nodes to
/// `aggregator` and to the preview and top-found lists: the whole map of the file, every file
/// within the map depth a node of its own.
DeferredDiskMapArtifacts buildWholeDiskMapFromFile(const ScanSession& session,
                                                   const std::string& nodesFile,
                                                   const std::stop_token& stop,
                                                   StreamingAggregator& aggregator,
                                                   const LogSink& log) {
    PreviewAndTopFound lists;
    // The builder calls this function with its sink, and the function drives the reader, so the
    // map, the aggregates and the lists all come from one pass over the file.
    DiskMapBuildArtifacts built = DiskMapBuilder::buildFromNodeSource(
        session.rootPath, rebuiltDiskMapDepth, [&](const DiskMapBuilder::NodeBatchSink& sink) {
            NodeStreamReader::readNodes(nodesFile, nodeFileChunkSize,
                                        [&](std::vector<FileNode> chunk) {
                                            // The exception passes out through the reader and the
                                            // builder, so a stopped build returns no half-made
                                            // map.
                                            throwIfCancelled(stop);
                                            // The chunk is not moved into the sink, because the
                                            // loop below still reads its nodes.
                                            sink(chunk);
                                            for (const FileNode& node : chunk) {
                                                aggregator.add(node);
                                                lists.offer(node);
                                            }
                                        });
        });
    return std::move(lists).finish(session, std::move(built), log);
}

/// The map of a scan's stored nodes in the shape the scan showed it, with its lists.
class RestoredArtifacts {
public:
    // Takes the same depth as the whole map but also a limit on the largest files, which keeps the
    // restored tree in the scan's own shape.
    explicit RestoredArtifacts(const ScanSession& session)
        : builder_(session.rootPath, rebuiltDiskMapDepth, defaultStreamedLargestFilesLimit) {}

    // May be called any number of times. Nodes must come in their stored order, as the preview
    // candidates depend on it; where the chunks are divided makes no difference to the lists.
    void add(std::span<const FileNode> nodes) {
        for (const FileNode& node : nodes) {
            builder_.add(node);
            lists_.offer(node);
        }
    }

    // Uses up both the builder and the lists, hence callable only on an object being given up;
    // nothing may be added afterwards.
    DeferredDiskMapArtifacts finish(const ScanSession& session, const LogSink& log) && {
        return std::move(lists_).finish(session, std::move(builder_).finish(), log);
    }

private:
    RestoredDiskMapBuilder builder_;
    PreviewAndTopFound lists_;
};

DeferredDiskMapArtifacts restoreDiskMapFromFile(const ScanSession& session,
                                                const std::string& nodesFile,
                                                const std::stop_token& stop, const LogSink& log) {
    RestoredArtifacts restored(session);
    NodeStreamReader::readNodes(nodesFile, restoreChunkSize, [&](std::vector<FileNode> chunk) {
        throwIfCancelled(stop);
        restored.add(chunk);
    });
    return std::move(restored).finish(session, log);
}

// The path taken when no map is wanted: the same read without the cost of a tree or lists. The
// aggregator comes from the caller, already set up with the home path.
AggregateResult aggregateNodeFile(const std::string& nodesFile, const std::stop_token& stop,
                                  StreamingAggregator& aggregator) {
    NodeStreamReader::readNodes(nodesFile, nodeFileChunkSize, [&](std::vector<FileNode> chunk) {
        throwIfCancelled(stop);
        for (const FileNode& node : chunk)
            aggregator.add(node);
    });
    return aggregator.makeResult();
}

DeferredDiskMapArtifacts fallbackArtifacts(const ScanSession& session) {
    auto tree = std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session));
    // The index is made from the tree while this function still holds the pointer; the return
    // moves it.
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*tree));
    return {{}, {}, std::move(tree), std::move(index), true};
}

/// The error with its type, for a diagnostic line.
std::string describedError(const std::exception& error) {
    // The type name tells apart errors whose descriptions read alike; other exceptions offer only
    // their own text.
    if (const auto* kelvaneError = dynamic_cast<const KelvaneError*>(&error))
        return kelvaneError->typeName() + ": " + kelvaneError->localizedDescription();
    return error.what();
}

} // namespace

DeferredPostProcessingArtifacts
buildDeferredPostProcessingArtifacts(const ScanSession& session, const std::string& nodesFile,
                                     bool rebuildDiskMap, const std::stop_token& stop,
                                     const std::optional<std::string>& homePath) {
    // Created before the choice below, so the aggregates follow the same home path with or without
    // a map.
    StreamingAggregator aggregator(homePath ? *homePath : HomeDirectory::current().path());
    if (!rebuildDiskMap)
        return {aggregateNodeFile(nodesFile, stop, aggregator), std::nullopt};
    DeferredDiskMapArtifacts diskMap =
        buildWholeDiskMapFromFile(session, nodesFile, stop, aggregator, standardOutputSink());
    // The result is taken only after the map is built, because that build is the pass that fills
    // the aggregator.
    return {aggregator.makeResult(), std::move(diskMap)};
}

DeferredDiskMapArtifacts makeDiskMapArtifactsFromFile(const ScanSession& session,
                                                      const std::string& nodesFile,
                                                      const LogSink& log,
                                                      const std::stop_token& stop) {
    try {
        return restoreDiskMapFromFile(session, nodesFile, stop, log);
    } catch (const CancellationError&) {
        // Caught ahead of the general handler, so a stopped restore is neither logged as a failure
        // nor shown as a placeholder map.
        throw;
    } catch (const std::exception& error) {
        logLine("PostProc", "makeDiskMapArtifactsFromFile failed: " + describedError(error), log);
        // The failure ends here: the caller gets a map it can show, and isFallback tells it that
        // the map does not come from the nodes.
        return fallbackArtifacts(session);
    }
}

DeferredDiskMapArtifacts makeDiskMapArtifactsFromNodes(const ScanSession& session,
                                                       std::span<const FileNode> nodes) {
    RestoredArtifacts restored(session);
    // All the nodes go in as one batch through the same steps as the file's chunks. There is no
    // stop check on this path, and an exception goes to the caller.
    restored.add(nodes);
    return std::move(restored).finish(session, standardOutputSink());
}

DeferredDiskMapArtifacts diskMapArtifactsFromCache(DiskMapRestoreCachePayload payload) {
    // The payload must hold a tree, as it is dereferenced here, and the index has to be built
    // before the return moves that tree out. The cache supplies no index, so this is the only part
    // worked out again.
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*payload.tree));
    return {std::move(payload.topFound), std::move(payload.preview), std::move(payload.tree),
            std::move(index), false};
}

void visitSessionNodes(IndexStoreType& store, const UUID& sessionID,
                       const std::function<void(const std::vector<FileNode>&)>& visit) {
    // The choice rests only on whether the store names a node file. If reading that file fails,
    // the error goes to the caller with no second try from the stored nodes, so nodes already
    // visited are not handed over twice.
    if (const auto nodesFile = store.nodesFileURL(sessionID))
        NodeStreamReader::readNodes(*nodesFile, nodeFileChunkSize,
                                    [&](std::vector<FileNode> chunk) { visit(chunk); });
    else
        visit(*store.nodes(sessionID));
}

} // namespace kelvane
