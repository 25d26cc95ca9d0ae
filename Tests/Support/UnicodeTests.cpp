/*
 * Checks the Unicode text helpers: repairing ill-formed UTF-8, trimming, normalizing, case
 * mapping, four ways of ordering texts, and counting or cutting by user-perceived characters. Much
 * of the data is written as raw bytes, so that ill-formed sequences and equal-looking but
 * different encodings can be told apart. Ill-formed input runs through nearly every test, because
 * the helpers must give an answer for it instead of failing. The orders are first checked on
 * single pairs and then together for consistency, and a last test uses the locale-dependent and
 * counting functions from several threads at once.
 */
#include "Support/GraphemePrefix.h"
#include "Support/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvane::unicode {
namespace {

using namespace std::string_literals;

// This and the next constant look the same and are canonically equal, but differ in bytes and
// length, which makes them the pair for testing normalization and ordering.
constexpr std::string_view composedE = "\xC3\xA9";       // é
constexpr std::string_view decomposedE = "e\xCC\x81";    // e + combining acute
constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD

TEST(UnicodeTests, ValidityAndDisplayTextReplaceEachIllFormedSubsequence) {
    // Some literals are split because a hex escape takes in every hex digit after it: "\x9F"
    // followed directly by "e" would be read as one longer escape. A cut-off but well-begun
    // sequence gives one replacement, while in the surrogate and out-of-range cases no byte can
    // continue the one before it, so each gets its own. The s suffix keeps the bytes after the
    // embedded nul.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"plain", "plain"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xF0\x9F\x98\x80",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE2\x82", "\xEF\xBF\xBD"},             // truncated sequence: one replacement
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                 // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // > U+10FFFF
        {"ok\xF0\x9F\x98", "ok\xEF\xBF\xBD"},
        {"nul\0inside"s, "nul\0inside"s},
    };
    for (const auto& [text, display] : cases) {
        EXPECT_EQ(displayText(text), display) << text;
        // A text is valid exactly when repairing it changes nothing.
        EXPECT_EQ(isValidUTF8(text), text == display) << text;
        EXPECT_TRUE(isValidUTF8(displayText(text))) << text;
    }
}

