#pragma once

#include <cstddef>
#include <functional>

// Splitting a large batch of index values among the cores, for the index's encoders.
namespace kelvane::duplicateindex {

/// The cores this process may run on, at most eight.
std::size_t usableCores();

/// Splits [0, count) into contiguous parts, one per usable core when `count` is large, and runs
/// `work(part, first, end)` for each, all at once; returns the part count (1 for a small count,
/// run on this thread). An error thrown by any part is rethrown here once all have ended.
std::size_t forEachPart(std::size_t count,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work);

} // namespace kelvane::duplicateindex
