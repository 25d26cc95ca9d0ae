#include "QueryEngine/IncrementalDiskMapBuilder.h"

namespace kelvane {

IncrementalDiskMapBuilder::IncrementalDiskMapBuilder(std::string_view rootPath,
                                                     std::int64_t maxDepth,
                                                     bool accumulateTruncatedNodeBytes)
    : root_(DiskMapBuilder::makeRootParameters(rootPath, maxDepth)),
      accumulateTruncatedNodeBytes_(accumulateTruncatedNodeBytes),
      working_(DiskMapBuilder::makeWorkingSet(root_, DiskMapBuilder::streamingReservation)) {}

void IncrementalDiskMapBuilder::add(const FileNode& node) {
    DiskMapBuilder::insertNode(node, root_, accumulateTruncatedNodeBytes_, working_);
}

DiskMapBuildArtifacts IncrementalDiskMapBuilder::finalize() const {
    return DiskMapBuilder::finalizeArtifacts(working_);
}

} // namespace kelvane
