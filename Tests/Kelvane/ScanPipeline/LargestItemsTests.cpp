/*
 * Tests the Large Files list of a scan slice: its stored filters, its reloads and pages, and its
 * rows after items are cleaned up or restored. Queries run on workers, and their node reads pass a
 * gate that can hold them, so a test decides in which order requests finish and then sees which
 * results were applied. The usual course is to store a session, set the filters, reload, and wait
 * for the loading flag to drop before reading the rows.
 */
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ScanPipeline/IndexStoreGatingNodeReads.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "Support/Concurrency/TaskPool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <set>

namespace kelvane {
namespace {

using testing::pathsOf;

using testing::scannedNode;

constexpr std::string_view filtersKey = "kelvane.largest.filters.v1";
// Counts files alone; with the root, two folders and a link, a stored session has 304 nodes.
constexpr int sessionFileCount = 300;

class LargestItemsTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    LargestItemsTests() {
        // Has to be set before makeViewModel, so that the view model is built with the gated query
        // engine.
        adjustContainer = [this](AppContainer& container) {
            // The gate wraps the container's store without replacing it, so saves and direct reads
            // in the tests go past the gate and the engine's reads can be held.
            gate = std::make_shared<testing::IndexStoreGatingNodeReads>(container.store);
            // The engine gets the gate by reference, so its deleter holds a share of the gate to
            // keep it alive for as long as the engine.
            container.query = std::shared_ptr<DefaultQueryEngine>(
                new DefaultQueryEngine(*gate),
                [gate = gate](DefaultQueryEngine* engine) { delete engine; });
        };
        viewModel = makeViewModel();
    }

    // Lets go of reads that a test left at the gate, which would otherwise keep their workers
    // waiting while the view model is torn down.
    void TearDown() override { gate->release(); }

    ScanSlice& scan() { return *viewModel->scan(); }

    /// Stores a session of a root folder, `sessionFileCount` files of distinct sizes (one of
    /// them exactly 1 MB, one just under), two folders and a link, and makes it the latest.
    ScanSession storeLatestSession() {
        ScanSession session;
        session.id = UUID::random();
        session.rootPath = "/data";
        session.startedAt = Date(1000);
        session.finishedAt = Date(1010);
        std::vector<FileNode> nodes{scannedNode("/data", 0, FileNodeKind::directory),
                                    scannedNode("/data/media", 0, FileNodeKind::directory),
                                    scannedNode("/data/docs", 0, FileNodeKind::directory),
                                    scannedNode("/data/link", 10, FileNodeKind::symlink),
                                    scannedNode("/data/docs/report.pdf", 1'048'576),
                                    scannedNode("/data/docs/draft-report.txt", 1'048'575)};
        // Six nodes are in the list already, so this adds 298 clips, clip0 to clip297, from
        // 2,000,000 to 2,297,000 bytes in steps of 1000. Tests further down rely on these names
        // and sizes.
        for (int index = 0; std::ssize(nodes) < sessionFileCount + 4; ++index)
            nodes.push_back(scannedNode("/data/media/clip" + std::to_string(index) + ".mov",
                                        2'000'000 + index * 1000));
        session.stats = ScanStats{std::ssize(nodes), 0, 0};
        viewModel->container().store->save(session, makeNodeList(std::move(nodes)));
        scan().setLatestSession(session);
        return session;
    }

    // Runs the event loop while it waits, which lets posted results arrive. Gives false if loading
    // has not ended within the time limit of qWaitFor.
    bool waitForPage() {
        return QTest::qWaitFor([&] { return !scan().largestIsLoading(); });
    }

    std::optional<std::string> storedFilters() const {
        return settings->dataForKey(std::string(filtersKey));
    }

