/*
 * Checks the workspace view that turns the scan slice's tree into a treemap or a sunburst and
 * handles hover, selection, opening and the onboarding tip. A tree, mode or canvas change starts a
 * build with a new generation number; the result arrives later through the event loop and is
 * stored with the key it was built for. The tests therefore wait for a stored key, and compare
 * generations to prove that something did or did not start a build. Selection and the folder path
 * live in the slice, so actions on the view are verified there.
 */
#include "Kelvane/DiskAnalysis/DiskMapElementListModel.h"
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::mapNode;
using VisualizationMode = DiskMapWorkspaceView::VisualizationMode;
using Paths = std::vector<std::string>;

// The tests write to the settings store directly under these keys, so they have to match the
// strings the view reads and repairs.
constexpr const char* shareKey = "kelvane.diskmap.minimumVisibleSharePercent.v1";
constexpr const char* cutStyleKey = "kelvane.diskmap.topLevelCutStyle.v1";
constexpr const char* gapScaleKey = "kelvane.diskmap.treemapGapScale.v1";

/// /r 1000: a 600 (x 400, y 200), b 300 (file), c 100 (z 100).
DiskMapNode smallTree() {
    return mapNode("/r", 1000,
                   {mapNode("/r/a", 600, {mapNode("/r/a/x", 400), mapNode("/r/a/y", 200)}),
                    mapNode("/r/b", 300), mapNode("/r/c", 100, {mapNode("/r/c/z", 100)})});
}

// A snapshot made by hand, with no link to a tree: the path alone decides whether the view finds a
// node for it. The child count is a claim that the tree may contradict.
DiskMapNodeSnapshot snapshotOf(const std::string& path, std::int64_t childrenCount,
                               bool synthetic = false, std::string name = "node") {
    DiskMapNodeSnapshot node;
    node.path = path;
    node.name = std::move(name);
    node.sizeInBytes = 10;
    node.isSynthetic = synthetic;
    node.childrenCount = childrenCount;
    return node;
}

// The view is left unwired by the constructor, so a test can store settings or publish a tree
// first and then call show(), or connect the slices without a canvas. `scan` is bound through the
// view model and so comes after it, and the view, declared last, is destroyed before the model it
// reads.
class DiskMapWorkspaceViewTests : public ::testing::Test, protected testing::DiskMapSessionFixture {
protected:
    DiskMapWorkspaceViewTests() : viewModel(makeViewModel()), scan(*viewModel->scan()) {}

    void publish(DiskMapNode tree) {
        scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(std::move(tree)), nullptr,
                              std::nullopt);
    }

    /// The presenter on the view model, shown on a canvas of `width` × `height`.
    void show(VisualizationMode mode = VisualizationMode::treemap, double width = 400,
              double height = 300) {
        view.setLocalization(viewModel->localization());
        testing::setSlices(view, viewModel.get());
        view.setVisualizationMode(mode);
        view.appeared();
        view.canvasAppeared(width, height);
    }

    /// Waits until the stored treemap was built for a key that `matches`.
    bool treemapStored(const std::function<bool(const DiskMapTreemapCacheKey&)>& matches =
                           [](const DiskMapTreemapCacheKey&) { return true; }) {
        // A key that is already stored and matches ends the wait at once. After a change that
        // rebuilds the treemap, pass a predicate that only the new key fulfils, such as width ==
        // 500; the default would accept the old layout.
        return QTest::qWaitFor(
            [&] { return view.cachedTreemapKey() && matches(*view.cachedTreemapKey()); });
    }
    bool sunburstStored() {
        return QTest::qWaitFor([&] { return view.cachedSunburstKey().has_value(); });
    }
    /// Lets posted work run, such as the view's look at the current folder after a change.
    static void settle() { QTest::qWait(20); }

    std::optional<std::string> selected() const { return scan.diskMapSelectedPath(); }
    // A stored value that does not read as a double gives -1, which lies outside the share's and
    // the gap scale's ranges, so a comparison with an expected value fails.
    double storedDouble(const char* key) const {
        return settings->value(key)->asDouble() ? *settings->value(key)->asDouble() : -1;
    }

    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    DiskMapWorkspaceView view;
};

