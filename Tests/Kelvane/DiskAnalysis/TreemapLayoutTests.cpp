/*
 * Checks how a tree of disk nodes is laid out as nested rectangles, which tiles get headers, and
 * which tile lies under a point. Most tests build a tree with folder or wideTree, run
 * buildTreemapTiles and examine the flat tile list, in which parents stand before their children.
 * That order matters beyond the layout: the hit test takes a later tile to lie in front. Several
 * tests first check that a list is not empty or has a known length, because the loops after it
 * would otherwise pass without comparing anything.
 */
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::mapNode;
using testing::usEnglishLocale;

/// A folder whose size is the sum of its children.
DiskMapNode folder(std::string path, std::vector<DiskMapNode> children) {
    // The sum is taken before the children are moved into the node. Negative sizes are added as
    // they are, so a folder can come out below zero.
    std::int64_t size = 0;
    for (const DiskMapNode& child : children)
        size += child.sizeInBytes;
    DiskMapNode node = mapNode(std::move(path), size, std::move(children));
    // The kind is set here so that the node is a directory even when it has no children.
    node.kind = FileNodeKind::directory;
    return node;
}

/// `breadth` children per folder for `levels` levels, sizes varied so that every level splits.
DiskMapNode wideTree(const std::string& path, int levels, int breadth) {
    // A leaf's size follows from its path alone, so two trees built with the same arguments are
    // identical and the expected counts don't change from run to run.
    if (levels == 0)
        return mapNode(path, 1000 + static_cast<std::int64_t>(stableStringHash(path) % 9000));
    std::vector<DiskMapNode> children;
    for (int index = 0; index < breadth; ++index)
        children.push_back(wideTree(path + "/n" + std::to_string(index), levels - 1, breadth));
    // Folder sizes are summed from the leaves upwards, so each level's weights agree with those of
    // the level below.
    return folder(path, std::move(children));
}

// A margin of 6 on each side leaves 400 x 200 of the 412 x 212 canvas. /r/a takes 300 / 400 of the
// width, so 300 points, and /r/b the other 100. Each tile is then drawn 3.6 inside its share: a
// starts at 6 + 3.6 = 9.6 and is 300 - 7.2 = 292.8 wide, b starts at 306 + 3.6 = 309.6.
TEST(TreemapLayoutTests, TwoChildrenGetTheExactRectangles) {
    const DiskMapNode root = folder("/r", {mapNode("/r/a", 300), mapNode("/r/b", 100)});
    const TreemapBuildResult result = buildTreemapTiles(root, 1, 412, 212, 3, usEnglishLocale);
    ASSERT_EQ(result.tiles.size(), 2u);
    EXPECT_EQ(result.tiles[0].node.path, "/r/a");
    EXPECT_EQ(result.tiles[1].node.path, "/r/b");
    // The coordinates are sums of decimal fractions that have no exact binary form, so they are
    // compared with a tolerance.
    const auto expectRect = [](const DiskMapRect& actual, const DiskMapRect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.width, expected.width, 1e-9);
        EXPECT_NEAR(actual.height, expected.height, 1e-9);
    };
    expectRect(result.tiles[0].rect, {9.6, 9.6, 292.8, 192.8});
    expectRect(result.tiles[1].rect, {309.6, 9.6, 92.8, 192.8});
    for (const TreemapTile& tile : result.tiles) {
        EXPECT_EQ(tile.depth, 1);
        EXPECT_EQ(tile.parentPath, "/r");
    }
    // The parent's path picks where in the palette its children begin, and siblings take
    // consecutive places from there, so neighbours differ and a folder keeps its colours between
    // builds.
    const auto offset = static_cast<std::int64_t>(stableStringHash("/r") % 12);
    EXPECT_EQ(result.colors.at("/r/a"), diskMapPaletteColor(offset, "/r/a"));
    EXPECT_EQ(result.colors.at("/r/b"), diskMapPaletteColor(offset + 1, "/r/b"));
}

