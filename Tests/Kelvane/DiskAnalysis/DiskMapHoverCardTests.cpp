/*
 * Checks what the hover card of the disk map says, where it stands, and how hovering feeds the
 * details panel. The first tests call the free functions for share, hidden items and placement
 * with plain values. The later ones share a fixture that publishes a small tree, waits until its
 * sunburst is laid out, and then moves the pointer over the workspace view. The card and the
 * details presenter both read that one workspace, so a single hover must show up in each of them.
 */
#include "Kelvane/DiskAnalysis/DiskMapDetailsPanelPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapHoverCardPresenter.h"
#include "Kelvane/DiskAnalysis/DiskMapPanelFixture.h"
#include "Kelvane/PresenterSlices.h"
#include "QueryEngine/DiskMapNode.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Path and name are passed separately, so a grouped node can have a display name that differs from
// its last path component, and a real folder can carry the name of a group.
DiskMapNode namedFolder(std::string path, std::string name, std::int64_t size,
                        std::vector<DiskMapNode> children = {}, bool synthetic = false) {
    return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::directory,
                       std::nullopt, std::move(children), synthetic, true);
}

TEST(DiskMapHoverCardTests, ShareIsAWholePercentOfTheCurrentFolderAndASmallOneReadsBelowOne) {
    struct Case {
        std::int64_t folderSize;
        std::int64_t nodeSize;
        const char* text;
    };
    // Halves round up: 3 of 8 is 37.5 % and reads 38%, 995 of 1000 reads 100%. A node larger than
    // its folder stays at 100%, a negative one gives 0%, and so does a folder of zero or negative
    // size. Under half a percent, 3 of 1000 reads <1%, while a node of size 0 keeps a plain 0%.
    const Case cases[] = {
        {8, 3, "38%"},    {8, 1, "13%"},   {0, 5, "0%"},        {-4, 5, "0%"},
        {10, 20, "100%"}, {10, -3, "0%"},  {200, 1, "1%"},      {1000, 3, "<1%"},
        {1000, 5, "1%"},  {1000, 0, "0%"}, {1000, 995, "100%"}, {1000, 994, "99%"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(hoverCardShareText(namedFolder("/f", "f", item.folderSize),
                                     namedFolder("/f/n", "n", item.nodeSize)),
                  item.text)
            << item.nodeSize << " of " << item.folderSize;
}

TEST(DiskMapHoverCardTests, OnlyAGroupedNodeListsTheItemsItStandsFor) {
    const std::vector<DiskMapNode> children{namedFolder("/r/a/x", "x", 2),
                                            namedFolder("/r/a/y", "y", 1)};
    const DiskMapNode folder = namedFolder("/r/a", "a", 3, children);
    EXPECT_TRUE(hoverCardHiddenItems(folder).empty());

    const DiskMapNode group =
        namedFolder("/r/.kelvane-small-1", "Smaller objects (2)", 3, children, true);
    // The result holds pointers, so `group` is a named variable that lives as long as they are
    // read; the checks on temporaries below only ask whether the list is empty.
    const std::vector<const DiskMapNode*> hidden = hoverCardHiddenItems(group);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0]->path, "/r/a/x");
    EXPECT_EQ(hidden[1]->path, "/r/a/y");

    EXPECT_TRUE(
        hoverCardHiddenItems(namedFolder("/r/.kelvane-small-2", "Smaller objects (0)", 0, {}, true))
            .empty());
    // A real folder that happens to carry the name is an ordinary node.
    EXPECT_TRUE(
        hoverCardHiddenItems(namedFolder("/r/Smaller objects", "Smaller objects", 3, children))
            .empty());
}

