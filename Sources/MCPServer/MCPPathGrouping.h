#pragma once

#include "MCPServer/AggregateItem.h"
#include "MCPServer/LargestGroupBy.h"
#include "MCPServer/PathBytesItem.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Groups the rows by `groupBy`, summing bytes and item counts (each row counting at least one
/// item). Rows of less than 1 byte are left out. A group keeps the risk of its first row and
/// confidence 1. Keys are made from the stored paths, not their policy forms; the caller renders
/// the path keys. A folder key never lies above `rootPath` when one is given: the root's own row
/// and rows outside it count for the root. The groups come in no particular order.
std::vector<AggregateItem> generalizePathItems(const std::vector<PathBytesItem>& items,
                                               LargestGroupBy groupBy, std::string_view homePath,
                                               const std::optional<std::string>& rootPath = {});

/// The folder a row at `standardizedPath` counts for: its parent ("/" stays "/"), or the
/// standardised `rootPath` when the row is the root or lies outside it.
std::string mcpFolderKey(std::string_view standardizedPath,
                         const std::optional<std::string>& rootPath);

/// The groups with `render` applied to their keys, groups whose rendered keys are equal merged
/// into the first of them (bytes and items summed), so that no key appears twice.
std::vector<AggregateItem>
mergedByRenderedKey(std::vector<AggregateItem> groups,
                    const std::function<std::string(std::string_view key)>& render);

} // namespace kelvane