    std::shared_ptr<testing::IndexStoreGatingNodeReads> gate;
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(LargestItemsTests, StoredFiltersLoadClampedButUntrimmed) {
    const std::string stored =
        R"({"searchQuery":"  report\n","minimumSizeMB":-10,"nodeType":"files",)"
        R"("sort":"modifiedDescending","pageSize":0})";
    settings->setData(std::string(filtersKey), stored);
    // Loading clamps the fields, -10 to 0 and a page size of 0 to 20, but does not write them
    // back, keeps the spaces around the search text and starts no query.
    scan().loadLargestFilters();
    EXPECT_EQ(storedFilters(), stored);
    EXPECT_EQ(scan().largestSearchQuery(), "  report\n");
    EXPECT_EQ(scan().largestMinimumSizeMB(), 0);
    EXPECT_EQ(scan().largestNodeType(), LargestNodeType::files);
    EXPECT_EQ(scan().largestSort(), LargestSort::modifiedDescending);
    EXPECT_EQ(scan().largestPageSize(), 20);
    EXPECT_FALSE(scan().largestReloadTask());
}

TEST_F(LargestItemsTests, StoredFiltersThatDoNotDecodeChangeNothing) {
    // Four fields are moved off their defaults, so a load that fell back to defaults on bad data
    // would show.
    scan().setLargestSearchQuery("kept");
    scan().setLargestMinimumSizeMB(7);
    scan().setLargestSort(LargestSort::nameAscending);
    scan().setLargestPageSize(60);
    // The first text has an unknown node type and the second lacks pageSize, while their other
    // fields are good. A load that took fields over one by one would therefore be caught.
    const std::string unreadable[] = {
        R"({"searchQuery":"x","minimumSizeMB":1,"nodeType":"folders","sort":"sizeDescending",)"
        R"("pageSize":40})",
        R"({"searchQuery":"x","minimumSizeMB":1,"nodeType":"files","sort":"sizeDescending"})",
        "not json",
    };
    for (const std::string& data : unreadable) {
        settings->setData(std::string(filtersKey), data);
        scan().loadLargestFilters();
        EXPECT_EQ(scan().largestSearchQuery(), "kept") << data;
        EXPECT_EQ(scan().largestMinimumSizeMB(), 7) << data;
        EXPECT_EQ(scan().largestNodeType(), LargestNodeType::all) << data;
        EXPECT_EQ(scan().largestSort(), LargestSort::nameAscending) << data;
        EXPECT_EQ(scan().largestPageSize(), 60) << data;
    }
}

TEST_F(LargestItemsTests, NormalisingClampsTheFieldsAndStoresThem) {
    struct Case {
        std::int64_t pageSize;
        std::int64_t minimumSizeMB;
        std::int64_t clampedPageSize;
        std::int64_t clampedMinimumSizeMB;
    };
    // The page size is held between 20 and 1000 and the minimum size at 0 or more: 5 becomes 20,
    // 5000 becomes 1000 and -3 becomes 0, while 60 and 0 pass unchanged.
    for (const Case& each : {Case{5, -3, 20, 0}, Case{5000, 2, 1000, 2}, Case{60, 0, 60, 0}}) {
        scan().setLargestPageSize(each.pageSize);
        scan().setLargestMinimumSizeMB(each.minimumSizeMB);
        scan().normalizeLargestFilters();
        EXPECT_EQ(scan().largestPageSize(), each.clampedPageSize);
        EXPECT_EQ(scan().largestMinimumSizeMB(), each.clampedMinimumSizeMB);
        EXPECT_EQ(storedFilters(), R"({"searchQuery":"","minimumSizeMB":)" +
                                       std::to_string(each.clampedMinimumSizeMB) +
                                       R"(,"nodeType":"all","sort":"sizeDescending","pageSize":)" +
                                       std::to_string(each.clampedPageSize) + "}");
    }
    EXPECT_FALSE(scan().largestReloadTask());

    scan().setLargestPageSize(5000);
    scan().setLargestMinimumSizeMB(-3);
    // Persisting clamps what it writes and leaves the fields as they are, whereas normalising
    // above changed both.
    scan().persistLargestFilters();
    EXPECT_EQ(scan().largestPageSize(), 5000);
    EXPECT_EQ(scan().largestMinimumSizeMB(), -3);
    EXPECT_EQ(storedFilters(), R"({"searchQuery":"","minimumSizeMB":0,"nodeType":"all",)"
                               R"("sort":"sizeDescending","pageSize":1000})");
}

TEST_F(LargestItemsTests, ApplyingTrimsTheSearchAndQueriesWithTheFiltersInBytes) {
    storeLatestSession();
    scan().setLargestSearchQuery("  report\n");
    scan().setLargestMinimumSizeMB(1);
    scan().setLargestPageSize(5);
    // One call trims the search, raises the page size from 5 to 20, stores the filters and starts
    // the query. The checks up to the wait look at what it did before returning.
    scan().applyLargestFilters();
    EXPECT_TRUE(scan().largestIsLoading());
    EXPECT_EQ(scan().largestSearchQuery(), "report");
    EXPECT_EQ(scan().largestPageSize(), 20);
    EXPECT_EQ(storedFilters(), R"({"searchQuery":"report","minimumSizeMB":1,"nodeType":"all",)"
                               R"("sort":"sizeDescending","pageSize":20})");
    ASSERT_TRUE(waitForPage());
    // 1 MB counts as 1,048,576 bytes, the exact size of the report. The draft also matches the
    // search but is one byte short.
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()),
              std::vector<std::string>{"/data/docs/report.pdf"});

