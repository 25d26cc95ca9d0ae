/*
 * Finds a node by looking its path up as child positions and following them down from the root.
 */
#include "QueryEngine/DiskMapBuildArtifacts.h"

namespace kelvane {

const DiskMapNode* DiskMapBuildArtifacts::node(std::string_view path) const {
    const auto positions = indexByPath.find(path);
    if (!positions)
        return nullptr;
    const DiskMapNode* current = &root;
    // The root's empty list skips the loop; `at` throws on a position the tree lacks.
    for (const std::int64_t position : *positions)
        current = &current->children.at(static_cast<std::size_t>(position));
    return current;
}

} // namespace kelvane
