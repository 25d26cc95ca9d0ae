#pragma once

#include "DuplicateIndex/ParallelParts.h"

#include <algorithm>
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

/// Sorts `items` by `less`, a strict total order, on several cores: a scan sorts a hundred
/// thousand of them. Items that `less` leaves unordered may come in any order, so a stable sort's
/// order needs their positions in `less`. Splitters drawn from a sorted sample divide the items
/// into one bucket per core, each then sorted on its own, so that no merge of them all runs on
/// one thread.
template <typename Item, typename Less>
void sortInParts(std::vector<Item>& items, Less less) {
    if (std::is_sorted(items.begin(), items.end(), less))
        return;
    constexpr std::size_t smallestPart = 2048;
    constexpr std::size_t samplesPerPart = 64;
    const std::size_t parts = std::min(duplicateindex::usableCores(), items.size() / smallestPart);
    if (parts < 2) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<Item> sample(parts * samplesPerPart);
    for (std::size_t index = 0; index < sample.size(); ++index)
        sample[index] = items[items.size() * index / sample.size()];
    std::sort(sample.begin(), sample.end(), less);
    // Bucket b takes the items before splitter b and not before splitter b - 1.
    std::vector<Item> splitters;
    for (std::size_t part = 1; part < parts; ++part)
        splitters.push_back(sample[part * samplesPerPart]);
    const auto chunkStart = [&](std::size_t chunk) { return items.size() * chunk / parts; };
    std::vector<std::uint16_t> buckets(items.size());
    // Row c holds how many items of chunk c each bucket takes, then where the first of them goes.
    std::vector<std::size_t> places(parts * parts, 0);
    duplicateindex::forEachTask(parts, [&](std::size_t chunk) {
        std::vector<std::size_t> counts(parts, 0);
        for (std::size_t index = chunkStart(chunk); index < chunkStart(chunk + 1); ++index) {
            const auto bucket = static_cast<std::uint16_t>(
                std::upper_bound(splitters.begin(), splitters.end(), items[index], less) -
                splitters.begin());
            buckets[index] = bucket;
            ++counts[bucket];
        }
        std::copy(counts.begin(), counts.end(), places.begin() + chunk * parts);
    });
    std::vector<std::size_t> bucketStarts(parts + 1);
    std::size_t place = 0;
    for (std::size_t bucket = 0; bucket < parts; ++bucket) {
        bucketStarts[bucket] = place;
        for (std::size_t chunk = 0; chunk < parts; ++chunk)
            place += std::exchange(places[chunk * parts + bucket], place);
    }
    bucketStarts[parts] = place;
    std::vector<Item> sorted(items.size());
    duplicateindex::forEachTask(parts, [&](std::size_t chunk) {
        std::size_t* next = &places[chunk * parts];
        for (std::size_t index = chunkStart(chunk); index < chunkStart(chunk + 1); ++index)
            sorted[next[buckets[index]]++] = items[index];
    });
    duplicateindex::forEachTask(parts, [&](std::size_t bucket) {
        const auto begin = sorted.begin();
        std::sort(begin + static_cast<std::ptrdiff_t>(bucketStarts[bucket]),
                  begin + static_cast<std::ptrdiff_t>(bucketStarts[bucket + 1]), less);
    });
    items = std::move(sorted);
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
    duplicateindex::forEachPart(
        values.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t position = first; position < end; ++position)
                items[position] = {textOf(values[position]), static_cast<std::uint32_t>(position)};
        });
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
