/*
 * Adds up rows of path, bytes and item count into groups. generalizePathItems turns each row into
 * a key and a risk through groupKey and sums rows with equal keys. Its keys still come from stored
 * paths, so different keys can look the same once a caller renders them; mergedByRenderedKey is
 * the second step that joins those. Both keep groups in a vector, with a map from key to position
 * beside it.
 */
#include "MCPServer/MCPPathGrouping.h"

#include "IndexStore/ExtensionKey.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPPathPolicy.h"
#include "Support/Paths.h"

#include <algorithm>
#include <unordered_map>

namespace kelvane {
namespace {

// What a row is grouped under, and the risk its group takes if this row is the one that opens it.
struct GroupKey {
    std::string key;
    std::string risk;
};

// Ownership is judged from the path, not from file attributes: home and anything under "/Users/"
// is "user", the rest "system".
GroupKey ownerKey(const PathBytesItem& row, std::string_view homePath) {
    const std::string standardized = mcpStandardizedPath(row.path);
    if (isHomeOrInside(standardized, homePath) || standardized.starts_with("/Users/"))
        return {"user", "safe"};
    return {"system", "caution"};
}

GroupKey groupKey(const PathBytesItem& row, LargestGroupBy groupBy, std::string_view homePath,
                  const std::optional<std::string>& rootPath) {
    const auto categoryRisk = [&row] {
        return std::string(riskForCategory(generalizedCategory(row.path, row.kind)));
    };
    switch (groupBy) {
    case LargestGroupBy::item:
        return {row.path, categoryRisk()};
    case LargestGroupBy::folder:
        return {mcpFolderKey(mcpStandardizedPath(row.path), rootPath), categoryRisk()};
    case LargestGroupBy::extension:
        return {extensionKey(row.path, row.kind.value_or(FileNodeKind::file)), categoryRisk()};
    case LargestGroupBy::owner:
        return ownerKey(row, homePath);
    case LargestGroupBy::category:
        break;
    }
    // The label is worked out once here and serves as both the key and the source of the risk,
    // which must be read before the label is moved.
    std::string category = generalizedCategory(row.path, row.kind);
    std::string risk(riskForCategory(category));
    return {std::move(category), std::move(risk)};
}

} // namespace

// With root "/data/a", the row "/data/a/docs/x" counts for "/data/a/docs", while "/data/a" itself
// and "/data/b/x" count for "/data/a".
std::string mcpFolderKey(std::string_view standardizedPath,
                         const std::optional<std::string>& rootPath) {
    if (rootPath) {
        const std::string root = mcpStandardizedPath(*rootPath);
        // isHomeOrInside looks for a "/" right after the folder's text, so with root "/" it finds
        // "/usr" to be outside. The inner test lets such rows go on to their real parent instead
        // of all landing in "/".
        if (standardizedPath == root || !isHomeOrInside(standardizedPath, root))
            if (root != "/")
                return root;
    }
    if (standardizedPath == "/")
        return std::string(standardizedPath);
    return std::string(parentPath(standardizedPath));
}

std::vector<AggregateItem>
mergedByRenderedKey(std::vector<AggregateItem> groups,
                    const std::function<std::string(std::string_view key)>& render) {
    std::vector<AggregateItem> merged;
    std::unordered_map<std::string, std::size_t> indexByKey;
    for (AggregateItem& group : groups) {
        std::string key = render(group.key);
        // The map copies the key, so it can still be moved into the group below. Positions are
        // stored rather than pointers, which a growing vector would invalidate.
        const auto [found, inserted] = indexByKey.try_emplace(key, merged.size());
        if (inserted) {
            group.key = std::move(key);
            merged.push_back(std::move(group));
            continue;
        }
        merged[found->second].bytes += group.bytes;
        merged[found->second].items += group.items;
    }
    return merged;
}

std::vector<AggregateItem> generalizePathItems(const std::vector<PathBytesItem>& items,
                                               LargestGroupBy groupBy, std::string_view homePath,
                                               const std::optional<std::string>& rootPath) {
    std::vector<AggregateItem> groups;
    std::unordered_map<std::string, std::size_t> indexByKey;
    for (const PathBytesItem& row : items) {
        if (row.bytes < 1)
            continue;
        GroupKey key = groupKey(row, groupBy, homePath, rootPath);
        // A row with an item count of 0 or less still stands for one item.
        const std::int64_t rowItems = std::max<std::int64_t>(row.items, 1);
        const auto [found, inserted] = indexByKey.try_emplace(key.key, groups.size());
        if (inserted) {
            groups.push_back({std::move(key.key), row.bytes, rowItems, 1.0, std::move(key.risk)});
            continue;
        }
        AggregateItem& group = groups[found->second];
        group.bytes += row.bytes;
        group.items += rowItems;
    }
    return groups;
}

} // namespace kelvane
