#include "QueryEngine/DiskMapBuilder.h"

#include "QueryEngine/DiskMapRules.h"
#include "QueryEngine/PackedWorkingSet.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <utility>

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

// A working set of the shared operations as a store of working nodes.
class WorkingSetStore {
public:
    explicit WorkingSetStore(WorkingSet& working) : working_(working) {}

    std::optional<std::int64_t> find(std::string_view path, std::size_t hash) const {
        return working_.pathToNodeID.find(
            path, hash, [this](std::int64_t id) -> std::string_view { return node(id).path; });
    }

    std::optional<std::int64_t> findRecent(std::string_view path) {
        const std::int64_t recent = working_.recentParentID;
        if (recent >= 0 && node(recent).path == path)
            return recent;
        const auto id = find(path, PathIdTable::hashOf(path));
        if (id)
            working_.recentParentID = *id;
        return id;
    }

    std::int64_t append(std::string_view path, std::size_t hash, FileNodeKind kind) {
        const auto id = static_cast<std::int64_t>(working_.mutableNodes.size());
        MutableNode& node = working_.mutableNodes.emplace_back();
        node.path = std::string(path);
        node.name = std::string(rules::lastComponentOf(path));
        node.nameSortKey = unicode::lowercased(node.name);
        node.kind = kind;
        working_.pathToNodeID.insert(hash, id);
        return id;
    }

    void attach(std::int64_t parentID, std::int64_t childID) {
        MutableNode& parent = node(parentID);
        parent.children.push_back(childID);
        parent.kind = FileNodeKind::directory;
    }

    void prefetch(std::size_t hash) const { working_.pathToNodeID.prefetch(hash); }

    MutableNode& node(std::int64_t id) const {
        return working_.mutableNodes[static_cast<std::size_t>(id)];
    }

private:
    WorkingSet& working_;
};

// Mutable nodes as a store to finish, their texts copied into the tree.
class MutableNodesFinish {
public:
    using SortKey = std::string_view;

    explicit MutableNodesFinish(const MutableNodes& mutableNodes) : mutableNodes_(mutableNodes) {}

    const MutableNode& node(std::int64_t id) const {
        return mutableNodes_[static_cast<std::size_t>(id)];
    }
    std::size_t childCount(std::int64_t id) const { return node(id).children.size(); }
    template <typename Visit>
    void forEachChild(std::int64_t id, const Visit& visit) const {
        for (const std::int64_t child : node(id).children)
            visit(child);
    }
    std::string_view sortKey(std::int64_t id) const { return node(id).nameSortKey; }
    rules::NodeTexts takeTexts(std::int64_t id) const { return {node(id).path, node(id).name}; }

private:
    const MutableNodes& mutableNodes_;
};

// Pre-order, with an explicit stack so that a deep tree cannot exhaust the call stack.
DiskMapPathIndex indexPaths(const DiskMapNode& root) {
    DiskMapPathIndex index;
    struct Frame {
        const DiskMapNode* node;
        std::int64_t entry;
        std::size_t nextChild;
    };
    std::vector<Frame> stack{{&root, *index.insert(root.path, DiskMapPathIndex::noParent, 0), 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextChild == frame.node->children.size()) {
            stack.pop_back();
            continue;
        }
        const std::size_t position = frame.nextChild++;
        const DiskMapNode& child = frame.node->children[position];
        const auto entry =
            index.insert(child.path, frame.entry, static_cast<std::int64_t>(position));
        stack.push_back({&child, entry.value_or(DiskMapPathIndex::noParent), 0});
    }
    return index;
}

std::size_t pathBytesOf(const MutableNodes& mutableNodes) {
    std::size_t bytes = 0;
    for (const MutableNode& node : mutableNodes)
        bytes += node.path.size();
    return bytes;
}

using Placements = std::vector<rules::Placement>;

void placeAll(std::span<const FileNode> nodes, const RootParameters& root, Placements& placements) {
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
    return build(rootPath, nodes, maxDepth).root;
}

