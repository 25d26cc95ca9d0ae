#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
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

} // namespace kelvane::duplicateengine
