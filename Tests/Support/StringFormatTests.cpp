/*
 * Checks a printf-like formatter that takes typed arguments and a locale. Most tests are tables of
 * format, arguments and expected text, run through one helper. Together they fix which specifiers
 * are understood, how arguments are picked by order or by position, and which part of a number
 * follows the locale. A format that cannot be carried out is expected to stay in the output as
 * written, and an argument of another type to be written by its own value, so no case expects an
 * error.
 */
#include "Support/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace kelvane {
namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
};

void expectFormats(const std::vector<FormatCase>& cases, const InterfaceLocale& locale) {
    for (const auto& [format, arguments, expected] : cases) {
        EXPECT_EQ(formatString(format, arguments, locale), expected) << format;
    }
}

// The 64-bit minimum and maximum show that integers are not narrowed on the way. A precision
// without digits counts as 0, so "%.f" turns 2.5 into "2", and arguments left over are ignored.
TEST(StringFormatTests, SupportedSpecifiers) {
    expectFormats(
        {
            {"%@ items · %@", {"1,204", "3.2 GB"}, "1,204 items · 3.2 GB"},
            {"+%lld", {std::int64_t{42}}, "+42"},
            {"%d|%ld|%lld",
             {-1, -2L, std::numeric_limits<std::int64_t>::min()},
             "-1|-2|-9223372036854775808"},
            {"%u|%lu|%llu",
             {7U, 8UL, std::numeric_limits<std::uint64_t>::max()},
             "7|8|18446744073709551615"},
            {"%f", {1.5}, "1.500000"},
            {"%.0f%% available", {42.4}, "42% available"},
            {"%.1fms", {12.25}, "12.2ms"}, // 12.25 is exact: half to even, as printf
            {"%.2f", {0.125}, "0.12"},
            {"%.2f", {2.675}, "2.67"}, // the double lies just below the half
            {"%.f", {2.5}, "2"},
            {"%lf", {-0.5}, "-0.500000"},
            {"100%%", {}, "100%"},
            {"", {}, ""},
            {"no specifiers", {"unused"}, "no specifiers"},
            {"héllo %@ ✓", {"wörld"}, "héllo wörld ✓"},
        },
        InterfaceLocale("en"));
}

// Positions start at 1, and one argument may be used more than once with different precision. A
// position does not move the running count: "%2$@ %@ %@" with x and y writes y, then x, then y.
TEST(StringFormatTests, PositionalArguments) {
    expectFormats(
        {
            {"%2$@ %1$@", {"world", "hello"}, "hello world"},
            {"%1$@ of %2$lld", {"Disk", 3}, "Disk of 3"},
            {"%1$.1f / %1$.2f", {2.345}, "2.3 / 2.35"},
            {"%3$@%1$@%2$@", {"a", "b", "c"}, "cab"},
            // Unpositioned specifiers count among themselves.
            {"%2$@ %@ %@", {"x", "y"}, "y x y"},
        },
        InterfaceLocale("en"));
}

TEST(StringFormatTests, DecimalSeparatorFollowsTheLocaleWithoutGrouping) {
    const std::vector<FormatArgument> arguments{1234567.891};
    // German would normally group this as 1.234.567,89; only the decimal separator is taken from
    // the locale.
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("de")), "1234567,89");
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("de_DE.UTF-8")), "1234567,89");
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("en_US")), "1234567.89");
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("ru")), "1234567,89");
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale()), "1234567.89");
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("C")), "1234567.89");
    // A locale that cannot be resolved falls back to the decimal point, like the unnamed and C
    // locales.
    EXPECT_EQ(formatString("%.2f", arguments, InterfaceLocale("no-such-locale!")), "1234567.89");
    EXPECT_EQ(formatString("%lld", InterfaceLocale("de"), std::int64_t{1234567}), "1234567");
}

// Position 0 and positions past the last argument name nothing, so the specifier is kept. The
// eleven-digit position does not fit in 32 bits and must not wrap round to a valid one.
TEST(StringFormatTests, MalformedFormatsAndMissingArgumentsStayAsWritten) {
    expectFormats(
        {
            {"%@ and %@", {"one"}, "one and %@"},
            {"%3$@ %1$@", {"a"}, "%3$@ a"},
            {"%0$@", {"a"}, "%0$@"},
            {"%99999999999$@", {"a"}, "%99999999999$@"},
            {"50%", {"a"}, "50%"},
            {"%", {}, "%"},
            {"%5d|%-d|%x|%s|%i", {1, 2, 3, "s", 5}, "%5d|%-d|%x|%s|%i"},
            {"%l", {1}, "%l"},
            {"%lll d", {1}, "%lll d"},
            {"%.2d %l@", {1, "a"}, "%.2d %l@"},
            {"%.999f", {1.0}, "%.999f"},
            {"%1$", {1}, "%1$"},
            {"%@ %5d %@", {"a", "b"}, "a %5d b"}, // an unsupported one takes no argument
        },
        InterfaceLocale("en"));
}

// The argument's own type wins over the specifier. 2.9 under "%d" is cut towards zero to 2, -1
// under "%u" stays -1 instead of wrapping, and 1e20, beyond the unsigned 64-bit range, is still
// written in full.
TEST(StringFormatTests, MismatchedArgumentsWriteTheirValue) {
    expectFormats(
        {
            {"%d", {"twelve"}, "twelve"},
            {"%.1f", {"n/a"}, "n/a"},
            {"%@|%@|%@", {7, std::uint64_t{8}, 1.5}, "7|8|1.5"},
            {"%.2f|%f|%.0f", {3, std::uint64_t{4}, -5}, "3.00|4.000000|-5"},
            {"%d|%d|%u|%u",
             {2.9, -2.9, 1e19, 1e20},
             "2|-2|10000000000000000000|100000000000000000000"},
            {"%u|%d", {-1, std::numeric_limits<std::uint64_t>::max()}, "-1|18446744073709551615"},
            {"%.1f|%d|%@",
             {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
              -0.0},
             "inf|nan|-0"},
        },
        InterfaceLocale("en"));
}

} // namespace
} // namespace kelvane
