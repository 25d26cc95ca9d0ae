/*
 * Checks that listText joins items with the separators and the word for "and" that the given
 * locale uses.
 */
#include "Support/ListText.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

TEST(ListTextTests, JoinsInTheLocalesOwnWay) {
    const std::vector<std::string> two{"npm Cache", "Yarn Cache"};
    const std::vector<std::string> three{"A", "B", "C"};
    // English puts a comma before "and" from three items on, German puts none before "und", and
    // the Japanese and Chinese forms have no spaces around their separators.
    const struct {
        const char* locale;
        const std::vector<std::string>& items;
        std::string joined;
    } cases[] = {
        {"en", two, "npm Cache and Yarn Cache"},
        {"en", three, "A, B, and C"},
        {"de", three, "A, B und C"},
        {"ja", three, "A、B、C"},
        {"zh-Hans", two, "npm Cache和Yarn Cache"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(listText(testCase.items, InterfaceLocale(testCase.locale)), testCase.joined)
            << testCase.locale;
    // A single item comes back unchanged, and an empty list gives an empty text.
    const std::vector<std::string> one{"Only"};
    EXPECT_EQ(listText(one, InterfaceLocale("en")), "Only");
    EXPECT_EQ(listText({}, InterfaceLocale("en")), "");
}

} // namespace
} // namespace kelvane
