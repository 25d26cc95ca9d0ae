#pragma once

#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/PathIdTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The rules of admitting scanned nodes and of finishing trees, written once against a store of
/// working nodes (PackedWorkingSet) for the whole, streamed and incremental builds. For the
/// builders of this folder only.
///
/// A store of working nodes offers:
/// - `find(path, hash)`: the id of `path`, if it has a node;
/// - `findRecent(path)`: the same, trying the node found last by this call before the table
///   (nodes of one folder arrive together, so they ask for one parent or ancestor in a row);
/// - `append(path, hash, kind)`: a new node with no parent yet, and its id;
/// - `attach(parent, child)`: `child` becomes the last child of `parent`, a directory;
/// - `prefetch(hash)`: a hint that `hash` is looked up soon;
/// - `node(id)`: the record with the fields `kind`, `modifiedAt`, `explicitSizeInBytes`,
///   `isSynthetic` and `hasDeepAccumulation` of PackedWorkingSet::Node.
/// For finishing it also offers `childCount(id)`, `forEachChild(id, f)` (in creation order),
/// `sortKey(id)` (a `SortKey`, the lower-cased name) and `takeTexts(id)` (path and name).
namespace kelvane::DiskMapBuilder::rules {

bool sortKeyPrecedes(std::string_view lhs, std::string_view rhs);

inline std::int64_t slashCount(std::string_view path) {
    return static_cast<std::int64_t>(std::count(path.begin(), path.end(), '/'));
}

// The disk map's own lexical rules, unlike Support/Paths: a trailing "/" is part of a path, a path
// without "/" lies below "/", and "/" itself has an empty name.
inline std::string_view parentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

inline std::string_view lastComponentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

inline bool isUnderRoot(std::string_view path, const RootParameters& root) {
    return path == root.normalizedRoot || path.starts_with(root.rootPrefix);
}

/// The text of `path` before its `count`-th "/".
inline std::string_view prefixBeforeSlash(std::string_view path, std::int64_t count) {
    std::size_t position = 0;
    for (std::int64_t seen = 0; seen < count; ++seen) {
        position = path.find('/', seen == 0 ? 0 : position + 1);
        if (position == std::string_view::npos)
            return path;
    }
    return path.substr(0, position);
}

/// Where a scanned node goes: nowhere, into a node of its own, or into its ancestor at the limit.
enum class Placement : std::uint8_t { outside, own, ancestor };

inline Placement placementOf(const FileNode& node, const RootParameters& root) {
    if (!isUnderRoot(node.path, root))
        return Placement::outside;
    if (root.targetSlashCount == unlimitedDepth || slashCount(node.path) <= root.targetSlashCount)
        return Placement::own;
    return Placement::ancestor;
}

template <typename Store>
std::int64_t ensureNode(Store& store, std::string_view path, std::size_t hash, bool isDirectory) {
    if (const auto existing = store.find(path, hash)) {
        if (isDirectory)
            store.node(*existing).kind = FileNodeKind::directory;
        return *existing;
    }
    const std::string_view directParent = parentOf(path);
    if (const auto parentID =
            directParent == path ? std::nullopt : store.findRecent(directParent)) {
        const std::int64_t id =
            store.append(path, hash, isDirectory ? FileNodeKind::directory : FileNodeKind::other);
        store.attach(*parentID, id);
        return id;
    }
    std::vector<std::string_view> missing{path};
    std::optional<std::int64_t> topParentID;
    for (std::string_view current = path;;) {
        const std::string_view parent = parentOf(current);
        topParentID = store.find(parent, PathIdTable::hashOf(parent));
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
        const std::size_t missingHash = isRequested ? hash : PathIdTable::hashOf(*missingPath);
        id = store.append(*missingPath, missingHash, kind);
        if (parentID)
            store.attach(*parentID, id);
        parentID = id;
    }
    return id;
}

/// `hash` is the hash of `node.path` when the node has a node of its own.
template <typename Store>
void admit(Store& store, const FileNode& node, Placement placement, std::size_t hash,
           const RootParameters& root, bool accumulate) {
    if (placement == Placement::outside)
        return;
    if (placement == Placement::own) {
        auto& stored =
            store.node(ensureNode(store, node.path, hash, node.kind == FileNodeKind::directory));
        stored.kind = node.kind;
        if (node.modifiedAt)
            stored.modifiedAt = node.modifiedAt;
        stored.explicitSizeInBytes =
            std::max({stored.explicitSizeInBytes, node.sizeInBytes, std::int64_t{0}});
        stored.isSynthetic = false;
        // Without accumulation nothing below the limit is built, yet a folder at the limit holds
        // what its size counts: it stays collapsed, to be loaded when it is opened.
        if (!accumulate && node.kind == FileNodeKind::directory && node.sizeInBytes > 0 &&
            root.targetSlashCount != unlimitedDepth &&
            slashCount(node.path) == root.targetSlashCount)
            stored.hasDeepAccumulation = true;
        return;
    }
    if (!accumulate || node.kind == FileNodeKind::directory || node.sizeInBytes < 1)
        return;
    const std::string_view ancestor = prefixBeforeSlash(node.path, root.targetSlashCount + 1);
    const auto known = store.findRecent(ancestor);
    auto& stored = store.node(
        known ? *known : ensureNode(store, ancestor, PathIdTable::hashOf(ancestor), true));
    stored.kind = FileNodeKind::directory;
    stored.explicitSizeInBytes += node.sizeInBytes;
    stored.hasDeepAccumulation = true;
}

/// Admits one node, hashing its path only when it gets a node of its own.
template <typename Store>
void insert(Store& store, const FileNode& node, const RootParameters& root, bool accumulate) {
    const Placement placement = placementOf(node, root);
    const std::size_t hash = placement == Placement::own ? PathIdTable::hashOf(node.path) : 0;
    admit(store, node, placement, hash, root, accumulate);
}

/// Admits `nodes` in order, with accumulation; `placements` holds the placement of each. The
/// table slot of each new path is a cache miss, so the slots of a block of nodes are fetched ahead
/// of admitting them.
template <typename Store>
void admitAll(Store& store, std::span<const FileNode> nodes, std::span<const Placement> placements,
              const RootParameters& root) {
    constexpr std::size_t blockSize = 16;
    std::array<std::size_t, blockSize> hashes{};
    for (std::size_t start = 0; start < nodes.size(); start += blockSize) {
        const std::size_t count = std::min(blockSize, nodes.size() - start);
        for (std::size_t index = 0; index < count; ++index) {
            if (placements[start + index] == Placement::own) {
                hashes[index] = PathIdTable::hashOf(nodes[start + index].path);
                store.prefetch(hashes[index]);
            }
        }
        for (std::size_t index = 0; index < count; ++index)
            admit(store, nodes[start + index], placements[start + index], hashes[index], root,
                  true);
    }
}

struct NodeTexts {
    std::string path;
    std::string name;
};

struct FinishedNode {
    std::int64_t id;
    DiskMapNode node;
};

/// Scratch space reused for every folder a finish orders.
template <typename SortKey>
struct OrderingBuffers {
    std::vector<std::size_t> order;
    std::vector<SortKey> keys;
};

/// Positions of `children` largest first, then by sort key, ties in creation order. Sort keys are
/// taken only for children whose size another child shares, each once.
template <typename Store>
void orderChildren(const Store& store, std::span<const FinishedNode> children,
                   OrderingBuffers<typename Store::SortKey>& buffers) {
    std::vector<std::size_t>& order = buffers.order;
    order.resize(children.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (order.size() < 2)
        return;
    const auto sizeOf = [&children](std::size_t position) {
        return children[position].node.sizeInBytes;
    };
    std::sort(order.begin(), order.end(), [&](std::size_t lhs, std::size_t rhs) {
        return sizeOf(lhs) != sizeOf(rhs) ? sizeOf(lhs) > sizeOf(rhs) : lhs < rhs;
    });
    for (auto run = order.begin(); run != order.end();) {
        const auto runEnd = std::find_if(run, order.end(), [&](std::size_t position) {
            return sizeOf(position) != sizeOf(*run);
        });
        if (runEnd - run >= 2) {
            if (buffers.keys.size() < children.size())
                buffers.keys.resize(children.size());
            for (auto position = run; position != runEnd; ++position)
                buffers.keys[*position] = store.sortKey(children[*position].id);
            std::sort(run, runEnd, [&buffers](std::size_t lhs, std::size_t rhs) {
                if (sortKeyPrecedes(buffers.keys[lhs], buffers.keys[rhs]))
                    return true;
                if (sortKeyPrecedes(buffers.keys[rhs], buffers.keys[lhs]))
                    return false;
                return lhs < rhs;
            });
        }
        run = runEnd;
    }
}

/// Moves the finished children of `id`, the last entries of `finished`, into its own finished
/// node, which takes their place there. Each child's place is entered in `placedIndex`.
template <typename Store>
void finishNode(Store& store, std::int64_t id, std::vector<FinishedNode>& finished,
                OrderingBuffers<typename Store::SortKey>& buffers, DiskMapPathIndex& placedIndex) {
    const std::size_t count = store.childCount(id);
    const std::span<FinishedNode> finishedChildren(
        finished.end() - static_cast<std::ptrdiff_t>(count), finished.end());
    orderChildren(store, finishedChildren, buffers);
    std::vector<DiskMapNode> children;
    children.reserve(count);
    std::int64_t childSum = 0;
    for (const std::size_t position : buffers.order) {
        FinishedNode& child = finishedChildren[position];
        placedIndex.place(child.id, id, static_cast<std::int64_t>(children.size()));
        childSum += child.node.sizeInBytes;
        children.push_back(std::move(child.node));
    }
    finished.resize(finished.size() - count);
    const auto& node = store.node(id);
    const std::int64_t ownSize = std::max<std::int64_t>(node.explicitSizeInBytes, 0);
    const bool hasChildren = count > 0;
    const std::int64_t size = hasChildren ? std::max(childSum, ownSize) : ownSize;
    const FileNodeKind kind = hasChildren ? FileNodeKind::directory : node.kind;
    const bool childrenLoaded =
        !(node.hasDeepAccumulation && !hasChildren && kind == FileNodeKind::directory);
    NodeTexts texts = store.takeTexts(id);
    finished.push_back(
        {id, DiskMapNode(std::move(texts.path), std::move(texts.name), size, kind, node.modifiedAt,
                         std::move(children), node.isSynthetic, childrenLoaded)});
}

/// Post-order: a node is finished once its children are, which leaves their finished nodes on
/// top of `finished`, so only the nodes still waiting for a parent are held there. A folder's
/// children are made before the folder, so the root's children come last, above the rest of the
/// tree: the heap that a freed tree leaves stays for the next build instead of going back to the
/// system piece by piece.
template <typename Store>
DiskMapNode finishTree(Store& store, std::int64_t rootNodeID, DiskMapPathIndex& placedIndex) {
    std::vector<FinishedNode> finished;
    struct Entry {
        std::int64_t id;
        bool expanded;
    };
    std::vector<Entry> stack{{rootNodeID, false}};
    OrderingBuffers<typename Store::SortKey> buffers;
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        if (entry.expanded || store.childCount(entry.id) == 0) {
            finishNode(store, entry.id, finished, buffers, placedIndex);
            continue;
        }
        stack.push_back({entry.id, true});
        const std::size_t firstChild = stack.size();
        store.forEachChild(entry.id, [&stack](std::int64_t child) {
            stack.push_back({child, false});
        });
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(firstChild), stack.end());
    }
    return std::move(finished.back().node);
}

} // namespace kelvane::DiskMapBuilder::rules