TEST(DiskMapHoverCardTests, TheCardStaysInsideTheCanvasBesideThePointer) {
    struct Case {
        double x;
        double y;
        std::int64_t hidden;
        HoverCardPlacement expected;
    };
    // Expected values are centre x, centre y, half height and list height. The centre keeps 153
    // points from the left and right edges: 990 + 164 = 1154 is pulled back to 1000 − 153 = 847.
    // Vertically it keeps its half height plus 10, so 100 + 70 = 170 moves down to 196 once the
    // half height is 186. A list takes 20 points per item plus 10, up to 220.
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

/// A sunburst of "/r" on a 400 × 300 canvas: its largest child starts straight up, so the
/// point (200, 80), in the first ring, lies on it.
class DiskMapHoverCardPresenterTests : public testing::DiskMapPanelFixture {
protected:
    void showSunburst(DiskMapNode tree) {
        showTree(std::move(tree));
        workspace.appeared();
        workspace.canvasAppeared(400, 300);
        // The segments are built asynchronously, so the event loop has to run until they exist; a
        // hover before that would find nothing to hit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.cachedSunburstSegments().empty(); }));
        card.setLocalization(viewModel->localization());
        card.setCanvasWidth(400);
        card.setCanvasHeight(300);
        card.setWorkspace(&workspace);
        details.setLocalization(viewModel->localization());
        testing::setSlices(details, viewModel.get());
        details.setWorkspace(&workspace);
    }

    // Both presenters are destroyed before the workspace they point to, because that one belongs
    // to the base class.
    DiskMapHoverCardPresenter card;
    DiskMapDetailsPanelPresenter details;
};

TEST_F(DiskMapHoverCardPresenterTests, TheCardDescribesTheHoveredItemBesideThePointer) {
    showSunburst(testing::mapNode("/r", 8,
                                  {testing::mapNode("/r/a", 5, {testing::mapNode("/r/a/x", 5)}),
                                   testing::mapNode("/r/b", 3)}));
    EXPECT_FALSE(card.shown());

    // The share is 5 of 8, or 62.5 %, hence 63%. The card's centre would be at 200 + 164 = 364,
    // but a 400-point canvas allows at most 400 − 153 = 247; 80 + 70 = 150 fits as it is.
    workspace.hover(200, 80);
    ASSERT_TRUE(card.shown());
    EXPECT_EQ(card.name(), "a");
    EXPECT_EQ(card.sizeText(), "5\u00a0bytes");
    EXPECT_EQ(card.shareText(), "63%");
    EXPECT_TRUE(card.showsItems());
    EXPECT_EQ(card.itemsText(), "1");
    EXPECT_EQ(card.path(), "/r/a");
    EXPECT_FALSE(card.showsHiddenItems());
    EXPECT_EQ(card.hiddenItems()->rowCount(), 0);
    EXPECT_EQ(card.centreX(), 247);
    EXPECT_EQ(card.centreY(), 150);
    EXPECT_EQ(card.halfHeight(), 62);

    // The root is selected: hovering another item previews it, hovering the selection does not.
    EXPECT_TRUE(details.showsHoverPreview());
    EXPECT_EQ(details.hoverPreviewText(), "a · 5\u00a0bytes");
    select("/r/a");
    EXPECT_FALSE(details.showsHoverPreview());

    workspace.hoverEnded();
    EXPECT_FALSE(card.shown());
    EXPECT_FALSE(details.showsHoverPreview());
}

TEST_F(DiskMapHoverCardPresenterTests, AFilesCardCountsNoItems) {
    showSunburst(
        testing::mapNode("/r", 8, {testing::mapNode("/r/a", 5), testing::mapNode("/r/b", 3)}));
    workspace.hover(200, 80);
    ASSERT_TRUE(card.shown());
    EXPECT_EQ(card.path(), "/r/a");
    EXPECT_FALSE(card.showsItems());
}

TEST_F(DiskMapHoverCardPresenterTests, AGroupedItemListsTheItemsItStandsFor) {
    showSunburst(testing::mapNode(
        "/r", 8,
        {testing::mapNode("/r/.kelvane-small-1", 5,
                          {testing::mapNode("/r/x", 3), testing::mapNode("/r/y", 2)}, true,
                          "Smaller objects (2)"),
         testing::mapNode("/r/b", 3)}));
    // Two items need a list of 2 × 20 + 10 = 50 points, and the half height grows from 62 to 101.
    workspace.hover(200, 80);
    ASSERT_TRUE(card.shown());
    EXPECT_TRUE(card.showsHiddenItems());
    EXPECT_EQ(card.hiddenItemsHeading(), "Hidden items list");
    EXPECT_EQ(card.listHeight(), 50);
    EXPECT_EQ(card.halfHeight(), 101);
    ASSERT_EQ(card.hiddenItems()->rowCount(), 2);
    EXPECT_EQ(card.hiddenItems()->items()[0], (DiskMapHiddenItem{"/r/x", "x", "3\u00a0bytes"}));
}

// The map's own group has no children and a path that names nothing on disk: the card counts
// what it stands for and points at the folder that holds those items.
TEST_F(DiskMapHoverCardPresenterTests, TheMapsOwnGroupCountsWhatItStandsForInItsFolder) {
    showSunburst(testing::mapNode(
        "/r", 8,
        {testing::mapNode("/r/.kelvane-smaller-sunburst-1-5", 5, {}, true, "Smaller objects (32)"),
         testing::mapNode("/r/b", 3)}));
    workspace.hover(200, 80);
    ASSERT_TRUE(card.shown());
    EXPECT_EQ(card.name(), "Smaller objects (32)");
    EXPECT_TRUE(card.showsItems());
    EXPECT_EQ(card.itemsText(), "32");
    EXPECT_EQ(card.path(), "/r");
    EXPECT_EQ(details.hoverPreviewText(), "Smaller objects (32) · 5\u00a0bytes");
}

} // namespace
} // namespace kelvane
