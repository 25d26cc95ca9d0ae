/*
 * Cuts one page out of an ordered list by position and packs its items with a cursor that tells
 * where the next page starts.
 */
#include "MCPServer/MCPPagination.h"

#include <algorithm>
#include <string>

namespace kelvane {

MCPPage MCPPage::slice(std::size_t count, std::int64_t offset, std::int64_t limit) {
    const auto start = static_cast<std::uint64_t>(std::max<std::int64_t>(offset, 0));
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(limit, 1));
    if (start >= count)
        return {};
    // Both operands are at most 2^63 - 1, so the unsigned sum cannot wrap. With count 25 and limit
    // 10, offset 10 gives [10, 20) and next offset 20, while offset 20 gives [20, 25) and none.
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(start + size, count));
    MCPPage page{static_cast<std::size_t>(start), end, std::nullopt};
    if (end < count)
        page.nextOffset = static_cast<std::int64_t>(end);
    return page;
}

JSONValue::Object pagedResult(JSONValue::Array items, std::optional<std::int64_t> nextOffset) {
    // Emplaced rather than listed: a braced list would copy every item.
    JSONValue::Object result;
    result.emplace("items", std::move(items));
    if (nextOffset)
        result.emplace("nextCursor", JSONValue(std::to_string(*nextOffset)));
    return result;
}

} // namespace kelvane
