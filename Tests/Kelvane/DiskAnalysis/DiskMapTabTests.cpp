/*
 * Checks the texts, metrics and layout rules of the tab around the disk map. The free functions
 * are tested with a lookup or plain numbers, the presenter through a fixture in which the scan
 * slice holds the tree and the path of the folder shown. What is set on the slice has to appear in
 * the presenter's breadcrumbs, metrics and captions, and navigating a breadcrumb has to travel
 * back into the slice. The visualization mode comes from the workspace, which the presenter also
 * reads.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskMapTabPresenter.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DiskMapNode.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// A width of 960 still counts as wide. Half the height is held between 240 and 520: 300 would give
// 150 and is raised, 2000 would give 1000 and is cut, 800 gives 400 as it is.
TEST(DiskMapTabTests, TheTabIsCompactBelow960PointsAndTheMapTakesHalfItsHeight) {
    EXPECT_FALSE(isCompactDiskMapTab(1127));
    EXPECT_FALSE(isCompactDiskMapTab(960));
    EXPECT_TRUE(isCompactDiskMapTab(959));
    EXPECT_EQ(diskMapMapHeight(300), 240);
    EXPECT_EQ(diskMapMapHeight(2000), 520);
    EXPECT_EQ(diskMapMapHeight(800), 400);
}

TEST(DiskMapTabTests, TheLegendWritesTheThresholdInTenthsOfAPercent) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    struct Case {
        double percent;
        const char* share;
    };
    // The share is held between 0.2 and 50 before it is written, so 0.05 and 80 read as the
    // limits. 1.25 rounds up to 1.3, and a whole 3 still gets its decimal.
    const Case cases[] = {{0.2, "0.2%"}, {0.05, "0.2%"}, {1.25, "1.3%"},
                          {3, "3.0%"},   {50, "50.0%"},  {80, "50.0%"}};
    for (const Case& item : cases)
        EXPECT_EQ(diskMapGroupingLegendText(lookup, item.percent),
                  std::string("Items smaller than ") + item.share + " of this folder are grouped")
            << item.percent;
}

TEST(DiskMapTabTests, TheThresholdCaptionGivesOneSizeInTheFileStyle) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // Units are decimal, so 3,221,225 bytes are 3.2 MB, and a whole value drops the decimal: 4 MB,
    // not 4.0 MB. Number and unit are joined by a non-breaking space.
    const struct {
        std::int64_t bytes;
        const char* size;
    } cases[] = {{3'221'225, "3.2\u00a0MB"},
                 {4'000'000, "4\u00a0MB"},
                 {23'000, "23\u00a0KB"},
                 {1, "1\u00a0byte"}};
    for (const auto& item : cases)
        EXPECT_EQ(diskMapThresholdCaption(lookup, item.bytes),
                  std::string("For current folder, items smaller than ") + item.size +
                      " are grouped or hidden.");
    // The same lookup is switched to another language, so the caption has to take its decimal
    // comma from the language set at the time of the call.
    lookup.applyInterfaceLanguage("de");
    EXPECT_NE(diskMapThresholdCaption(lookup, 3'221'225).find("3,2\u00a0MB"), std::string::npos);
}

TEST(DiskMapTabTests, TheLoadingLineCountsWholeSecondsSinceThePostProcessingStart) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // Seconds are cut, not rounded: 2.6 gives 2s, and 75.9 gives 1m 15s. A current time before the
    // start gives 0s instead of a negative count, and without a start no count is added. Spaces
    // and line breaks around the status text are trimmed.
    const Date start(1000);
    EXPECT_EQ(diskMapLoadingPrimaryText(lookup, "", start, start.addingSeconds(2.6)),
              "Loading Disk Map… · 2s");
    EXPECT_EQ(
        diskMapLoadingPrimaryText(lookup, " \n Building map \n", start, start.addingSeconds(-3)),
        "Building map · 0s");
    EXPECT_EQ(diskMapLoadingPrimaryText(lookup, "Indexing", std::nullopt, start), "Indexing");
    // Written as every other duration is, in the interface language's units.
    EXPECT_EQ(diskMapLoadingPrimaryText(lookup, "", start, start.addingSeconds(75.9)),
              "Loading Disk Map… · 1m\u00a015s");
}

class DiskMapTabPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    DiskMapTabPresenterTests() : viewModel(makeViewModel()), scan(*viewModel->scan()) {
        workspace.setLocalization(viewModel->localization());
        testing::setSlices(workspace, viewModel.get());
        presenter.setLocalization(viewModel->localization());
        presenter.setWorkspace(&workspace);
        testing::setSlices(presenter, viewModel.get());
    }

    static DiskMapNode folder(std::string path, std::int64_t size,
                              std::vector<DiskMapNode> children = {}) {
        std::string name = path.substr(path.rfind('/') + 1);
        return DiskMapNode(std::move(path), std::move(name), size, FileNodeKind::directory,
                           std::nullopt, std::move(children), false, true);
    }

    void showTree(DiskMapNode root) {
        scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(std::move(root)), nullptr,
                              std::nullopt);
    }

    // `scan` is bound through the view model, which is therefore declared first. The presenter
    // points to the workspace and is declared after it, so it is destroyed first.
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    DiskMapWorkspaceView workspace;
    DiskMapTabPresenter presenter;
};

TEST_F(DiskMapTabPresenterTests, WithoutAScanTheTabShowsTheNoSnapshotState) {
    EXPECT_FALSE(presenter.hasRoot());
    EXPECT_FALSE(presenter.showsThresholdCaption());
    EXPECT_EQ(presenter.noSnapshotTitle(), "No scan snapshot");
    EXPECT_EQ(presenter.noSnapshotMessage(), "Run a scan first to build Disk Map.");
    EXPECT_EQ(presenter.breadcrumbs()->rowCount(), 0);
    EXPECT_EQ(presenter.itemsMetricValue(), "0");
}

TEST_F(DiskMapTabPresenterTests, BreadcrumbsAndMetricsFollowTheFolderShown) {
    // The sizes are chosen for their readings: the 1,000,000,000 bytes of /r/a are 1 GB, and 0.2 %
    // of the root's 1,610,612,736 is the amount in the caption. Both /r and /r/a have two direct
    // children; deeper items are not counted.
    showTree(folder("/r", 1'610'612'736,
                    {folder("/r/a", 1'000'000'000, {folder("/r/a/b", 10), folder("/r/a/c", 5)}),
                     folder("/r/d", 600'000'000)}));
    scan.openDiskMapNode("/r/a");

    EXPECT_TRUE(presenter.hasRoot());
    const std::vector<DiskMapBreadcrumb>& crumbs = presenter.breadcrumbs()->crumbs();
    ASSERT_EQ(crumbs.size(), 2u);
    EXPECT_EQ(crumbs[0], (DiskMapBreadcrumb{"/r", "r", false}));
    EXPECT_EQ(crumbs[1], (DiskMapBreadcrumb{"/r/a", "a", true}));
    EXPECT_EQ(presenter.currentFolderMetricValue(), "a");
    EXPECT_EQ(presenter.itemsMetricValue(), "2");
    EXPECT_EQ(presenter.totalSizeMetricValue(), "1\u00a0GB");
    EXPECT_EQ(presenter.rootPathText(), "Root: /r");

    // Going to the first crumb cuts the path behind it, so the folder just left does not stay as a
    // later crumb.
    presenter.navigateBreadcrumb(0);
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{"/r"});
    EXPECT_EQ(presenter.breadcrumbs()->crumbs(),
              (std::vector<DiskMapBreadcrumb>{{"/r", "r", true}}));
    EXPECT_EQ(presenter.itemsMetricValue(), "2");
    // The default share of 1,610,612,736 bytes is 3,221,225 bytes.
    EXPECT_EQ(presenter.thresholdCaption(),
              "For current folder, items smaller than 3.2\u00a0MB are grouped or hidden.");
}

TEST_F(DiskMapTabPresenterTests, WithoutACurrentFolderTheRootIsShownButItsItemsAreNotCounted) {
    showTree(folder("/r", 30, {folder("/r/a", 20), folder("/r/b", 10)}));
    scan.setDiskMapCurrentPath({"/gone"});
    EXPECT_EQ(presenter.currentFolderMetricValue(), "r");
    EXPECT_EQ(presenter.totalSizeMetricValue(), "30\u00a0bytes");
    EXPECT_EQ(presenter.itemsMetricValue(), "0");
}

TEST_F(DiskMapTabPresenterTests, TheModeNamesTheElementCardAndTheEmptyStateSymbol) {
    EXPECT_EQ(presenter.elementsMetricTitle(), "Segments");
    EXPECT_EQ(presenter.emptySymbol(), "circle.dashed");
    // The expectations above rely on the workspace starting as a sunburst. The presenter is not
    // told of the change by the test; it has to take it from the workspace.
    workspace.setVisualizationMode(DiskMapWorkspaceView::VisualizationMode::treemap);
    EXPECT_EQ(presenter.elementsMetricTitle(), "Blocks");
    EXPECT_EQ(presenter.emptySymbol(), "square.dashed");
    EXPECT_EQ(presenter.emptyTitle(), "No items here");
}

TEST_F(DiskMapTabPresenterTests, WhilePostProcessingTheCountsWaitAndTheLoadingLineCountsSeconds) {
    showTree(DiskMapNode("/r", "r", 4096, FileNodeKind::directory, std::nullopt, {}, true, true));
    scan.setIsScanPostProcessing(true);
    scan.setScanPostProcessingStartedAt(now);
    // Moving the fixture's clock by 2.6 seconds makes the line read 2s without a real wait.
    now = now.addingSeconds(2.6);

    EXPECT_EQ(presenter.itemsMetricValue(), "Loading…");
    EXPECT_EQ(presenter.elementsMetricValue(), "Loading…");
    EXPECT_EQ(presenter.totalSizeMetricValue(), "4\u00a0KB");
    EXPECT_EQ(presenter.loadingPrimaryText(), "Loading Disk Map… · 2s");
    EXPECT_EQ(presenter.loadingSecondaryText(), "Reading items and building the view…");
    QSignalSpy ticks(&presenter, &DiskMapTabPresenter::loadingTextChanged);
    // Nothing changes the state here, so a signal within 1.5 seconds has to come from the
    // presenter's own ticking.
    EXPECT_TRUE(ticks.wait(1500));

    scan.setIsScanPostProcessing(false);
    EXPECT_EQ(presenter.itemsMetricValue(), "0");
    EXPECT_EQ(presenter.elementsMetricValue(), "0");
}

} // namespace
} // namespace kelvane
