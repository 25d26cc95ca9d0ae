/*
 * Runs CompactOptional over integers and dates and checks that it reads, compares, throws and
 * resets like std::optional, whether built from a plain value or from an optional. The two tests
 * share no state.
 */
#include "Support/CompactOptional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using namespace kelvane;

TEST(CompactOptional, HoldsEveryValueAFileCanHaveAndReadsAsAnOptional) {
    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min() + 1,
          std::numeric_limits<std::int64_t>::max()}) {
        // The smallest integer tried is one above the type's minimum; zero and -1 are ordinary
        // held values, so neither may read as none.
        const CompactOptional<std::int64_t> held(value);
        ASSERT_TRUE(held.has_value()) << value;
        EXPECT_EQ(held, value);
        EXPECT_EQ(held.optional(), std::optional<std::int64_t>(value));
        EXPECT_EQ(held, CompactOptional<std::int64_t>(std::optional<std::int64_t>(value)));
    }
    CompactOptional<std::int64_t> none;
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(none.value_or(7), 7);
    EXPECT_THROW(static_cast<void>(none.value()), std::bad_optional_access);
    EXPECT_NE(none, CompactOptional<std::int64_t>(0));
    none = std::optional<std::int64_t>(5);
    EXPECT_EQ(*none, 5);
    none.reset();
    EXPECT_FALSE(none);
}

TEST(CompactOptional, DatesIncludingOtherNaNsAreValuesAndNoneIsNotEqualToAnyOfThem) {
    const CompactOptional<Date> none;
    EXPECT_FALSE(none.has_value());
    for (const double seconds :
         {0.0, -0.0, -1e12, 7.5e8, std::numeric_limits<double>::infinity()}) {
        const CompactOptional<Date> date{Date(seconds)};
        ASSERT_TRUE(date.has_value()) << seconds;
        EXPECT_EQ(date, Date(seconds));
        EXPECT_NE(date, none);
    }
    // Presence is all that is checked here, since a NaN double does not compare equal even to
    // itself.
    EXPECT_TRUE(CompactOptional<Date>(Date(std::nan(""))).has_value());
    // An empty std::optional must convert to the same none as default construction.
    EXPECT_EQ(CompactOptional<Date>(std::optional<Date>()), none);
}
