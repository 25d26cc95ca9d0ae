#include "QueryEngine/DiskMapFixtures.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using ::testing::ElementsAre;
using testing::folder;
using testing::nodeAt;
using testing::record;

TEST(IncrementalDiskMapBuilderTests, FinalizeBeforeAnyAddGivesTheRootAlone) {
    const IncrementalDiskMapBuilder builder("/Users/me/", 5, false);
    const DiskMapBuildArtifacts artifacts = builder.finalize();
    EXPECT_EQ(artifacts.root, DiskMapNode("/Users/me", "me", 0, FileNodeKind::directory,
                                          std::nullopt, {}, false, true));
    ASSERT_EQ(artifacts.indexByPath.size(), 1U);
    EXPECT_TRUE(artifacts.indexByPath.at("/Users/me").empty());
}

TEST(IncrementalDiskMapBuilderTests, EachFinalizeShowsWhatWasAddedUntilThen) {
    IncrementalDiskMapBuilder builder("/r", 5, false);
    builder.add(record("/r/a", 10));
    const DiskMapBuildArtifacts first = builder.finalize();
    EXPECT_EQ(builder.finalize(), first);

    builder.add(record("/r/b", 20));
    const DiskMapBuildArtifacts second = builder.finalize();
    EXPECT_FALSE(first.indexByPath.contains("/r/b"));
    EXPECT_EQ(first.root.sizeInBytes, 10);
    EXPECT_EQ(second.root.sizeInBytes, 30);
    EXPECT_THAT(second.indexByPath.at("/r/b"), ElementsAre(0));
}

TEST(IncrementalDiskMapBuilderTests, WithAccumulationItAgreesWithAOneShotBuild) {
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
        EXPECT_EQ(builder.finalize(), DiskMapBuilder::build("/r", records, depth));
    }
}

TEST(IncrementalDiskMapBuilderTests, WithoutAccumulationDeeperRecordsChangeNothing) {
    IncrementalDiskMapBuilder builder("/Users/me", 5, false);
    builder.add(record("/Users/me/a/b/c/d/e/f.txt", 40));
    EXPECT_EQ(builder.nodeCount(), 1U);
    EXPECT_FALSE(builder.finalize().indexByPath.contains("/Users/me/a"));

    builder.add(folder("/Users/me/a/b/c/d/e", 70));
    builder.add(record("/Users/me/a/b/c/d/e/f.txt", 40));
    const DiskMapBuildArtifacts artifacts = builder.finalize();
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
    IncrementalDiskMapBuilder builder("/r", 5, false);
    builder.add(record("/r/a/x", 30));
    builder.add(record("/r/a/y", 20));
    builder.add(folder("/r/a", 10));
    EXPECT_EQ(nodeAt(builder.finalize(), "/r/a").sizeInBytes, 50);
    builder.add(folder("/r/a", 80));
    builder.add(folder("/r/a", 60));
    EXPECT_EQ(nodeAt(builder.finalize(), "/r/a").sizeInBytes, 80);
}

TEST(IncrementalDiskMapBuilderTests, SiblingsSharingTheRootsNameAreSkipped) {
    IncrementalDiskMapBuilder builder("/Users/me", 5, false);
    builder.add(record("/Users/meX/a", 5));
    builder.add(record("/Users/meX", 5));
    EXPECT_EQ(builder.nodeCount(), 1U);
    EXPECT_EQ(builder.finalize().root.sizeInBytes, 0);
}

} // namespace
} // namespace kelvane
