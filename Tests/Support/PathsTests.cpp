/*
 * Checks the path functions with tables of inputs and expected texts. They work on the text alone,
 * so the paths in the tables need not exist. Two ways to standardise are compared with their
 * rules: one expands a leading tilde and leaves relative paths relative, the other anchors them at
 * a working directory. Their results also serve as a yardstick, since a standardised path must
 * come back unchanged and the quick check for such paths must agree with that. The remaining tests
 * cover parents, nesting and joining, where whole components count and not mere text prefixes.
 */
#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

struct PathCase {
    std::string input;
    std::string context; // home directory or working directory
    std::string expected;
};

// Two bytes that are not valid UTF-8, used to show that names are handled as bytes and are neither
// refused nor replaced.
const std::string nonUTF8Name = "caf\xE9\xFF";

TEST(PathsTests, StandardizedPathStringCases) {
    // A tilde is expanded only at the start and only alone or before a slash, so "~bob" and
    // "/a/~/b" keep theirs, and an empty home leaves "~" as it is. In absolute paths ".." removes
    // a component and stops at the root. In relative ones it stays, while "." and extra slashes
    // go. "~/../b" is expanded first and so ends as "/home/b".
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
        // Standardising a second time must change nothing, so callers may compare results without
        // knowing how often a path went through.
        EXPECT_EQ(standardizedPathString(result, testCase.context), result)
            << "not stable for " << testCase.input;
    }
}

TEST(PathsTests, StandardizedFilePathCases) {
    // Here a tilde is an ordinary name, and a relative path is joined to the working directory
    // before ".." is resolved: "../../../a" in "/work/dir" climbs to the root and gives "/a". An
    // empty working directory acts as the root.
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
        // The result is absolute, so a different working directory must make no difference. The
        // call below does the same with the process's own directory.
        EXPECT_EQ(standardizedFilePath(result, "/elsewhere"), result)
            << "not stable for " << testCase.input;
        EXPECT_EQ(standardizedFilePath(result), result) << "not stable for " << testCase.input;
    }
}

TEST(PathsTests, StandardizedFilePathAnchorsRelativePathsAtTheProcessDirectory) {
    EXPECT_EQ(standardizedFilePath("/a/./b/../c/"), "/a/c");
    // The component x is removed without being looked up, so it does not have to exist.
    EXPECT_EQ(standardizedFilePath("x/../y"),
              standardizedFilePath("y", std::filesystem::current_path().string()));
}

TEST(PathsTests, IsStandardizedAbsolutePathRefusesEmptyDotAndDotDotComponents) {
    // Only the root may end in a slash. Components that merely contain dots, such as "..d", ".a"
    // and "...", are ordinary names.
    const std::vector<std::pair<std::string_view, bool>> cases{
        {"/", true},       {"/a", true},       {"/a/b.c/..d", true}, {"", false},
        {"a/b", false},    {"//", false},      {"/a//b", false},     {"/a/", false},
        {"/a/./b", false}, {"/a/../b", false}, {"/.", false},        {"/..", false},
        {"/a/.", false},   {"/a/..", false},   {"/.a/a.", true},     {"/.../b", true},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(isStandardizedAbsolutePath(path), expected) << path;
}

TEST(PathsTests, IsStandardizedAbsolutePathAgreesWithStandardisationAtEveryByteOffset) {
    // Every text of up to nine "/", "." and "a", after a prefix that puts it in the first eight
    // bytes, across them, or past them: the check reads eight bytes at a time.
    constexpr std::string_view alphabet = "/.a";
    std::string text;
    // codes is 3 to the power of length, so code runs through every text of that length. Lengths 1
    // to 9 give 29,523 texts.
    for (std::size_t length = 1, codes = 3; length <= 9; ++length, codes *= 3) {
        for (std::size_t code = 0; code < codes; ++code) {
            text.clear();
            // The base-3 digits of code pick the characters, lowest digit first: for length 2,
            // code 5 gives 5 % 3 = 2 and then 1, which is "a.".
            for (std::size_t rest = code, at = 0; at < length; ++at, rest /= 3)
                text += alphabet[rest % 3];
            // The prefixes are 1, 6 and 9 bytes long, so the varied part starts at those offsets.
            for (const std::string_view prefix : {"/", "/abcde", "/abcdefgh"}) {
                const std::string path = std::string(prefix) + text;
                // A path is standardised exactly when standardising leaves it as it is, so the
                // slower function provides the expected answer. The assertion stops at the first
                // mismatch, which avoids thousands of similar messages.
                ASSERT_EQ(isStandardizedAbsolutePath(path), standardizedFilePath(path, "/") == path)
                    << path;
            }
        }
    }
}

TEST(PathsTests, ParentAndLastComponentCases) {
    struct Case {
        std::string_view path;
        std::string_view parent;
        std::string_view last;
    };
    // The table holds string_views, so the joined text needs a named string that outlives it; a
    // view of the temporary would dangle.
    const std::string nonUTF8Path = "/a/" + nonUTF8Name;
    // Trailing slashes are ignored, the root is its own parent, and a bare name has the parent
    // ".".
    const Case cases[] = {
        {"/", "/", "/"},      {"//", "/", "/"},
        {"/a", "/", "a"},     {"/a/b", "/a", "b"},
        {"/a/b/", "/a", "b"}, {"/a/b//", "/a", "b"},
        {"a", ".", "a"},      {"a/b", "a", "b"},
        {"", ".", ""},        {nonUTF8Path, "/a", nonUTF8Name},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parentPath(c.path), c.parent) << c.path;
        EXPECT_EQ(lastPathComponent(c.path), c.last) << c.path;
    }
}

