#pragma once

#include "DomainModels/FileNode.h"

#include <vector>

namespace kelvane {

/// The folder nodes of a scan in the order they came, in the batches the map took them in: moving
/// each into one list would cost the map's thread a copy of every node at the walk's end, so the
/// list is joined where it is needed, after the map is shown.
struct FolderNodeBatches {
    std::vector<std::vector<FileNode>> batches;

    /// Every node in order; each batch is freed once its nodes have moved.
    std::vector<FileNode> joined() &&;
};

} // namespace kelvane
