#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"

#include "IndexStore/StreamingAggregator.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"
#include "NodeStream/NodeStreamReader.h"
#include "Platform/HomeDirectory.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/KelvaneError.h"

#include <exception>
#include <utility>

namespace kelvane {

namespace {

/// The preview candidates (the first nodes seen) and the top-found list of one pass over a
/// scan's nodes.
class PreviewAndTopFound {
public:
    PreviewAndTopFound() {
        candidates_.reserve(previewCandidateLimit);
        topFound_.reserve(topFoundLimit + 1);
    }

    void offer(const FileNode& node) {
        if (candidates_.size() < previewCandidateLimit)
            candidates_.push_back(node);
        insertTopNode(node, topFound_, topFoundLimit);
    }

    /// Normalises the built tree to the session's discovered bytes and indexes it.
    DeferredDiskMapArtifacts finish(const ScanSession& session, DiskMapBuildArtifacts built,
                                    const LogSink& log) && {
        const std::int64_t builtSize = built.root.sizeInBytes;
        const std::size_t builtChildCount = built.root.children.size();
        DiskMapNode tree =
            normalizedDiskMapTree(std::move(built.root), session.stats.discoveredBytes, log);
        DiskMapPathIndex index =
            tree.sizeInBytes == builtSize && tree.children.size() == builtChildCount
                ? std::move(built.indexByPath)
                : indexOfNormalizedTree(tree, std::move(built.indexByPath));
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
/// `aggregator` (when given) and to the preview and top-found lists.
DeferredDiskMapArtifacts buildDiskMapFromFile(const ScanSession& session,
                                              const std::string& nodesFile,
                                              const std::stop_token& stop,
                                              StreamingAggregator* aggregator, const LogSink& log) {
    PreviewAndTopFound lists;
    DiskMapBuildArtifacts built = DiskMapBuilder::buildFromNodeSource(
        session.rootPath, rebuiltDiskMapDepth, [&](const DiskMapBuilder::NodeBatchSink& sink) {
            NodeStreamReader::readNodes(nodesFile, nodeFileChunkSize,
                                        [&](std::vector<FileNode> chunk) {
                                            throwIfCancelled(stop);
                                            sink(chunk);
                                            for (const FileNode& node : chunk) {
                                                if (aggregator != nullptr)
                                                    aggregator->add(node);
                                                lists.offer(node);
                                            }
                                        });
        });
    return std::move(lists).finish(session, std::move(built), log);
}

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
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*tree));
    return {{}, {}, std::move(tree), std::move(index), true};
}

/// The error with its type, for a diagnostic line.
std::string describedError(const std::exception& error) {
    if (const auto* kelvaneError = dynamic_cast<const KelvaneError*>(&error))
        return kelvaneError->typeName() + ": " + kelvaneError->localizedDescription();
    return error.what();
}

} // namespace

DeferredPostProcessingArtifacts
buildDeferredPostProcessingArtifacts(const ScanSession& session, const std::string& nodesFile,
                                     bool rebuildDiskMap, const std::stop_token& stop,
                                     const std::optional<std::string>& homePath) {
    StreamingAggregator aggregator(homePath ? *homePath : HomeDirectory::current().path());
    if (!rebuildDiskMap)
        return {aggregateNodeFile(nodesFile, stop, aggregator), std::nullopt};
    DeferredDiskMapArtifacts diskMap =
        buildDiskMapFromFile(session, nodesFile, stop, &aggregator, standardOutputSink());
    return {aggregator.makeResult(), std::move(diskMap)};
}

DeferredDiskMapArtifacts makeDiskMapArtifactsFromFile(const ScanSession& session,
                                                      const std::string& nodesFile,
                                                      const LogSink& log,
                                                      const std::stop_token& stop) {
    try {
        return buildDiskMapFromFile(session, nodesFile, stop, nullptr, log);
    } catch (const CancellationError&) {
        throw;
    } catch (const std::exception& error) {
        logLine("PostProc", "makeDiskMapArtifactsFromFile failed: " + describedError(error), log);
        return fallbackArtifacts(session);
    }
}

DeferredDiskMapArtifacts makeDiskMapArtifactsFromNodes(const ScanSession& session,
                                                       std::span<const FileNode> nodes) {
    PreviewAndTopFound lists;
    for (const FileNode& node : nodes)
        lists.offer(node);
    return std::move(lists).finish(
        session, DiskMapBuilder::build(session.rootPath, nodes, rebuiltDiskMapDepth),
        standardOutputSink());
}

DeferredDiskMapArtifacts diskMapArtifactsFromCache(DiskMapRestoreCachePayload payload) {
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*payload.tree));
    return {std::move(payload.topFound), std::move(payload.preview), std::move(payload.tree),
            std::move(index), false};
}

} // namespace kelvane
