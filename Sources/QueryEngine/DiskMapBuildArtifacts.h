#pragma once

#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"

#include <string_view>
#include <utility>

namespace kelvane {

/// A built disk map and where each of its nodes sits.
struct DiskMapBuildArtifacts {
    DiskMapNode root;
    /// Every node's path, the root's included, mapped to the child positions that lead to it
    /// from `root`: the root maps to [], its child at position i to [i], that child's child at
    /// position j to [i, j].
    DiskMapPathIndex indexByPath;

    DiskMapBuildArtifacts(DiskMapNode tree, DiskMapPathIndex index)
        : root(std::move(tree)), indexByPath(std::move(index)) {}

    /// The node at `path`, or null when the tree does not hold it. Valid while `root` is
    /// unchanged.
    const DiskMapNode* node(std::string_view path) const;

    friend bool operator==(const DiskMapBuildArtifacts&, const DiskMapBuildArtifacts&) = default;
};

} // namespace kelvane