// ---- Settings

struct SettingsCase {
    const char* name;
    std::function<void(Settings&)> store;
    double share;
    double gapScale;
    std::string cutStyle;
    // What the store holds afterwards under the key the case wrote (none: left as written).
    std::optional<SettingsValue> stored;
    const char* key;
};

TEST_F(DiskMapWorkspaceViewTests, AppearanceRepairsTheStoredSettings) {
    // Numbers out of range are moved to the nearest limit and written back: a share of 75 becomes
    // 50, and 0.05 becomes 0.2. An infinite gap becomes 1, a missing one 10, and an unknown cut
    // style "thin". Text under the share key is read as the default 0.2 but stays in the store,
    // and a whole-number gap of 3 is accepted without being rewritten as a double. The NaN case
    // leaves out the stored value, since NaN never equals itself.
    const std::vector<SettingsCase> cases{
        {"share above the range", [](Settings& s) { s.setDouble(shareKey, 75); }, 50, 10, "thin",
         SettingsValue(50.0), shareKey},
        {"share below the range", [](Settings& s) { s.setDouble(shareKey, 0.05); }, 0.2, 10, "thin",
         SettingsValue(0.2), shareKey},
        {"infinite gap",
         [](Settings& s) { s.setDouble(gapScaleKey, std::numeric_limits<double>::infinity()); },
         0.2, 1, "thin", SettingsValue(1.0), gapScaleKey},
        {"missing gap", [](Settings& s) { s.remove(gapScaleKey); }, 0.2, 10, "thin",
         SettingsValue(10.0), gapScaleKey},
        {"unknown cut style", [](Settings& s) { s.setString(cutStyleKey, "wide"); }, 0.2, 10,
         "thin", SettingsValue("thin"), cutStyleKey},
        {"text as share", [](Settings& s) { s.setString(shareKey, "5"); }, 0.2, 10, "thin",
         SettingsValue("5"), shareKey},
        {"NaN as share",
         [](Settings& s) { s.setDouble(shareKey, std::numeric_limits<double>::quiet_NaN()); }, 0.2,
         10, "thin", std::nullopt, shareKey},
        {"whole number gap", [](Settings& s) { s.setInteger(gapScaleKey, 3); }, 0.2, 3, "thin",
         SettingsValue(3), gapScaleKey},
    };
    for (const SettingsCase& settingsCase : cases) {
        SCOPED_TRACE(settingsCase.name);
        // Each case gets its own fixture, so a value stored or repaired by one case cannot reach
        // the next.
        ViewModelFixture fixture;
        // The gap is set before the case runs, so a case about the gap can overwrite or remove it,
        // and the view model is made last, when the store is in its final state.
        fixture.settings->setDouble(gapScaleKey, 10);
        settingsCase.store(*fixture.settings);
        const auto model = fixture.makeViewModel();
        DiskMapWorkspaceView presenter;
        presenter.setLocalization(model->localization());
        testing::setSlices(presenter, model.get());
        presenter.appeared();

        EXPECT_EQ(presenter.minimumVisibleSharePercent(), settingsCase.share);
        EXPECT_EQ(presenter.treemapGapScale(), settingsCase.gapScale);
        EXPECT_EQ(presenter.topLevelCutStyleRawValue(), settingsCase.cutStyle);
        if (settingsCase.stored) {
            EXPECT_EQ(fixture.settings->value(settingsCase.key), settingsCase.stored);
        }
    }
}

