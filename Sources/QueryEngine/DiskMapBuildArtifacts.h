#pragma once

#include "QueryEngine/DiskMapNode.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

/// A built disk map and where each of its nodes sits.
struct DiskMapBuildArtifacts {
    DiskMapNode root;
    /// Every node's path, the root's included, mapped to the child positions that lead to it
    /// from `root`: the root maps to [], its child at position i to [i], that child's child at
    /// position j to [i, j].
    std::unordered_map<std::string, std::vector<std::int64_t>> indexByPath;

    DiskMapBuildArtifacts(DiskMapNode tree,
                          std::unordered_map<std::string, std::vector<std::int64_t>> index)
        : root(std::move(tree)), indexByPath(std::move(index)) {}

    /// The node at `path`, or null when the tree does not hold it. Valid while `root` is
    /// unchanged.
    const DiskMapNode* node(const std::string& path) const;

    friend bool operator==(const DiskMapBuildArtifacts&, const DiskMapBuildArtifacts&) = default;
};

} // namespace kelvane
