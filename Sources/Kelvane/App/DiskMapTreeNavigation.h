#pragma once

#include "QueryEngine/DiskMapNode.h"

#include <optional>
#include <vector>

namespace kelvane {

/// The node reached from `root` by following the child positions of `indexPath` (the empty path
/// is the root); none for a missing root or a position the tree does not have.
std::optional<DiskMapNode> diskMapNode(const std::optional<DiskMapNode>& root,
                                       const std::vector<int>& indexPath);

/// The number of levels of the tree; 1 for a root without children. Walks without recursion, so
/// trees of any depth are safe.
int diskMapTreeDepth(const DiskMapNode& root);

} // namespace kelvane
