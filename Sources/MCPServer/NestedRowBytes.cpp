/*
 * Keeps nested rows from being counted more than once when grouped. Both public functions link
 * each row to its parent row through a path index, then rewrite the rows in place. Apply just one
 * of them, once, to a set of rows, since both need the original totals.
 */
#include "MCPServer/NestedRowBytes.h"

#include "Support/Hashing.h"
#include "Support/Paths.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace kelvane {
namespace {

std::optional<std::size_t> nearestAncestorRow(std::string_view path,
                                              const StringKeyedMap<std::size_t>& rowByPath) {
    const std::optional<std::string_view> folder =
        nearestFolderAbove(path, [&](std::string_view above) { return rowByPath.contains(above); });
    if (!folder)
        return std::nullopt;
    return rowByPath.find(*folder)->second;
}

std::vector<std::optional<std::size_t>> parentRows(const std::vector<PathBytesItem>& rows) {
    StringKeyedMap<std::size_t> rowByPath;
    // If a path repeats, the last row wins and the rows below link to it.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rowByPath[rows[index].path] = index;
    std::vector<std::optional<std::size_t>> parents;
    parents.reserve(rows.size());
    for (const PathBytesItem& row : rows)
        parents.push_back(nearestAncestorRow(row.path, rowByPath));
    return parents;
}

} // namespace

// `keys` needs an entry for each row; the index is not checked.
void countNestedFolderRowsOnce(std::vector<PathBytesItem>& rows,
                               const std::vector<std::string>& keys) {
    const std::vector<std::optional<std::size_t>> parents = parentRows(rows);
    const auto sharesParentGroup = [&](std::size_t index) {
        return parents[index] && keys[*parents[index]] == keys[index];
    };
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (!sharesParentGroup(index))
            continue;
        // Climbs to a row that is never zeroed: /a, /a/b and /a/b/c, of one item each and under
        // one key, leave /a with 3 items in whatever order they come.
        std::size_t holder = *parents[index];
        while (sharesParentGroup(holder))
            holder = *parents[holder];
        rows[holder].items += std::max<std::int64_t>(rows[index].items, 1);
        rows[index].bytes = 0;
        rows[index].items = 0;
    }
}

void countNestedRowsOwnBytes(std::vector<PathBytesItem>& rows) {
    const std::vector<std::optional<std::size_t>> parents = parentRows(rows);
    std::vector<std::int64_t> own(rows.size(), 0);
    // /a with 100 bytes above /a/b with 60 and /a/c with 30 keeps 10. `rows` stays unchanged
    // during this pass, because a row may be read after its children were subtracted.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        own[index] += rows[index].bytes;
        if (const std::optional<std::size_t> parent = parents[index])
            own[*parent] -= rows[index].bytes;
    }
    // Children of 120 bytes under a parent of 100 give -20, stored as 0.
    for (std::size_t index = 0; index < rows.size(); ++index)
        rows[index].bytes = std::max<std::int64_t>(own[index], 0);
}

} // namespace kelvane
