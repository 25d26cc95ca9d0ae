#pragma once

#include <algorithm>

namespace kelvane::duplicateengine {

/// std::stable_sort after one pass that finds the input already in order, as a scan's records
/// mostly are: the walk sorts them by path and the stages keep that order. Sorting large records
/// that are in order still moves every one of them through the sort's buffer.
template <typename Iterator, typename Less>
void stableSortUnlessSorted(Iterator begin, Iterator end, Less less) {
    if (!std::is_sorted(begin, end, less))
        std::stable_sort(begin, end, less);
}

} // namespace kelvane::duplicateengine
