#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/TreemapLabelPlacement.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::folderNode;
using testing::mapNode;
using testing::usEnglishLocale;

constexpr double headerHeight = 36;

bool meet(const DiskMapRect& a, const DiskMapRect& b) {
    return std::min(a.maxX(), b.maxX()) > std::max(a.x, b.x) &&
           std::min(a.maxY(), b.maxY()) > std::max(a.y, b.y);
}

// Two large folders of three files each and a large file beside them: each gets a header, and a
// folder's first child's label would sit right under it.
TreemapBuildResult homeTreemap() {
    std::vector<DiskMapNode> folders;
    for (const std::string name : {"Videos", "Downloads"}) {
        const std::string path = "/home/user/" + name;
        folders.push_back(folderNode(
            path, 9000,
            {mapNode(path + "/a", 5000), mapNode(path + "/b", 3000), mapNode(path + "/c", 1000)}));
    }
    folders.push_back(mapNode("/home/user/disk.img", 4000));
    const DiskMapNode root = folderNode("/home/user", 22000, std::move(folders));
    return buildTreemapTiles(root, 1, 900, 600, 1, usEnglishLocale, {headerHeight, 0});
}

TEST(TreemapLabelPlacement, NoTwoDrawnLabelsMeetAndHeadersLeaveTheirChildrenTheirLabels) {
    const TreemapBuildResult treemap = homeTreemap();
    const std::vector<std::size_t> headers = treemapChipTileIndices(treemap.tiles);
    ASSERT_EQ(headers.size(), 3u);
    // Every tile asks for a detailed label, as the hovered and the large ones do.
    const std::vector<double> heights(treemap.tiles.size(), 40);
    const std::vector<TreemapPlacedLabel> placed =
        placeTreemapLabels(treemap.tiles, headers, headerHeight, heights);

    for (std::size_t first = 0; first < placed.size(); ++first) {
        const DiskMapRect& tile = treemap.tiles[placed[first].tileIndex].rect;
        EXPECT_TRUE(placed[first].frame.x >= tile.x && placed[first].frame.maxY() <= tile.maxY());
        for (std::size_t second = first + 1; second < placed.size(); ++second)
            EXPECT_FALSE(meet(placed[first].frame, placed[second].frame))
                << treemap.tiles[placed[first].tileIndex].node.path << " and "
                << treemap.tiles[placed[second].tileIndex].node.path;
    }
    const auto placedFor = [&](const std::string& path, bool isHeader) {
        return std::ranges::any_of(placed, [&](const TreemapPlacedLabel& label) {
            return label.isHeader == isHeader && treemap.tiles[label.tileIndex].node.path == path;
        });
    };
    for (const std::size_t header : headers) {
        const std::string& path = treemap.tiles[header].node.path;
        EXPECT_TRUE(placedFor(path, true)) << path;
        // Its own label at the same corner gives way to the header.
        EXPECT_FALSE(placedFor(path, false)) << path;
    }
    // The header took its band before the children were laid out: the first child's label,
    // right under it, is drawn too.
    for (const std::string folder : {"/home/user/Videos", "/home/user/Downloads"})
        EXPECT_TRUE(placedFor(folder + "/a", false)) << folder;
}

TEST(TreemapLabelPlacement, ALabelThatDoesNotFitItsTileIsLeftOut) {
    struct Case {
        double tileWidth;
        double tileHeight;
        double labelHeight;
        bool placed;
    };
    const Case cases[] = {
        {100, 60, 40, true},  // 6 + 40 inside 60
        {100, 45, 40, false}, // 6 + 40 reaches past the bottom
        {12, 60, 20, false},  // no width left between the paddings
        {100, 60, 0, false},  // no label asked for
    };
    for (const Case& testCase : cases) {
        TreemapTile tile;
        tile.node = DiskMapNodeSnapshot{};
        tile.rect = {10, 10, testCase.tileWidth, testCase.tileHeight};
        tile.depth = 2;
        const std::vector<TreemapTile> tiles{tile};
        const std::vector<double> heights{testCase.labelHeight};
        EXPECT_EQ(placeTreemapLabels(tiles, {}, headerHeight, heights).size(),
                  testCase.placed ? 1u : 0u)
            << testCase.tileWidth << "x" << testCase.tileHeight << " " << testCase.labelHeight;
    }
}

} // namespace
} // namespace kelvane
