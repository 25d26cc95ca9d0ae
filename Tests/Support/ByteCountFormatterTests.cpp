/*
 * Pins down the exact text of formatted byte counts: rounding, units, decimals, separators, plural
 * forms and spacing. Units step by 1000, and number and unit are joined by a no-break space unless
 * plain spacing is asked for. Most tests are tables of a count and its expected text, run through
 * a formatter built for one locale. Those for several figures on one line also check that figures
 * of the same unit agree in their decimals.
 */
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// Kilobytes show no decimals, megabytes at most one and larger units at most two, with trailing
// zeros dropped. Halves round away from zero, and the unit is chosen after rounding: 999'950'000
// is 999.95 MB, which would round to 1000.0 MB and so becomes 1 GB. 1'005'000'000 must give 1.01,
// though the nearest double to 1.005 lies just below it and would round to 1.00. The smallest
// 64-bit value has no positive counterpart in its type, so its sign cannot simply be flipped.
TEST(ByteCountFormatterTests, FileStyleGoldenTable) {
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {0, "Zero\u00a0KB"},
        {1, "1\u00a0byte"},
        {2, "2\u00a0bytes"},
        {999, "999\u00a0bytes"},
        {1000, "1\u00a0KB"},
        {1499, "1\u00a0KB"},
        {1500, "2\u00a0KB"},
        {999'499, "999\u00a0KB"},
        {999'500, "1\u00a0MB"}, // 1000 KB moves to the next unit
        {999'999, "1\u00a0MB"},
        {1'000'000, "1\u00a0MB"},
        {1'049'999, "1\u00a0MB"},
        {1'050'000, "1.1\u00a0MB"},
        {1'500'000, "1.5\u00a0MB"},
        {2'000'000, "2\u00a0MB"},
        {999'949'999, "999.9\u00a0MB"},
        {999'950'000, "1\u00a0GB"},
        {1'000'000'000, "1\u00a0GB"},
        {1'005'000'000, "1.01\u00a0GB"},
        {1'100'000'000, "1.1\u00a0GB"},
        {1'234'567'890, "1.23\u00a0GB"},
        {2'000'000'000, "2\u00a0GB"},
        {999'994'999'999, "999.99\u00a0GB"},
        {999'995'000'000, "1\u00a0TB"},
        {1'500'000'000'000, "1.5\u00a0TB"},
        {1'234'000'000'000'000, "1.23\u00a0PB"},
        {1'000'000'000'000'000'000, "1\u00a0EB"},
        {std::numeric_limits<std::int64_t>::max(), "9.22\u00a0EB"},
        {-1, "-1\u00a0byte"},
        {-999, "-999\u00a0bytes"},
        {-1'500'000, "-1.5\u00a0MB"},
        {-999'500, "-1\u00a0MB"},
        {std::numeric_limits<std::int64_t>::min(), "-9.22\u00a0EB"},
    };
    const ByteCountFormatter formatter{InterfaceLocale("en")};
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(formatter.stringFromByteCount(bytes), expected) << bytes;
    }
}

// Two figures of one unit on one line show one number of decimals: the most either needs.
TEST(ByteCountFormatterTests, CountsOfOneLineShareTheirUnitsDecimals) {
    struct Case {
        std::vector<std::int64_t> bytes;
        std::vector<std::string> expected;
    };
    // In the first case 53.7 needs one decimal and 270.55 needs two, so both get two. In the mixed
    // case 1.5 MB makes 2 MB read 2.0, while 1.23 GB makes 5 GB read 5.00, neither affecting the
    // other unit. An empty list gives an empty list.
    const std::vector<Case> cases{
        {{53'700'000'000, 270'550'000'000}, {"53.70\u00a0GB", "270.55\u00a0GB"}},
        {{53'000'000'000, 270'500'000'000}, {"53.0\u00a0GB", "270.5\u00a0GB"}},
        {{53'000'000'000, 270'000'000'000}, {"53\u00a0GB", "270\u00a0GB"}},
        // Each unit keeps its own decimals; bytes, zero and kilobytes have none.
        {{2'000'000, 1'230'000'000, 1'500'000, 5'000'000'000},
         {"2.0\u00a0MB", "1.23\u00a0GB", "1.5\u00a0MB", "5.00\u00a0GB"}},
        {{0, 999, 1'500, -2'500'000'000, 1'250'000'000},
         {"Zero\u00a0KB", "999\u00a0bytes", "2\u00a0KB", "-2.50\u00a0GB", "1.25\u00a0GB"}},
        {{}, {}},
    };
    const ByteCountFormatter formatter{InterfaceLocale("en")};
    for (const Case& entry : cases)
        EXPECT_EQ(formatter.stringsForOneLine(entry.bytes), entry.expected)
            << ::testing::PrintToString(entry.bytes);
    // The free function has to share decimals in the same way, here with the German comma.
    EXPECT_EQ(fileByteCountsForOneLine(std::vector<std::int64_t>{53'700'000'000, 270'550'000'000},
                                       InterfaceLocale("de_DE")),
              (std::vector<std::string>{"53,70\u00a0GB", "270,55\u00a0GB"}));
}

TEST(ByteCountFormatterTests, UsesTheLocaleDecimalSeparatorAndEnglishWordsUnlessGivenOthers) {
    const InterfaceLocale german("de_DE");
    EXPECT_EQ(fileByteCountFormatter(1'500'000, german), "1,5\u00a0MB");
    EXPECT_EQ(fileByteCountFormatter(1'234'567'890, german), "1,23\u00a0GB");
    EXPECT_EQ(fileByteCountFormatter(2'000'000, german), "2\u00a0MB");
    // German without words of its own still gets the English ones; only the separator follows the
    // locale.
    EXPECT_EQ(fileByteCountFormatter(0, german), "Zero\u00a0KB");
    // Arabic changes the separator, but the digits stay 0 to 9.
    EXPECT_EQ(fileByteCountFormatter(1'500'000, InterfaceLocale("ar")), "1٫5\u00a0MB");
    EXPECT_EQ(fileByteCountFormatter(1'500'000, InterfaceLocale()), "1.5\u00a0MB");
    EXPECT_EQ(fileByteCountFormatter(1'500'000, InterfaceLocale("C")), "1.5\u00a0MB");
}

// A language's own words (Russian's, as its catalogue gives them) with its decimal comma, single
// bytes by the number's plural category, in every way the interface names a Russian locale.
TEST(ByteCountFormatterTests, ALocalesWordsFollowThePluralCategoryOfTheCount) {
    // The last digit alone does not decide the form: 21 goes with 1 and 22 with 2, but 11 and 12
    // go with 5. A negative count takes the form of its magnitude, so -3 reads like 3.
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {0, "0\u00a0КБ"},
        {1, "1\u00a0байт"},
        {2, "2\u00a0байта"},
        {4, "4\u00a0байта"},
        {5, "5\u00a0байт"},
        {11, "11\u00a0байт"},
        {12, "12\u00a0байт"},
        {21, "21\u00a0байт"},
        {22, "22\u00a0байта"},
        {999, "999\u00a0байт"},
        {1500, "2\u00a0КБ"},
        {1'500'000, "1,5\u00a0МБ"},
        {1'234'567'890, "1,23\u00a0ГБ"},
        {1'500'000'000'000, "1,5\u00a0ТБ"},
        {1'234'000'000'000'000, "1,23\u00a0ПБ"},
        {1'000'000'000'000'000'000, "1\u00a0ЭБ"},
        {-3, "-3\u00a0байта"},
        {-1'500'000, "-1,5\u00a0МБ"},
    };
    // Zero is given as a complete text, not as a number with a unit.
    const ByteUnitWords russian{"0 КБ", "байт",  "байта",
                                "байт", "байта", {"КБ", "МБ", "ГБ", "ТБ", "ПБ", "ЭБ"}};
    // The spellings differ in region, encoding suffix and separator, and each must lead to the
    // same plural rules and decimal comma.
    for (const char* identifier : {"ru", "ru_RU", "ru_RU.UTF-8", "ru-RU"}) {
        const ByteCountFormatter formatter{InterfaceLocale(identifier, russian)};
        for (const auto& [bytes, expected] : cases) {
            EXPECT_EQ(formatter.stringFromByteCount(bytes), expected) << identifier << " " << bytes;
        }
    }
}

// Saved files other programs read keep plain spaces.
TEST(ByteCountFormatterTests, PlainSpacingJoinsNumberAndUnitByASpace) {
    const ByteCountFormatter formatter{InterfaceLocale("en"), ByteCountSpacing::plain};
    // The text for zero must follow the spacing too, although it is not built from a number and a
    // unit.
    EXPECT_EQ(formatter.stringFromByteCount(0), "Zero KB");
    EXPECT_EQ(formatter.stringFromByteCount(2), "2 bytes");
    EXPECT_EQ(formatter.stringFromByteCount(-1'500'000), "-1.5 MB");
}

} // namespace
} // namespace kelvane
