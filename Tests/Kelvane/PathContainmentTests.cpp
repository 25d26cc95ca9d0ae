/*
 * Checks whether a path is one of a list of items or lies below one, in two forms:
 * isPathAtOrBelowAny takes the list on each call, while PathsAtOrBelowItems is built from it once
 * and then asked. A table fixes the expected answers, and a second test holds the two forms to
 * each other, so a change to the rule has to be made in both.
 */
#include "Kelvane/Core/PathContainment.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {
namespace {

TEST(PathContainmentTests, AnItemTakesWhatLiesBelowItButNotAnotherSpellingOfItself) {
    const std::vector<std::string> items{"/h/Downloads", "/h/a.bin"};
    struct Case {
        std::string_view path;
        bool taken;
    };
    // "/h/DownloadsX" starts with the item's text, but no slash follows it, so it is a different
    // folder. "/h/Downloads/" has the slash but nothing after it, so it is not taken either.
    const Case cases[] = {
        {"/h/Downloads", true},
        {"/h/Downloads/x/y.bin", true},
        {"/h/Downloads/", false},
        {"/h/DownloadsX", false},
        {"/h/a.bin", true},
        {"/h", false},
        {"/", false},
    };
    const PathsAtOrBelowItems indexed(items);
    for (const Case& c : cases) {
        EXPECT_EQ(isPathAtOrBelowAny(c.path, items), c.taken) << c.path;
        EXPECT_EQ(indexed.contains(c.path), c.taken) << c.path;
    }
    EXPECT_FALSE(isPathAtOrBelowAny("/h/a.bin", {}));
    EXPECT_FALSE(PathsAtOrBelowItems({}).contains("/h/a.bin"));
}

// The indexed form answers as the item-by-item one for every pair of these spellings.
TEST(PathContainmentTests, TheIndexedFormAnswersAsTheComparisonWithEveryItem) {
    const std::vector<std::string> spellings{
        "/",           "",       "/h", "/h/", "/h//", "/h/a",      "/h/a/", "/h/ab", "/h/a/b.bin",
        "/h/a/b.bin/", "/x/h/a", "h",  "h/a", ".",    "/h/a/b/c/d"};
    // Each of the 15 spellings serves as item and as path, which makes 225 pairs.
    for (const std::string& item : spellings) {
        const std::vector<std::string> items{item, "/elsewhere"};
        const PathsAtOrBelowItems indexed(items);
        for (const std::string& path : spellings)
            EXPECT_EQ(indexed.contains(path), isPathAtOrBelowAny(path, items))
                << "item \"" << item << "\", path \"" << path << "\"";
    }
}

} // namespace
} // namespace kelvane
