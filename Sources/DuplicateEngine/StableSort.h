#pragma once

#include <algorithm>
#include <cstddef>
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

} // namespace kelvane::duplicateengine
