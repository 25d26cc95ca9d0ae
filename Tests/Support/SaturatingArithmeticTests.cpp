/*
 * Checks that saturating addition stops at the limits of 64-bit integers instead of overflowing,
 * and that clamping to zero leaves non-negative numbers alone.
 */
#include "Support/SaturatingArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kelvane {
namespace {

constexpr std::int64_t maximum = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minimum = std::numeric_limits<std::int64_t>::min();

TEST(SaturatingArithmeticTests, SumsHoldAtTheLimitsInBothDirections) {
    struct Case {
        std::int64_t a, b, expected;
    };
    // Sums that land exactly on a limit stand beside those that would pass it. maximum plus
    // minimum gives -1 and needs no clamping, because the negative range reaches one further.
    const Case cases[] = {
        {2, 3, 5},
        {-2, 3, 1},
        {maximum - 1, 1, maximum},
        {maximum, 1, maximum},
        {maximum, maximum, maximum},
        {1, maximum, maximum},
        {minimum + 1, -1, minimum},
        {minimum, -1, minimum},
        {minimum, minimum, minimum},
        {maximum, minimum, -1},
        {maximum, -5, maximum - 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saturatingSum(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(SaturatingArithmeticTests, AtLeastZeroKeepsNaturalNumbers) {
    EXPECT_EQ(atLeastZero(minimum), 0);
    EXPECT_EQ(atLeastZero(-1), 0);
    EXPECT_EQ(atLeastZero(0), 0);
    EXPECT_EQ(atLeastZero(7), 7);
    EXPECT_EQ(atLeastZero(maximum), maximum);
}

} // namespace
} // namespace kelvane