    // Past the 64-bit byte range the query asks for the largest size that fits, and the field
    // keeps what the user typed.
    scan().setLargestSearchQuery("");
    // Times 1,048,576 this is about 9.4e18 bytes, past the signed 64-bit limit of about 9.2e18. A
    // product that wrapped round to a negative number would let every item through instead of
    // none.
    scan().setLargestMinimumSizeMB(9'000'000'000'000);
    scan().applyLargestFilters();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(scan().largestMinimumSizeMB(), 9'000'000'000'000);
    EXPECT_TRUE(scan().largestNodes()->nodes().empty());

    // The minimum has to go back to 0 first, as the link has just 10 bytes.
    scan().setLargestMinimumSizeMB(0);
    scan().setLargestNodeType(LargestNodeType::symlinks);
    scan().applyLargestFilters();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/link"});
}

TEST_F(LargestItemsTests, ResetPutsTheDefaultsBackAndAlwaysStoresAndReloads) {
    storeLatestSession();
    QSignalSpy searchChanged(&scan(), &ScanSlice::largestSearchQueryChanged);
    QSignalSpy minimumChanged(&scan(), &ScanSlice::largestMinimumSizeMBChanged);
    QSignalSpy pageSizeChanged(&scan(), &ScanSlice::largestPageSizeChanged);
    QSignalSpy typeChanged(&scan(), &ScanSlice::largestNodeTypeChanged);
    QSignalSpy sortChanged(&scan(), &ScanSlice::largestSortChanged);
    // The fields hold their defaults already, so no change signal goes out, yet the filters are
    // still stored and a query still starts, which takes the generation from 0 to 1.
    scan().resetLargestFilters();
    EXPECT_EQ(searchChanged.count() + minimumChanged.count() + pageSizeChanged.count() +
                  typeChanged.count() + sortChanged.count(),
              0);
    EXPECT_EQ(storedFilters(), R"({"searchQuery":"","minimumSizeMB":0,"nodeType":"all",)"
                               R"("sort":"sizeDescending","pageSize":120})");
    EXPECT_EQ(scan().largestQueryGeneration(), 1);
    ASSERT_TRUE(waitForPage());
    // The session has 304 nodes, so a page of the default 120 comes back full.
    EXPECT_EQ(scan().largestNodes()->nodes().size(), 120U);

    scan().setLargestSearchQuery("clip");
    scan().setLargestMinimumSizeMB(3);
    scan().setLargestNodeType(LargestNodeType::directories);
    scan().setLargestSort(LargestSort::nameAscending);
    scan().setLargestPageSize(40);
    scan().resetLargestFilters();
    EXPECT_EQ(scan().largestSearchQuery(), "");
    EXPECT_EQ(scan().largestMinimumSizeMB(), 0);
    EXPECT_EQ(scan().largestNodeType(), LargestNodeType::all);
    EXPECT_EQ(scan().largestSort(), LargestSort::sizeDescending);
    EXPECT_EQ(scan().largestPageSize(), 120);
    EXPECT_EQ(scan().largestQueryGeneration(), 2);
    ASSERT_TRUE(waitForPage());
}

