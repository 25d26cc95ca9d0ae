/*
 * Follows child positions down a disk map and measures its depth, using loops over pointers into
 * the tree. A node found this way belongs to the tree and is valid only while that tree is alive
 * and unchanged.
 */
#include "Kelvane/ScanPipeline/DiskMapTreeNavigation.h"

#include <algorithm>
#include <utility>

namespace kelvane {

const DiskMapNode* diskMapNode(const DiskMapNode* root,
                               const std::vector<std::int64_t>& indexPath) {
    const DiskMapNode* current = root;
    for (const std::int64_t index : indexPath) {
        // A null root is caught here only when there is a step to take; with an empty path it is
        // handed back as it is, null as well.
        if (!current || index < 0 || static_cast<std::size_t>(index) >= current->children.size())
            return nullptr;
        current = &current->children[static_cast<std::size_t>(index)];
    }
    return current;
}

int diskMapTreeDepth(const DiskMapNode& root) {
    std::vector<std::pair<const DiskMapNode*, int>> stack;
    stack.reserve(256);
    stack.emplace_back(&root, 1);
    int deepest = 0;
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (const DiskMapNode& child : node->children)
            stack.emplace_back(&child, depth + 1);
    }
    return deepest;
}

} // namespace kelvane
