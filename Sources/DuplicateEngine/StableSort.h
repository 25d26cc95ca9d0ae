#pragma once

#include "DuplicateIndex/ParallelParts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::duplicateengine {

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
/// scan's record or output, whose reads land all over the memory of the values. Before each,
/// `prefetch(order[k + d])` may have the processor fetch what the take of a few ahead reads.
template <typename T, typename Index, typename Take, typename Prefetch>
std::vector<T> gatheredInParts(const std::vector<Index>& order, Take take, Prefetch prefetch) {
    constexpr std::size_t prefetchDistance = 8;
    std::vector<T> gathered(order.size());
    duplicateindex::forEachPart(order.size(), [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index) {
            if (index + prefetchDistance < end)
                prefetch(order[index + prefetchDistance]);
            gathered[index] = take(order[index]);
        }
    });
    return gathered;
}

template <typename T, typename Index, typename Take>
std::vector<T> gatheredInParts(const std::vector<Index>& order, Take take) {
    return gatheredInParts<T>(order, std::move(take), [](Index) {});
}

/// A piece of one cycle of a permutation, cycle[first] up to cycle[end]: each of its positions
/// takes the value of the next one along the cycle, and the last the value set aside in `held`
/// at `nextHeld` (the first value of the cycle's next run), or, for a cycle of one run
/// (`nextHeld` = noHeld), its own first value.
struct PermutationRun {
    static constexpr std::size_t noHeld = static_cast<std::size_t>(-1);
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t nextHeld = noHeld;
};

/// permuteInPlace on this thread alone, following each cycle with one value in hand.
template <typename T, typename Index>
void permuteAlongCycles(std::vector<T>& values, const std::vector<Index>& order) {
    std::vector<std::uint8_t> placed(values.size(), 0);
    for (std::size_t start = 0; start < values.size(); ++start) {
        if (placed[start] != 0 || static_cast<std::size_t>(order[start]) == start)
            continue;
        T held = std::move(values[start]);
        std::size_t position = start;
        while (true) {
            placed[position] = 1;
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

/// Puts `values[order[k]]` at position k for every k, moving each value once along the cycles of
/// the permutation instead of into a second vector: a scan's records and outputs are large. The
/// cycles are found on this thread from the order alone; their values, read all over memory, are
/// moved on several cores, a long cycle cut into runs whose first values are set aside first.
template <typename T, typename Index>
void permuteInPlace(std::vector<T>& values, const std::vector<Index>& order) {
    constexpr std::size_t smallestParallelPermutation = 4096;
    constexpr std::size_t runsPerCore = 4;
    if (values.size() < smallestParallelPermutation) {
        permuteAlongCycles(values, order);
        return;
    }
    const std::size_t longestRun = values.size() / (runsPerCore * duplicateindex::usableCores());
    // The positions of the cycles that move, each cycle's in its order, one cycle after another.
    std::vector<std::uint32_t> cycles;
    std::vector<PermutationRun> runs;
    std::size_t heldCount = 0;
    std::vector<std::uint8_t> seen(values.size(), 0);
    for (std::size_t start = 0; start < values.size(); ++start) {
        if (seen[start] != 0 || static_cast<std::size_t>(order[start]) == start)
            continue;
        const std::size_t first = cycles.size();
        for (std::size_t position = start; seen[position] == 0;
             position = static_cast<std::size_t>(order[position])) {
            seen[position] = 1;
            cycles.push_back(static_cast<std::uint32_t>(position));
        }
        const std::size_t length = cycles.size() - first;
        if (length <= longestRun) {
            runs.push_back({first, cycles.size()});
            continue;
        }
        const std::size_t pieces = (length + longestRun - 1) / longestRun;
        for (std::size_t piece = 0; piece < pieces; ++piece)
            runs.push_back({first + piece * longestRun,
                            std::min(first + (piece + 1) * longestRun, cycles.size()),
                            heldCount + (piece + 1) % pieces});
        heldCount += pieces;
    }
    std::vector<T> held;
    held.reserve(heldCount);
    // In the order of the runs, so that a cut cycle's k-th run sets aside held[its first + k].
    for (const PermutationRun& run : runs)
        if (run.nextHeld != PermutationRun::noHeld)
            held.push_back(std::move(values[cycles[run.first]]));
    const auto move = [&](const PermutationRun& run) {
        const auto shift = [&] {
            for (std::size_t step = run.first; step + 1 < run.end; ++step)
                values[cycles[step]] = std::move(values[cycles[step + 1]]);
        };
        if (run.nextHeld == PermutationRun::noHeld) {
            T firstValue = std::move(values[cycles[run.first]]);
            shift();
            values[cycles[run.end - 1]] = std::move(firstValue);
        } else {
            shift();
            values[cycles[run.end - 1]] = std::move(held[run.nextHeld]);
        }
    };
    // The parts share out the values to move, not the runs: a few long runs of a cut cycle can
    // come before thousands of swaps. The runs tile the cycles' positions in order; each part
    // moves those that start in its share.
    const auto firstRunFrom = [&](std::size_t position) {
        return std::partition_point(runs.begin(), runs.end(), [&](const PermutationRun& run) {
            return run.first < position;
        });
    };
    duplicateindex::forEachPart(
        cycles.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (auto run = firstRunFrom(first), last = firstRunFrom(end); run != last; ++run)
                move(*run);
        });
}

/// Sorts `items` by `less`, a strict total order, on several cores: a scan sorts a hundred
/// thousand of them. Items that `less` leaves unordered may come in any order, so a stable sort's
/// order needs their positions in `less`. Splitters drawn from a sorted sample divide the items
/// into one bucket per core, each then sorted on its own, so that no merge of them all runs on
/// one thread.
template <typename Item, typename Less>
void sortInParts(std::vector<Item>& items, Less less) {
    if (isSortedInParts(items, less))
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
            sorted[next[buckets[index]]++] = std::move(items[index]);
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

} // namespace kelvane::duplicateengine
