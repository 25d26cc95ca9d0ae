/*
 * Checks how dates convert to and from ISO 8601 text, and how they compare and hash. A Date counts
 * seconds from the start of 2001, with separate conversions for seconds since 1970. Writing drops
 * fractions by flooring and works for years 0000 to 9999; reading returns nullopt for text it
 * refuses. The last test ties both directions together.
 */
#include "Support/Date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kelvane {
namespace {

// Flooring goes toward the past, also before 1970. So -0.5 becomes the last second of 1969 rather
// than midnight, and -86,400.25 becomes -86,401, one second before 31 December.
TEST(DateTests, WritesISO8601InWholeSecondsFlooringSubSeconds) {
    const struct {
        double secondsSince1970;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {978'307'200, "2001-01-01T00:00:00Z"},
        {1'704'164'645.999, "2024-01-02T03:04:05Z"},
        {-0.5, "1969-12-31T23:59:59Z"},
        {-86'400.25, "1969-12-30T23:59:59Z"},
        {951'782'400, "2000-02-29T00:00:00Z"},
        {253'402'300'799, "9999-12-31T23:59:59Z"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(Date::fromSecondsSince1970(testCase.secondsSince1970).iso8601String(),
                  testCase.expected)
            << testCase.secondsSince1970;
    }
}

TEST(DateTests, ReadsISO8601WithZoneOffsets) {
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:00Z"), Date(0));
    EXPECT_EQ(Date::fromISO8601("2024-01-02T05:04:05+02:00"),
              Date::fromSecondsSince1970(1'704'164'645));
    EXPECT_EQ(Date::fromISO8601("1969-12-31T23:59:59Z"), Date::fromSecondsSince1970(-1));
    // An offset may omit its colon. Midnight at -01:30 is 01:30 UTC, or 5400 seconds after the
    // reference date.
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:00-0130"), Date(5400));
}

TEST(DateTests, FractionalSecondsReadOnlyWhenAccepted) {
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:01.250Z"), std::nullopt);
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:01.250Z", Date::FractionalSeconds::accepted),
              Date(1.25));
}

TEST(DateTests, RejectsMalformedText) {
    // Fractions are accepted here so that the ".Z" case fails for its missing digits and not for
    // having a fraction at all. 2023-02-29 fails because 2023 is not a leap year.
    for (const char* text :
         {"", "2024-01-02", "2024-01-02T03:04:05", "2024-13-02T03:04:05Z", "2023-02-29T00:00:00Z",
          "2024-01-02T24:00:00Z", "2024-01-02 03:04:05Z", "2024-01-02T03:04:05Zjunk",
          "2024-01-02T03:04:05.Z", "24-01-02T03:04:05Z"}) {
        EXPECT_EQ(Date::fromISO8601(text, Date::FractionalSeconds::accepted), std::nullopt) << text;
    }
}

TEST(DateTests, ComparesAndHashesByInstant) {
    EXPECT_LT(Date(1), Date(1.5));
    EXPECT_EQ(Date(0.0), Date(-0.0));
    // The two zeros compare equal but differ in their bits, so hashing the raw bits would break
    // the rule that equal keys share a hash.
    EXPECT_EQ(std::hash<Date>{}(Date(0.0)), std::hash<Date>{}(Date(-0.0)));
    EXPECT_EQ(Date::fromSecondsSince1970(Date(42.5).secondsSince1970()), Date(42.5));
}

TEST(DateTests, NonFiniteDateHasNoISO8601Form) {
    EXPECT_THROW((void)Date(std::numeric_limits<double>::infinity()).iso8601String(),
                 std::domain_error);
}

TEST(DateTests, OnlyFourDigitYearsHaveAnISO8601Form) {
    EXPECT_EQ(Date(Date::earliestISO8601Seconds).iso8601String(), "0000-01-01T00:00:00Z");
    EXPECT_EQ(Date(Date::endOfISO8601Seconds - 0.5).iso8601String(), "9999-12-31T23:59:59Z");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The upper bound is exclusive, while half a second below the lower one already floors into
    // the year before 0000. The values around 9.2e18 lie at or beyond the range of a 64-bit
    // integer, so they must be refused before any conversion to one.
    for (const double seconds : {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity,
                                 1e300, -1e300, 9.3e18, -9.3e18, 9'223'372'036'854'775'807.0,
                                 Date::endOfISO8601Seconds, Date::earliestISO8601Seconds - 0.5}) {
        EXPECT_FALSE(Date(seconds).hasISO8601Form()) << seconds;
        EXPECT_THROW((void)Date(seconds).iso8601String(), std::domain_error) << seconds;
    }
}

// Whatever the reader takes, the writer writes as text the reader takes back as the same
// instant (its whole second).
TEST(DateTests, ReadsOnlyDatesItCanWriteBack) {
    // The local year looks valid in each of these, but the UTC instant is not. 23:00:00-01:00 on
    // the last day is exactly the start of year 10000, and 00:59:59+01:00 on the first day is one
    // second before year 0000.
    for (const char* text : {"9999-12-31T23:59:59-01:00", "9999-12-31T23:00:00-01:00",
                             "0000-01-01T00:00:00+00:01", "0000-01-01T00:59:59+01:00"}) {
        EXPECT_EQ(Date::fromISO8601(text, Date::FractionalSeconds::accepted), std::nullopt) << text;
    }
    for (const char* text :
         {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59.999Z", "9999-12-31T22:59:59-01:00",
          "9999-12-31T23:59:59+01:00", "0000-01-01T00:00:00Z", "0000-01-01T00:00:00-00:01",
          "0000-01-01T01:00:00+01:00", "2024-02-29T12:00:00.5+14:00"}) {
        const auto date = Date::fromISO8601(text, Date::FractionalSeconds::accepted);
        ASSERT_TRUE(date) << text;
        const auto again = Date::fromISO8601(date->iso8601String());
        ASSERT_TRUE(again) << text << " written as " << date->iso8601String();
        // The written text has lost the fraction, so the expected instant is floored too:
        // 12:00:00.5+14:00 comes back as 22:00:00 UTC on the day before.
        EXPECT_EQ(*again, Date(std::floor(date->secondsSinceReferenceDate()))) << text;
    }
}

} // namespace
} // namespace kelvane