DiskMapBuildArtifacts buildFromNodeSource(std::string_view rootPath, std::int64_t maxDepth,
                                          const NodeSource& nodeSource) {
    const RootParameters root = makeRootParameters(rootPath, maxDepth);
    PackedWorkingSet working(root, streamingReservation, streamingReservation * 64);
    Placements placements;
    nodeSource([&](std::span<const FileNode> batch) {
        placeAll(batch, root, placements);
        rules::admitAll(working, batch, placements, root);
    });
    return std::move(working).finish();
}

std::string normalizeRootPath(std::string_view rootPath) {
    if (rootPath.empty() || rootPath == "/")
        return "/";
    while (rootPath.size() >= 2 && rootPath.back() == '/')
        rootPath.remove_suffix(1);
    return std::string(rootPath);
}

RootParameters makeRootParameters(std::string_view rootPath, std::int64_t maxDepth) {
    RootParameters root;
    root.normalizedRoot = normalizeRootPath(rootPath);
    const bool isFilesystemRoot = root.normalizedRoot == "/";
    root.rootPrefix = isFilesystemRoot ? "/" : root.normalizedRoot + "/";
    root.rootSlashCount = isFilesystemRoot ? 1 : rules::slashCount(root.normalizedRoot);
    root.maxDepth = std::max<std::int64_t>(maxDepth, 0);
    const bool fitsBelowLimit = root.maxDepth < unlimitedDepth - root.rootSlashCount;
    root.targetSlashCount = fitsBelowLimit ? root.rootSlashCount + root.maxDepth : unlimitedDepth;
    return root;
}

WorkingSet makeWorkingSet(const RootParameters& root, std::size_t reservation) {
    WorkingSet working;
    working.mutableNodes.reserve(reservation);
    working.pathToNodeID.reserve(reservation);
    MutableNode node;
    node.path = root.normalizedRoot;
    node.name = std::string(lastPathComponent(root.normalizedRoot));
    node.nameSortKey = unicode::lowercased(node.name);
    node.kind = FileNodeKind::directory;
    working.mutableNodes.push_back(std::move(node));
    working.pathToNodeID.insert(PathIdTable::hashOf(root.normalizedRoot), 0);
    return working;
}

std::int64_t ensureNode(std::string_view path, bool isDirectory, WorkingSet& working) {
    WorkingSetStore store(working);
    return rules::ensureNode(store, path, PathIdTable::hashOf(path), isDirectory);
}

void insertNode(const FileNode& node, const RootParameters& root, bool accumulate,
                WorkingSet& working) {
    WorkingSetStore store(working);
    rules::insert(store, node, root, accumulate);
}

DiskMapBuildArtifacts finalizeArtifacts(std::int64_t rootNodeID, const MutableNodes& mutableNodes) {
    MutableNodesFinish store(mutableNodes);
    DiskMapNode root = rules::finishTree(store, rootNodeID, nullptr);
    DiskMapPathIndex index = indexPaths(root);
    return DiskMapBuildArtifacts(std::move(root), std::move(index));
}

// Every node of a working set lies under its root, node 0, so the set's own path table already
// maps each path of the finished tree to an id; the index takes a copy of it and only learns
// where each node was placed, instead of hashing every path again.
DiskMapBuildArtifacts finalizeArtifacts(const WorkingSet& working) {
    const MutableNodes& mutableNodes = working.mutableNodes;
    DiskMapPathIndex index = DiskMapPathIndex::withTable(
        mutableNodes.size(), pathBytesOf(mutableNodes), working.pathToNodeID,
        [&mutableNodes](std::size_t id) -> std::string_view { return mutableNodes[id].path; });
    MutableNodesFinish store(mutableNodes);
    DiskMapNode root = rules::finishTree(store, 0, &index);
    return DiskMapBuildArtifacts(std::move(root), std::move(index));
}

} // namespace kelvane::DiskMapBuilder
