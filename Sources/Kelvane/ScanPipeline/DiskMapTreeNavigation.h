#pragma once

#include "QueryEngine/DiskMapNode.h"

#include <cstdint>
#include <vector>

namespace kelvane {

/// The node reached from `root` by following the child positions of `indexPath` (the empty path
/// is the root); null for a missing root or a position the tree does not have.
const DiskMapNode* diskMapNode(const DiskMapNode* root, const std::vector<std::int64_t>& indexPath);

/// The number of levels of the tree; 1 for a root without children. Walks without recursion, so
/// trees of any depth are safe.
int diskMapTreeDepth(const DiskMapNode& root);

} // namespace kelvane
