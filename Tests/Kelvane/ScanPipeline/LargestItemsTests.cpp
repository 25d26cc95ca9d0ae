#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "Support/Concurrency/TaskPool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

using testing::pathsOf;

/// An index store that passes every call on to another one, and can hold its node reads: while
/// held, each read waits for its turn (counted from 0 since `hold`) to be let through.
class IndexStoreGatingNodeReads final : public IndexStoreType {
public:
    explicit IndexStoreGatingNodeReads(std::shared_ptr<IndexStoreType> inner)
        : inner_(std::move(inner)) {}

    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
        nextTurn_ = 0;
        allowedTurns_.clear();
    }
    void letThrough(int turn) {
        const std::lock_guard lock(mutex_);
        allowedTurns_.insert(turn);
        changed_.notify_all();
    }
    void release() {
        const std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    /// Whether `count` reads have come to the gate since `hold`.
    bool hasWaiting(int count) {
        const std::lock_guard lock(mutex_);
        return nextTurn_ >= count;
    }

    NodeList nodes(const UUID& sessionID) override {
        {
            std::unique_lock lock(mutex_);
            if (held_) {
                const int turn = nextTurn_++;
                changed_.wait(lock, [&] { return !held_ || allowedTurns_.contains(turn); });
            }
        }
        return inner_->nodes(sessionID);
    }

    void save(ScanSession session, NodeList nodes, std::stop_token stop) override {
        inner_->save(std::move(session), std::move(nodes), std::move(stop));
    }
    void saveFromFile(ScanSession session, const std::string& path, std::stop_token stop) override {
        inner_->saveFromFile(std::move(session), path, std::move(stop));
    }
    void saveFromFilePrecomputed(ScanSession session, const std::string& path,
                                 std::stop_token stop) override {
        inner_->saveFromFilePrecomputed(std::move(session), path, std::move(stop));
    }
    void refreshAggregates(const UUID& sessionID) override { inner_->refreshAggregates(sessionID); }
    void updateSession(const ScanSession& session) override { inner_->updateSession(session); }
    std::optional<ScanSession> latestSession() override { return inner_->latestSession(); }
    // No node file: a query engine would read its pages from the file, past the gate, where
    // every page read from the store's list comes to the gate.
    std::optional<std::string> nodesFileURL(const UUID&) override { return std::nullopt; }
    std::optional<std::string> nodesFileURLNonisolated(const UUID&) const override {
        return std::nullopt;
    }
    std::vector<ScanSession> allSessions() override { return inner_->allSessions(); }
    void evictNodes(const UUID& sessionID) override { inner_->evictNodes(sessionID); }

private:
    std::shared_ptr<IndexStoreType> inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int nextTurn_ = 0;
    std::set<int> allowedTurns_;
};

using testing::scannedNode;

constexpr std::string_view filtersKey = "kelvane.largest.filters.v1";
constexpr int sessionFileCount = 300;

class LargestItemsTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    LargestItemsTests() {
        adjustContainer = [this](AppContainer& container) {
            gate = std::make_shared<IndexStoreGatingNodeReads>(container.store);
            container.query = std::shared_ptr<DefaultQueryEngine>(
                new DefaultQueryEngine(*gate),
                [gate = gate](DefaultQueryEngine* engine) { delete engine; });
        };
        viewModel = makeViewModel();
    }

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
        for (int index = 0; std::ssize(nodes) < sessionFileCount + 4; ++index)
            nodes.push_back(scannedNode("/data/media/clip" + std::to_string(index) + ".mov",
                                        2'000'000 + index * 1000));
        session.stats = ScanStats{std::ssize(nodes), 0, 0};
        viewModel->container().store->save(session, makeNodeList(std::move(nodes)));
        scan().setLatestSession(session);
        return session;
    }

    bool waitForPage() {
        return QTest::qWaitFor([&] { return !scan().largestIsLoading(); });
    }

    std::optional<std::string> storedFilters() const {
        return settings->dataForKey(std::string(filtersKey));
    }

    std::shared_ptr<IndexStoreGatingNodeReads> gate;
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(LargestItemsTests, StoredFiltersLoadClampedButUntrimmed) {
    const std::string stored =
        R"({"searchQuery":"  report\n","minimumSizeMB":-10,"nodeType":"files",)"
        R"("sort":"modifiedDescending","pageSize":0})";
    settings->setData(std::string(filtersKey), stored);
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
    scan().setLargestSearchQuery("kept");
    scan().setLargestMinimumSizeMB(7);
    scan().setLargestSort(LargestSort::nameAscending);
    scan().setLargestPageSize(60);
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
    scan().applyLargestFilters();
    EXPECT_TRUE(scan().largestIsLoading());
    EXPECT_EQ(scan().largestSearchQuery(), "report");
    EXPECT_EQ(scan().largestPageSize(), 20);
    EXPECT_EQ(storedFilters(), R"({"searchQuery":"report","minimumSizeMB":1,"nodeType":"all",)"
                               R"("sort":"sizeDescending","pageSize":20})");
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()),
              std::vector<std::string>{"/data/docs/report.pdf"});

    // Past the 64-bit byte range the query asks for the largest size that fits, and the field
    // keeps what the user typed.
    scan().setLargestSearchQuery("");
    scan().setLargestMinimumSizeMB(9'000'000'000'000);
    scan().applyLargestFilters();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(scan().largestMinimumSizeMB(), 9'000'000'000'000);
    EXPECT_TRUE(scan().largestNodes()->nodes().empty());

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
    scan().resetLargestFilters();
    EXPECT_EQ(searchChanged.count() + minimumChanged.count() + pageSizeChanged.count() +
                  typeChanged.count() + sortChanged.count(),
              0);
    EXPECT_EQ(storedFilters(), R"({"searchQuery":"","minimumSizeMB":0,"nodeType":"all",)"
                               R"("sort":"sizeDescending","pageSize":120})");
    EXPECT_EQ(scan().largestQueryGeneration(), 1);
    ASSERT_TRUE(waitForPage());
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
    EXPECT_EQ(scan().largestPageSize(), 5);
    EXPECT_EQ(scan().largestQueryGeneration(), 0);
    EXPECT_FALSE(scan().largestReloadTask());
}

TEST_F(LargestItemsTests, OnlyTheSecondOfTwoQuickReloadsIsApplied) {
    storeLatestSession();
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());

    gate->hold();
    scan().setLargestNodeType(LargestNodeType::directories);
    scan().reloadLargest(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
    scan().setLargestNodeType(LargestNodeType::symlinks);
    scan().reloadLargest(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(2); }));

    gate->letThrough(1);
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/link"});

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
            ScanSession other = *scan().latestSession();
            other.id = UUID::random();
            scan().setLatestSession(other);
        },
    };
    for (const auto& makeStale : staling) {
        scan().setLatestSession(viewModel->container().store->latestSession());
        gate->hold();
        scan().setLargestSort(LargestSort::nameAscending);
        scan().reloadLargest(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate->hasWaiting(1); }));
        makeStale();
        gate->release();
        scan().largestReloadTask()->wait();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(scan().largestNodes()->nodes(), shown);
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
    apply(false, {shownAgain, next, repeatedInPage, scannedNode("/data/d", 5)}, false,
          std::nullopt);
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()),
              (std::vector<std::string>{"/data/a", "/data/b", "/data/c", "/data/d"}));
    EXPECT_EQ(scan().largestNodes()->nodes()[1], shown);
    EXPECT_EQ(scan().largestNodes()->nodes()[2], next);
    EXPECT_EQ(scan().largestNextOffset(), 4);
    EXPECT_FALSE(scan().largestHasMore());
    EXPECT_EQ(scan().largestScannedCandidates(), 42);
    EXPECT_EQ(scan().largestQueryLatencyMS(), 1.5);
    EXPECT_TRUE(scan().largestQueryCacheHit());

    apply(true, {scannedNode("/data/e", 4)}, false, std::nullopt);
    EXPECT_EQ(pathsOf(scan().largestNodes()->nodes()), std::vector<std::string>{"/data/e"});
    EXPECT_EQ(scan().largestNextOffset(), 1);
}

TEST_F(LargestItemsTests, PagingWalksTheWholeSessionOnce) {
    storeLatestSession();
    scan().setLargestPageSize(20);
    scan().reloadLargest(true);
    ASSERT_TRUE(waitForPage());
    int pages = 1;
    while (scan().largestHasMore()) {
        scan().reloadLargest(false);
        ASSERT_TRUE(waitForPage());
        ++pages;
    }
    const std::vector<std::string> paths = pathsOf(scan().largestNodes()->nodes());
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(sessionFileCount + 4));
    EXPECT_EQ(std::set(paths.begin(), paths.end()).size(), paths.size());
    EXPECT_GE(pages, (sessionFileCount + 4) / 20);
    EXPECT_EQ(scan().largestNextOffset(), std::ssize(paths));
}

} // namespace
} // namespace kelvane
