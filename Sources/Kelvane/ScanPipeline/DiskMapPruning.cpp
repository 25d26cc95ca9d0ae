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

// The nodes from the root down to the one at `path`; empty when the tree does not hold it.
std::vector<DiskMapNode*> chainTo(DiskMapNode& root, std::string_view path) {
    std::vector<DiskMapNode*> chain{&root};
    if (!isPathInside(root.path, path))
        return {};
    while (chain.back()->path != path) {
        std::vector<DiskMapNode>& children = chain.back()->children;
        const auto next = std::ranges::find_if(
            children, [&](const DiskMapNode& child) { return isPathInside(child.path, path); });
        if (next == children.end())
            return {};
        chain.push_back(&*next);
    }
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

bool isInsideAnother(const std::string& path, const std::vector<std::string>& paths) {
    return std::ranges::any_of(paths, [&](const std::string& other) {
        return other != path && isPathAtOrBelowAny(path, std::span(&other, 1));
    });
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
                                    const std::vector<std::string>& paths) {
    if (isPathAtOrBelowAny(tree.path, paths))
        return emptiedRoot(tree);
    DiskMapNode pruned = tree;
    std::vector<std::string> belowRoot = paths;
    std::erase(belowRoot, tree.path);
    std::vector<DiskMapNode> removed;
    for (const std::string& path : belowRoot) {
        if (isInsideAnother(path, belowRoot))
            continue;
        std::vector<DiskMapNode*> chain = chainTo(pruned, path);
        if (chain.empty())
            continue;
        const DiskMapNode* node = chain.back();
        chain.pop_back();
        std::vector<DiskMapNode>& siblings = chain.back()->children;
        const auto position = siblings.begin() + (node - siblings.data());
        removed.push_back(std::move(*position));
        siblings.erase(position);
        resizeAndReorder(chain, -std::max<std::int64_t>(removed.back().sizeInBytes, 0));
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
        const std::vector<DiskMapNode*> chain = chainTo(restored, parentPath(item.path));
        if (chain.empty() || !chainTo(restored, item.path).empty())
            continue;
        const std::int64_t size = std::max<std::int64_t>(item.sizeInBytes, 0);
        chain.back()->children.push_back(std::move(item));
        resizeAndReorder(chain, size);
    }
    return indexed(std::move(restored), {});
}

} // namespace kelvane
