/*
 * Feeds scanned records one at a time into an incremental disk map builder and checks the finished
 * tree and its path index. A builder takes a root path, a depth limit and the accumulation flag;
 * records, if there are any, are added next, and finish() is called last on an rvalue, after which
 * the builder is not used again. Results are compared with literal values or with the one-shot
 * DiskMapBuilder.
 */
#include "QueryEngine/DiskMapFixtures.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::folder;
using testing::nodeAt;
using testing::record;

TEST(IncrementalDiskMapBuilderTests, FinishBeforeAnyAddGivesTheRootAlone) {
    IncrementalDiskMapBuilder builder("/Users/me/", 5, false);
    const DiskMapBuildArtifacts artifacts = std::move(builder).finish();
    EXPECT_EQ(artifacts.root, DiskMapNode("/Users/me", "me", 0, FileNodeKind::directory,
                                          std::nullopt, {}, false, true));
    // The trailing slash of the given root is gone from both the node's path and its index key, so
    // lookups use "/Users/me".
    ASSERT_EQ(artifacts.indexByPath.size(), 1U);
    EXPECT_TRUE(artifacts.indexByPath.at("/Users/me").empty());
}

TEST(IncrementalDiskMapBuilderTests, WithAccumulationItAgreesWithAOneShotBuild) {
    // The records come in no order and include one path twice (/r/b/c with 9 and 3), two paths
    // that differ only in case (/r/a and /r/A) and /rx/q, which lies outside the root though its
    // path starts with the same letters.
    const std::vector<FileNode> records{
        record("/r/a/x/y/z.bin", 5), folder("/r/a", 2),     record("/r/b/c", 9),
        record("/r/a/x/w", 4),       folder("/r/a/x/deep"), record("/r/A", 9),
        record("/r/b/c", 3),         record("/rx/q", 100),  record("/r/b/e/f/g/h", 0),
    };
    for (const std::int64_t depth :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, DiskMapBuilder::unlimitedDepth}) {
        SCOPED_TRACE(depth);
        IncrementalDiskMapBuilder builder("/r", depth, true);
        for (const FileNode& node : records)
            builder.add(node);
        EXPECT_EQ(std::move(builder).finish(), DiskMapBuilder::build("/r", records, depth));
    }
}

TEST(IncrementalDiskMapBuilderTests, WithoutAccumulationDeeperRecordsChangeNothing) {
    IncrementalDiskMapBuilder builder("/Users/me", 5, false);
    builder.add(record("/Users/me/a/b/c/d/e/f.txt", 40));
    EXPECT_EQ(builder.nodeCount(), 1U);

    builder.add(folder("/Users/me/a/b/c/d/e", 70));
    builder.add(record("/Users/me/a/b/c/d/e/f.txt", 40));
    const DiskMapBuildArtifacts artifacts = std::move(builder).finish();
    // The root and the folders a to e, five levels down, make 6 entries; f.txt on the sixth level
    // gets none.
    EXPECT_EQ(artifacts.indexByPath.size(), 6U);
    const DiskMapNode& deepest = nodeAt(artifacts, "/Users/me/a/b/c/d/e");
    EXPECT_EQ(deepest.sizeInBytes, 70);
    // Its content is counted in its size but not built: it is loaded when opened.
    EXPECT_FALSE(deepest.childrenLoaded);
    EXPECT_TRUE(nodeAt(artifacts, "/Users/me/a/b/c/d").childrenLoaded);
    EXPECT_EQ(nodeAt(artifacts, "/Users/me/a").modifiedAt, std::nullopt);
    EXPECT_EQ(artifacts.root.sizeInBytes, 70);
}

TEST(IncrementalDiskMapBuilderTests, ALateFolderRecordOnlyRaisesItsOwnSize) {
    const std::vector<FileNode> content{record("/r/a/x", 30), record("/r/a/y", 20)};
    const struct {
        std::vector<std::int64_t> folderSizes;
        // The files give 30 + 20 = 50, which a recorded 10 cannot lower; 80 raises it, and the
        // later 60 leaves it at 80.
        std::int64_t expected;
    } cases[] = {{{10}, 50}, {{10, 80, 60}, 80}};
    for (const auto& [folderSizes, expected] : cases) {
        IncrementalDiskMapBuilder builder("/r", 5, false);
        for (const FileNode& node : content)
            builder.add(node);
        for (const std::int64_t size : folderSizes)
            builder.add(folder("/r/a", size));
        EXPECT_EQ(nodeAt(std::move(builder).finish(), "/r/a").sizeInBytes, expected);
    }
}

TEST(IncrementalDiskMapBuilderTests, SiblingsSharingTheRootsNameAreSkipped) {
    IncrementalDiskMapBuilder builder("/Users/me", 5, false);
    builder.add(record("/Users/meX/a", 5));
    builder.add(record("/Users/meX", 5));
    EXPECT_EQ(builder.nodeCount(), 1U);
    EXPECT_EQ(std::move(builder).finish().root.sizeInBytes, 0);
}

} // namespace
} // namespace kelvane