TEST_F(LargestItemsTests, ReloadingWithoutALatestSessionClearsTheResultsAndStartsNoTask) {
    // Fills the result state with leftovers, so that a field which was cleared can be told from
    // one that was empty from the start.
    scan().largestNodes()->setNodes({scannedNode("/data/old", 5)});
    scan().setLargestHasMore(true);
    scan().setLargestNextOffset(120);
    scan().setLargestIsLoading(true);
    scan().setLargestErrorMessage("failed");
    scan().setLargestScannedCandidates(9);
    scan().setLargestPageSize(5);
    scan().reloadLargest(false);
    EXPECT_TRUE(scan().largestNodes()->nodes().empty());
    EXPECT_FALSE(scan().largestHasMore());
    EXPECT_EQ(scan().largestNextOffset(), 0);
    EXPECT_FALSE(scan().largestIsLoading());
    EXPECT_EQ(scan().largestErrorMessage(), std::nullopt);
    EXPECT_EQ(scan().largestScannedCandidates(), 0);
    // Reloading does not clamp the filters, so 5 stays below the lower limit of 20. The generation
    // stays 0 as no request was made.
    EXPECT_EQ(scan().largestPageSize(), 5);
    EXPECT_EQ(scan().largestQueryGeneration(), 0);
    EXPECT_FALSE(scan().largestReloadTask());
}

TEST_F(LargestItemsTests, OnlyTheSecondOfTwoQuickReloadsIsApplied) {
    storeLatestSession();
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());

    // Holding restarts the turn count, so the read for folders below is turn 0 and the read for
    // links is turn 1.
    gate->hold();
    scan().setLargestNodeType(LargestNodeType::directories);
    scan().reloadLargest(true);
    // The first read must have reached the gate before the second reload starts, or the two could
    // swap turns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
    scan().setLargestNodeType(LargestNodeType::symlinks);
    scan().reloadLargest(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(2); }));

    // The newer request is answered first, while the older one is still held.
    gate->letThrough(1);
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/link"});

    // Three folders in place of one link would change the row count, so the spy also catches rows
    // that were swapped in briefly and replaced again.
    QSignalSpy rowsChanged(scan().largestNodes(), &FileNodeListModel::countChanged);
    gate->letThrough(0);
    // Whatever the first request would still post is queued once its worker is joined.
    viewModel->container().taskPool->shutdown();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(rowsChanged.count(), 0);
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/link"});
}

