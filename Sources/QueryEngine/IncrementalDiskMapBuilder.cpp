/*
 * Each added node goes through the shared admission rules straight into the packed working set,
 * which `finish` then consumes to make the tree.
 */
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include "QueryEngine/DiskMapRules.h"

#include <utility>

namespace kelvane {

// `root_` must stay declared before `working_`: members are initialised in declaration order, and
// `working_` is constructed from it.
IncrementalDiskMapBuilder::IncrementalDiskMapBuilder(std::string_view rootPath,
                                                     std::int64_t maxDepth,
                                                     bool accumulateTruncatedNodeBytes)
    : root_(DiskMapBuilder::makeRootParameters(rootPath, maxDepth)),
      accumulateTruncatedNodeBytes_(accumulateTruncatedNodeBytes),
      working_(root_, DiskMapBuilder::streamingReservation,
               DiskMapBuilder::streamingReservation * 64) {}

void IncrementalDiskMapBuilder::add(const FileNode& node) {
    DiskMapBuilder::rules::insert(working_, node, root_, accumulateTruncatedNodeBytes_);
}

DiskMapBuildArtifacts IncrementalDiskMapBuilder::finish() && {
    return std::move(working_).finish();
}

} // namespace kelvane
