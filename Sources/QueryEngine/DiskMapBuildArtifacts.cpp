#include "QueryEngine/DiskMapBuildArtifacts.h"

namespace kelvane {

const DiskMapNode* DiskMapBuildArtifacts::node(const std::string& path) const {
    const auto entry = indexByPath.find(path);
    if (entry == indexByPath.end())
        return nullptr;
    const DiskMapNode* current = &root;
    for (const std::int64_t position : entry->second)
        current = &current->children.at(static_cast<std::size_t>(position));
    return current;
}

} // namespace kelvane
