#include "Kelvane/ScanPipeline/DiskMapPruning.h"

#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Support/Paths.h"

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <utility>

namespace kelvane {
namespace {

// The nodes from the root down to the deepest one at or above `path`; empty when the root is not
// above it.
std::vector<DiskMapNode*> chainToward(DiskMapNode& root, std::string_view path) {
    if (!isPathInside(root.path, path))
        return {};
    std::vector<DiskMapNode*> chain{&root};
    while (chain.back()->path != path) {
        std::vector<DiskMapNode>& children = chain.back()->children;
        const auto next = std::ranges::find_if(
            children, [&](const DiskMapNode& child) { return isPathInside(child.path, path); });
        if (next == children.end())
            break;
        chain.push_back(&*next);
    }
    return chain;
}

// The chain to the node at `path`; empty when the tree does not hold it.
std::vector<DiskMapNode*> chainTo(DiskMapNode& root, std::string_view path) {
    std::vector<DiskMapNode*> chain = chainToward(root, path);
    if (!chain.empty() && chain.back()->path != path)
        chain.clear();
    return chain;
}

// The chain to the folder whose unloaded children hold `path` out of sight; empty when `path`
// is held or has no such folder above it.
std::vector<DiskMapNode*> chainToCollapsedFolderAbove(DiskMapNode& root, std::string_view path) {
    std::vector<DiskMapNode*> chain = chainToward(root, path);
    if (chain.empty() || chain.back()->path == path || chain.back()->childrenLoaded ||
        chain.back()->kind != FileNodeKind::directory)
        return {};
    return chain;
}

// Adds `delta` to the size of every folder of `folders`, then orders the children of each
// again, deepest first, so that no pointer of the chain moves before it is used.
void resizeAndReorder(const std::vector<DiskMapNode*>& folders, std::int64_t delta) {
    for (DiskMapNode* folder : folders)
        folder->sizeInBytes = std::max<std::int64_t>(folder->sizeInBytes + delta, 0);
    for (DiskMapNode* folder : std::views::reverse(folders))
        std::ranges::stable_sort(folder->children, isLargerOrNamedBefore);
}

bool isInsideAnother(const std::string& path, const std::vector<CleanedItem>& items) {
    return std::ranges::any_of(items, [&](const CleanedItem& other) {
        return other.path != path && isPathAtOrBelowAny(path, std::span(&other.path, 1));
    });
}

// What stands for an item that a collapsed folder counted but never loaded.
DiskMapNode unloadedNode(const CleanedItem& item) {
    const bool isFolder = item.kind == FileNodeKind::directory;
    return DiskMapNode(item.path, std::string(lastPathComponent(item.path)),
                       std::max<std::int64_t>(item.sizeInBytes, 0), item.kind, std::nullopt, {},
                       false, !isFolder);
}

DiskMapPruning indexed(DiskMapNode tree, std::vector<DiskMapNode> removed) {
    auto root = std::make_shared<const DiskMapNode>(std::move(tree));
    auto index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*root));
    return {std::move(root), std::move(index), std::move(removed)};
}

// The root itself cannot leave the map: it stays, empty, and the whole tree is what was taken.
DiskMapPruning emptiedRoot(const DiskMapNode& tree) {
    DiskMapNode emptied = tree;
    emptied.children.clear();
    emptied.sizeInBytes = 0;
    return indexed(std::move(emptied), {tree});
}

} // namespace

DiskMapPruning removingDiskMapItems(const DiskMapNode& tree,
                                    const std::vector<CleanedItem>& items) {
    if (std::ranges::any_of(items, [&](const CleanedItem& item) {
            return isPathAtOrBelowAny(tree.path, std::span(&item.path, 1));
        }))
        return emptiedRoot(tree);
    DiskMapNode pruned = tree;
    std::vector<DiskMapNode> removed;
    for (const CleanedItem& item : items) {
        if (isInsideAnother(item.path, items))
            continue;
        if (std::vector<DiskMapNode*> chain = chainTo(pruned, item.path); !chain.empty()) {
            const DiskMapNode* node = chain.back();
            chain.pop_back();
            std::vector<DiskMapNode>& siblings = chain.back()->children;
            const auto position = siblings.begin() + (node - siblings.data());
            removed.push_back(std::move(*position));
            siblings.erase(position);
            resizeAndReorder(chain, -std::max<std::int64_t>(removed.back().sizeInBytes, 0));
        } else if (chain = chainToCollapsedFolderAbove(pruned, item.path); !chain.empty()) {
            removed.push_back(unloadedNode(item));
            resizeAndReorder(chain, -removed.back().sizeInBytes);
        }
    }
    return indexed(std::move(pruned), std::move(removed));
}