TEST_F(DiskMapWorkspaceViewTests, SettingsEditedElsewhereAreFollowedAndRepaired) {
    publish(smallTree());
    show();
    ASSERT_TRUE(treemapStored());
    const std::uint64_t before = view.treemapGeneration();

    // Written to the store behind the view's back. The view has to follow within the call: it
    // clamps 75 to 50, writes that back and starts a new build. The layout key holds the share as
    // a fraction, hence 0.5 below.
    settings->setDouble(shareKey, 75);
    EXPECT_EQ(view.minimumVisibleSharePercent(), 50);
    EXPECT_EQ(storedDouble(shareKey), 50);
    EXPECT_GT(view.treemapGeneration(), before);
    EXPECT_TRUE(treemapStored([](const auto& key) { return key.minimumShare == 0.5; }));

    // The gap scale has a lower limit of 0.4, which also replaces the value in the store.
    settings->setDouble(gapScaleKey, 0.1);
    EXPECT_EQ(view.treemapGapScale(), 0.4);
    EXPECT_EQ(storedDouble(gapScaleKey), 0.4);

    // The cut style only redraws the sunburst: in the treemap it starts nothing.
    const std::uint64_t treemapGeneration = view.treemapGeneration();
    const std::uint64_t sunburstGeneration = view.sunburstGeneration();
    settings->setString(cutStyleKey, "deep");
    EXPECT_EQ(view.topLevelCutStyleRawValueText(), "deep");
    EXPECT_EQ(view.treemapGeneration(), treemapGeneration);
    EXPECT_EQ(view.sunburstGeneration(), sunburstGeneration);
}

// ---- Cache keys and builds

TEST_F(DiskMapWorkspaceViewTests, TheTreemapRebuildsForItsKeyAndNothingElse) {
    publish(smallTree());
    show(VisualizationMode::treemap, 400.5, 300);
    ASSERT_TRUE(treemapStored());
    EXPECT_EQ(view.cachedTreemapKey()->width, 400); // halves to even
    EXPECT_EQ(view.cachedTreemapKey()->rootPath, "/r");
    EXPECT_FALSE(view.cachedTreemapTiles().empty());
    std::uint64_t generation = view.treemapGeneration();

    // Hover, selection and sub-point jitter keep the layout.
    view.hover(10, 10);
    view.hoverEnded();
    view.selectPath("/r/b");
    // Both sides round to the stored size, 399.7 to 400 and 300.2 to 300, so the key stays equal
    // and no build starts. Settling first gives a wrongly posted build the time to show itself.
    view.canvasResized(399.7, 300.2);
    settle();
    EXPECT_EQ(view.treemapGeneration(), generation);

    // A canvas of 8 points or less neither builds nor drops the tiles.
    view.canvasResized(8, 300);
    EXPECT_EQ(view.treemapGeneration(), generation);
    EXPECT_FALSE(view.cachedTreemapTiles().empty());

    view.canvasResized(500, 300);
    // The generation rises as soon as the build is requested; the tiles for the new width follow
    // later, which is why the key is waited for separately.
    EXPECT_GT(view.treemapGeneration(), generation);
    ASSERT_TRUE(treemapStored([](const auto& key) { return key.width == 500; }));
    generation = view.treemapGeneration();

    // An equal-looking tree published again is laid out again.
    const std::int64_t revision = view.cachedTreemapKey()->treeRevision;
    publish(smallTree());
    settle();
    EXPECT_GT(view.treemapGeneration(), generation);
    EXPECT_TRUE(treemapStored([&](const auto& key) { return key.treeRevision > revision; }));
}

