#include "DuplicateIndex/JsonStringUnescape.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane::duplicateindex {
namespace {

/// The text of a string as a padded document holds it: its content, the closing quote and more
/// document after it.
std::string padded(const std::string& content) {
    return content + "\",\"next\":1}" + std::string(64, ' ');
}

// Plain bytes are skipped a word at a time, so each byte that needs a look is tried at every
// place within a word and past the first one.
TEST(JsonStringUnescapeTest, FindsEachSpecialByteWhereverItFallsInAWord) {
    for (std::size_t before = 0; before < 20; ++before) {
        // Letters and a two-byte UTF-8 letter, whose bytes are above every special one.
        std::string plain;
        while (plain.size() < before)
            plain += plain.size() % 5 == 3 && plain.size() + 2 <= before ? "\xC3\xA9" : "a";
        SCOPED_TRACE(before);
        std::string out;

        ASSERT_TRUE(unescapeJsonString(padded(plain).c_str(), out));
        EXPECT_EQ(out, plain);
        EXPECT_TRUE(isCleanJsonString(padded(plain + "tail").c_str()));

        ASSERT_TRUE(unescapeJsonString(padded(plain + R"(\n\"\\\u00e9\udc80z)").c_str(), out));
        EXPECT_EQ(out, plain + "\n\"\\\xC3\xA9\x80z");

        const std::string control = plain + "\x01" + "z";
        ASSERT_TRUE(unescapeJsonString(padded(control).c_str(), out));
        EXPECT_EQ(out, control);
        EXPECT_FALSE(isCleanJsonString(padded(control).c_str()));
        EXPECT_FALSE(isCleanJsonString(padded(plain + "\x1F").c_str()));
        EXPECT_TRUE(isCleanJsonString(padded(plain + " !").c_str()));

        EXPECT_FALSE(unescapeJsonString(padded(plain + R"(\x)").c_str(), out));
        EXPECT_FALSE(unescapeJsonString(padded(plain + R"(\udc00)").c_str(), out));
    }
}

} // namespace
} // namespace kelvane::duplicateindex
