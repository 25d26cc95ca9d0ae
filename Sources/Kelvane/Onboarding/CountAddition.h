#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvane {

/// `total` plus `count`, a negative count adding nothing, held at the largest std::int64_t
/// instead of wrapping: counters read back from the settings may already sit at the limit.
inline std::int64_t addingCount(std::int64_t total, std::int64_t count) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(total, std::max<std::int64_t>(count, 0), &sum)
               ? std::numeric_limits<std::int64_t>::max()
               : sum;
}

} // namespace kelvane
