#include "Kelvane/DiskAnalysis/DiskMapColoring.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::folderNode;
using testing::mapNode;
using testing::usEnglishLocale;

// /r/a holds two large files and one of 10 bytes: visible at a threshold of 1 byte, but too thin
// for a slice of its own and too small for a tile, so each drawing used to count a different
// number of siblings for /r/a/x and /r/a/y.
DiskMapNode mixedTree() {
    DiskMapNode a = folderNode(
        "/r/a", 2'000'010,
        {mapNode("/r/a/x", 1'000'000), mapNode("/r/a/y", 1'000'000), mapNode("/r/a/z", 10)});
    DiskMapNode b = folderNode(
        "/r/b", 1'000'000, {mapNode("/r/b/deep", 1'000'000, {mapNode("/r/b/deep/f", 1'000'000)})});
    return folderNode("/r", 3'000'010, {std::move(a), std::move(b)});
}

TEST(DiskMapColoringTests, BothDrawingsGiveAnItemOneColour) {
    const DiskMapNode root = mixedTree();
    const TreemapBuildResult treemap = buildTreemapTiles(root, 1, 400, 300, 1, usEnglishLocale);
    const SunburstBuildResult sunburst = buildSunburstSegments(root, 1, usEnglishLocale);
    ASSERT_FALSE(treemap.tiles.empty());
    ASSERT_FALSE(sunburst.segments.empty());
    for (const SunburstSegment& segment : sunburst.segments) {
        const std::string& path = segment.node.path;
        ASSERT_TRUE(treemap.colors.contains(path)) << path;
        EXPECT_EQ(treemap.colors.at(path), sunburst.colors.at(path)) << path;
    }
    // The item neither drawing shows keeps its colour for the contents list.
    EXPECT_EQ(treemap.colors.at("/r/a/z"), sunburst.colors.at("/r/a/z"));
}

TEST(DiskMapColoringTests, TopLevelTakesThePaletteBySizeAndChildrenDeriveFromTheirParent) {
    const DiskMapNode root = mixedTree();
    const DiskMapColorTable colors =
        diskMapColorStyles(root, 1, "smaller-sunburst-", 5, usEnglishLocale);
    const auto offset = static_cast<std::int64_t>(stableStringHash("/r") % 12);
    const DiskMapColorStyle a = diskMapPaletteColor(offset, "/r/a");
    const DiskMapColorStyle b = diskMapPaletteColor(offset + 1, "/r/b");
    EXPECT_EQ(colors.at("/r/a"), a);
    EXPECT_EQ(colors.at("/r/b"), b);
    // Among all three visible siblings, named in size order, then by name.
    EXPECT_EQ(colors.at("/r/a/x"), diskMapChildColorStyle(a, 1, 0, 3, "/r/a/x"));
    EXPECT_EQ(colors.at("/r/a/y"), diskMapChildColorStyle(a, 1, 1, 3, "/r/a/y"));
    EXPECT_EQ(colors.at("/r/a/z"), diskMapChildColorStyle(a, 1, 2, 3, "/r/a/z"));
    const DiskMapColorStyle deep = diskMapChildColorStyle(b, 1, 0, 1, "/r/b/deep");
    EXPECT_EQ(colors.at("/r/b/deep/f"), diskMapChildColorStyle(deep, 2, 0, 1, "/r/b/deep/f"));
    EXPECT_EQ(colors.size(), 7u);
}

TEST(DiskMapColoringTests, GroupsTakeTheGroupedColourAndTheDepthLimitHolds) {
    // At 5 bytes the 3-byte files fold into one group under the drawing's group path.
    const DiskMapNode root = folderNode(
        "/r", 70,
        {folderNode("/r/a", 70,
                    {mapNode("/r/a/big", 64), mapNode("/r/a/c", 3), mapNode("/r/a/d", 3)})});
    const DiskMapColorTable colors =
        diskMapColorStyles(root, 5, "smaller-treemap-", 5, usEnglishLocale);
    const std::string group =
        "/r/a/.kelvane-smaller-treemap-2-" + std::to_string(stableStringHash("/r/a"));
    ASSERT_TRUE(colors.contains(group));
    EXPECT_EQ(colors.at(group), groupedDiskMapColor);
    EXPECT_FALSE(colors.contains("/r/a/c"));

    const DiskMapColorTable shallow =
        diskMapColorStyles(root, 5, "smaller-treemap-", 1, usEnglishLocale);
    EXPECT_EQ(shallow.size(), 1u);
    EXPECT_TRUE(diskMapColorStyles(folderNode("/r", 0), 1, "p-", 5, usEnglishLocale).empty());
}

} // namespace
} // namespace kelvane
