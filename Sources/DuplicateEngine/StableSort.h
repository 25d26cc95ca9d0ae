#pragma once

#include "DuplicateIndex/ParallelParts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::duplicateengine {

/// std::stable_sort after one pass that finds the input already in order, as a scan's records
/// mostly are: the walk sorts them by path and the stages keep that order. Sorting large records
/// that are in order still moves every one of them through the sort's buffer.
template <typename Iterator, typename Less>
void stableSortUnlessSorted(Iterator begin, Iterator end, Less less) {
    if (!std::is_sorted(begin, end, less))
        std::stable_sort(begin, end, less);
}

/// std::is_sorted on several cores: each part checks its own neighbours and the pair across its
/// end, so that every neighbouring pair is checked once.
template <typename Item, typename Less>
bool isSortedInParts(const std::vector<Item>& items, Less less) {
    std::atomic<bool> sorted = true;
    duplicateindex::forEachPart(items.size(), [&](std::size_t, std::size_t first, std::size_t end) {
        const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
        const auto last =
            items.begin() + static_cast<std::ptrdiff_t>(std::min(end + 1, items.size()));
        if (!std::is_sorted(begin, last, less))
            sorted.store(false, std::memory_order_relaxed);
    });
    return sorted.load(std::memory_order_relaxed);
}

/// `take(order[k])` at position k for every k, made on several cores: `take` copies or moves a
/// scan's record or output, whose reads land all over the memory of the values.
template <typename T, typename Index, typename Take>
std::vector<T> gatheredInParts(const std::vector<Index>& order, Take take) {
    std::vector<T> gathered(order.size());
    duplicateindex::forEachPart(order.size(), [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index)
            gathered[index] = take(order[index]);
    });
    return gathered;
}

/// Puts `values[order[k]]` at position k for every k, moving each value once along the cycles of
/// the permutation instead of into a second vector: a scan's records and outputs are large.
template <typename T, typename Index>
void permuteInPlace(std::vector<T>& values, const std::vector<Index>& order) {
    std::vector<bool> placed(values.size(), false);
    for (std::size_t start = 0; start < values.size(); ++start) {
        if (placed[start] || static_cast<std::size_t>(order[start]) == start)
            continue;
        T held = std::move(values[start]);
        std::size_t position = start;
        while (true) {
            placed[position] = true;
            const auto source = static_cast<std::size_t>(order[position]);
            if (source == start) {
                values[position] = std::move(held);
                break;
            }
            values[position] = std::move(values[source]);
            position = source;
        }
    }
}

/// A stable sort of `values` that orders their positions and then moves each value once, for
/// values too large to move through a sort's buffer: a scan's records and hash outputs.
template <typename T, typename Less>
void stableSortByPosition(std::vector<T>& values, Less less) {
    if (std::is_sorted(values.begin(), values.end(), less))
        return;
    std::vector<std::uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
        return less(values[lhs], values[rhs]);
    });
    permuteInPlace(values, order);
}

/// Sorts `items` by `less`, a strict total order, in parts on several cores that are then merged:
/// a scan sorts a hundred thousand of them. Items that `less` leaves unordered may come in any
/// order, so a stable sort's order needs their positions in `less`.
template <typename Item, typename Less>
void sortInParts(std::vector<Item>& items, Less less) {
    if (std::is_sorted(items.begin(), items.end(), less))
        return;
    // Part k covers [bounds[k], bounds[k + 1]).
    std::vector<std::size_t> bounds(duplicateindex::usableCores() + 1, items.size());
    const auto begin = [&](std::size_t index) {
        return items.begin() + static_cast<std::ptrdiff_t>(index);
    };
    const std::size_t parts = duplicateindex::forEachPart(
        items.size(), [&](std::size_t part, std::size_t first, std::size_t last) {
            bounds[part] = first;
            std::sort(begin(first), begin(last), less);
        });
    for (std::size_t width = 1; width < parts; width *= 2)
        for (std::size_t part = 0; part + width < parts; part += 2 * width)
            std::inplace_merge(begin(bounds[part]), begin(bounds[part + width]),
                               begin(bounds[std::min(part + 2 * width, parts)]), less);
}

/// The positions of `values` in the byte order of their texts (`textOf` gives each one's), equal
/// texts in position order: a stable sort. The texts are gathered beside their positions, so that
/// comparing two does not visit the values.
template <typename T, typename TextOf>
std::vector<std::uint32_t> stableTextOrder(const std::vector<T>& values, TextOf textOf) {
    struct Item {
        std::string_view text;
        std::uint32_t position;
    };
    std::vector<Item> items(values.size());
    for (std::size_t position = 0; position < values.size(); ++position)
        items[position] = {textOf(values[position]), static_cast<std::uint32_t>(position)};
    sortInParts(items, [](const Item& lhs, const Item& rhs) {
        const int order = lhs.text.compare(rhs.text);
        return order < 0 || (order == 0 && lhs.position < rhs.position);
    });
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t position = 0; position < items.size(); ++position)
        order[position] = items[position].position;
    return order;
}

/// A stable sort of `values` by the byte order of their texts, each value moved once.
template <typename T, typename TextOf>
void stableSortByText(std::vector<T>& values, TextOf textOf) {
    permuteInPlace(values, stableTextOrder(values, textOf));
}

} // namespace kelvane::duplicateengine