TEST_F(LargestItemsTests, APageLoadingWhenItsRequestWentStaleIsDropped) {
    storeLatestSession();
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    const std::vector<FileNode> shown = scan().largestNodes()->nodes();

    const std::function<void()> staling[] = {
        // What a scan start does to the request.
        [&] { scan().setLargestQueryGeneration(scan().largestQueryGeneration() + 1); },
        [&] {
            // Differs from the stored session in its id alone, so it is the id that makes the
            // waiting page stale.
            ScanSession other = *scan().latestSession();
            other.id = UUID::random();
            scan().setLatestSession(other);
        },
    };
    for (const auto& makeStale : staling) {
        // Puts the stored session back, as a round may have left one with another id. This read
        // goes past the gate.
        scan().setLatestSession(viewModel->container().store->latestSession());
        gate->hold();
        scan().setLargestSort(LargestSort::nameAscending);
        scan().reloadLargest(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
        makeStale();
        gate->release();
        // Once the task has ended and its posted events are delivered, the page has had its chance
        // to land, so unchanged rows mean it was dropped.
        scan().largestReloadTask()->wait();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(scan().largestNodes()->nodes(), shown);
        // Dropping a stale page leaves the loading flag up, unlike cancelling, which lowers it at
        // once.
        EXPECT_TRUE(scan().largestIsLoading());
        scan().setLargestSort(LargestSort::sizeDescending);
    }
}

TEST_F(LargestItemsTests, ACancelledPageEndsTheLoadingAndIsDroppedWhenItComes) {
    storeLatestSession();
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    const std::vector<FileNode> shown = scan().largestNodes()->nodes();

    gate->hold();
    scan().setLargestNodeType(LargestNodeType::directories);
    scan().reloadLargest(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
    // The read is still held at the gate, which does not watch for a stop, so the worker carries
    // on later and its page has to be dropped on arrival.
    scan().cancelLargestReload();
    EXPECT_FALSE(scan().largestIsLoading());

    gate->release();
    viewModel->container().taskPool->shutdown();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(scan().largestNodes()->nodes(), shown);
    EXPECT_FALSE(scan().largestIsLoading());
}

TEST_F(LargestItemsTests, PagesMergeByPathAndAFirstPageReplacesTheRows) {
    const ScanSession session = storeLatestSession();
    // Hands a page straight to the result handler with the current generation and session id, so
    // it counts as fresh. The last three values are the scanned candidates, the latency in
    // milliseconds and the cache flag.
    const auto apply = [&](bool reset, std::vector<FileNode> nodes, bool hasMore,
                           std::optional<std::int64_t> nextOffset) {
        scan().applyLargestQueryResult(scan().largestQueryGeneration(), session.id, reset,
                                       {std::move(nodes), hasMore, nextOffset, 42, 1.5, true});
    };
    const FileNode first = scannedNode("/data/a", 9);
    const FileNode shown = scannedNode("/data/b", 8);
    apply(true, {first, shown}, true, 2);
    EXPECT_EQ(scan().largestNextOffset(), 2);

    FileNode shownAgain = scannedNode("/data/b", 8);
    const FileNode next = scannedNode("/data/c", 7);
    FileNode repeatedInPage = scannedNode("/data/c", 6);
    // The page repeats b, which is already shown, and holds c twice, with sizes 7 and 6. The first
    // node of a path wins, so the rows become a, b, c, d with c at 7.
    apply(false, {shownAgain, next, repeatedInPage, scannedNode("/data/d", 5)}, false,
          std::nullopt);
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()),
              (std::vector<std::string>{"/data/a", "/data/b", "/data/c", "/data/d"}));
    EXPECT_EQ(scan().largestNodes()->nodes()[1], shown);
    EXPECT_EQ(scan().largestNodes()->nodes()[2], next);
    // This page named no next offset, so the number of rows takes its place: 4 here, and 1 after
    // the last call below. The first page named 2 itself.
    EXPECT_EQ(scan().largestNextOffset(), 4);
    EXPECT_FALSE(scan().largestHasMore());
    EXPECT_EQ(scan().largestScannedCandidates(), 42);
    EXPECT_EQ(scan().largestQueryLatencyMS(), 1.5);
    EXPECT_TRUE(scan().largestQueryCacheHit());

    apply(true, {scannedNode("/data/e", 4)}, false, std::nullopt);
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/e"});
    EXPECT_EQ(scan().largestNextOffset(), 1);
}

// The store keeps the scan as it was, trashed items included: a page reads on past them, so
// it is full while there are enough items, and the next page starts after the last one read.
TEST_F(LargestItemsTests, ItemsCleanedUpSinceTheScanLeaveEveryPageFull) {
    storeLatestSession();
    // The five largest of all and one a page further down.
    std::vector<CleanedItem> trashed;
    // Sizes fall with the index, so clip270 is the 28th largest and lies beyond the first page of
    // 20.
    for (const int index : {297, 296, 295, 294, 293, 270})
        trashed.push_back({"/data/media/clip" + std::to_string(index) + ".mov",
                           2'000'000 + index * 1000, FileNodeKind::file});
    scan().removeCleanedItems(trashed);
    scan().setLargestPageSize(20);
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    // Five of the 20 largest are gone, so the query has to read at least 25 stored items to fill
    // this page.
    EXPECT_EQ(scan().largestNodes()->nodes().size(), 20U);
    EXPECT_TRUE(scan().largestHasMore());

    while (scan().largestHasMore()) {
        scan().reloadLargest(false);
        ASSERT_TRUE(waitForPage());
    }
    const std::vector<std::string> paths = pathsOf(scan().largestNodes()->nodes());
    // The 304 stored items less the 6 trashed make 298. The check on the set then shows that no
    // path was listed twice between pages.
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(sessionFileCount + 4) - trashed.size());
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
    for (const CleanedItem& item : trashed)
        EXPECT_EQ(std::ranges::count(paths, item.path), 0) << item.path;
}

