#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/StableSort.h"
#include "DuplicateEngine/WalkedDirectoryTree.h"
#include "FileRecordFixtures.h"

#include <gtest/gtest.h>

namespace kelvane::duplicateengine {
namespace {

using testing::record;

/// Records of a walk, added directory by directory in the order the walk took them.
struct WalkFixture {
    WalkedDirectoryTree tree{"/r"};
    std::vector<DuplicateFileRecord> records;

    void files(WalkedDirectoryTree::Directory directory, const std::vector<std::string>& paths) {
        const std::size_t first = records.size();
        for (const std::string& path : paths)
            records.push_back(record(path, 1, records.size() + 1));
        tree.setFiles(directory, first, records.size());
    }

    /// With ASCII paths the tree's own order must already be the whole order: the full sort that
    /// follows it would hide a wrong one.
    std::vector<std::string> sortedPaths(bool asciiOnly = true) {
        std::vector<DuplicateFileRecord> oracle = records;
        duplicateengine::sortByPath(oracle);
        if (asciiOnly) {
            std::vector<DuplicateFileRecord> treeOrder = records;
            permuteInPlace(treeOrder, tree.pathOrder(treeOrder));
            EXPECT_EQ(treeOrder, oracle);
        }
        tree.sortByPath(records);
        EXPECT_EQ(records, oracle);
        std::vector<std::string> paths;
        for (const DuplicateFileRecord& each : records)
            paths.push_back(each.path);
        return paths;
    }
};

TEST(WalkedDirectoryTreeTests, OrdersTheWalkByWholePathsAroundTheSlash) {
    WalkFixture walk;
    const auto root = WalkedDirectoryTree::root;
    const auto a = walk.tree.addSubdirectory(root, "/r/a");
    const auto ac = walk.tree.addSubdirectory(root, "/r/a.c");
    const auto empty = walk.tree.addSubdirectory(root, "/r/0");
    walk.files(root, {"/r/ab", "/r/a.b", "/r/a0", "/r/a-"});
    walk.files(empty, {});
    const auto deeper = walk.tree.addSubdirectory(a, "/r/a/d");
    walk.files(a, {"/r/a/x", "/r/a/d.txt"});
    walk.files(deeper, {"/r/a/d/z", "/r/a/d/y"});
    walk.files(ac, {"/r/a.c/y"});
    EXPECT_EQ(walk.sortedPaths(),
              (std::vector<std::string>{"/r/a-", "/r/a.b", "/r/a.c/y", "/r/a/d.txt", "/r/a/d/y",
                                        "/r/a/d/z", "/r/a/x", "/r/a0", "/r/ab"}));
}

TEST(WalkedDirectoryTreeTests, LargeDirectoriesOfLongSharedNamesKeepTheWholePathOrder) {
    // Enough entries that the directories are sorted on several cores; names that agree well past
    // their first eight bytes, and subdirectories named like files up to the "/".
    WalkFixture walk;
    const auto root = WalkedDirectoryTree::root;
    const auto big = walk.tree.addSubdirectory(root, "/r/big");
    const auto inner = walk.tree.addSubdirectory(big, "/r/big/gcloud_alpha_ml");
    const auto shortName = walk.tree.addSubdirectory(big, "/r/big/gcloud_");
    std::vector<std::string> names;
    for (int index = 5'000; index > 0; --index)
        names.push_back("/r/big/gcloud_alpha_ml_" + std::to_string(index * 7919 % 5'003) + ".1.gz");
    for (const char* tail : {"", ".1", "-x", "0"})
        names.push_back(std::string("/r/big/gcloud_alpha_ml") + tail + "z");
    walk.files(root, {"/r/big.txt", "/r/bi"});
    walk.files(big, names);
    walk.files(inner, {"/r/big/gcloud_alpha_ml/b", "/r/big/gcloud_alpha_ml/a"});
    walk.files(shortName, {"/r/big/gcloud_/z"});
    const std::vector<std::string> sorted = walk.sortedPaths();
    EXPECT_EQ(sorted.size(), walk.records.size());
    EXPECT_EQ(sorted.front(), "/r/bi");
}

TEST(WalkedDirectoryTreeTests, PathsOutsideASCIIKeepTheirCanonicalOrder) {
    WalkFixture walk;
    const auto root = WalkedDirectoryTree::root;
    const auto sub = walk.tree.addSubdirectory(root, "/r/f");
    walk.files(root, {"/r/e\xcc\x81", "/r/e"});
    walk.files(sub, {"/r/f/1"});
    // "e" and a combining accent composes to "é", which sorts after "f" though its bytes do not.
    EXPECT_EQ(walk.sortedPaths(false),
              (std::vector<std::string>{"/r/e", "/r/f/1", "/r/e\xcc\x81"}));
}

} // namespace
} // namespace kelvane::duplicateengine