TEST_F(DiskMapWorkspaceViewTests, AResizeOnlyPlacesTheSunburstAgain) {
    publish(smallTree());
    show(VisualizationMode::sunburst);
    ASSERT_TRUE(sunburstStored());
    const std::uint64_t generation = view.sunburstGeneration();
    ASSERT_GT(view.elements()->rowCount(), 0);
    // The radius is copied before the resize, because the elements are placed again afterwards.
    // Their number of builds must not change: the sunburst's segments do not depend on the canvas,
    // only their radius and centre do, and the centre moves to 800 / 2 = 400.
    const double radius = view.elements()->elements().front().outerRadius;

    view.canvasResized(800, 600);
    settle();
    EXPECT_EQ(view.sunburstGeneration(), generation);
    EXPECT_TRUE(view.cachedTreemapTiles().empty());
    EXPECT_GT(view.elements()->elements().front().outerRadius, radius);
    EXPECT_EQ(view.elements()->elements().front().centreX, 400);
}

TEST_F(DiskMapWorkspaceViewTests, ASupersededBuildWritesNothing) {
    publish(smallTree());
    show();
    ASSERT_TRUE(treemapStored());
    const auto key = view.cachedTreemapKey();
    const auto tiles = view.cachedTreemapTiles();

    // The stale result differs from the stored one in both root and tiles, so any part of it that
    // got through would show. Its generation is one behind the current number, and that alone has
    // to be enough to reject it.
    DiskMapTreemapCacheKey staleKey = *key;
    staleKey.rootPath = "/stale";
    TreemapBuildResult stale;
    stale.tiles.push_back(TreemapTile{snapshotOf("/stale/x", 0), {0, 0, 5, 5}, 1, "/stale"});
    view.applyTreemapBuild(DiskMapWorkspaceView::prepareTreemapBuild(
        view.treemapGeneration() - 1, staleKey, stale, view.elementTexts()));
    EXPECT_EQ(view.cachedTreemapKey(), key);
    EXPECT_EQ(view.cachedTreemapTiles(), tiles);

    // Two requests in a row: only the second one's result lands.
    view.canvasResized(600, 300);
    view.canvasResized(700, 300);
    // The predicate accepts 600 as well as 700. If the first request's result were stored, the
    // wait would end and the width check would name it, and settling leaves time for a late result
    // to overwrite the right one.
    ASSERT_TRUE(treemapStored([](const auto& stored) { return stored.width != 400; }));
    settle();
    EXPECT_EQ(view.cachedTreemapKey()->width, 700);
}

TEST_F(DiskMapWorkspaceViewTests, SwitchingModesDropsTheOtherLayoutAndTheHover) {
    // Diagnostics are switched on before anything is built, because the log lines checked below
    // are part of them.
    settings->setBool("kelvane.diskmap.diagnostics.enabled", true);
    publish(smallTree());
    show(VisualizationMode::sunburst);
    ASSERT_TRUE(sunburstStored());
    view.hover(200, 20);
    ASSERT_TRUE(view.hasHoverPoint());

    view.setVisualizationMode(VisualizationMode::treemap);
    EXPECT_FALSE(view.hasHoverPoint());
    EXPECT_EQ(view.hoveredDiskMapNode(), nullptr);
    EXPECT_FALSE(view.hoveredSunburstPath());
    EXPECT_TRUE(view.cachedSunburstSegments().empty());
    EXPECT_FALSE(view.cachedSunburstKey());
    ASSERT_TRUE(treemapStored());
    EXPECT_EQ(view.contentState(), DiskMapWorkspaceView::ContentState::treemap);
    // One element list serves both modes, so after the switch it must hold a row for each tile and
    // none of the sunburst's segments.
    EXPECT_EQ(view.elements()->rowCount(), static_cast<int>(view.cachedTreemapTiles().size()));
    EXPECT_TRUE(logged("[DiskMapUI] visualization switch mode=treemap"));
    EXPECT_TRUE(logged("[DiskMapUI] treemap build done root=/r tiles="));

    view.setVisualizationMode(VisualizationMode::sunburst);
    EXPECT_TRUE(view.cachedTreemapTiles().empty());
    ASSERT_TRUE(sunburstStored());
    EXPECT_EQ(view.contentState(), DiskMapWorkspaceView::ContentState::sunburst);

    // Leaving the screen drops the layout too, so a later appearance has to build it again.
    view.disappeared();
    EXPECT_FALSE(view.cachedSunburstKey());
    EXPECT_EQ(view.elements()->rowCount(), 0);
}

