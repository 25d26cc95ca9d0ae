#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/DiskAnalysis/OverviewResultPresenter.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/IndexStoreGatingNodeReads.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "QueryEngine/LargestNodeType.h"
#include "Support/Paths.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

constexpr int fixtureFileCount = 40;
constexpr std::int64_t storedPageSize = 20;

/// The Large Files list and the Overview as their views show them, on one view model.
struct ShownLists {
    explicit ShownLists(ShellViewModel& viewModel) : scan(*viewModel.scan()) {
        largest.setLocalization(viewModel.localization());
        testing::setSlices(largest, &viewModel);
        overview.setLocalization(viewModel.localization());
        testing::setSlices(overview, &viewModel);
    }

    const ScanSlice& scan;
    LargestListPresenter largest;
    OverviewResultPresenter overview;
};

/// A scan and a restore of a fixture tree, through the real scanner, index store and query
/// engine with their data folders in the fixture home, under stored filters of files only and
/// pages of 20: the list's first page is the stored filters' page, not the scan's short preview.
class LargestFirstPageTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    LargestFirstPageTests() {
        // Sizes in whole blocks and all different, so the order by size is the files' order.
        for (int index = 0; index < fixtureFileCount; ++index) {
            const std::string folder = root + (index % 2 == 0 ? "/even" : "/odd");
            std::filesystem::create_directories(folder);
            std::ofstream(folder + "/file-" + std::to_string(index) + ".bin")
                << std::string(static_cast<std::size_t>(index + 1) * 8192, 'x');
        }
    }

    std::unique_ptr<ShellViewModel> bootstrappedViewModel() {
        auto viewModel = makeViewModel();
        viewModel->bootstrap();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return viewModel->scan()->hasRestoredLatestSessionFromStore(); }));
        return viewModel;
    }

    static void storeFilesOnlyFiltersOfPagesOf20(ScanSlice& scan) {
        scan.setLargestNodeType(LargestNodeType::files);
        scan.setLargestPageSize(storedPageSize);
        scan.persistLargestFilters();
    }

    static bool firstPageShown(const ScanSlice& scan) {
        return QTest::qWaitFor([&] {
            return !scan.largestIsLoading() && !scan.isScanPostProcessing() &&
                   !scan.largestNodes()->nodes().empty();
        });
    }

    void expectTheStoredFiltersFirstPage(ShownLists& shown) {
        const ScanSlice& scan = shown.scan;
        const std::vector<FileNode>& rows = scan.largestNodes()->nodes();
        ASSERT_EQ(std::ssize(rows), storedPageSize);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            EXPECT_EQ(rows[index].name,
                      "file-" + std::to_string(fixtureFileCount - 1 - index) + ".bin");
            EXPECT_EQ(rows[index].kind, FileNodeKind::file);
        }
        EXPECT_TRUE(scan.largestHasMore());
        EXPECT_EQ(scan.largestNextOffset(), storedPageSize);
        EXPECT_EQ(shown.largest.footer(), LargestListPresenter::Footer::loadMore);
        EXPECT_EQ(shown.largest.loadedValue(), "20");
    }

    static void expectTheLargestFileFirstInTheOverview(OverviewResultPresenter& overview) {
        const auto& items = overview.largestItems()->items();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front().name,
                  QString::fromStdString("file-" + std::to_string(fixtureFileCount - 1) + ".bin"));
    }

    /// The next view model's store and query engine go through `gate`, which holds the read of
    /// the latest session and every node read from the start; the gate lets all through when
    /// the test ends, so that a failed test does not leave the restore waiting.
    /// A first start that scans the tree, so that the next one restores its session.
    void scanTheTreeUnderTheStoredFilters() {
        const auto scanned = bootstrappedViewModel();
        ScanSlice& scan = *scanned->scan();
        storeFilesOnlyFiltersOfPagesOf20(scan);
        scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
        ASSERT_TRUE(firstPageShown(scan));
    }

    /// A view model bootstrapped over the gate: its restore at start waits for the store.
    std::unique_ptr<ShellViewModel> restoringViewModelHeldAtTheStore() {
        gateTheNextViewModelsStore();
        auto viewModel = makeViewModel();
        viewModel->bootstrap();
        return viewModel;
    }

    void gateTheNextViewModelsStore() {
        adjustContainer = [this](AppContainer& container) {
            gate = std::make_shared<testing::IndexStoreGatingNodeReads>(container.store);
            gate->holdLatestSession();
            gate->hold();
            container.store = gate;
            container.query = std::shared_ptr<DefaultQueryEngine>(
                new DefaultQueryEngine(*gate),
                [gate = gate](DefaultQueryEngine* engine) { delete engine; });
        };
    }

    void TearDown() override {
        if (gate) {
            gate->releaseLatestSession();
            gate->release();
        }
    }

    static void expectTheBusyRow(const LargestListPresenter& largest) {
        EXPECT_EQ(largest.footer(), LargestListPresenter::Footer::loading);
        EXPECT_FALSE(largest.showsEmptyState());
    }

    std::string root = home.path() + "/tree";
    std::shared_ptr<testing::IndexStoreGatingNodeReads> gate;
};