TEST(TreemapLayoutTests, DegenerateInputsGiveNoTiles) {
    const DiskMapNode children = folder("/r", {mapNode("/r/a", 300), mapNode("/r/b", 100)});
    // Only the root's own size is cleared; the children keep their bytes, so it is the root's
    // total that stops the layout.
    DiskMapNode zeroBytes = children;
    zeroBytes.sizeInBytes = 0;
    const DiskMapNode childless = mapNode("/r", 400);
    const DiskMapNode emptyChildren = folder("/r", {mapNode("/r/a", 0), mapNode("/r/b", -1)});
    const struct {
        const char* name;
        // The table refers to the nodes above without copying them, so they must stay alive until
        // the loop is done.
        const DiskMapNode& node;
        double width;
        double height;
    } cases[] = {
        {"0-byte root", zeroBytes, 400, 400},
        {"no children", childless, 400, 400},
        {"children of no bytes", emptyChildren, 400, 400},
        {"20 x 20 canvas", children, 20, 20},
        {"20 points tall", children, 400, 20},
    };
    for (const auto& testCase : cases) {
        const TreemapBuildResult result = buildTreemapTiles(testCase.node, 1, testCase.width,
                                                            testCase.height, 1, usEnglishLocale);
        EXPECT_TRUE(result.tiles.empty()) << testCase.name;
        EXPECT_TRUE(result.colors.empty()) << testCase.name;
    }
}

// The list is divided where the running weight would reach half of the total, here 6 of 12, and
// the two parts are divided again in the other direction. Nodes keep the order in which they are
// given, and the result points to the caller's nodes, which is why addresses can be compared.
TEST(TreemapLayoutTests, BisectionSplitsWhereTheWeightReachesHalf) {
    const DiskMapNode one = mapNode("/r/1", 1);
    const DiskMapNode two = mapNode("/r/2", 1);
    const DiskMapNode ten = mapNode("/r/10", 10);
    const std::vector<const DiskMapNode*> nodes{&one, &two, &ten};
    // 1 + 1 never reaches 6, so the first part holds the first node alone: 1/12 of the width.
    const std::vector<TreemapLayoutNode> layout =
        layoutTreemapNodes(nodes, true, {0, 0, 1200, 400}, 0);
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[0].node, &one);
    // One twelfth of 1200 is exactly 100, so no tolerance is needed; the elevenths further down do
    // need one.
    EXPECT_EQ(layout[0].rect, (DiskMapRect{0, 0, 100, 400}));
    // The second part is cut horizontally next: 1/11 of its height for the second node.
    EXPECT_EQ(layout[1].node, &two);
    EXPECT_NEAR(layout[1].rect.height, 400.0 / 11, 1e-9);
    EXPECT_EQ(layout[2].node, &ten);
    EXPECT_NEAR(layout[2].rect.y, 400.0 / 11, 1e-9);

    // A strip 4 points wide gives no rectangles for any of the three nodes, rather than slivers
    // too thin to see.
    EXPECT_TRUE(layoutTreemapNodes(nodes, true, {0, 0, 4, 400}, 0).empty());
    // A single node loses its inset; at 3 points or less nothing remains.
    const std::vector<const DiskMapNode*> single{&one};
    // The inset of 2 is taken from each side, so 40 x 20 becomes 36 x 16.
    EXPECT_EQ(layoutTreemapNodes(single, false, {0, 0, 40, 20}, 2).front().rect,
              (DiskMapRect{2, 2, 36, 16}));
    // 5 points less 1 on each side leaves 3, which is already too little.
    EXPECT_TRUE(layoutTreemapNodes(single, false, {0, 0, 5, 40}, 1).empty());
}

// Both limits are strict: 120 wide or 58 tall is refused, 121 x 59 accepted. A taller header
// raises the height needed, since it is set 7 points in from the tile's edges: 54 + 14 = 68, so 66
// is too low and 69 is enough.
TEST(TreemapLayoutTests, TheHeaderGoesToLargeTopLevelTiles) {
    struct Case {
        DiskMapRect rect;
        int depth;
        double headerHeight;
        bool takesHeader;
    };
    const Case cases[] = {
        {{0, 0, 120, 200}, 1, 36, false},                                   // not wider than 120
        {{0, 0, 300, 58}, 1, 36, false},                                    // not taller than 58
        {{0, 0, 121, 59}, 1, 36, true},   {{0, 0, 500, 500}, 2, 36, false}, // nested
        {{0, 0, 300, 66}, 1, 54, false}, // a chip of large text with its inset does not fit
        {{0, 0, 300, 69}, 1, 54, true},   {{0, 0, 500, 500}, 1, 0, false}, // no headers asked for
    };
    for (const Case& item : cases)
        EXPECT_EQ(treemapTileTakesHeader(item.rect, item.depth, item.headerHeight),
                  item.takesHeader)
            << item.rect.width << "x" << item.rect.height << " depth " << item.depth;
    // The frame starts 7 points in from the left and the top and loses 7 on each side of its
    // width, 130 - 14 = 116.
    const DiskMapRect narrow = treemapHeaderFrame({50, 20, 130, 80}, 36);
    EXPECT_EQ(narrow, (DiskMapRect{57, 27, 116, 36}));
    // 400 - 14 would be 386, but a header is never wider than 320.
    EXPECT_EQ(treemapHeaderFrame({0, 0, 400, 80}, 36).width, 320);
}

