/*
 * Feeds folders of a map into a contents list model and checks the rows that come out, then drives
 * selection, opening and collecting back through the model by row index. Most tests show a made-up
 * tree through the fixture, hand one of its folders to the model with list(), and read the rows or
 * the scan state afterwards. The model and the map share the same scan object, so an action on a
 * row shows up in the scan's selected path, current path and collector. After a change in the
 * collector the folder is listed again before its rows are read. The last test replaces the
 * made-up tree with real files, a real scan and a second view model.
 */
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapContentsListModel.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapPanelFixture.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::mapNode;

// Keeps the order of the rows, so comparing the result checks the sorting as well as the contents.
std::vector<std::string> pathsOf(const std::vector<DiskMapContentsRow>& rows) {
    std::vector<std::string> paths;
    for (const DiskMapContentsRow& row : rows)
        paths.push_back(row.path);
    return paths;
}

// Holds one model per test and looks nodes up in the map the fixture shows; in these tests the
// model gets its inputs through list() alone.
class DiskMapContentsListTests : public testing::DiskMapPanelFixture {
protected:
    /// Lists the folder at `path` of the map shown.
    void list(const std::string& path, bool loading = false) {
        DiskMapContentsListModel::Inputs inputs;
        inputs.scan = viewModel->scan();
        inputs.workspace = &workspace;
        inputs.localization = viewModel->localization();
        // Aliasing constructor: the pointer refers to the found folder but shares ownership of the
        // root, so the whole tree stays alive while the model holds a node inside it. A separate
        // owner for the child would delete memory that belongs to its parent's vector.
        inputs.folder = std::shared_ptr<const DiskMapNode>(scan.diskMapRootNode(), find(path));
        inputs.loading = loading;
        model.update(inputs);
    }

    // Goes down one level at a time, taking the last child whose path is a prefix of the wanted
    // one. For "/r/a/f" it visits "/r", "/r/a" and "/r/a/f". Returns null when no child matches,
    // so callers that dereference the result must name a node of the map shown.
    const DiskMapNode* find(const std::string& path) const {
        const DiskMapNode* node = scan.diskMapRootNode().get();
        while (node != nullptr && node->path != path) {
            const DiskMapNode* next = nullptr;
            for (const DiskMapNode& child : node->children)
                if (path.starts_with(child.path))
                    next = &child;
            node = next;
        }
        return node;
    }

    // The reference points into the model's own rows, so it must not be kept across a later
    // list().
    const DiskMapContentsRow& row(const std::string& path) const {
        for (const DiskMapContentsRow& each : model.rows())
            if (each.path == path)
                return each;
        // There is no row to refer to here; the exception makes GoogleTest fail the test with the
        // missing path in its message.
        throw std::runtime_error("no row " + path);
    }

    DiskMapContentsListModel model;
};

TEST_F(DiskMapContentsListTests, AtMostEightyRowsAreListedButTheHeaderCountsEveryChild) {
    struct Case {
        int children;
        const char* countText;
        int rows;
    };
    // The 80-row cap and the header are independent: 12000 children give "12,000 items" but 80
    // rows, ending at "/r/f79" because the files are numbered from 0. With 3 children the last row
    // is "/r/f2".
    const Case cases[] = {
        {500, "500 items", 80}, {12000, "12,000 items", 80}, {3, "3 items", 3}, {0, "0 items", 0}};
    for (const Case& item : cases) {
        showTree(mapNode("/r", item.children, testing::numberedFiles("/r", item.children), false));
        list("/r");
        EXPECT_EQ(model.countText(), item.countText);
        EXPECT_EQ(model.rowCount(), item.rows);
        EXPECT_EQ(model.isEmpty(), item.children == 0);
        if (item.rows > 0) {
            EXPECT_EQ(model.rows().back().path, "/r/f" + std::to_string(item.rows - 1));
        }
    }
    // The last case leaves the folder without children listed, which is the state this text
    // belongs to.
    EXPECT_EQ(model.emptyText(), "No items in this folder.");
}

// The folder does have two children, so the missing rows come from the loading flag. isEmpty() has
// to stay false although rowCount() is 0, or a folder still loading would be taken for an empty
// one.
TEST_F(DiskMapContentsListTests, WhileLoadingTheHeaderSaysSoAndNoRowsAreListed) {
    showTree(mapNode("/r", 2, testing::numberedFiles("/r", 2)));
    list("/r", true);
    EXPECT_EQ(model.countText(), "Loading…");
    EXPECT_TRUE(model.isLoading());
    EXPECT_FALSE(model.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.loadingText(), "Loading folder contents…");
}

