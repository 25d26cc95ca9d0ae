/*
 * Joins the batches by moving their nodes into a list reserved at full size, so it never
 * reallocates while filling.
 */
#include "Kelvane/ScanPipeline/FolderNodeBatches.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace kelvane {

std::vector<FileNode> FolderNodeBatches::joined() && {
    std::size_t count = 0;
    for (const std::vector<FileNode>& batch : batches)
        count += batch.size();
    std::vector<FileNode> nodes;
    nodes.reserve(count);
    for (std::vector<FileNode>& batch : batches) {
        std::move(batch.begin(), batch.end(), std::back_inserter(nodes));
        // Assigning an empty vector releases the memory; clear() would keep the capacity.
        batch = {};
    }
    batches.clear();
    return nodes;
}

} // namespace kelvane
