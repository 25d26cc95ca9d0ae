#pragma once

#include "MCPServer/JSONValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kelvane {

/// One page of an ordered list: the positions [start, end) and the offset of the next page when
/// items remain behind it.
struct MCPPage {
    std::size_t start = 0;
    std::size_t end = 0;
    std::optional<std::int64_t> nextOffset;

    /// The page at `offset` (raised to 0) of at most `limit` (raised to 1) items out of `count`.
    /// An offset at or past the end gives an empty page without a next one.
    static MCPPage slice(std::size_t count, std::int64_t offset, std::int64_t limit);

    template <typename T>
    std::span<const T> of(std::span<const T> list) const {
        return list.subspan(start, end - start);
    }
};

/// {"items": items} with "nextCursor" (the next offset as decimal text) only when there is one.
JSONValue::Object pagedResult(JSONValue::Array items, std::optional<std::int64_t> nextOffset);

} // namespace kelvane