TEST_F(DiskMapContentsListTests, RowsShowSelectionOverCollectionAndTheMapsOwnNodesCannotAct) {
    showTree(mapNode(
        "/r", 60,
        {mapNode("/r/a", 30, {mapNode("/r/a/f", 30)}), mapNode("/r/b", 20),
         mapNode("/r/.kelvane-small-1", 10, {mapNode("/r/c", 10)}, true, "Smaller objects (1)")}));
    // Both items are collected but one is selected, so "/r/a" shows which state decides the
    // colours when both apply, and "/r/b" shows collection alone.
    scan.toggleDiskMapNodeInCollector(*find("/r/a"));
    scan.toggleDiskMapNodeInCollector(*find("/r/b"));
    select("/r/a");
    list("/r");

    const QColor accent = systemColor(SystemColor::accent, ColorScheme::light);
    const DiskMapContentsRow& selected = row("/r/a");
    EXPECT_TRUE(selected.selected);
    EXPECT_TRUE(selected.collected);
    EXPECT_EQ(selected.backgroundColor, withOpacity(accent, 0.22));
    EXPECT_EQ(selected.outlineColor, withOpacity(accent, 0.58));
    EXPECT_EQ(selected.selectionSymbol, "checkmark.circle.fill");
    EXPECT_EQ(selected.collectorSymbol, "tray.full.fill");
    EXPECT_EQ(selected.collectorTitle, "Remove from Collector");
    EXPECT_TRUE(selected.showsOpenButton);

    const DiskMapContentsRow& collected = row("/r/b");
    EXPECT_FALSE(collected.selected);
    EXPECT_NE(collected.backgroundColor, selected.backgroundColor);
    EXPECT_EQ(collected.selectionSymbol, "circle");
    EXPECT_FALSE(collected.showsOpenButton);
    // Parses the row's JSON back and compares it with a payload made straight from the node, so
    // the test doesn't depend on how the JSON is laid out.
    EXPECT_EQ(collectorDragPayloadFromJson(collected.payloadJson.toStdString()),
              makeCollectorDragPayload(*find("/r/b")));

    // This node has a child, yet it offers no open button: for the map's own group, having
    // contents is not enough.
    const DiskMapContentsRow& group = row("/r/.kelvane-small-1");
    EXPECT_FALSE(group.showsOpenButton);
    EXPECT_FALSE(group.actionable);
    EXPECT_FALSE(group.collected);
    EXPECT_EQ(group.collectorTitle, "Add to Collector");
}

TEST_F(DiskMapContentsListTests, EachDotHasTheColourOfItsSegmentInTheModeShown) {
    showTree(mapNode("/r", 60, {mapNode("/r/a", 30), mapNode("/r/b", 20), mapNode("/r/c", 10)}));
    workspace.setVisualizationMode(DiskMapWorkspaceView::VisualizationMode::sunburst);
    workspace.appeared();
    workspace.canvasAppeared(400, 300);
    // The colours aren't there as soon as the canvas has its size; qWaitFor keeps the event loop
    // running until the table is filled. Listing earlier would compare the dots with an empty
    // table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !workspace.cachedSunburstColorsByPath().empty(); }));
    list("/r");
    for (const std::string path : {"/r/a", "/r/b", "/r/c"}) {
        // Takes the expected colour from the same table and fill function as the sunburst, so a
        // dot that used the raw table colour or the other mode's table would differ.
        const DiskMapRgb painted = diskMapFillColor(path, workspace.cachedSunburstColorsByPath());
        const QColor segment =
            QColor::fromRgbF(static_cast<float>(painted.red), static_cast<float>(painted.green),
                             static_cast<float>(painted.blue));
        EXPECT_EQ(row(path).swatchColor, withOpacity(segment, 0.9)) << path;
    }
}

