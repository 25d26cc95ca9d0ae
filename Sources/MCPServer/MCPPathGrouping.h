#pragma once

#include "MCPServer/AggregateItem.h"
#include "MCPServer/LargestGroupBy.h"
#include "MCPServer/PathBytesItem.h"

#include <string_view>
#include <vector>

namespace kelvane {

/// Groups the rows by `groupBy`, summing bytes and item counts (each row counting at least one
/// item). Rows of less than 1 byte are left out. A group keeps the risk of its first row and
/// confidence 1. Keys are made from the stored paths, not their policy forms; the caller renders
/// the path keys. The groups come in no particular order.
std::vector<AggregateItem> generalizePathItems(const std::vector<PathBytesItem>& items,
                                               LargestGroupBy groupBy, std::string_view homePath);

} // namespace kelvane
