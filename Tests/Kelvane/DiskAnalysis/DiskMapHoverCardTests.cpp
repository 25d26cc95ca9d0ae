#include "Kelvane/DiskAnalysis/DiskMapHoverCardPresenter.h"
#include "QueryEngine/DiskMapNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

DiskMapNode node(std::string path, std::string name, std::int64_t size,
                 std::vector<DiskMapNode> children = {}, bool synthetic = false) {
    return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::directory,
                       std::nullopt, std::move(children), synthetic, true);
}

TEST(DiskMapHoverCardTests, ShareIsAWholePercentOfTheCurrentFolderRoundedAwayFromZero) {
    struct Case {
        std::int64_t folderSize;
        std::int64_t nodeSize;
        std::int64_t percent;
    };
    const Case cases[] = {
        {8, 3, 38}, {8, 1, 13}, {0, 5, 0}, {-4, 5, 0}, {10, 20, 100}, {10, -3, 0}, {200, 1, 1},
    };
    for (const Case& item : cases)
        EXPECT_EQ(hoverCardSharePercent(node("/f", "f", item.folderSize),
                                        node("/f/n", "n", item.nodeSize)),
                  item.percent)
            << item.nodeSize << " of " << item.folderSize;
}

TEST(DiskMapHoverCardTests, OnlyAGroupedNodeListsTheItemsItStandsFor) {
    const std::vector<DiskMapNode> children{node("/r/a/x", "x", 2), node("/r/a/y", "y", 1)};
    const DiskMapNode folder = node("/r/a", "a", 3, children);
    EXPECT_TRUE(hoverCardHiddenItems(folder).empty());

    const DiskMapNode group = node("/r/.kelvane-small-1", "Smaller objects (2)", 3, children, true);
    const std::vector<const DiskMapNode*> hidden = hoverCardHiddenItems(group);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0]->path, "/r/a/x");
    EXPECT_EQ(hidden[1]->path, "/r/a/y");

    EXPECT_TRUE(
        hoverCardHiddenItems(node("/r/.kelvane-small-2", "Smaller objects (0)", 0, {}, true))
            .empty());
    // A real folder that happens to carry the name is an ordinary node.
    EXPECT_TRUE(
        hoverCardHiddenItems(node("/r/Smaller objects", "Smaller objects", 3, children)).empty());
}

TEST(DiskMapHoverCardTests, TheCardStaysInsideTheCanvasBesideThePointer) {
    struct Case {
        double x;
        double y;
        std::int64_t hidden;
        HoverCardPlacement expected;
    };
    const Case cases[] = {
        // Free space: 164 right of and 70 below the pointer.
        {100, 100, 0, {264, 170, 62, 10}},
        // Near the right edge of a 1000-point canvas.
        {990, 100, 0, {847, 170, 62, 10}},
        // Near the left and top edges.
        {-50, -100, 0, {153, 72, 62, 10}},
        // Near the bottom: 10 points inside.
        {100, 690, 0, {264, 700 - 62 - 10, 62, 10}},
        // Three hidden items: a 70-point list in a taller card.
        {100, 690, 3, {264, 700 - 111 - 10, 111, 70}},
        // Many hidden items: the list stops at 220.
        {100, 100, 50, {264, 186 + 10, 186, 220}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(hoverCardPlacement(item.x, item.y, 1000, 700, item.hidden), item.expected)
            << item.x << "," << item.y << " hidden " << item.hidden;
}

} // namespace
} // namespace kelvane