TEST_F(DiskMapWorkspaceViewTests, WithoutAMapTheVisibleLayoutIsDroppedAndNoTipShows) {
    // With this step seen the tip is due, and it does show while there is a map. Its absence at
    // the end is then caused by the missing map and not by the order of the tour.
    viewModel->onboarding()->markOnboardingStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow);
    publish(smallTree());
    show(VisualizationMode::treemap);
    ASSERT_TRUE(treemapStored());
    EXPECT_TRUE(view.hasCoachMark());

    scan.setDiskMapRootNode(nullptr);
    settle();
    EXPECT_FALSE(view.cachedTreemapKey());
    EXPECT_TRUE(view.cachedTreemapTiles().empty());
    EXPECT_EQ(view.elements()->rowCount(), 0);
    EXPECT_EQ(view.contentState(), DiskMapWorkspaceView::ContentState::empty);
    EXPECT_FALSE(view.hasCoachMark());
}

TEST_F(DiskMapWorkspaceViewTests, ASyntheticPlaceholderDuringPostProcessingIsLoading) {
    // A synthetic root of size 0 without children has nothing to draw, yet the sunburst build
    // still stores a key, so the wait ends. The content state tells the two meanings apart:
    // loading while post-processing runs, empty once it has stopped.
    publish(mapNode("/r", 0, {}, true));
    scan.setIsScanPostProcessing(true);
    show(VisualizationMode::sunburst);
    ASSERT_TRUE(sunburstStored());
    EXPECT_TRUE(view.isAwaitingDiskMapPostProcessing());
    EXPECT_EQ(view.contentState(), DiskMapWorkspaceView::ContentState::loading);

    scan.setIsScanPostProcessing(false);
    EXPECT_EQ(view.contentState(), DiskMapWorkspaceView::ContentState::empty);
}

// ---- Hover

TEST_F(DiskMapWorkspaceViewTests, HoverFindsTheFrontmostTileAndTheRingUnderThePointer) {
    publish(smallTree());
    show(VisualizationMode::treemap);
    ASSERT_TRUE(treemapStored());
    const auto& tiles = view.cachedTreemapTiles();
    // A tile of depth 2 lies inside its parent's tile, so its middle belongs to both rectangles.
    // Hovering there shows that the deeper tile, which is in front, wins over the folder that
    // contains it.
    const auto nested =
        std::ranges::find_if(tiles, [](const TreemapTile& t) { return t.depth == 2; });
    ASSERT_NE(nested, tiles.end());
    const double x = nested->rect.x + nested->rect.width / 2;
    const double y = nested->rect.y + nested->rect.height / 2;

    view.hover(x, y);
    EXPECT_EQ(view.hoveredTilePath(), nested->node.path);
    ASSERT_NE(view.hoveredDiskMapNode(), nullptr);
    // The tree's own node, not a copy.
    EXPECT_EQ(view.hoveredDiskMapNode(),
              scan.diskMapNode(*scan.diskMapIndexByPath()->find(nested->node.path)));
    EXPECT_EQ(view.hoveredPathText(), QString::fromStdString(nested->node.path));

    view.hoverEnded();
    EXPECT_FALSE(view.hasHoverPoint());
    EXPECT_EQ(view.hoveredPathText(), QString());

    // The switch clears the stored tiles, so `tiles` is empty and `nested` must not be used from
    // here on.
    view.setVisualizationMode(VisualizationMode::sunburst);
    ASSERT_TRUE(sunburstStored());
    view.hover(200, 150); // the centre of the canvas: the hole
    EXPECT_TRUE(view.hasHoverPoint());
    EXPECT_EQ(view.hoveredDiskMapNode(), nullptr);
    EXPECT_FALSE(view.hoveredSunburstPath());
    // The canvas centre is (200, 150), so this point is (200, 30). It is far enough out to leave
    // the hole and still lies on a ring.
    view.hover(200, 150 - 120); // straight up, in the outer ring region
    EXPECT_TRUE(view.hoveredSunburstPath());
}

