#pragma once

#include "DomainModels/CleanedItem.h"
#include "DomainModels/FileNode.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <ranges>
#include <vector>

namespace kelvane {

/// The sum of the byte counts that `bytesOf` reads from `elements`, each negative count taken
/// as 0. A sum beyond the largest std::int64_t stays at that largest value instead of wrapping.
template <std::ranges::input_range Range, typename Projection>
std::int64_t nonNegativeByteTotal(const Range& elements, Projection bytesOf) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t total = 0;
    for (const auto& element : elements) {
        const std::int64_t bytes = std::invoke(bytesOf, element);
        if (bytes <= 0)
            continue;
        if (bytes > largest - total)
            return largest;
        total += bytes;
    }
    return total;
}

/// The bytes of `nodes` as `nonNegativeByteTotal` adds them, leaving out every node that lies
/// inside the folder of another one: a folder's size already holds what is inside it.
std::int64_t outermostNodesByteTotal(const std::vector<FileNode>& nodes);
/// As `outermostNodesByteTotal`, for cleaned items.
std::int64_t outermostNodesByteTotal(const std::vector<CleanedItem>& items);

} // namespace kelvane
