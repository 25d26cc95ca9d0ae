#include "IndexStore/IndexStoreType.h"

namespace kelvane {

NodeList makeNodeList(std::vector<FileNode> nodes) {
    return std::make_shared<const std::vector<FileNode>>(std::move(nodes));
}

} // namespace kelvane
