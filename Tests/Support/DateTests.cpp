#include "Support/Date.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace kelvane {
namespace {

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
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:00-0130"), Date(5400));
}

TEST(DateTests, FractionalSecondsReadOnlyWhenAccepted) {
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:01.250Z"), std::nullopt);
    EXPECT_EQ(Date::fromISO8601("2001-01-01T00:00:01.250Z", Date::FractionalSeconds::accepted),
              Date(1.25));
}

TEST(DateTests, RejectsMalformedText) {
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
    EXPECT_EQ(std::hash<Date>{}(Date(0.0)), std::hash<Date>{}(Date(-0.0)));
    EXPECT_EQ(Date::fromSecondsSince1970(Date(42.5).secondsSince1970()), Date(42.5));
}

TEST(DateTests, NonFiniteDateHasNoISO8601Form) {
    EXPECT_THROW((void)Date(std::numeric_limits<double>::infinity()).iso8601String(),
                 std::domain_error);
}

} // namespace
} // namespace kelvane
