/*
 * Takes texts and children by value and moves them into the fields, so a caller that passes
 * rvalues hands over a whole subtree without copying it.
 */
#include "QueryEngine/DiskMapNode.h"

#include <utility>

namespace kelvane {

DiskMapNode::DiskMapNode(std::string itemPath, std::string displayName, std::int64_t size,
                         FileNodeKind itemKind, std::optional<Date> modified,
                         std::vector<DiskMapNode> childNodes, bool synthetic, bool loaded)
    : path(std::move(itemPath)), name(std::move(displayName)), sizeInBytes(size),
      modifiedAt(modified), children(std::move(childNodes)), kind(itemKind), isSynthetic(synthetic),
      childrenLoaded(loaded) {}

} // namespace kelvane