TEST_F(DiskMapWorkspaceViewTests, AnUnindexedSnapshotResolvesToAChildlessNode) {
    publish(smallTree());
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());
    // The path is not in the tree, so the node is made from the snapshot alone. It has no children
    // although the snapshot counts 4, and it is marked as loaded so that nobody tries to fetch
    // them. The path /r/a below is in the tree and brings its two real children.
    const auto group = view.resolveDiskMapNode(
        snapshotOf("/r/.kelvane-smaller-1", 4, true, "Smaller objects (4)"));
    EXPECT_TRUE(group->children.empty());
    EXPECT_TRUE(group->childrenLoaded);
    EXPECT_TRUE(group->isSynthetic);
    EXPECT_EQ(group->name, "Smaller objects (4)");
    EXPECT_EQ(view.resolveDiskMapNode(snapshotOf("/r/a", 2))->children.size(), 2u);
}

// ---- Actions

TEST_F(DiskMapWorkspaceViewTests, OpeningFollowsTheOpenRule) {
    auto tree = smallTree();
    // Grouped: synthetic and named as a group. A real folder of that name is ordinary.
    tree.children.push_back(mapNode("/r/.kelvane-rest", 20, {mapNode("/r/.kelvane-rest/q", 20)},
                                    true, "Smaller objects (1)"));
    tree.children.push_back(
        mapNode("/r/Smaller objects (2)", 20, {mapNode("/r/Smaller objects (2)/q", 20)}));
    publish(std::move(tree));
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());

    // An unknown path changes nothing: the selection stays on the root, where publishing the tree
    // put it, even though the snapshot claims to have three children.
    view.openDiskMapSnapshot(snapshotOf("/r/missing", 3));
    EXPECT_EQ(selected(), "/r");

    // A group is selected but not entered, even when it has a child in the tree; the folder path
    // stays at the root.
    view.openDiskMapSnapshot(snapshotOf("/r/.kelvane-rest", 1, true, "Smaller objects (1)"));
    EXPECT_EQ(selected(), "/r/.kelvane-rest");
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r"});

    view.openDiskMapSnapshot(snapshotOf("/r/b", 0));
    EXPECT_EQ(selected(), "/r/b");
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r"});

    view.openDiskMapSnapshot(snapshotOf("/r/Smaller objects (2)", 1, false, "Smaller objects (2)"));
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/Smaller objects (2)"}));

    // The current folder is a sibling of /r/a at this point. The path is built anew from the root,
    // so the sibling drops out instead of staying in front of /r/a.
    view.openDiskMapSnapshot(snapshotOf("/r/a", 2));
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));
    EXPECT_EQ(selected(), "/r/a");

    view.focusRoot();
    EXPECT_EQ(scan.diskMapCurrentPath(), Paths{"/r"});
}