TEST_F(LargestFirstPageTests, AFinishedScanShowsTheStoredFiltersFirstPage) {
    const auto viewModel = bootstrappedViewModel();
    ScanSlice& scan = *viewModel->scan();
    storeFilesOnlyFiltersOfPagesOf20(scan);
    ShownLists shown(*viewModel);

    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);

    ASSERT_TRUE(firstPageShown(scan));
    expectTheStoredFiltersFirstPage(shown);
    expectTheLargestFileFirstInTheOverview(shown.overview);
}

// A scan of a home that holds Kelvane's own store: Large Files lists the store's files, labelled
// as the application's, while the Overview's insight, findings and visible items are the user's.
TEST_F(LargestFirstPageTests, AHomeHoldingKelvanesOwnDataLabelsItAndKeepsItOutOfTheFindings) {
    const auto viewModel = bootstrappedViewModel();
    ScanSlice& scan = *viewModel->scan();
    storeFilesOnlyFiltersOfPagesOf20(scan);
    const std::string ownFile = home.path() + "/.local/share/Kelvane/IndexStore/nodes-9.bin";
    const std::string ownCache = home.path() + "/.config/Kelvane/settings-copy.bin";
    for (const auto& [path, size] :
         {std::pair{ownFile, 900 * 8192}, std::pair{ownCache, 800 * 8192}}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << std::string(static_cast<std::size_t>(size), 'k');
    }
    ShownLists shown(*viewModel);

    scan.startScan(home.path(), std::nullopt, HomeLauncherScanSource::custom);

    ASSERT_TRUE(firstPageShown(scan));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.largest.rows()->rowCount() >= 3; }));
    const std::vector<LargestNodeRow>& rows = shown.largest.rows()->rows();
    EXPECT_EQ(rows[0].path, ownFile);
    EXPECT_EQ(rows[1].path, ownCache);
    for (const LargestNodeRow& row : rows) {
        const bool own = row.path.starts_with(home.path() + "/.local/share/Kelvane/") ||
                         row.path.starts_with(home.path() + "/.cache/Kelvane/") ||
                         row.path.starts_with(home.path() + "/.config/Kelvane/");
        EXPECT_EQ(row.ownDataLabel, own ? "Kelvane's own scan data" : "") << row.path;
    }
    EXPECT_GE(scan.latestSession()->stats.discoveredBytes, 1700 * 8192);

    // The Overview's visible items, which its findings are made of, start with the user's file.
    expectTheLargestFileFirstInTheOverview(shown.overview);
    for (const OverviewVisibleItem& item : shown.overview.largestItems()->items())
        EXPECT_FALSE(item.path.contains("/Kelvane/")) << item.path.toStdString();
    // The home's own name may hold the word; what lies below it may not.
    const QString homeName = QString::fromStdString(std::string(lastPathComponent(home.path())));
    for (const OverviewFindingRow& finding : shown.overview.keyFindings()->findings()) {
        QString below = finding.findingID;
        below.remove(QString::fromStdString(home.path())).remove(homeName, Qt::CaseInsensitive);
        EXPECT_FALSE(below.contains("kelvane", Qt::CaseInsensitive))
            << finding.findingID.toStdString();
    }
}

TEST_F(LargestFirstPageTests, ARestoreAtStartShowsTheStoredFiltersFirstPage) {
    scanTheTreeUnderTheStoredFilters();

    const auto restored = bootstrappedViewModel();
    ScanSlice& scan = *restored->scan();
    ShownLists shown(*restored);
    ASSERT_TRUE(scan.latestSession());
    ASSERT_TRUE(firstPageShown(scan));
    expectTheStoredFiltersFirstPage(shown);

    // The Overview's largest items come with the restored disk map, which leaves the page be.
    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.overview.largestItems()->items().empty(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.isScanPostProcessing(); }));
    expectTheLargestFileFirstInTheOverview(shown.overview);
    expectTheStoredFiltersFirstPage(shown);
}

TEST_F(LargestFirstPageTests, ARestoreShowsTheBusyRowFromItsStartUntilItsFirstPage) {
    scanTheTreeUnderTheStoredFilters();
    const auto restored = restoringViewModelHeldAtTheStore();
    ScanSlice& scan = *restored->scan();
    ShownLists shown(*restored);
    expectTheBusyRow(shown.largest);
    gate->releaseLatestSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.latestSession().has_value(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
    expectTheBusyRow(shown.largest);

    gate->release();
    ASSERT_TRUE(firstPageShown(scan));
    expectTheStoredFiltersFirstPage(shown);
}

TEST_F(LargestFirstPageTests, ARestoreThatFindsNoSessionEndsTheBusyRow) {
    const auto restored = restoringViewModelHeldAtTheStore();
    ScanSlice& scan = *restored->scan();
    ShownLists shown(*restored);
    expectTheBusyRow(shown.largest);
    gate->releaseLatestSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
    EXPECT_EQ(shown.largest.footer(), LargestListPresenter::Footer::none);
    EXPECT_TRUE(shown.largest.showsEmptyState());
    EXPECT_EQ(shown.largest.emptyTitle(), "No scan snapshot");
}

} // namespace
} // namespace kelvane
