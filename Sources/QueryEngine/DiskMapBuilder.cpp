/*
 * Turns a list or a stream of file nodes into a disk map below a root path, limited by depth. Each
 * node is given a placement against the root parameters, then admitted with it into a working set,
 * whose `finish` yields the tree and its path index. The list form places every node before the
 * working set exists, so as to size it; the streaming form starts from a fixed reservation and
 * repeats both steps for each batch.
 */
#include "QueryEngine/DiskMapBuilder.h"

#include "QueryEngine/DiskMapRules.h"
#include "QueryEngine/PackedWorkingSet.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvane::DiskMapBuilder {

namespace rules {

// ASCII texts are their own canonical composition, so their bytes already give scalar order.
bool sortKeyPrecedes(std::string_view lhs, std::string_view rhs) {
    if (unicode::isASCII(lhs) && unicode::isASCII(rhs))
        return lhs < rhs;
    return unicode::compareCanonical(lhs, rhs) < 0;
}

} // namespace rules

namespace {

using Placements = std::vector<rules::Placement>;

void placeAll(std::span<const FileNode> nodes, const RootParameters& root, Placements& placements) {
    // Placement i belongs to node i. Resizing drops what an earlier, longer batch left, so one
    // vector serves a whole stream.
    placements.resize(nodes.size());
    std::transform(nodes.begin(), nodes.end(), placements.begin(),
                   [&root](const FileNode& node) { return rules::placementOf(node, root); });
}

// A list admitted whole is placed first, so that the working set is sized once for the nodes
// that records of their own make; some room is left for the folders created as ancestors.
PackedWorkingSet packedWorkingSetFor(std::span<const FileNode> nodes, const Placements& placements,
                                     const RootParameters& root) {
    std::size_t ownNodes = 0;
    std::size_t ownBytes = 0;
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (placements[index] == rules::Placement::own) {
            ++ownNodes;
            ownBytes += nodes[index].path.size();
        }
    }
    // An eighth plus 16 is spare: 800 own nodes reserve 800 + 100 + 16 = 916 entries.
    return PackedWorkingSet(root, ownNodes + ownNodes / 8 + 16,
                            ownBytes + ownBytes / 8 + root.normalizedRoot.size());
}

} // namespace

DiskMapBuildArtifacts build(std::string_view rootPath, std::span<const FileNode> nodes,
                            std::int64_t maxDepth) {
    const RootParameters root = makeRootParameters(rootPath, maxDepth);
    Placements placements;
    placeAll(nodes, root, placements);
    PackedWorkingSet working = packedWorkingSetFor(nodes, placements, root);
    rules::admitAll(working, nodes, placements, root);
    return std::move(working).finish();
}

DiskMapBuildArtifacts build(std::span<const FileNode> nodes, std::string_view rootPath,
                            std::int64_t maxDepth) {
    return build(rootPath, nodes, maxDepth);
}

DiskMapNode buildTree(std::string_view rootPath, std::span<const FileNode> nodes,
                      std::int64_t maxDepth) {
    // The path index is built as well and discarded here.
    return build(rootPath, nodes, maxDepth).root;
}

DiskMapBuildArtifacts buildFromNodeSource(std::string_view rootPath, std::int64_t maxDepth,
                                          const NodeSource& nodeSource) {
    const RootParameters root = makeRootParameters(rootPath, maxDepth);
    PackedWorkingSet working(root, streamingReservation, streamingReservation * 64);
    Placements placements;
    // The callback refers to locals of this function, so the source must make its calls before it
    // returns.
    nodeSource([&](std::span<const FileNode> batch) {
        placeAll(batch, root, placements);
        rules::admitAll(working, batch, placements, root);
    });
    return std::move(working).finish();
}

std::string normalizeRootPath(std::string_view rootPath) {
    if (rootPath.empty() || rootPath == "/")
        return "/";
    // Stopping at one character keeps a path of slashes alone as "/", while "/a//" becomes "/a".
    while (rootPath.size() >= 2 && rootPath.back() == '/')
        rootPath.remove_suffix(1);
    return std::string(rootPath);
}

RootParameters makeRootParameters(std::string_view rootPath, std::int64_t maxDepth) {
    RootParameters root;
    root.normalizedRoot = normalizeRootPath(rootPath);
    const bool isFilesystemRoot = root.normalizedRoot == "/";
    // Ending in a slash, the prefix "/a/" matches "/a/b" but not "/ab".
    root.rootPrefix = isFilesystemRoot ? "/" : root.normalizedRoot + "/";
    root.rootSlashCount = isFilesystemRoot ? 1 : rules::slashCount(root.normalizedRoot);
    root.maxDepth = std::max<std::int64_t>(maxDepth, 0);
    // Subtracting on the limit's side avoids overflow from a huge `maxDepth`. Two root slashes and
    // depth 3 give a target of 5; a sum that would reach `unlimitedDepth` becomes `unlimitedDepth`
    // itself.
    const bool fitsBelowLimit = root.maxDepth < unlimitedDepth - root.rootSlashCount;
    root.targetSlashCount = fitsBelowLimit ? root.rootSlashCount + root.maxDepth : unlimitedDepth;
    return root;
}

} // namespace kelvane::DiskMapBuilder
