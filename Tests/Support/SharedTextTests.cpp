/*
 * Checks a text type whose copies and suffixes point into one shared storage. The tests cover how
 * long that storage lives, what an empty or out-of-range suffix gives, how texts compare and
 * convert, and copying on several threads.
 */
#include "Support/SharedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace kelvane;

TEST(SharedText, CopiesAndSuffixesShareOneTextThatOutlivesTheOriginal) {
    SharedText name;
    SharedText copy;
    {
        // The inner scope destroys this text before the checks below, which then read storage held
        // only by the copy and the suffix.
        const SharedText path("/data/photos/cat.jpg");
        copy = path;
        // A suffix is given by its start: skipping the 13 bytes of "/data/photos/" leaves
        // "cat.jpg".
        name = path.suffix(std::string("/data/photos/").size());
        EXPECT_TRUE(copy.sharesStorageWith(path));
        EXPECT_TRUE(name.sharesStorageWith(path));
    }
    EXPECT_EQ(copy, "/data/photos/cat.jpg");
    EXPECT_EQ(name, "cat.jpg");
    EXPECT_EQ(std::strlen(name.c_str()), name.size());
    EXPECT_FALSE(SharedText("/a").sharesStorageWith(SharedText("/a")));
}

TEST(SharedText, EmptyAndOutOfRangeSuffixesAreEmpty) {
    const SharedText empty;
    const SharedText text("abc");
    // Offset 3 is exactly the end of "abc" and 10 lies past it; both give an empty text that still
    // has a valid C string.
    for (const SharedText& value : {empty, SharedText(""), text.suffix(3), text.suffix(10)}) {
        EXPECT_TRUE(value.empty());
        EXPECT_STREQ(value.c_str(), "");
    }
    EXPECT_EQ(text.suffix(0), "abc");
}

TEST(SharedText, ComparesAndOrdersAsItsBytes) {
    EXPECT_LT(SharedText("/a/b"), SharedText("/a/c"));
    EXPECT_LT(SharedText("/a"), SharedText("/a/"));
    EXPECT_EQ(SharedText("x"), std::string("x"));
    EXPECT_NE(SharedText("x"), std::string_view("y"));
    std::map<std::string, int> byPath{{"/a", 1}};
    // The map looks up by std::string, so this also needs the implicit conversion.
    EXPECT_EQ(byPath.at(SharedText("/a")), 1);
    EXPECT_EQ(SharedText("/a") + "/b", "/a/b");
}

TEST(SharedText, CopiesMadeAndDroppedOnManyThreadsFreeTheTextOnce) {
    const SharedText shared(std::string(100, 'p'));
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([shared] {
            for (int round = 0; round < 10'000; ++round) {
                SharedText copy = shared;
                SharedText tail = copy.suffix(50);
                ASSERT_EQ(tail.size(), 50u);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, std::string(100, 'p'));
}
