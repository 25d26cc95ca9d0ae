#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kelvane {
namespace {

struct PathCase {
    std::string input;
    std::string context; // home directory or working directory
    std::string expected;
};

const std::string nonUTF8Name = "caf\xE9\xFF";

TEST(PathsTests, StandardizedPathStringCases) {
    const PathCase cases[] = {
        {"", "/home/ann", "/"},
        {"/", "/home/ann", "/"},
        {"//", "/home/ann", "/"},
        {"~", "/home/ann", "/home/ann"},
        {"~/", "/home/ann", "/home/ann"},
        {"~/a/", "/home/ann", "/home/ann/a"},
        {"~/a", "/home/ann/", "/home/ann/a"},
        {"~/../b", "/home/ann", "/home/b"},
        {"~", "", "~"},
        {"~bob/x/./", "/home/ann", "~bob/x"},
        {"/a/~/b", "/home/ann", "/a/~/b"},
        {"/a//b/./c/", "/home/ann", "/a/b/c"},
        {"/a/b/../c", "/home/ann", "/a/c"},
        {"/..", "/home/ann", "/"},
        {"/../a", "/home/ann", "/a"},
        {"/a/b/..", "/home/ann", "/a"},
        {"/a/../..", "/home/ann", "/"},
        {"a/../b", "/home/ann", "a/../b"},
        {"a/../..", "/home/ann", "a/../.."},
        {"../a", "/home/ann", "../a"},
        {"./a", "/home/ann", "a"},
        {"a/.", "/home/ann", "a"},
        {".", "/home/ann", "."},
        {"./", "/home/ann", "."},
        {"a//b///", "/home/ann", "a/b"},
        {"/a/b///", "/home/ann", "/a/b"},
        {"/a/.../b", "/home/ann", "/a/.../b"},
        {"/a/..b/c..", "/home/ann", "/a/..b/c.."},
        {"/x/" + nonUTF8Name + "/./../" + nonUTF8Name + "/", "/home/ann", "/x/" + nonUTF8Name},
    };
    for (const PathCase& testCase : cases) {
        const std::string result = standardizedPathString(testCase.input, testCase.context);
        EXPECT_EQ(result, testCase.expected)
            << "input \"" << testCase.input << "\" home \"" << testCase.context << "\"";
        EXPECT_EQ(standardizedPathString(result, testCase.context), result)
            << "not stable for " << testCase.input;
    }
}

TEST(PathsTests, StandardizedFilePathCases) {
    const PathCase cases[] = {
        {"", "/work/dir", "/work/dir"},
        {"/", "/work/dir", "/"},
        {"//", "/work/dir", "/"},
        {"~", "/work/dir", "/work/dir/~"},
        {"~/", "/work/dir", "/work/dir/~"},
        {"~/a/", "/work/dir", "/work/dir/~/a"},
        {"/a//b/./c/", "/work/dir", "/a/b/c"},
        {"/a/b/../c", "/work/dir", "/a/c"},
        {"/..", "/work/dir", "/"},
        {"/../a", "/work/dir", "/a"},
        {"/a/b/..", "/work/dir", "/a"},
        {"/a/b/../", "/work/dir", "/a"},
        {"a/../b", "/work/dir", "/work/dir/b"},
        {"a/../..", "/work/dir", "/work"},
        {"../../../a", "/work/dir", "/a"},
        {"../a", "/work/dir", "/work/a"},
        {"./a", "/work/dir", "/work/dir/a"},
        {"a/.", "/work/dir", "/work/dir/a"},
        {".", "/work/dir/", "/work/dir"},
        {"a", "/", "/a"},
        {"a", "", "/a"},
        {"/Users/alice/", "/work/dir", "/Users/alice"},
        {"/Users/alice/Projects/../Music", "/work/dir", "/Users/alice/Music"},
        {"/a/.../b", "/work/dir", "/a/.../b"},
        {"/a/..b/c..", "/work/dir", "/a/..b/c.."},
        {"/x/" + nonUTF8Name + "/./../" + nonUTF8Name + "/", "/work/dir", "/x/" + nonUTF8Name},
    };
    for (const PathCase& testCase : cases) {
        const std::string result = standardizedFilePath(testCase.input, testCase.context);
        EXPECT_EQ(result, testCase.expected)
            << "input \"" << testCase.input << "\" working directory \"" << testCase.context
            << "\"";
        EXPECT_EQ(standardizedFilePath(result, "/elsewhere"), result)
            << "not stable for " << testCase.input;
    }
}

TEST(PathsTests, StandardizedFilePathAnchorsRelativePathsAtTheProcessDirectory) {
    EXPECT_EQ(standardizedFilePath("/a/./b/../c/"), "/a/c");
    EXPECT_EQ(standardizedFilePath("x/../y"),
              standardizedFilePath("y", std::filesystem::current_path().string()));
}

} // namespace
} // namespace kelvane