// Every tile below a folder with a header, or with an always-shown label, starts below that
// band; without bands the first child's tile lies where the header would be drawn.
TEST(TreemapLayoutTests, AFolderHeaderTakesItsBandBeforeItsChildrenAreLaidOut) {
    // Four levels of three give 3, 9, 27 and 81 nodes, so each of the three top-level folders has
    // 39 descendants that can be tested against its header.
    const DiskMapNode root = wideTree("/r", 4, 3);
    constexpr double header = 40;
    const TreemapBuildResult result =
        buildTreemapTiles(root, 1, 900, 600, 1, usEnglishLocale, {header, 0});
    // Headers are keyed by the folder's path because the loop below finds the tiles under a folder
    // by their path.
    std::unordered_map<std::string, DiskMapRect> headerOf;
    for (const TreemapTile& tile : result.tiles) {
        if (tile.hasHeader)
            headerOf[tile.node.path] = treemapHeaderFrame(tile.rect, header);
    }
    // Three headers are the three top-level folders; the nested folders get none.
    ASSERT_EQ(headerOf.size(), 3u);
    std::size_t below = 0;
    for (const TreemapTile& tile : result.tiles) {
        for (const auto& [path, frame] : headerOf) {
            // The slash is part of the prefix so that a folder such as /r/n1 would not claim a
            // sibling called /r/n10. Tiles at any depth below the folder match, not just its
            // direct children.
            if (tile.node.path.starts_with(path + "/")) {
                EXPECT_GE(tile.rect.y, frame.maxY() + treemapHeaderGap) << tile.node.path;
                ++below;
            }
        }
    }
    // Counts the comparisons made, as the loop would also pass if hardly any nested tile had been
    // built.
    EXPECT_GT(below, 30u);

    // A folder tile that always shows its detailed label keeps that band free too.
    constexpr double label = 45;
    const TreemapBuildResult labelled =
        buildTreemapTiles(root, 1, 900, 600, 1, usEnglishLocale, {header, label});
    std::unordered_map<std::string, double> labelBottom;
    for (const TreemapTile& tile : labelled.tiles) {
        // The label begins 6 points below the tile's top, so its band ends 6 + 45 = 51 points
        // down. Depth 2 is used because the tiles at depth 1 have headers instead.
        if (tile.depth == 2 && showsDetailedTreemapLabel(tile, false))
            labelBottom[tile.node.path] = tile.rect.y + 6 + label;
    }
    // If no nested folder were large enough for a detailed label, the loop below would check
    // nothing.
    ASSERT_FALSE(labelBottom.empty());
    for (const TreemapTile& tile : labelled.tiles) {
        // Only direct children are looked up here, through their parent's path; tiles whose parent
        // has no such label are passed over.
        const auto bottom = labelBottom.find(tile.parentPath);
        if (bottom != labelBottom.end()) {
            EXPECT_GE(tile.rect.y, bottom->second) << tile.node.path;
        }
    }

    // The same tree without the bands is the counterpart to the checks above: headerOf still holds
    // the frames of the first build, and at least one child tile now starts above the bottom of
    // such a frame. If none did, the first part would prove nothing.
    const TreemapBuildResult plain = buildTreemapTiles(root, 1, 900, 600, 1, usEnglishLocale);
    EXPECT_TRUE(std::ranges::none_of(plain.tiles, &TreemapTile::hasHeader));
    EXPECT_TRUE(std::ranges::any_of(plain.tiles, [&](const TreemapTile& tile) {
        const auto frame = headerOf.find(tile.parentPath);
        return frame != headerOf.end() && tile.rect.y < frame->second.maxY();
    }));
}

