/*
 * Checks how an elapsed time and a scan rate become text, over tables of values with their
 * expected strings. The two round differently: a duration is cut down, a rate is rounded to the
 * nearest whole number. Negative and non-finite input gives the zero text in both. The later tests
 * supply small translation tables or another locale to show which format is chosen and how numbers
 * and spaces are written.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

constexpr double plusInfinity = std::numeric_limits<double>::infinity();
// NaN makes every ordering comparison false, so a guard such as "value <= 0" alone would let it
// through.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct FormattingCase {
    double value;
    const char* expected;
};

// Cuts rather than rounds: 59.9 stays "59s" instead of turning into a minute. Minutes are never
// carried into hours, so 3725 = 62 × 60 + 5 reads "62m 5s".
TEST(ScanTelemetryFormatting, ElapsedDurationRoundsDownAndGrowsMinutesWithoutHours) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // Tenths are cut too, so 0.99 gives "0.9s" and never "1.0s". The largest double below 2^63 is
    // 9,223,372,036,854,774,784, which is 153,722,867,280,912,913 × 60 + 4.
    const std::array cases{
        FormattingCase{0, "0s"},
        FormattingCase{-0.0, "0s"},
        // Under a second, its tenths: a short scan never reads as no time at all.
        FormattingCase{0.05, "<0.1s"},
        FormattingCase{1e-9, "<0.1s"},
        FormattingCase{0.1, "0.1s"},
        FormattingCase{0.79, "0.7s"},
        FormattingCase{0.99, "0.9s"},
        FormattingCase{1.0, "1s"},
        FormattingCase{59.9, "59s"},
        FormattingCase{60, "1m\u00a00s"},
        FormattingCase{3725, "62m\u00a05s"},
        FormattingCase{1234 * 60 + 7.5, "1,234m\u00a07s"},
        FormattingCase{-1, "0s"},
        FormattingCase{-0.5, "0s"},
        FormattingCase{plusInfinity, "0s"},
        FormattingCase{-plusInfinity, "0s"},
        FormattingCase{notANumber, "0s"},
        // 2^63 whole seconds do not fit a signed 64-bit count; the largest double below does.
        FormattingCase{9223372036854775808.0, "0s"},
        FormattingCase{std::nextafter(9223372036854775808.0, 0.0),
                       "153,722,867,280,912,913m\u00a04s"},
    };
    for (const FormattingCase& entry : cases) {
        SCOPED_TRACE(entry.value);
        EXPECT_EQ(formatElapsedDuration(entry.value, lookup), entry.expected);
    }
}

TEST(ScanTelemetryFormatting, ItemsPerSecondRoundsHalfAwayFromZero) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // 2.5 is the telling value: rounding half to even would give 2, while 3.5 gives 4 under either
    // rule.
    const std::array cases{
        FormattingCase{3.5, "4 items/s"},
        FormattingCase{2.5, "3 items/s"},
        FormattingCase{0.4, "0 items/s"},
        FormattingCase{1234.4, "1,234 items/s"},
        FormattingCase{0, "0 items/s"},
        FormattingCase{-3, "0 items/s"},
        FormattingCase{plusInfinity, "0 items/s"},
        FormattingCase{notANumber, "0 items/s"},
    };
    for (const FormattingCase& entry : cases) {
        SCOPED_TRACE(entry.value);
        EXPECT_EQ(formatItemsPerSecond(entry.value, lookup), entry.expected);
    }
}

// A positive rate that rounds to 0 takes the value format, not the zero text.
TEST(ScanTelemetryFormatting, SmallPositiveRateUsesTheValueFormat) {
    // The two formats are worded differently on purpose: in the plain English texts both read "0
    // items/s", and the choice between them could not be seen.
    const LocalizationTable table{{"format.items_per_second.value", "%@ per second"},
                                  {"format.items_per_second.zero", "nothing yet"}};
    // The return type is spelled out because a lambda would otherwise return a copy of the table.
    // The table is declared before the lookup and so outlives it.
    LocalizationLookup lookup(
        "en_US", [&table](std::string_view) -> const LocalizationTable& { return table; });
    // The sign is judged before rounding: 0.4 is positive and takes the value format although it
    // prints 0, and -0.4 takes the zero text.
    EXPECT_EQ(formatItemsPerSecond(0.4, lookup), "0 per second");
    EXPECT_EQ(formatItemsPerSecond(-0.4, lookup), "nothing yet");
}

// A translation that spaces a duration's parts keeps them on one line.
TEST(ScanTelemetryFormatting, ADurationIsOneFigure) {
    const LocalizationTable table{{"format.duration.seconds", "%@ s"},
                                  {"format.duration.minutes_seconds", "%@ min %@ s"}};
    LocalizationLookup lookup(
        "nl_NL", [&table](std::string_view) -> const LocalizationTable& { return table; });
    EXPECT_EQ(formatElapsedDuration(0.05, lookup), "<0,1\u00a0s");
    // 95 = 1 × 60 + 35.
    EXPECT_EQ(formatElapsedDuration(95, lookup), "1\u00a0min\u00a035\u00a0s");
}

TEST(ScanTelemetryFormatting, NumbersFollowTheInterfaceLocale) {
    // German digits with English units: the locale sets the separators, while the words would need
    // a table. 12345.6 rounds up to 12.346, where the dot separates thousands.
    LocalizationLookup lookup("de_DE", testing::noLocalizationTable);
    EXPECT_EQ(formatElapsedDuration(1234 * 60 + 5, lookup), "1.234m\u00a05s");
    EXPECT_EQ(formatElapsedDuration(0.7, lookup), "0,7s");
    EXPECT_EQ(formatItemsPerSecond(12345.6, lookup), "12.346 items/s");
}

} // namespace
} // namespace kelvane
