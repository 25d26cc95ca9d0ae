#include "QueryEngine/DiskMapBuilder.h"

#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace kelvane::DiskMapBuilder {
namespace {

// ASCII texts are their own canonical composition, so their bytes already give scalar order.
bool sortKeyPrecedes(const std::string& lhs, const std::string& rhs) {
    if (unicode::isASCII(lhs) && unicode::isASCII(rhs))
        return lhs < rhs;
    return unicode::compareCanonical(lhs, rhs) < 0;
}

std::int64_t slashCount(std::string_view path) {
    return static_cast<std::int64_t>(std::count(path.begin(), path.end(), '/'));
}

std::string_view parentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string_view lastComponentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string rootNameOf(std::string_view normalizedRoot) {
    if (normalizedRoot == "/")
        return "/";
    const std::string_view last = lastComponentOf(normalizedRoot);
    return std::string(last.empty() ? normalizedRoot : last);
}

bool isUnderRoot(std::string_view path, const RootParameters& root) {
    return path == root.normalizedRoot || path.starts_with(root.rootPrefix);
}

// The text of `path` before its `count`-th "/".
std::string_view prefixBeforeSlash(std::string_view path, std::int64_t count) {
    std::size_t position = 0;
    for (std::int64_t seen = 0; seen < count; ++seen) {
        position = path.find('/', seen == 0 ? 0 : position + 1);
        if (position == std::string_view::npos)
            return path;
    }
    return path.substr(0, position);
}

std::optional<std::int64_t> nodeIDOf(std::string_view path, std::size_t hash,
                                     const WorkingSet& working) {
    return working.pathToNodeID.find(path, hash, [&working](std::int64_t id) -> std::string_view {
        return working.mutableNodes[static_cast<std::size_t>(id)].path;
    });
}

std::optional<std::int64_t> nodeIDOf(std::string_view path, const WorkingSet& working) {
    return nodeIDOf(path, PathIdTable::hashOf(path), working);
}

std::int64_t appendNode(std::string_view path, std::size_t hash, FileNodeKind kind,
                        WorkingSet& working) {
    const auto id = static_cast<std::int64_t>(working.mutableNodes.size());
    MutableNode& node = working.mutableNodes.emplace_back();
    node.path = std::string(path);
    node.name = std::string(lastComponentOf(path));
    node.nameSortKey = unicode::lowercased(node.name);
    node.kind = kind;
    working.pathToNodeID.insert(hash, id);
    return id;
}

std::int64_t appendNode(std::string_view path, FileNodeKind kind, WorkingSet& working) {
    return appendNode(path, PathIdTable::hashOf(path), kind, working);
}

void attachChild(std::int64_t parentID, std::int64_t childID, WorkingSet& working) {
    MutableNode& parent = working.mutableNodes[static_cast<std::size_t>(parentID)];
    parent.children.push_back(childID);
    parent.kind = FileNodeKind::directory;
}

// Nodes of one folder arrive together, so the parent found last is tried before the table.
std::optional<std::int64_t> existingParentID(std::string_view parent, WorkingSet& working) {
    const std::int64_t recent = working.recentParentID;
    if (recent >= 0 && working.mutableNodes[static_cast<std::size_t>(recent)].path == parent)
        return recent;
    const auto id = nodeIDOf(parent, working);
    if (id)
        working.recentParentID = *id;
    return id;
}

std::int64_t ensureNode(std::string_view path, std::size_t hash, bool isDirectory,
                        WorkingSet& working) {
    if (const auto existing = nodeIDOf(path, hash, working)) {
        MutableNode& node = working.mutableNodes[static_cast<std::size_t>(*existing)];
        if (isDirectory)
            node.kind = FileNodeKind::directory;
        return *existing;
    }
    const std::string_view directParent = parentOf(path);
    if (const auto parentID =
            directParent == path ? std::nullopt : existingParentID(directParent, working)) {
        const std::int64_t id = appendNode(
            path, hash, isDirectory ? FileNodeKind::directory : FileNodeKind::other, working);
        attachChild(*parentID, id, working);
        return id;
    }
    std::vector<std::string_view> missing{path};
    std::optional<std::int64_t> topParentID;
    for (std::string_view current = path;;) {
        const std::string_view parent = parentOf(current);
        topParentID = nodeIDOf(parent, working);
        if (topParentID || parent == current)
            break;
        missing.push_back(parent);
        current = parent;
    }
    std::optional<std::int64_t> parentID = topParentID;
    std::int64_t id = 0;
    for (auto missingPath = missing.rbegin(); missingPath != missing.rend(); ++missingPath) {
        const bool isRequested = missingPath + 1 == missing.rend();
        const FileNodeKind kind =
            !isRequested || isDirectory ? FileNodeKind::directory : FileNodeKind::other;
        id = appendNode(*missingPath, kind, working);
        if (parentID)
            attachChild(*parentID, id, working);
        parentID = id;
    }
    return id;
}

// Where a scanned node goes: nowhere, into a node of its own, or into its ancestor at the limit.
enum class Placement { outside, own, ancestor };

Placement placementOf(const FileNode& node, const RootParameters& root) {
    if (!isUnderRoot(node.path, root))
        return Placement::outside;
    if (root.targetSlashCount == unlimitedDepth || slashCount(node.path) <= root.targetSlashCount)
        return Placement::own;
    return Placement::ancestor;
}

// `hash` is the hash of `node.path` when the node has a node of its own.
void admit(const FileNode& node, Placement placement, std::size_t hash, const RootParameters& root,
           bool accumulate, WorkingSet& working) {
    if (placement == Placement::outside)
        return;
    if (placement == Placement::own) {
        const std::int64_t id =
            ensureNode(node.path, hash, node.kind == FileNodeKind::directory, working);
        MutableNode& stored = working.mutableNodes[static_cast<std::size_t>(id)];
        stored.kind = node.kind;
        if (node.modifiedAt)
            stored.modifiedAt = node.modifiedAt;
        stored.explicitSizeInBytes =
            std::max({stored.explicitSizeInBytes, node.sizeInBytes, std::int64_t{0}});
        stored.isSynthetic = false;
        return;
    }
    if (!accumulate || node.kind == FileNodeKind::directory || node.sizeInBytes < 1)
        return;
    const std::string_view ancestor = prefixBeforeSlash(node.path, root.targetSlashCount + 1);
    const std::int64_t id = ensureNode(ancestor, PathIdTable::hashOf(ancestor), true, working);
    MutableNode& stored = working.mutableNodes[static_cast<std::size_t>(id)];
    stored.explicitSizeInBytes += node.sizeInBytes;
    stored.hasDeepAccumulation = true;
}

// Admits `nodes` in order, with accumulation. The table slot of each new path is a cache miss, so
// the slots of a block of nodes are fetched ahead of admitting them.
void admitAll(std::span<const FileNode> nodes, const RootParameters& root, WorkingSet& working) {
    constexpr std::size_t blockSize = 16;
    std::array<Placement, blockSize> placements{};
    std::array<std::size_t, blockSize> hashes{};
    for (std::size_t start = 0; start < nodes.size(); start += blockSize) {
        const std::span<const FileNode> block =
            nodes.subspan(start, std::min(blockSize, nodes.size() - start));
        for (std::size_t index = 0; index < block.size(); ++index) {
            placements[index] = placementOf(block[index], root);
            if (placements[index] == Placement::own) {
                hashes[index] = PathIdTable::hashOf(block[index].path);
                working.pathToNodeID.prefetch(hashes[index]);
            }
        }
        for (std::size_t index = 0; index < block.size(); ++index)
            admit(block[index], placements[index], hashes[index], root, true, working);
    }
}

// Room for the nodes that records of their own make, with some to spare for the folders created
// as their ancestors, so that the path table rarely grows while a list is admitted.
std::size_t buildReservation(std::span<const FileNode> nodes, const RootParameters& root) {
    const auto ownNodes = static_cast<std::size_t>(
        std::count_if(nodes.begin(), nodes.end(), [&root](const FileNode& node) {
            return placementOf(node, root) == Placement::own;
        }));
    return ownNodes + ownNodes / 8 + 16;
}

struct FinishedNode {
    std::int64_t id;
    DiskMapNode node;
};

// The finished children of `nodeID` are the last `count` entries of `finished`, in creation
// order; `order` receives their positions largest first, then by sort key, ties in creation
// order.
void orderChildren(std::span<const FinishedNode> children, const MutableNodes& mutableNodes,
                   std::vector<std::size_t>& order) {
    order.resize(children.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (order.size() < 2)
        return;
    std::sort(order.begin(), order.end(), [&](std::size_t lhs, std::size_t rhs) {
        const FinishedNode& left = children[lhs];
        const FinishedNode& right = children[rhs];
        if (left.node.sizeInBytes != right.node.sizeInBytes)
            return left.node.sizeInBytes > right.node.sizeInBytes;
        const std::string& leftKey = mutableNodes[static_cast<std::size_t>(left.id)].nameSortKey;
        const std::string& rightKey = mutableNodes[static_cast<std::size_t>(right.id)].nameSortKey;
        if (sortKeyPrecedes(leftKey, rightKey))
            return true;
        if (sortKeyPrecedes(rightKey, leftKey))
            return false;
        return lhs < rhs;
    });
}

struct NodeTexts {
    std::string path;
    std::string name;
};

// Moves the finished children of `id` off the top of `finished` into its own finished node,
// which takes their place there. Each child's place is entered in `placedIndex` when there is one.
template <typename TakeTexts>
void finishNode(std::int64_t id, const MutableNodes& mutableNodes, const TakeTexts& takeTexts,
                std::vector<FinishedNode>& finished, std::vector<std::size_t>& order,
                DiskMapPathIndex* placedIndex) {
    const MutableNode& node = mutableNodes[static_cast<std::size_t>(id)];
    const std::size_t count = node.children.size();
    const std::span<FinishedNode> finishedChildren(
        finished.end() - static_cast<std::ptrdiff_t>(count), finished.end());
    orderChildren(finishedChildren, mutableNodes, order);
    std::vector<DiskMapNode> children;
    children.reserve(count);
    std::int64_t childSum = 0;
    for (const std::size_t position : order) {
        FinishedNode& child = finishedChildren[position];
        if (placedIndex != nullptr)
            placedIndex->place(child.id, id, static_cast<std::int64_t>(children.size()));
        childSum += child.node.sizeInBytes;
        children.push_back(std::move(child.node));
    }
    finished.resize(finished.size() - count);
    const std::int64_t ownSize = std::max<std::int64_t>(node.explicitSizeInBytes, 0);
    const bool hasChildren = count > 0;
    const std::int64_t size = hasChildren ? std::max(childSum, ownSize) : ownSize;
    const FileNodeKind kind = hasChildren ? FileNodeKind::directory : node.kind;
    const bool childrenLoaded =
        !(node.hasDeepAccumulation && !hasChildren && kind == FileNodeKind::directory);
    NodeTexts texts = takeTexts(id);
    finished.push_back(
        {id, DiskMapNode(std::move(texts.path), std::move(texts.name), size, kind, node.modifiedAt,
                         std::move(children), node.isSynthetic, childrenLoaded)});
}

// Post-order: a node is finished once its children are, which leaves their finished nodes on
// top of `finished`, so only the nodes still waiting for a parent are held there. A folder's
// children are made before the folder, so the root's children come last, above the rest of the
// tree: the heap that the tree leaves when it is freed stays for the next one instead of going
// back to the system piece by piece.
template <typename TakeTexts>
DiskMapNode finishTree(std::int64_t rootNodeID, const MutableNodes& mutableNodes,
                       const TakeTexts& takeTexts, DiskMapPathIndex* placedIndex) {
    std::vector<FinishedNode> finished;
    struct Entry {
        std::int64_t id;
        bool expanded;
    };
    std::vector<Entry> stack{{rootNodeID, false}};
    std::vector<std::size_t> order;
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        const auto& children = mutableNodes[static_cast<std::size_t>(entry.id)].children;
        if (entry.expanded || children.empty()) {
            finishNode(entry.id, mutableNodes, takeTexts, finished, order, placedIndex);
            continue;
        }
        stack.push_back({entry.id, true});
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({*child, false});
    }
    return std::move(finished.back().node);
}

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

NodeTexts copiedTexts(const MutableNode& node) {
    return {node.path, node.name};
}

// Every node of a working set lies under its root, node 0, so the set's own path table already
// maps each path of the finished tree to an id; the index takes it over and only learns where
// each node was placed, instead of hashing every path again.
template <typename TakeTexts>
DiskMapBuildArtifacts finalizeWorkingSet(const MutableNodes& mutableNodes, PathIdTable table,
                                         const TakeTexts& takeTexts) {
    DiskMapPathIndex index = DiskMapPathIndex::withTable(
        mutableNodes.size(), pathBytesOf(mutableNodes), std::move(table),
        [&mutableNodes](std::size_t id) -> std::string_view { return mutableNodes[id].path; });
    DiskMapNode root = finishTree(0, mutableNodes, takeTexts, &index);
    return DiskMapBuildArtifacts(std::move(root), std::move(index));
}

// A build owns its working set and drops it right after, so its texts are moved into the tree
// instead of copied.
DiskMapBuildArtifacts finalizeConsuming(WorkingSet&& working) {
    MutableNodes& mutableNodes = working.mutableNodes;
    return finalizeWorkingSet(mutableNodes, std::move(working.pathToNodeID),
                              [&mutableNodes](std::int64_t id) {
                                  MutableNode& node = mutableNodes[static_cast<std::size_t>(id)];
                                  return NodeTexts{std::move(node.path), std::move(node.name)};
                              });
}

} // namespace