TEST(TreemapLayoutTests, OnlyTheLargest120LeadTheTopLevel) {
    std::vector<DiskMapNode> children;
    // Sizes run from 1000 to 1499 with no two alike, so the 120 largest are exactly those from
    // 1380 upwards.
    for (int index = 0; index < 500; ++index)
        children.push_back(mapNode("/r/f" + std::to_string(index), 1000 + index));
    const DiskMapNode root = folder("/r", std::move(children));
    // The canvas is large and the byte threshold is 1, so that the limit on the number of children
    // decides the result and not a lack of room or grouping.
    const TreemapBuildResult result = buildTreemapTiles(root, 1, 4000, 4000, 0.4, usEnglishLocale);
    ASSERT_EQ(result.tiles.size(), 120u);
    for (const TreemapTile& tile : result.tiles)
        EXPECT_GE(tile.node.sizeInBytes, 1380) << tile.node.path;
}

TEST(TreemapLayoutTests, LargeTreesStayWithinTheCapsAndRepeatExactly) {
    // Seven levels of four make 21,844 nodes below the root, enough to run into the tile limit.
    const DiskMapNode root = wideTree("/r", 7, 4);
    const TreemapBuildResult result = buildTreemapTiles(root, 1, 1200, 700, 0.4, usEnglishLocale);
    EXPECT_EQ(result.tiles.size(), treemapTileLimit);
    int deepest = 0;
    for (const TreemapTile& tile : result.tiles) {
        deepest = std::max(deepest, tile.depth);
        EXPECT_TRUE(result.colors.contains(tile.node.path)) << tile.node.path;
    }
    // Reaching the deepest permitted level although the tiles ran out shows that the limit was not
    // used up by the upper levels.
    EXPECT_EQ(deepest, treemapDepthLimit);

    // Equal input must give equal tiles in the same order, and the same colours; otherwise the map
    // would jump or change colour when it is rebuilt.
    const TreemapBuildResult again = buildTreemapTiles(root, 1, 1200, 700, 0.4, usEnglishLocale);
    EXPECT_EQ(again.tiles, result.tiles);
    EXPECT_EQ(again.colors, result.colors);
}

TEST(TreemapLayoutTests, ParentsPrecedeTheirChildrenInsideTheirRectangles) {
    const DiskMapNode root = wideTree("/r", 3, 3);
    const TreemapBuildResult result = buildTreemapTiles(root, 1, 1200, 700, 1, usEnglishLocale);
    ASSERT_FALSE(result.tiles.empty());
    for (std::size_t index = 0; index < result.tiles.size(); ++index) {
        const TreemapTile& tile = result.tiles[index];
        // Tiles at depth 1 have the root as their parent, and the root has no tile.
        if (tile.depth == 1)
            continue;
        // The search ends just before the tile itself, so a parent that came later would count as
        // not found. Its end iterator is therefore begin() + index and not end().
        const auto parent = std::find_if(
            result.tiles.begin(), result.tiles.begin() + index,
            [&](const TreemapTile& candidate) { return candidate.node.path == tile.parentPath; });
        ASSERT_NE(parent, result.tiles.begin() + index) << tile.node.path;
        EXPECT_EQ(parent->depth, tile.depth - 1);
        // The comparison is strict, so a child never touches its parent's left or right edge and a
        // strip of the parent stays visible there.
        EXPECT_GT(tile.rect.x, parent->rect.x);
        EXPECT_LT(tile.rect.maxX(), parent->rect.maxX());
    }
}

