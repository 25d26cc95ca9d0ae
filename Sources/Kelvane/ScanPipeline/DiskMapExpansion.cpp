/*
 * Finds folders of a disk map that are still collapsed, builds the subtree for one of them and
 * grafts it into a copy of the map. The subtree comes from a node file or from stored nodes, and
 * the graft then swaps the children in, settles the root's residual and indexes the result, in
 * that order. Trees passed in as const are left as they are, so a new root and its new index
 * belong together and replace the old pair as one.
 */
#include "Kelvane/ScanPipeline/DiskMapExpansion.h"

#include "IndexStore/IndexStoreType.h"
#include "Kelvane/Core/ElapsedSeconds.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/DiskMapTreeNavigation.h"
#include "NodeStream/NodeStreamReader.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/KelvaneError.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <unordered_set>
#include <utility>

namespace kelvane {
namespace {

// Flag and name must both match, so a real file or folder that happens to bear the residual's name
// is not mistaken for it.
bool isResidual(const DiskMapNode& node) {
    return node.isSynthetic && node.name == residualNodeName;
}

// Streams the file into the builder batch by batch. A stop is noticed only when a batch arrives,
// and the exception thrown there is the way out through both the reader and the builder. It is
// caught ahead of the general handler, so a cancelled build logs no failure. Any other exception
// is logged and ends as an empty result as well.
std::optional<DiskMapBuildArtifacts> buildSubtreeFromFile(const std::string& nodesFile,
                                                          const std::string& path,
                                                          std::int64_t depth, const LogSink& log,
                                                          const std::stop_token& stop) {
    const auto start = std::chrono::steady_clock::now();
    try {
        DiskMapBuildArtifacts artifacts = DiskMapBuilder::buildFromNodeSource(
            path, depth, [&](const DiskMapBuilder::NodeBatchSink& sink) {
                NodeStreamReader::readNodes(nodesFile, subtreeNodeBatchSize,
                                            [&](std::vector<FileNode> batch) {
                                                if (stop.stop_requested())
                                                    throw CancellationError();
                                                sink(batch);
                                            });
            });
        logLine("DiskMap",
                fmt::format("buildSubtree source=file path={} depth={} duration={} treeNodes={}",
                            path, depth, formatDuration(secondsSince(start)),
                            countDiskMapNodes(artifacts.root)),
                log);
        return artifacts;
    } catch (const CancellationError&) {
        return std::nullopt;
    } catch (...) {
        logLine("DiskMap",
                fmt::format("buildSubtree source=file FAILED path={} depth={} error={}", path,
                            depth, localizedDescription(std::current_exception())),
                log);
        return std::nullopt;
    }
}

} // namespace

// A residual child counts like any other, so callers that want only the real children must take it
// out first.
std::int64_t diskMapChildrenTotal(const DiskMapNode& node) {
    std::int64_t total = 0;
    for (const DiskMapNode& child : node.children)
        total += std::max<std::int64_t>(child.sizeInBytes, 0);
    return total;
}

std::int64_t diskMapResidualSize(const DiskMapNode& node) {
    const auto residual = std::find_if(node.children.begin(), node.children.end(), isResidual);
    return residual == node.children.end() ? 0 : residual->sizeInBytes;
}

// Walks with an explicit stack instead of recursion. The last child pushed is visited first, so
// the stubs do not come out in the order of the children.
std::vector<std::string> collapsedDiskMapStubs(const DiskMapNode& root,
                                               const DiskMapPathIndex& index, std::string_view path,
                                               std::int64_t depth) {
    const auto positions = index.find(path);
    const DiskMapNode* start = positions ? diskMapNode(&root, *positions) : nullptr;
    if (start == nullptr)
        return {};
    std::vector<std::string> stubs;
    // The views point at paths inside the tree, which does not change during the walk, and not
    // into the growing result.
    std::unordered_set<std::string_view> seen;
    std::vector<std::pair<const DiskMapNode*, std::int64_t>> work{{start, 0}};
    while (!work.empty()) {
        const auto [node, level] = work.back();
        work.pop_back();
        // This test comes before the depth limit, so a collapsed folder exactly at the limit is
        // still reported. With depth 1, the start's unloaded child folders are listed, while its
        // loaded ones are not opened. With depth 0, only the start itself can be listed.
        if (node->kind == FileNodeKind::directory && !node->childrenLoaded) {
            if (seen.insert(node->path).second)
                stubs.push_back(node->path);
            continue;
        }
        if (level >= depth)
            continue;
        for (const DiskMapNode& child : node->children)
            if (child.kind == FileNodeKind::directory)
                work.emplace_back(&child, level + 1);
    }
    return stubs;
}

bool replaceDiskMapChildren(const DiskMapNode& subtree, DiskMapNode& root,
                            const std::vector<std::int64_t>& indexPath) {
    DiskMapNode* target = &root;
    // The whole path is checked before anything is written, which is what leaves the tree
    // unchanged on failure. An empty path selects the root itself.
    for (const std::int64_t position : indexPath) {
        if (position < 0 || static_cast<std::size_t>(position) >= target->children.size())
            return false;
        target = &target->children[static_cast<std::size_t>(position)];
    }
    target->children = subtree.children;
    target->childrenLoaded = true;
    return true;
}

// Example: with an expected total of 1000 and children of 600, 300 and an old residual of 50, the
// old one goes, the real total is 900 and a new residual of 100 (10.0%) comes in. Were the real
// children to sum to 1200, no residual would be added, yet the node's size would still be set to
// 1000.
DiskMapNode recalculateResidual(DiskMapNode node, std::int64_t expectedTotal, const LogSink& log) {
    const auto oldResidual = std::find_if(node.children.begin(), node.children.end(), isResidual);
    if (oldResidual != node.children.end()) {
        logLine("DiskMap",
                fmt::format("recalculateResidual removed old Other={}", oldResidual->sizeInBytes),
                log);
        node.children.erase(oldResidual);
    }
    // Must follow the erase, or the old residual would count as covered bytes and the new one
    // would come out too small.
    const std::int64_t real = diskMapChildrenTotal(node);
    const std::int64_t missing = expectedTotal - real;
    const std::int64_t newMissing = std::max<std::int64_t>(missing, 0);
    // At least 1, so that an expected total of 0 does not divide by zero.
    const double denominator = static_cast<double>(std::max<std::int64_t>(expectedTotal, 1));
    logLine("DiskMap",
            fmt::format("recalculateResidual expectedTotal={} realChildrenTotal={} newMissing={} "
                        "({:.1f}%)",
                        expectedTotal, real, newMissing,
                        static_cast<double>(newMissing) / denominator * 100.0),
            log);
    if (missing > 0) {
        std::unordered_set<std::string_view> childPaths;
        childPaths.reserve(node.children.size());
        for (const DiskMapNode& child : node.children)
            childPaths.insert(child.path);
        // The path is worked out before the new child is added, since growing the vector may move
        // the nodes that the views in childPaths point into.
        std::string residualPath = residualChildPath(node.path, childPaths);
        node.children.emplace_back(std::move(residualPath), std::string(residualNodeName), missing,
                                   FileNodeKind::other, std::nullopt, std::vector<DiskMapNode>{},
                                   true, true);
    }
    // Sorting can change the position of every child, so index paths taken before this call may no
    // longer lead to the same nodes.
    std::stable_sort(node.children.begin(), node.children.end(), isLargerOrNamedBefore);
    node.sizeInBytes = expectedTotal;
    return node;
}

std::optional<DiskMapBuildArtifacts> buildSubtree(IndexStoreType& store, const UUID& sessionID,
                                                  const std::string& path, std::int64_t depth,
                                                  const LogSink& log, std::stop_token stop) {
    // Once the store names a file, its outcome is final: a failed or cancelled read does not fall
    // back to the stored nodes. The route through stored nodes does not look at the stop token.
    if (const auto nodesFile = store.nodesFileURL(sessionID))
        return buildSubtreeFromFile(*nodesFile, path, depth, log, stop);
    const NodeList nodes = store.nodes(sessionID);
    if (nodes->empty()) {
        logLine("DiskMap",
                "buildSubtree source=memory SKIP empty session=" + sessionID.uuidString(), log);
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    DiskMapBuildArtifacts artifacts = DiskMapBuilder::build(path, *nodes, depth);
    logLine(
        "DiskMap",
        fmt::format("buildSubtree source=memory path={} depth={} duration={} nodes={} treeNodes={}",
                    path, depth, formatDuration(secondsSince(start)), nodes->size(),
                    countDiskMapNodes(artifacts.root)),
        log);
    return artifacts;
}

std::optional<DiskMapGraft> graftDiskMapSubtree(const DiskMapNode& tree,
                                                const DiskMapPathIndex& index,
                                                std::string_view path, const DiskMapNode& subtree,
                                                const LogSink& log) {
    const auto positions = index.find(path);
    if (!positions)
        return std::nullopt;
    // The copy is made only after the path was found, so an unknown path costs no more than a
    // lookup.
    DiskMapNode grafted = tree;
    if (!replaceDiskMapChildren(subtree, grafted, *positions))
        return std::nullopt;
    DiskMapGraft graft;
    graft.childrenTotalBefore = diskMapChildrenTotal(tree);
    graft.residualBefore = diskMapResidualSize(tree);
    // Only the root's residual is settled, as the swap changes no sizes: below the root, a folder
    // keeps its old size even if its new children sum to something else.
    auto root = std::make_shared<const DiskMapNode>(
        recalculateResidual(std::move(grafted), tree.sizeInBytes, log));
    graft.childrenTotalAfter = diskMapChildrenTotal(*root);
    graft.residualAfter = diskMapResidualSize(*root);
    // Built from the finished tree, after the residual and the sort have fixed the positions. The
    // root pointer is moved into the result last because it is still read here.
    graft.index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*root));
    graft.root = std::move(root);
    return graft;
}

std::vector<FileNode> uniqueNodesByPath(const std::vector<FileNode>& nodes) {
    // Holds views into the input, which outlives the set, so no path is copied just to be
    // compared.
    std::unordered_set<std::string_view> seen;
    std::vector<FileNode> unique;
    unique.reserve(nodes.size());
    for (const FileNode& node : nodes)
        if (seen.insert(node.path).second)
            unique.push_back(node);
    return unique;
}

std::string collectorAnalyticsSource(std::string_view sourceTag) {
    const std::string tag = unicode::lowercased(sourceTag);
    // The first match wins, so the order of the tests matters: "Largest-Drag" gives
    // "drag_and_drop", and "disk-largest" gives "largest". A tag that matches none counts as a
    // selection.
    if (tag.find("drag") != std::string::npos)
        return "drag_and_drop";
    if (tag.find("largest") != std::string::npos)
        return "largest";
    if (tag.find("disk") != std::string::npos)
        return "disk_map";
    return "selection";
}

} // namespace kelvane