// The no-break space, line separator, ideographic space and next-line character are trimmed, but
// the zero-width space is not white space in Unicode and stays. Ill-formed bytes are neither
// trimmed nor replaced, and the space between two of them is not at an edge.
TEST(UnicodeTests, TrimmingRemovesUnicodeSpacesAndLineBreaksKeepingIllFormedBytes) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
    } cases[] = {
        {" \t/Users/alice/ \r\n", "/Users/alice/"},
        {"\u00A0\u2028x y\u3000\u0085", "x y"},
        {"   ", ""},
        {"", ""},
        {"\xFF \xFE", "\xFF \xFE"},
        {" caf\xE9 ", "caf\xE9"},
        {"\u200Bzero-width\u200B", "\u200Bzero-width\u200B"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(trimmedWhitespaceAndNewlines(testCase.text), testCase.trimmed) << testCase.text;
}

TEST(UnicodeTests, NormalizationAndCaseMapping) {
    EXPECT_EQ(nfc(decomposedE), composedE);
    EXPECT_EQ(nfc(composedE), composedE);
    EXPECT_EQ(nfc("\xE1\x84\x80\xE1\x85\xA1"), "\xEA\xB0\x80"); // Hangul jamo to syllable
    // Normalizing also repairs: the accent composes with its letter and the stray byte becomes
    // U+FFFD.
    EXPECT_EQ(nfc("e\xCC\x81\xFF"), "\xC3\xA9\xEF\xBF\xBD");

    // Root mapping, not Turkish: "İ" keeps its dot as a combining mark.
    EXPECT_EQ(lowercased("\xC4\xB0STANBUL"), "i\xCC\x87stanbul");
    // Lower-casing looks at context: the last capital sigma ends the word and becomes the final
    // form, CF 82. Case folding of the same word below ignores position and gives the ordinary
    // form, CF 83.
    EXPECT_EQ(lowercased("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82");
    EXPECT_EQ(lowercased("\xC3\x80"
                         "B\xFF"),
              "\xC3\xA0"
              "b\xEF\xBF\xBD");

    // Folding can change the number of letters: sharp s becomes "ss", and the "fi" ligature
    // further down becomes two letters.
    EXPECT_EQ(caseFolded("Stra\xC3\x9F"
                         "E"),
              "strasse");
    EXPECT_EQ(caseFolded("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83");
    EXPECT_EQ(caseFolded("\xEF\xAC\x81"), "fi");
    EXPECT_EQ(caseFolded("A\xFE"), "a\xEF\xBF\xBD");
}

TEST(UnicodeTests, CanonicalOrderIsScalarOrderOfComposedForms) {
    // Ill-formed texts are ordered by their repaired form first, so "\xFF" reads as U+FFFD and
    // comes after "z". Only when those forms tie do the original bytes matter, which puts "a\xFF"
    // after "a\xFE".
    const std::vector<std::tuple<std::string, std::string, std::strong_ordering>> cases{
        {"a", "b", std::strong_ordering::less},
        {"Zebra", "apple", std::strong_ordering::less}, // upper case before lower case
        {"a", "ab", std::strong_ordering::less},
        {"", "", std::strong_ordering::equal},
        {std::string(composedE), std::string(decomposedE), std::strong_ordering::equal},
        {"e\xCC\x81x", "\xC3\xA9y", std::strong_ordering::less},
        {"z", std::string(decomposedE), std::strong_ordering::less},
        // Scalar order, not UTF-16 order: U+FF5E precedes U+1F600.
        {"\xEF\xBD\x9E", "\xF0\x9F\x98\x80", std::strong_ordering::less},
        // An ill-formed text sorts after the well-formed text it reads as.
        {"\xFF", std::string(replacement), std::strong_ordering::greater},
        {"a\xFF", "a\xFE", std::strong_ordering::greater},
        {"a\xFF", "a\xFF", std::strong_ordering::equal},
        {"\xFF", "z", std::strong_ordering::greater},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(compareCanonical(a, b), expected) << a << " / " << b;
        // Comparing 0 with an ordering flips less and greater and keeps equal, so this requires
        // the swapped call to give the mirrored answer.
        EXPECT_EQ(compareCanonical(b, a), 0 <=> (expected <=> 0)) << b << " / " << a;
    }
}

TEST(UnicodeTests, CaseInsensitiveOrderIsLocaleFree) {
    EXPECT_EQ(caseInsensitiveCompare("Readme", "README"), std::weak_ordering::equivalent);
    EXPECT_EQ(caseInsensitiveCompare("Stra\xC3\x9F"
                                     "e",
                                     "STRASSE"),
              std::weak_ordering::equivalent);
    // The texts match only if both case and composition are evened out: capital E with a combining
    // accent must meet the small composed letter.
    EXPECT_EQ(caseInsensitiveCompare(composedE, "E\xCC\x81"), std::weak_ordering::equivalent);
    EXPECT_EQ(caseInsensitiveCompare("apple", "Banana"), std::weak_ordering::less);
    // The scalar value decides: z is U+007A and the accented letter U+00E9, although a dictionary
    // would put it near e.
    EXPECT_EQ(caseInsensitiveCompare("z", composedE), std::weak_ordering::less); // no collation
    // Both bytes read as U+FFFD, and here no byte comparison breaks the tie, unlike in the
    // canonical order.
    EXPECT_EQ(caseInsensitiveCompare("\xFF", "\xFE"), std::weak_ordering::equivalent);
}

TEST(UnicodeTests, LocalizedCaseInsensitiveOrderFollowsTheLocale) {
    EXPECT_EQ(localizedCaseInsensitiveCompare("apple", "Banana", "en"), std::weak_ordering::less);
    EXPECT_EQ(localizedCaseInsensitiveCompare("ABC", "abc", "en"), std::weak_ordering::equivalent);
    EXPECT_EQ(localizedCaseInsensitiveCompare(composedE, decomposedE, "en"),
              std::weak_ordering::equivalent);
    // Accents still count.
    EXPECT_EQ(localizedCaseInsensitiveCompare("r\xC3\xA9sum\xC3\xA9", "Resume", "en"),
              std::weak_ordering::greater);
    // By scalar value the accented first letter would come after "z"; the locale's collation
    // places it with "e".
    EXPECT_EQ(localizedCaseInsensitiveCompare("\xC3\xA9t\xC3\xA9", "zoo", "en"),
              std::weak_ordering::less);
    // Swedish sorts "ä" after "z"; German does not.
    const std::string aUmlaut = "\xC3\xA4pple";
    EXPECT_EQ(localizedCaseInsensitiveCompare(aUmlaut, "zebra", "sv"), std::weak_ordering::greater);
    EXPECT_EQ(localizedCaseInsensitiveCompare(aUmlaut, "zebra", "sv_SE.UTF-8"),
              std::weak_ordering::greater);
    EXPECT_EQ(localizedCaseInsensitiveCompare(aUmlaut, "zebra", "de_DE"), std::weak_ordering::less);
    // Unknown locales and ill-formed texts still get an answer.
    EXPECT_EQ(localizedCaseInsensitiveCompare("b", "A", "no-such-locale!"),
              std::weak_ordering::greater);
    EXPECT_EQ(localizedCaseInsensitiveCompare("b", "A", ""), std::weak_ordering::greater);
    // The ill-formed bytes both count as U+FFFD and case is ignored, so nothing is left to tell
    // the texts apart.
    EXPECT_EQ(localizedCaseInsensitiveCompare("a\xFF", "A\xFE", "C"),
              std::weak_ordering::equivalent);
}

// ICU reads C and POSIX as en_US_POSIX, whose order puts every capital before every small letter.
TEST(UnicodeTests, LocalizedOrdersIgnoreCaseInTheCAndPosixLocales) {
    for (const char* locale : {"C", "C.UTF-8", "POSIX", "en_US_POSIX"}) {
        SCOPED_TRACE(locale);
        // With capitals first, "Asmall2" would lead. With case ignored, the first six letters tie
        // and the shorter text leads.
        EXPECT_EQ(localizedCaseInsensitiveCompare("asmall", "Asmall2", locale),
                  std::weak_ordering::less);
        EXPECT_EQ(localizedCaseInsensitiveCompare("Zebra", "apple", locale),
                  std::weak_ordering::greater);
        EXPECT_EQ(localizedStandardCompare("asmall", "Asmall2", locale), std::weak_ordering::less);
    }
}

TEST(UnicodeTests, LocalizedStandardOrderComparesDigitRunsByValue) {
    // Character by character "file10" would come first, since "1" is below "2"; as numbers, 2 is
    // below 10.
    EXPECT_EQ(localizedStandardCompare("file2", "file10", "en"), std::weak_ordering::less);
    EXPECT_EQ(localizedStandardCompare("Volume 9", "volume 10", "en"), std::weak_ordering::less);
    // Leading zeros add nothing to the value, so 007 is 7 and precedes 8, and the capital B does
    // not override that.
    EXPECT_EQ(localizedStandardCompare("backup 007", "Backup 8", "en"), std::weak_ordering::less);
    EXPECT_EQ(localizedStandardCompare("apple", "Banana", "en"), std::weak_ordering::less);
    // Texts alike but for case or width still get a fixed order; equivalent texts tie.
    EXPECT_NE(localizedStandardCompare("disk", "Disk", "en"), std::weak_ordering::equivalent);
    EXPECT_NE(localizedStandardCompare("\xEF\xBC\xA1", "A", "en"), std::weak_ordering::equivalent);
    // Width matters only as a tie-break: the full-width A still sorts as an A, before B.
    EXPECT_EQ(localizedStandardCompare("\xEF\xBC\xA1"
                                       "1",
                                       "B", "en"),
              std::weak_ordering::less);
    EXPECT_EQ(localizedStandardCompare(composedE, decomposedE, "en"),
              std::weak_ordering::equivalent);
    // Both texts read the same once repaired, yet they must not tie, so the ill-formed bytes
    // themselves have to count.
    EXPECT_NE(localizedStandardCompare("x\xFF", "x\xFE", "en"), std::weak_ordering::equivalent);
}

// Sorting relies on each comparison being a strict weak order, ill-formed texts included.
TEST(UnicodeTests, EveryOrderIsConsistentOverMixedTexts) {
    // The list mixes texts that tie in some orders but not in others, such as "a" and "A", the two
    // encodings of one accented letter, and stray bytes beside a real U+FFFD. Ties of this kind
    // are where an order built from several steps most easily contradicts itself.
    const std::vector<std::string> texts{"",
                                         "a",
                                         "A",
                                         "b",
                                         "B",
                                         "file2",
                                         "file10",
                                         "File10",
                                         std::string(composedE),
                                         std::string(decomposedE),
                                         "E",
                                         "\xC3\xA4",
                                         "z",
                                         "\xFF",
                                         "\xFE",
                                         std::string(replacement),
                                         "a\xFF",
                                         "Stra\xC3\x9F"
                                         "e",
                                         "strasse",
                                         "\xEF\xBC\xA1",
                                         "\xF0\x9F\x98\x80"};
    // The canonical comparison returns a strong ordering and is converted to a weak one, so that
    // the four orders fit one function type.
    const std::vector<std::pair<
        const char*, std::function<std::weak_ordering(std::string_view, std::string_view)>>>
        orders{
            {"canonical",
             [](auto a, auto b) { return std::weak_ordering(compareCanonical(a, b)); }},
            {"caseInsensitive", [](auto a, auto b) { return caseInsensitiveCompare(a, b); }},
            {"localized",
             [](auto a, auto b) { return localizedCaseInsensitiveCompare(a, b, "de"); }},
            {"standard", [](auto a, auto b) { return localizedStandardCompare(a, b, "en"); }},
        };
    for (const auto& [name, compare] : orders) {
        for (const auto& a : texts) {
            for (const auto& b : texts) {
                const auto ab = compare(a, b);
                // Swapping the operands must mirror the result. Where both are the same text, this
                // also forces it to be equivalent to itself.
                ASSERT_EQ(ab, 0 <=> compare(b, a)) << name << ": " << a << " / " << b;
                for (const auto& c : texts) {
                    // Ties are let through as well as less-than, so the check covers transitivity
                    // of equivalence too: if a ties with b and b with c, then a must tie with c.
                    if (ab <= 0 && compare(b, c) <= 0) {
                        ASSERT_TRUE(compare(a, c) <= 0)
                            << name << ": " << a << " " << b << " " << c;
                    }
                }
            }
        }
    }
}

TEST(UnicodeTests, GraphemeCountCountsUserPerceivedCharacters) {
    // A carriage return with its line feed counts as one, but a combining mark after that pair
    // cannot join it and counts alone, so "a", the line break and the mark make 3. After a slash
    // the same mark does join. Regional indicators pair from the left, so four of them between
    // "ab" and "c" are two flags and the total is 5. A cut-off sequence counts as one character.
    const std::vector<std::pair<std::string, std::size_t>> cases{
        {"", 0},
        {"abc", 3},
        {"a\r\nb", 3},
        {std::string(decomposedE), 1},
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1}, // flag: two regional indicators
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
         1}, // ZWJ family
        {"\xE1\x84\x80\xE1\x85\xA1", 1},
        {"\xE0\xA4\xA8\xE0\xA4\xBF", 1}, // Devanagari consonant with vowel sign
        {"a\xFF\xFE", 3},
        {"\xE2\x82", 1},
        // Other characters amid ASCII: what joins across the edge of the two still joins.
        {"/tmp/Gr\xC3\xB6\xC3\x9F"
         "e-1/x",
         14},
        {"ab" + std::string(decomposedE) + "cd", 5},
        {"x/\xCC\x81", 2},
        {"a\r\n\xCC\x81", 3},
        {"\r\n\xC3\xA9\r\n", 3},
        {"ab\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
         "c",
         5},
        {"a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
         "b\xCC\x81\xCC\x81/\xE2\x82",
         5},
        {"ab\xFF", 3},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(graphemeCount(text), count) << text;
    }
}

TEST(UnicodeTests, GraphemePrefixNeverSplitsACharacter) {
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    // The count is in characters, not bytes: two characters of "a\r\nb" are three bytes, and one
    // of two adjacent flags is eight. A count past the end returns the whole text.
    const std::vector<std::tuple<std::string, std::size_t, std::string>> cases{
        {"abc", 2, "ab"},       {"abc", 0, ""},
        {"ab", 5, "ab"},        {std::string(decomposedE) + "x", 1, std::string(decomposedE)},
        {flag + flag, 1, flag}, {"a\r\nb", 2, "a\r\n"},
    };
    for (const auto& [text, count, prefix] : cases) {
        EXPECT_EQ(graphemePrefix(text, count), prefix) << text << " " << count;
    }
}

TEST(UnicodeTests, SharedCachesServeManyThreads) {
    std::vector<std::thread> threads;
    // Sized before any thread starts and never resized, with one element for each thread, so the
    // counts need no lock.
    std::vector<int> failures(8, 0);
    for (std::size_t index = 0; index < failures.size(); ++index) {
        threads.emplace_back([&failures, index] {
            // Neighbouring threads use different locales that disagree about the same pair:
            // Swedish puts the letter after "z", German before it. A cached collator handed to the
            // wrong thread would show up as a wrong answer.
            const char* locale = index % 2 == 0 ? "sv" : "de";
            const auto expected =
                index % 2 == 0 ? std::weak_ordering::greater : std::weak_ordering::less;
            for (int round = 0; round < 200; ++round) {
                // The comparison adds 1 for a wrong answer and 0 for a right one.
                failures[index] +=
                    localizedCaseInsensitiveCompare("\xC3\xA4", "z", locale) != expected;
                // The expected 2 are the accented letter and the flag.
                failures[index] += graphemeCount("e\xCC\x81\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA") != 2;
            }
        });
    }
    // The counts may be read only after every thread has been joined, which makes their writes
    // visible here.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(failures.size(), 0));
}

} // namespace
} // namespace kelvane::unicode