TEST(TreemapLayoutTests, GroupedTilesHaveNoChildrenAndTheGroupedColor) {
    // The scan pipeline's own remainder node is grouped too: its children are never drawn.
    DiskMapNode remainder =
        folder("/r/.kelvane-remainder", {mapNode("/r/.kelvane-remainder/x", 2500),
                                         mapNode("/r/.kelvane-remainder/y", 2500)});
    // The flag is needed as well as the path: without it the node would be an ordinary folder
    // whose children are drawn.
    remainder.isSynthetic = true;
    std::vector<DiskMapNode> children{mapNode("/r/big", 10'000), std::move(remainder)};
    // Each of these folders has 9 bytes, below the threshold of 100, but the 40 together have 360
    // and so make one group.
    for (int index = 0; index < 40; ++index) {
        const std::string path = "/r/s" + std::to_string(index);
        children.push_back(folder(path, {mapNode(path + "/x", 9)}));
    }
    const DiskMapNode root = folder("/r", std::move(children));
    const TreemapBuildResult result = buildTreemapTiles(root, 100, 800, 600, 1, usEnglishLocale);
    // The three are the large file, the remainder and the new group. The remainder's children have
    // 2500 bytes each and would pass the threshold, so it is not their size that keeps them out.
    ASSERT_EQ(result.tiles.size(), 3u);
    EXPECT_EQ(result.tiles[1].node.path, "/r/.kelvane-remainder");
    const TreemapTile& group = result.tiles[2];
    EXPECT_EQ(group.node.path,
              "/r/.kelvane-smaller-treemap-1-" + std::to_string(stableStringHash("/r")));
    EXPECT_EQ(group.node.sizeInBytes, 360);
    for (const TreemapTile& tile : {result.tiles[1], group}) {
        EXPECT_TRUE(isGroupedDiskMapNode(tile.node));
        EXPECT_EQ(result.colors.at(tile.node.path), groupedDiskMapColor);
    }
}

TEST(TreemapLayoutTests, NestedGroupsAreNamedByTheirDepth) {
    // The 30 small files have 300 bytes together, which is above the threshold of 100, so they
    // form a group inside /r/a and not at the top.
    std::vector<DiskMapNode> inner{mapNode("/r/a/big", 9000)};
    for (int index = 0; index < 30; ++index)
        inner.push_back(mapNode("/r/a/s" + std::to_string(index), 10));
    const DiskMapNode root =
        folder("/r", {folder("/r/a", std::move(inner)), mapNode("/r/b", 4000)});
    const TreemapBuildResult result = buildTreemapTiles(root, 100, 1200, 700, 1, usEnglishLocale);
    const auto grouped =
        std::find_if(result.tiles.begin(), result.tiles.end(),
                     [](const TreemapTile& tile) { return isGroupedDiskMapNode(tile.node); });
    ASSERT_NE(grouped, result.tiles.end());
    EXPECT_EQ(grouped->depth, 2);
    EXPECT_EQ(grouped->parentPath, "/r/a");
    // The number in the path is the depth of the group, and both prefix and hash come from the
    // folder that holds it, so groups in different folders don't share a path.
    EXPECT_EQ(grouped->node.path,
              "/r/a/.kelvane-smaller-treemap-2-" + std::to_string(stableStringHash("/r/a")));
    EXPECT_EQ(grouped->node.name, "Smaller objects (30)");
}

TEST(TreemapLayoutTests, HitTestFindsTheFrontmostTileWithHalfOpenEdges) {
    // Tiles 0 and 1 share the edge x = 100, and tile 2 lies on top of tile 0, like a child on its
    // parent.
    std::vector<TreemapTile> tiles(3);
    tiles[0].rect = {0, 0, 100, 100};
    tiles[1].rect = {100, 0, 100, 100};
    tiles[2].rect = {20, 20, 30, 30};
    // Left and top edges belong to a tile, right and bottom edges don't, so the point (100, 50)
    // has exactly one owner, tile 1. Tile 2 spans 20 to 50, so (20, 20) hits it while (50, 50)
    // falls through to tile 0. Where two tiles cover a point, the later one in the list wins.
    const struct {
        double x;
        double y;
        std::optional<std::size_t> hit;
    } cases[] = {
        {99.999, 50, 0},
        {100, 50, 1},
        {0, 0, 0},
        {199.999, 99.999, 1},
        {200, 50, std::nullopt},
        {50, 100, std::nullopt},
        {-0.001, 5, std::nullopt},
        {20, 20, 2},
        {50, 50, 0},
        {35, 35, 2},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(hitTestTreemapTile(tiles, testCase.x, testCase.y), testCase.hit)
            << testCase.x << "," << testCase.y;
    EXPECT_EQ(hitTestTreemapTile({}, 1, 1), std::nullopt);
}

} // namespace
} // namespace kelvane
