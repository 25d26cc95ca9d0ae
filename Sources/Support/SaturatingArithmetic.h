#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelvane {

/// `a + b`, held at the 64-bit limits where it would overflow.
constexpr std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return sum;
}

/// `value`, or 0 where it is negative.
constexpr std::int64_t atLeastZero(std::int64_t value) {
    return std::max<std::int64_t>(value, 0);
}

} // namespace kelvane
