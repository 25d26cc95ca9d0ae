#pragma once

#include "QueryEngine/DiskMapBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvane {

/// Builds a disk map while a scan runs: nodes are added one at a time as they arrive, and
/// `finalize` turns everything added so far into a tree, with the same rules as
/// DiskMapBuilder::build. Nodes are only added or updated, never removed.
///
/// Not copyable; no lock: one thread at a time per instance.
class IncrementalDiskMapBuilder {
public:
    static constexpr std::int64_t rootNodeID = 0;

    /// `accumulateTruncatedNodeBytes` false: nodes deeper than `maxDepth` are ignored entirely,
    /// not even creating their missing ancestors.
    IncrementalDiskMapBuilder(std::string_view rootPath, std::int64_t maxDepth,
                              bool accumulateTruncatedNodeBytes);
    IncrementalDiskMapBuilder(const IncrementalDiskMapBuilder&) = delete;
    IncrementalDiskMapBuilder& operator=(const IncrementalDiskMapBuilder&) = delete;

    void add(const FileNode& node);

    /// The tree of every node added so far, as an independent value; a full run of the
    /// finaliser each time. Changes nothing.
    DiskMapBuildArtifacts finalize() const;

    const DiskMapBuilder::RootParameters& rootParameters() const { return root_; }
    bool accumulatesTruncatedNodeBytes() const { return accumulateTruncatedNodeBytes_; }
    std::size_t nodeCount() const { return working_.mutableNodes.size(); }

private:
    DiskMapBuilder::RootParameters root_;
    bool accumulateTruncatedNodeBytes_;
    DiskMapBuilder::WorkingSet working_;
};

} // namespace kelvane