TEST_F(DiskMapWorkspaceViewTests, ElementsSelectAndOpenByTheirOwnPaths) {
    publish(smallTree());
    show(VisualizationMode::treemap);
    ASSERT_TRUE(treemapStored());
    // The elements are read by reference and found by path, as their order in the list is not part
    // of what is tested. A folder's value counts its direct children, with "item" in the singular
    // for one; a file gets neither a count nor the hint about opening.
    const auto& elements = view.elements()->elements();
    const auto folder = std::ranges::find(elements, "/r/a", &DiskMapElement::path);
    ASSERT_NE(folder, elements.end());
    EXPECT_EQ(folder->accessibleValue, "600\u00a0bytes, 2 items");
    EXPECT_EQ(folder->accessibleHint,
              "Single-click selects details. Double-click opens this folder.");
    EXPECT_EQ(
        folder->accessibleDescription,
        "600\u00a0bytes, 2 items. In r. Single-click selects details. Double-click opens this "
        "folder.");
    // The element carries its drag payload as JSON. Parsing it back with the collector's own
    // function shows that the drop side can read what the map offers.
    const auto payload = collectorDragPayloadFromJson(folder->payloadJson.toStdString());
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->path, "/r/a");
    const auto file = std::ranges::find(elements, "/r/b", &DiskMapElement::path);
    ASSERT_NE(file, elements.end());
    EXPECT_EQ(file->accessibleHint, "Single-click selects details.");
    const auto folderOfOne = std::ranges::find(elements, "/r/c", &DiskMapElement::path);
    ASSERT_NE(folderOfOne, elements.end());
    EXPECT_EQ(folderOfOne->accessibleValue, "100\u00a0bytes, 1 item");

    // Selecting a path that is not in the tree keeps the current selection, which is the root.
    view.selectPath("/r/nowhere");
    EXPECT_EQ(selected(), "/r");
    view.selectPath("/r/b");
    EXPECT_EQ(selected(), "/r/b");

    // An element is opened by its row, so the position in the list is worked out from the
    // iterator. This comes before the folder changes and the list is laid out again.
    view.openElement(static_cast<int>(folder - elements.begin()));
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));
    view.selectCurrentFolder();
    EXPECT_EQ(selected(), "/r/a");
    // Rows outside the list, on either side, are ignored and leave the open folder as it is.
    view.openElement(-1);
    view.openElement(100000);
    EXPECT_EQ(scan.diskMapCurrentPath(), (Paths{"/r", "/r/a"}));

    // The opened folder is laid out next.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.cachedTreemapKey() && view.cachedTreemapKey()->rootPath == "/r/a"; }));
}

TEST(DiskMapWorkspaceViewLanguageTests, ElementTextsFollowTheInterfaceLanguage) {
    // The tables are static because the function returns a reference that is used after the call.
    // German has a single entry here and the other languages have none, so the first wait expects
    // the built-in English text.
    testing::ViewModelFixture fixture([](std::string_view code) -> const LocalizationTable& {
        static const LocalizationTable german{
            {"disk_map.accessibility.hint.select_only", "Einfacher Klick wählt aus."}};
        static const LocalizationTable none;
        return code == "de" ? german : none;
    });
    const auto model = fixture.makeViewModel();
    model->scan()->applyDiskMapTree(std::make_shared<const DiskMapNode>(smallTree()), nullptr,
                                    std::nullopt);
    DiskMapWorkspaceView presenter;
    presenter.setLocalization(model->localization());
    testing::setSlices(presenter, model.get());
    presenter.setVisualizationMode(VisualizationMode::treemap);
    presenter.appeared();
    presenter.canvasAppeared(400, 300);
    // The list is looked up again at each call, since a new layout or language may replace its
    // elements. Until /r/b is laid out the hint is empty, which matches neither expected text and
    // keeps the wait going.
    const auto hintOfFile = [&] {
        const auto& elements = presenter.elements()->elements();
        const auto file = std::ranges::find(elements, "/r/b", &DiskMapElement::path);
        return file == elements.end() ? QString() : file->accessibleHint;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return hintOfFile() == "Single-click selects details."; }));

    // Neither the tree nor the canvas changes here, so the language alone has to renew the texts
    // of elements that are already on display.
    model->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hintOfFile() == "Einfacher Klick wählt aus."; }));
}

TEST_F(DiskMapWorkspaceViewTests, SelectingBeforeAnyMapChangesNothing) {
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());
    // There is no tree, so there is neither a node for the snapshot nor a current folder to
    // select. Both calls must leave the selection unset.
    view.openDiskMapSnapshot(snapshotOf("/r/a", 2));
    view.selectCurrentFolder();
    EXPECT_FALSE(selected());
}