TEST_F(DiskMapContentsListTests, ActionsSelectOpenAndCollectTheRowsChild) {
    showTree(
        mapNode("/r", 60, {mapNode("/r/a", 30, {mapNode("/r/a/f", 30)}), mapNode("/r/b", 20)}));
    // This folder has a single child, so row 0 is "/r/a/f".
    list("/r/a");
    model.select(0);
    EXPECT_EQ(scan.diskMapSelectedPath(), std::string("/r/a/f"));

    // Double click on a file: its chain becomes the breadcrumb and it is selected.
    scan.setDiskMapSelectedPath(std::nullopt);
    model.open(0);
    EXPECT_EQ(scan.diskMapCurrentPath(), scan.diskMapPathChain("/r/a/f").value());
    EXPECT_EQ(scan.diskMapSelectedPath(), std::string("/r/a/f"));

    list("/r");
    // Rows run from large to small, so in "/r" index 0 is "/r/a" with 30 bytes and index 1 is
    // "/r/b" with 20.
    model.toggleCollector(1);
    EXPECT_TRUE(scan.isCollected("/r/b"));
    list("/r");
    EXPECT_TRUE(row("/r/b").collected);

    // Two rows are listed, so 7 and -1 are both out of range; such calls must leave the earlier
    // selection as it was.
    model.select(7);
    model.open(-1);
    EXPECT_EQ(scan.diskMapSelectedPath(), std::string("/r/a/f"));
}

// A folder whose name is not UTF-8 (Latin-1 "café"), scanned for real from the fixture home,
// then shown again from the stores as a restart shows it.
TEST_F(DiskMapContentsListTests, AFolderNamedInOtherBytesOpensAndActsThroughItsBytes) {
    const std::string root = home.path() + "/data";
    // 0xE9 on its own is not a complete UTF-8 sequence, so turning this path into a QString and
    // back would lose the byte and no longer name the folder.
    const std::string folder = root + "/caf\xE9";
    std::filesystem::create_directories(folder + "/inner");
    // The sizes fix the row order the test relies on: "inner" with 9000 bytes comes before "b.bin"
    // with 3000, and their folder comes before "c.bin" with 100.
    std::ofstream(folder + "/inner/a.bin") << std::string(9000, 'a');
    std::ofstream(folder + "/b.bin") << std::string(3000, 'b');
    std::ofstream(root + "/c.bin") << std::string(100, 'c');
    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
    // Waits for the run to end and for its post-processing too, since the map is read right
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scan.activeScanRunID() && !scan.isScanPostProcessing(); }, 30'000));

    list(root);
    // The path keeps the raw byte while the name shown carries U+FFFD in its place; actions have
    // to go by the path.
    ASSERT_EQ(model.rows().front().path, folder);
    EXPECT_EQ(model.rows().front().name, QString::fromUtf8("caf\uFFFD"));
    EXPECT_TRUE(model.rows().front().showsOpenButton);
    model.open(0);
    EXPECT_EQ(scan.diskMapCurrentPath().back(), folder);
    list(folder);
    EXPECT_EQ(pathsOf(model.rows()),
              (std::vector<std::string>{folder + "/inner", folder + "/b.bin"}));

    list(root);
    model.toggleCollector(0);
    EXPECT_TRUE(scan.isCollected(folder));
    EXPECT_TRUE(scan.revealDiskMapPathInFinder(folder));
    EXPECT_EQ(revealer->revealedPaths.back(), folder);

    const auto restarted = makeViewModel();
    ScanSlice& restored = *restarted->scan();
    restarted->bootstrap();
    // The steps depend on each other: the stored session must be restored before the map is
    // prepared, and the map must be loaded before its root is listed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.hasRestoredLatestSessionFromStore(); }));
    restored.prepareDiskMapIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The absence of a load task doesn't prove that the map has arrived, so the index must
            // also exist and contain the folder under its raw bytes.
            return !restored.restoredDiskMapLoadTask() && restored.diskMapIndexByPath() &&
                   restored.diskMapIndexByPath()->contains(folder);
        },
        30'000));
    // This model gets no workspace, so listing and opening rows must work without one.
    DiskMapContentsListModel restoredContents;
    DiskMapContentsListModel::Inputs inputs;
    inputs.scan = &restored;
    inputs.localization = restarted->localization();
    inputs.folder = restored.diskMapRootNode();
    restoredContents.update(inputs);
    ASSERT_EQ(restoredContents.rows().front().path, folder);
    EXPECT_TRUE(restoredContents.rows().front().showsOpenButton);
    restoredContents.open(0);
    EXPECT_EQ(restored.diskMapCurrentPath().back(), folder);
}

} // namespace
} // namespace kelvane