DiskMapPruning restoringDiskMapItems(const DiskMapNode& tree, std::vector<DiskMapNode> items) {
    if (const auto root = std::ranges::find(items, tree.path, &DiskMapNode::path);
        root != items.end())
        return indexed(std::move(*root), {});
    DiskMapNode restored = tree;
    // Parents first, should one item lie inside another.
    std::ranges::stable_sort(items, {}, [](const DiskMapNode& item) { return item.path.size(); });
    for (DiskMapNode& item : items) {
        const std::int64_t size = std::max<std::int64_t>(item.sizeInBytes, 0);
        if (!chainTo(restored, item.path).empty())
            continue;
        if (const std::vector<DiskMapNode*> above =
                chainToCollapsedFolderAbove(restored, item.path);
            !above.empty()) {
            resizeAndReorder(above, size);
        } else if (const std::vector<DiskMapNode*> chain = chainTo(restored, parentPath(item.path));
                   !chain.empty()) {
            chain.back()->children.push_back(std::move(item));
            resizeAndReorder(chain, size);
        }
    }
    return indexed(std::move(restored), {});
}

namespace {

// Takes the file node at the end of `chain` out of its parent, which with every folder above it
// gets smaller by its size.
void takeOutFile(std::vector<DiskMapNode*> chain) {
    const DiskMapNode* node = chain.back();
    chain.pop_back();
    std::vector<DiskMapNode>& siblings = chain.back()->children;
    const std::int64_t size = std::max<std::int64_t>(node->sizeInBytes, 0);
    siblings.erase(siblings.begin() + (node - siblings.data()));
    resizeAndReorder(chain, -size);
}

// Adds a file node of `size` at `path` below the folder at the end of `chain`, whose children are
// loaded, with the folders between them that the map holds no node of (a folder without bytes).
// The nodes come in before the chain is resized and ordered, which moves the nodes it points to.
void addFile(const std::vector<DiskMapNode*>& chain, const std::string& path, std::int64_t size) {
    std::vector<std::string> missing;
    for (std::string_view folder = parentPath(path); folder != chain.back()->path;
         folder = parentPath(folder))
        missing.emplace_back(folder);
    DiskMapNode* parent = chain.back();
    for (const std::string& folder : std::views::reverse(missing))
        parent = &parent->children.emplace_back(folder, std::string(lastPathComponent(folder)),
                                                size, FileNodeKind::directory, std::nullopt,
                                                std::vector<DiskMapNode>{}, false, true);
    parent->children
        .emplace_back(path, std::string(lastPathComponent(path)), size, FileNodeKind::file,
                      std::nullopt, std::vector<DiskMapNode>{}, false, true)
        .carriesHandedOverBytes = true;
    resizeAndReorder(chain, size);
}

bool holdsLoadedChildren(const std::vector<DiskMapNode*>& chain) {
    return !chain.empty() && chain.back()->kind == FileNodeKind::directory &&
           chain.back()->childrenLoaded;
}

} // namespace

DiskMapPruning
resizingDiskMapItems(const DiskMapNode& tree,
                     const std::vector<std::pair<std::string, std::int64_t>>& changes) {
    DiskMapNode resized = tree;
    for (const auto& [path, change] : changes) {
        if (std::vector<DiskMapNode*> chain = chainTo(resized, path); !chain.empty()) {
            if (chain.size() > 1 && chain.back()->carriesHandedOverBytes && change < 0 &&
                chain.back()->sizeInBytes + change <= 0)
                takeOutFile(std::move(chain));
            else
                resizeAndReorder(chain, change);
        } else if (const std::vector<DiskMapNode*> above =
                       chainToCollapsedFolderAbove(resized, path);
                   !above.empty()) {
            resizeAndReorder(above, change);
        } else if (std::vector<DiskMapNode*> nearest = chainToward(resized, path);
                   change > 0 && holdsLoadedChildren(nearest)) {
            addFile(nearest, path, change);
        }
    }
    return indexed(std::move(resized), {});
}

} // namespace kelvane