DiskMapBuildArtifacts build(std::string_view rootPath, std::span<const FileNode> nodes,
                            std::int64_t maxDepth) {
    const RootParameters root = makeRootParameters(rootPath, maxDepth);
    WorkingSet working = makeWorkingSet(root, buildReservation(nodes, root));
    admitAll(nodes, root, working);
    return finalizeConsuming(std::move(working));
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
    WorkingSet working = makeWorkingSet(root, streamingReservation);
    nodeSource([&](std::span<const FileNode> batch) { admitAll(batch, root, working); });
    return finalizeConsuming(std::move(working));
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
    root.rootSlashCount = isFilesystemRoot ? 1 : slashCount(root.normalizedRoot);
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
    node.name = rootNameOf(root.normalizedRoot);
    node.nameSortKey = unicode::lowercased(node.name);
    node.kind = FileNodeKind::directory;
    working.mutableNodes.push_back(std::move(node));
    working.pathToNodeID.insert(PathIdTable::hashOf(root.normalizedRoot), 0);
    return working;
}

std::int64_t ensureNode(std::string_view path, bool isDirectory, WorkingSet& working) {
    return ensureNode(path, PathIdTable::hashOf(path), isDirectory, working);
}

void insertNode(const FileNode& node, const RootParameters& root, bool accumulate,
                WorkingSet& working) {
    const Placement placement = placementOf(node, root);
    const std::size_t hash = placement == Placement::own ? PathIdTable::hashOf(node.path) : 0;
    admit(node, placement, hash, root, accumulate, working);
}

DiskMapBuildArtifacts finalizeArtifacts(std::int64_t rootNodeID, const MutableNodes& mutableNodes) {
    DiskMapNode root = finishTree(
        rootNodeID, mutableNodes,
        [&mutableNodes](std::int64_t id) {
            return copiedTexts(mutableNodes[static_cast<std::size_t>(id)]);
        },
        nullptr);
    DiskMapPathIndex index = indexPaths(root);
    return DiskMapBuildArtifacts(std::move(root), std::move(index));
}

DiskMapBuildArtifacts finalizeArtifacts(const WorkingSet& working) {
    const MutableNodes& mutableNodes = working.mutableNodes;
    return finalizeWorkingSet(mutableNodes, working.pathToNodeID, [&mutableNodes](std::int64_t id) {
        return copiedTexts(mutableNodes[static_cast<std::size_t>(id)]);
    });
}

} // namespace kelvane::DiskMapBuilder