TEST_F(DiskMapWorkspaceViewTests, OpeningACollapsedFolderLoadsItBeforeShowingIt) {
    const ScanSession session = storeSession(*viewModel);
    showMap(scan, session, 3); // /r/a/b/c is collapsed
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());
    scan.setDiskMapCurrentPath({"/r", "/r/a", "/r/a/b"});

    // The snapshot counts no children, as the collapsed folder has none loaded. Unlike the file
    // /r/b, it must still be opened: the selection moves at once, while the path gets its fourth
    // component only after the children have been loaded from the stored session.
    view.openDiskMapSnapshot(snapshotOf("/r/a/b/c", 0));
    EXPECT_EQ(selected(), "/r/a/b/c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.diskMapCurrentPath().size() == 4; }));
    EXPECT_EQ(scan.diskMapCurrentPath().back(), "/r/a/b/c");
}

// ---- Coach mark

TEST_F(DiskMapWorkspaceViewTests, TheTipShowsOnlyWhenItsTurnHasCome) {
    publish(smallTree());
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());
    OnboardingSlice& onboarding = *viewModel->onboarding();

    EXPECT_FALSE(view.hasCoachMark()); // the workflow step is not seen yet
    // Marking the earlier step as seen is the only change between the two checks, so the tip
    // follows the onboarding slice directly and needs neither a canvas nor a finished layout.
    onboarding.markOnboardingStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow);
    EXPECT_TRUE(view.hasCoachMark());
    EXPECT_EQ(view.coachMarkTitle(), "Inspect the map first");
    EXPECT_TRUE(view.coachMarkBody().startsWith("Select a large segment to see details on the "
                                                "right."));
    // Compact, the details panel is under the map, and the tip says so at once.
    QSignalSpy bodyChanges(&view, &DiskMapWorkspaceView::coachMarkChanged);
    view.setDetailsBelowMap(true);
    EXPECT_EQ(bodyChanges.count(), 1);
    EXPECT_TRUE(view.coachMarkBody().startsWith("Select a large segment to see details below the "
                                                "map."));
    view.setDetailsBelowMap(false);
    EXPECT_EQ(view.coachMarkProgressText(), ""); // a tour of one tip

    // While another tip is the active one, this tip steps back; it returns when it is made active
    // itself.
    onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::diskAnalysisTabs);
    EXPECT_FALSE(view.hasCoachMark());
    onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::diskMapInspect);
    EXPECT_TRUE(view.hasCoachMark());

    onboarding.setTipsEnabled(false);
    EXPECT_FALSE(view.hasCoachMark());
    // Tips are switched on again before the dismissal, so that the missing tip afterwards is due
    // to the dismissal and not to the setting.
    onboarding.setTipsEnabled(true);

    // Dismissing records the disk-map step as seen and clears the active tip, so the next tip is
    // free to take its turn.
    view.dismissCoachMark();
    EXPECT_FALSE(view.hasCoachMark());
    const auto& snapshot = onboarding.guidedOnboardingSnapshot();
    EXPECT_TRUE(snapshot.seenStepIDs.contains(GuidedOnboardingStepID::diskMap));
    EXPECT_FALSE(snapshot.activeCoachMarkID);
}

TEST_F(DiskMapWorkspaceViewTests, NoTipWhileTheMapAwaitsPostProcessing) {
    publish(mapNode("/r", 0, {}, true));
    // The earlier step is marked as seen, so the tip would be due. What holds it back is the
    // synthetic, childless root together with running post-processing.
    viewModel->onboarding()->markOnboardingStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow);
    scan.setIsScanPostProcessing(true);
    view.setLocalization(viewModel->localization());
    testing::setSlices(view, viewModel.get());
    EXPECT_FALSE(view.hasCoachMark());
}

} // namespace
} // namespace kelvane