// Trashing a name of a file with two names hands its bytes to the name that stays, which the scan
// gave no node: Large Files lists that name at their size where the order puts it, on the page
// that reaches there and within the filters, until the undo of the trashed name takes them back.
TEST_F(LargestItemsTests, ANameThatTookOverBytesIsListedWithThemUntilTheUndo) {
    storeLatestSession();
    scan().setLargestPageSize(20);
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    const std::string largest = "/data/media/clip297.mov";
    const std::string kept = "/data/docs/clip297-link.mov";
    const std::string small = "/data/media/clip5.mov";
    const std::string smallKept = "/data/docs/clip5-link.mov";
    // The second list gives, for a trashed name, the name that stays, the bytes it takes over and
    // its modification date. One pair belongs at the top of the list and the other far below the
    // first page.
    scan().removeCleanedItems(
        {{largest, 2'297'000}, {small, 2'005'000}},
        {{largest, kept, 2'297'000, Date(50)}, {small, smallKept, 2'005'000, Date(60)}});
    const auto rows = [&] { return pathsOf(scan().largestNodes()->nodes()); };
    ASSERT_EQ(rows().size(), 20U) << "the name below the page's last row waits for its page";
    // The kept name takes the top place that clip297 had, since it now has the same 2,297,000
    // bytes.
    EXPECT_EQ(rows()[0], kept);
    const FileNode& listed = scan().largestNodes()->nodes()[0];
    EXPECT_EQ(listed.sizeInBytes, 2'297'000);
    EXPECT_EQ(listed.modifiedAt, Date(50));
    EXPECT_EQ(listed.name, "clip297-link.mov");

    while (scan().largestHasMore()) {
        scan().reloadLargest(false);
        ASSERT_TRUE(waitForPage());
    }
    const std::vector<std::string> all = rows();
    // Two names went and two took over their bytes, so the total is 304 again.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(sessionFileCount + 4));
    EXPECT_EQ(std::ranges::count(all, kept), 1);
    const auto smallAt = std::ranges::find(all, smallKept);
    ASSERT_NE(smallAt, all.end());
    // At 2,005,000 bytes the name belongs between clip6 with 2,006,000 and clip4 with 2,004,000.
    EXPECT_EQ(*(smallAt - 1), "/data/media/clip6.mov");
    EXPECT_EQ(*(smallAt + 1), "/data/media/clip4.mov");

    // The capitals show that the search ignores case for names that took over bytes as well.
    scan().setLargestSearchQuery(QStringLiteral("-LINK"));
    scan().applyLargestFilters();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(rows(), (std::vector<std::string>{kept, smallKept}));

    // Restoring takes the kept name out of the rows before the reload has answered. The check
    // after the wait shows that the reload does not bring it back.
    scan().restoreCleanedItems({largest});
    EXPECT_EQ(rows(), std::vector<std::string>{smallKept}) << "the bytes went back at once";
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(rows(), std::vector<std::string>{smallKept});
}

TEST_F(LargestItemsTests, PagingWalksTheWholeSessionOnce) {
    storeLatestSession();
    scan().setLargestPageSize(20);
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    int pages = 1;
    while (scan().largestHasMore()) {
        // False adds the next page to the rows already shown, where true starts again from the
        // first.
        scan().reloadLargest(false);
        ASSERT_TRUE(waitForPage());
        ++pages;
    }
    const std::vector<std::string> paths = pathsOf(scan().largestNodes()->nodes());
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(sessionFileCount + 4));
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
    // 304 nodes in pages of 20 make 15 full pages and one of 4. The bound works out as 15, enough
    // to rule out one large load.
    EXPECT_GE(pages, (sessionFileCount + 4) / 20);
    // Nothing was trashed here, so the offset into the stored items and the number of rows agree.
    EXPECT_EQ(scan().largestNextOffset(), std::ssize(paths));
}

} // namespace
} // namespace kelvane