TEST(PathsTests, IsPathInsideComparesWholeComponents) {
    struct Case {
        std::string_view folder;
        std::string_view path;
        bool inside;
    };
    // A folder counts as inside itself, and a trailing slash on it makes no difference. "/a/bc"
    // starts with the text "/a/b" but is a different component, so it is outside. A relative path
    // is not inside the root.
    const Case cases[] = {
        {"/", "/", true},          {"/", "/a/b", true},       {"/", "a", false},
        {"/a/b", "/a/b", true},    {"/a/b", "/a/b/c", true},  {"/a/b", "/a/bc", false},
        {"/a/b", "/a", false},     {"/a/b/", "/a/b/c", true}, {"/a/b/", "/a/b", true},
        {"/a/b/", "/a/bc", false}, {"/a/b", "/x/a/b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPathInside(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
}

// A folder sorts before what is inside it but not always right before it ("/a-b" lies between
// "/a" and "/a/c"), so nesting is told by components, not by neighbours.
TEST(PathsTests, OutermostPathsDropNestedOnesThenKeepTheFirstByPath) {
    // "/b" appears twice and must be kept once. "/a/c" and "/a/c/d" fall away because of "/a",
    // although "/a" comes later in the list, while "/a-b" is a separate folder and stays.
    const std::vector<std::string> paths = {"/a/c", "/b", "/a-b/x", "/a", "/a-b", "/a/c/d", "/b"};
    EXPECT_EQ(outermostPaths(paths, 50), (std::vector<std::string>{"/a", "/a-b", "/b"}));
    EXPECT_EQ(outermostPaths(paths, 2), (std::vector<std::string>{"/a", "/a-b"}));
    // The limit counts kept paths, after the nested ones are gone.
    EXPECT_EQ(outermostPaths({"/a", "/a/1", "/a/2", "/a/3", "/c"}, 2),
              (std::vector<std::string>{"/a", "/c"}));
    // The root contains every absolute path, so it alone remains, even when it comes last.
    EXPECT_EQ(outermostPaths({"/x/y", "/"}, 50), std::vector<std::string>{"/"});
    EXPECT_TRUE(outermostPaths({}, 50).empty());
}

TEST(PathsTests, JoinedPathPutsOneSlashBetween) {
    EXPECT_EQ(joinedPath("/", "a"), "/a");
    EXPECT_EQ(joinedPath("/a", "b"), "/a/b");
    // A slash already at the end of the first part is used and not doubled; the root in the first
    // check is the same case.
    EXPECT_EQ(joinedPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinedPath("a", "b"), "a/b");
}

} // namespace
} // namespace kelvane
