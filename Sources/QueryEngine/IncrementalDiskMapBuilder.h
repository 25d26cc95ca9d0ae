#pragma once

#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/PackedWorkingSet.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvane {

/// Builds a disk map while a scan runs: nodes are added one at a time as they arrive, and
/// `finish` turns everything added into a tree, with the same rules as DiskMapBuilder::build.
/// Nodes are only added or updated, never removed. The nodes are kept packed, as a whole build
/// keeps them: a walk's tens of thousands of folder nodes at its end cost no texts of their own
/// until the tree is made.
///
/// Not copyable; no lock: one thread at a time per instance.
class IncrementalDiskMapBuilder {
public:
    /// `accumulateTruncatedNodeBytes` false: nodes deeper than `maxDepth` are ignored entirely,
    /// not even creating their missing ancestors.
    IncrementalDiskMapBuilder(std::string_view rootPath, std::int64_t maxDepth,
                              bool accumulateTruncatedNodeBytes);
    IncrementalDiskMapBuilder(const IncrementalDiskMapBuilder&) = delete;
    IncrementalDiskMapBuilder& operator=(const IncrementalDiskMapBuilder&) = delete;

    void add(const FileNode& node);

    /// The tree of every node added; the builder is spent.
    DiskMapBuildArtifacts finish() &&;

    std::size_t nodeCount() const { return working_.size(); }

private:
    DiskMapBuilder::RootParameters root_;
    bool accumulateTruncatedNodeBytes_;
    DiskMapBuilder::PackedWorkingSet working_;
};

} // namespace kelvane
