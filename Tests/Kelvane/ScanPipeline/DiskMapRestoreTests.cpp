/*
 * Restores the disk map of a stored session through a ScanSlice and checks which source served it:
 * the cache file, the store's node file or the nodes the store returns. A typical test saves a
 * session, opens a new view model with restoredViewModel(), calls prepareDiskMapIfNeeded() and
 * waits in restoreEnded() before it reads the map. The resulting maps can be equal whatever their
 * source, so the tests tell the sources apart by counting log lines. Two test doubles, a store
 * that blocks on demand and a scanner that does not finish by itself, hold a restore and a scan in
 * flight together.
 */
#include "IndexStore/InMemoryIndexStore.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace kelvane {
namespace {

using testing::scannedNode;

/// The container's index store, whose answers for one session's node file wait until the test
/// opens the gate.
class IndexStoreGatingNodeFiles final : public IndexStoreType {
public:
    // Calls are forwarded to the wrapped store, and nodesFileURL alone waits at the gate, so
    // saving and reading sessions work while it is closed.
    explicit IndexStoreGatingNodeFiles(std::shared_ptr<IndexStoreType> inner)
        : inner_(std::move(inner)) {}

    // The flag changes under the mutex so that a waiter cannot miss the notification between
    // testing the flag and going to sleep. The gate does not close again, so later calls pass
    // straight through.
    void open() {
        const std::lock_guard lock(mutex_);
        isOpen_ = true;
        opened_.notify_all();
    }
    // Tells the test that a restore has reached the gate, which makes the overlap with a scan
    // repeatable instead of a matter of timing.
    bool isWaiting() const {
        const std::lock_guard lock(mutex_);
        return isWaiting_;
    }

    void save(ScanSession session, NodeList nodes, std::stop_token stop) override {
        inner_->save(std::move(session), std::move(nodes), std::move(stop));
    }
    void saveFromFile(ScanSession session, const std::string& file, std::stop_token stop) override {
        inner_->saveFromFile(std::move(session), file, std::move(stop));
    }
    void saveFromFilePrecomputed(ScanSession session, const std::string& file,
                                 std::stop_token stop) override {
        inner_->saveFromFilePrecomputed(std::move(session), file, std::move(stop));
    }
    void refreshAggregates(const UUID& id) override { inner_->refreshAggregates(id); }
    void updateSession(const ScanSession& session) override { inner_->updateSession(session); }
    std::optional<ScanSession> latestSession() override { return inner_->latestSession(); }
    NodeList nodes(const UUID& id) override { return inner_->nodes(id); }
    std::optional<std::string> nodesFileURL(const UUID& id) override {
        std::unique_lock lock(mutex_);
        // Set before the wait, which releases the mutex while it sleeps; that lets isWaiting() and
        // open() take it from the test's thread.
        isWaiting_ = true;
        // The predicate covers spurious wake-ups and a gate that was opened before this call.
        opened_.wait(lock, [this] { return isOpen_; });
        isWaiting_ = false;
        // The wrapped store is called without the gate's mutex held, so a slow lookup does not
        // block isWaiting() or open().
        lock.unlock();
        return inner_->nodesFileURL(id);
    }
    // Not gated, so a caller of this variant gets its answer even while the gate is closed.
    std::optional<std::string> nodesFileURLNonisolated(const UUID& id) const override {
        return inner_->nodesFileURLNonisolated(id);
    }
    std::vector<ScanSession> allSessions() override { return inner_->allSessions(); }
    void evictNodes(const UUID& id) override { inner_->evictNodes(id); }

private:
    std::shared_ptr<IndexStoreType> inner_;
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool isOpen_ = false;
    bool isWaiting_ = false;
};

/// A scanner whose scans run until they are cancelled, sending nothing.
class EndlessScanner final : public ScannerEngine {
public:
    ScanEventStream scan(const std::string&) const override {
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        const std::lock_guard lock(mutex_);
        // The producer is kept for as long as the scanner lives, so the stream is not ended by its
        // producer going away when this call returns.
        producers_.push_back(std::move(producer));
        // The explicit move is needed: consumer is a structured binding, which a return statement
        // does not move from by itself.
        return std::move(consumer);
    }

private:
    mutable std::mutex mutex_;
    // Mutable because scan() is const yet has to store each producer, and guarded by mutex_ in
    // case scans start on different threads.
    mutable std::vector<ScanEventProducer> producers_;
};

class DiskMapRestoreTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    DiskMapRestoreTests() {
        session.id = UUID::random();
        session.rootPath = root;
        session.startedAt = Date(1000);
        session.finishedAt = Date(1010);
        // The 1060 bytes are the files of scannedNodes(): 700 + 300 + 60. The folder's own 1000 is
        // not added again.
        session.stats = ScanStats{5, 0, 1060};
    }

    // The folder /a carries the sum of its two files, 700 + 300 = 1000, so it outranks big.mov in
    // any list that includes folders.
    std::vector<FileNode> scannedNodes() const {
        return {scannedNode(root + "/a", 1000, FileNodeKind::directory),
                scannedNode(root + "/a/big.mov", 700), scannedNode(root + "/a/clip.mov", 300),
                scannedNode(root + "/small.txt", 60),
                scannedNode(root + "/empty", 0, FileNodeKind::directory)};
    }

    // Returns once the latest session has been read from the store; the map itself is still the
    // placeholder until the test calls prepareDiskMapIfNeeded(). The checks are EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<ShellViewModel> restoredViewModel() {
        auto viewModel = makeViewModel();
        viewModel->bootstrap();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return viewModel->scan()->hasRestoredLatestSessionFromStore(); }));
        EXPECT_TRUE(viewModel->scan()->latestSession());
        return viewModel;
    }

    // Saves through a view model of its own that is gone afterwards, so the one under test has to
    // read the session back from its store.
    void storeSession(const std::vector<FileNode>& nodes) {
        makeViewModel()->container().store->save(session, makeNodeList(nodes));
    }

    // Waits for both signals, the load task being gone and the post-processing flag being down. It
    // therefore cannot serve a test in which a scan holds that flag.
    static bool restoreEnded(const ScanSlice& scan) {
        return QTest::qWaitFor(
            [&] { return !scan.restoredDiskMapLoadTask() && !scan.isScanPostProcessing(); });
    }

    std::size_t loggedCount(std::string_view fragment) {
        // Background work may still be logging while the test counts, so the lines are read under
        // the log's mutex.
        const std::lock_guard lock(logMutex);
        return static_cast<std::size_t>(
            std::ranges::count_if(logLines, [fragment](const std::string& line) {
                return line.find(fragment) != std::string::npos;
            }));
    }

    // Resets the counts to zero, so that lines from an earlier view model do not count towards a
    // later restore.
    void forgetLog() {
        const std::lock_guard lock(logMutex);
        logLines.clear();
    }

    std::string root = home.path() + "/scanned";
    ScanSession session;
};

TEST_F(DiskMapRestoreTests, TheFirstRestoreReadsTheNodeFileAndTheNextOneTheCache) {
    storeSession(scannedNodes());
    std::shared_ptr<const DiskMapNode> firstMap;
    std::string cacheFile;
    {
        const auto viewModel = restoredViewModel();
        ScanSlice& scan = *viewModel->scan();
        // Establishes that the map starts as the placeholder, the condition under which
        // prepareDiskMapIfNeeded() starts a load.
        ASSERT_EQ(*scan.diskMapRootNode(), placeholderDiskMapRoot(session));
        scan.prepareDiskMapIfNeeded();
        EXPECT_TRUE(scan.isScanPostProcessing());
        EXPECT_EQ(scan.scanPostProcessingMessage(),
                  "Preparing disk map. Other actions stay available...");
        ASSERT_TRUE(restoreEnded(scan));

        EXPECT_EQ(loggedCount("[DiskMapRestore] buildArtifacts START source=file session=" +
                              session.id.uuidString()),
                  1U);
        // Holding the shared pointer keeps this map alive after its view model is destroyed, for
        // the comparison with the cached one at the end.
        firstMap = scan.diskMapRootNode();
        // The three children of the root are /a, small.txt and the empty folder; the two movies
        // sit one level down in /a.
        ASSERT_EQ(firstMap->children.size(), 3U);
        const DeferredDiskMapArtifacts fresh = makeDiskMapArtifactsFromNodes(
            session, *viewModel->container().store->nodes(session.id));
        EXPECT_EQ(*firstMap, *fresh.tree);
        EXPECT_EQ(scan.previewNodes()->nodes(), fresh.preview);
        EXPECT_EQ(scan.diskMapSessionID(), session.id);
        // This list leaves folders out, so it holds the three files with big.mov (700) first,
        // while the preview holds all five nodes.
        ASSERT_EQ(scan.scanTopFoundNodes()->nodes().size(), 3U);
        EXPECT_EQ(scan.scanTopFoundNodes()->nodes()[0].path, root + "/a/big.mov");
        EXPECT_EQ(scan.previewNodes()->nodes().size(), 5U);
        EXPECT_EQ(scan.liveScanRuntime()->topFoundNodes, scan.scanTopFoundNodes()->nodes());
        // The Large Files list keeps the first page the restore queried, folders included.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.largestIsLoading(); }));
        ASSERT_EQ(scan.largestNodes()->nodes().size(), 5U);
        EXPECT_EQ(scan.largestNodes()->nodes()[0].path, root + "/a");
        EXPECT_EQ(scan.largestScannedCandidates(), 5);
        cacheFile = scan.diskMapCache().fileURL(session.id);
        // The cache file may appear after the restore has ended. Without this wait the second view
        // model could start before there is a cache to hit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(cacheFile); }));

        // The map is no placeholder any more: asking again starts nothing.
        scan.prepareDiskMapIfNeeded();
        EXPECT_FALSE(scan.restoredDiskMapLoadTask());
    }
    forgetLog();

    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    EXPECT_EQ(loggedCount("[DiskMapCache] LOAD HIT session=" + session.id.uuidString()), 1U);
    EXPECT_EQ(loggedCount("[DiskMapRestore] buildArtifacts DONE source=cache duration="), 1U);
    // The node file must not be touched on a cache hit; an equal map alone would not prove that.
    EXPECT_EQ(loggedCount("source=file"), 0U);
    EXPECT_EQ(*scan.diskMapRootNode(), *firstMap);
    // Absence cannot be waited for, so a short pause gives an unwanted save the time to show up in
    // the log.
    QTest::qWait(50);
    EXPECT_EQ(loggedCount("[DiskMapCache] SAVE DONE"), 0U);
}

TEST_F(DiskMapRestoreTests, ACacheOfAnotherSchemaIsSkippedForTheNodeFile) {
    storeSession(scannedNodes());
    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    const std::string cacheFile = scan.diskMapCache().fileURL(session.id);
    // Nothing has been cached in this test yet, so the directory may not exist and the stream
    // would then fail to create the file.
    std::filesystem::create_directories(scan.diskMapCache().directoryPath());
    // A version of 2 against the expected 1 is enough for the skip: the file holds no tree, and
    // the restore still ends with the full map from the node file.
    std::ofstream(cacheFile) << R"({"schemaVersion":2})";

    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    EXPECT_EQ(loggedCount("[DiskMapCache] LOAD SKIP session=" + session.id.uuidString() +
                          " reason=schema-mismatch cached=2 expected=1"),
              1U);
    EXPECT_EQ(loggedCount("buildArtifacts START source=file"), 1U);
    EXPECT_EQ(scan.diskMapRootNode()->children.size(), 3U);
}

TEST_F(DiskMapRestoreTests, AnUnreadableNodeFileShowsThePlaceholderAndIsNeverCached) {
    storeSession(scannedNodes());
    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    const std::optional<std::string> nodesFile =
        viewModel->container().store->nodesFileURL(session.id);
    ASSERT_TRUE(nodesFile);
    // Replaced whole, as every store replaces its files: the start's own readers may still have
    // the old file mapped, and cutting a mapped file short under them would end the process.
    const std::string damaged = *nodesFile + ".damaged";
    // This is valid JSON, but the path is a number instead of a string, so the failure comes from
    // reading the node and not from parsing the text.
    std::ofstream(damaged, std::ios::trunc) << "[{\"path\": 12}]";
    std::filesystem::rename(damaged, *nodesFile);

    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    EXPECT_EQ(loggedCount("[PostProc] makeDiskMapArtifactsFromFile failed: "), 1U);
    EXPECT_EQ(*scan.diskMapRootNode(), placeholderDiskMapRoot(session));
    EXPECT_TRUE(scan.scanTopFoundNodes()->nodes().empty());
    // Caching the placeholder would make the failure last, since later restores would hit the
    // cache; the pause gives such a save time to appear.
    QTest::qWait(50);
    EXPECT_EQ(loggedCount("[DiskMapCache] SAVE"), 0U);
    EXPECT_FALSE(std::filesystem::exists(scan.diskMapCache().fileURL(session.id)));
}

TEST_F(DiskMapRestoreTests, WithoutANodeFileTheStoredNodesServeAndWithoutNodesTheRestoreEnds) {
    auto memoryStore = std::make_shared<InMemoryIndexStore>();
    // The hook has to be set before a view model is made. Sharing one store object between the
    // view models is what carries the session over, as nothing is written to disk for it.
    adjustContainer = [&](AppContainer& container) { container.store = memoryStore; };
    memoryStore->save(session, makeNodeList(scannedNodes()));
    {
        const auto viewModel = restoredViewModel();
        ScanSlice& scan = *viewModel->scan();
        scan.prepareDiskMapIfNeeded();
        ASSERT_TRUE(restoreEnded(scan));
        EXPECT_EQ(loggedCount("[DiskMapRestore] buildArtifacts START source=memory nodes=5"), 1U);
        EXPECT_EQ(scan.diskMapRootNode()->children.size(), 3U);
    }

    // A second session with its own id and no nodes; the assertion below confirms that the store
    // now reports it as the latest.
    ScanSession empty = session;
    empty.id = UUID::random();
    empty.rootPath = root + "/other";
    memoryStore->save(empty, makeNodeList({}));
    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    ASSERT_EQ(scan.latestSession()->id, empty.id);
    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    EXPECT_EQ(*scan.diskMapRootNode(), placeholderDiskMapRoot(empty));
    // Even with nothing to build, the restore has to clear its progress message, or the interface
    // would go on announcing work.
    EXPECT_EQ(scan.scanPostProcessingMessage(), "");
}

TEST_F(DiskMapRestoreTests, AScanAfterARestorePublishesItsOwnMapAndLists) {
    storeSession(scannedNodes());
    const std::string scanned = home.path() + "/again";
    std::filesystem::create_directories(scanned + "/docs");
    // At 5000 bytes against 1 for notes.txt, the report is clearly the largest file, which fixes
    // the first entry checked at the end.
    std::ofstream(scanned + "/docs/report.pdf") << std::string(5000, 'r');
    std::ofstream(scanned + "/notes.txt") << "n";
    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    ASSERT_EQ(scan.diskMapSessionID(), session.id);

    scan.startScan(scanned, std::nullopt, HomeLauncherScanSource::custom);
    // Completion of the scan, its post-processing and the query for the largest files are separate
    // steps, so all three have to be over before the lists are read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::holds_alternative<ScanState::Completed>(scan.scanState().value) &&
                   !scan.isScanPostProcessing() && !scan.largestIsLoading();
        },
        20'000));

    const UUID newSession = scan.latestSession()->id;
    EXPECT_NE(newSession, session.id);
    EXPECT_EQ(scan.diskMapSessionID(), newSession);
    EXPECT_EQ(scan.diskMapRootNode()->path, scanned);
    // A path of the restored session must be gone from the index, which shows that the scan
    // replaced the old map and did not merge into it.
    EXPECT_EQ(scan.diskMapIndexByPath()->find(root + "/a"), std::nullopt);
    EXPECT_TRUE(scan.diskMapIndexByPath()->find(scanned + "/docs/report.pdf"));
    ASSERT_FALSE(scan.largestNodes()->nodes().empty());
    EXPECT_EQ(scan.largestNodes()->nodes()[0].path, scanned + "/docs/report.pdf");
}

// Every node of a map, with whether its children are loaded, in pre-order.
std::vector<std::pair<std::string, bool>> mapOutline(const DiskMapNode& tree) {
    std::vector<std::pair<std::string, bool>> outline;
    // An explicit stack replaces recursion; it holds pointers into the tree, which therefore must
    // stay unchanged during the walk.
    std::vector<const DiskMapNode*> stack{&tree};
    while (!stack.empty()) {
        const DiskMapNode* node = stack.back();
        stack.pop_back();
        outline.emplace_back(node->path, node->childrenLoaded);
        for (const DiskMapNode& child : node->children)
            stack.push_back(&child);
    }
    // Sorting by path makes two outlines comparable even if siblings come in a different order in
    // the two maps.
    std::ranges::sort(outline);
    return outline;
}

// A scan's map holds its folders and the largest files the scanner streams; a map restored from
// the node file, and the cache saved from it, hold the same nodes and not every file of the tree.
TEST_F(DiskMapRestoreTests, AMapRestoredFromTheNodeFileHoldsWhatTheScansMapHeld) {
    const std::string scanned = home.path() + "/many";
    // Enough files that the map is expected to leave some out; the size assertion further down
    // confirms it.
    constexpr int fileCount = 600;
    for (int index = 0; index < fileCount; ++index) {
        const std::string folder = fmt::format("{}/part-{}", scanned, index % 3);
        std::filesystem::create_directories(folder);
        // Sizes cycle through seven steps: index 0 gives 4096 bytes, index 6 gives 28672 and index
        // 7 is back at 4096. Many files thus tie in size, which puts the choice of the largest
        // ones to the test.
        std::ofstream(fmt::format("{}/file-{:03}.bin", folder, index))
            << std::string(static_cast<std::size_t>(4096 * (index % 7 + 1)), 'x');
    }
    // Six nested folders bring depth into the comparison, where the outlines also have to agree on
    // which folders have their children loaded.
    const std::string deep = scanned + "/d1/d2/d3/d4/d5/d6";
    std::filesystem::create_directories(deep);
    std::ofstream(deep + "/deep.bin") << std::string(8192, 'd');
    std::ofstream(scanned + "/empty.txt");

    std::vector<std::pair<std::string, bool>> scanMap;
    std::string cacheFile;
    UUID scannedSession;
    {
        const auto viewModel = makeViewModel();
        viewModel->bootstrap();
        ScanSlice& scan = *viewModel->scan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasRestoredLatestSessionFromStore(); }));
        scan.startScan(scanned, std::nullopt, HomeLauncherScanSource::custom);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::holds_alternative<ScanState::Completed>(scan.scanState().value) &&
                       !scan.isScanPostProcessing();
            },
            20'000));
        scannedSession = scan.latestSession()->id;
        scanMap = mapOutline(*scan.diskMapRootNode());
        cacheFile = scan.diskMapCache().fileURL(scannedSession);
        // Waiting for the save here keeps it from landing after the file is removed below, which
        // would turn the restore into a cache hit.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(cacheFile); }));
    }
    // If the map held every file, equal outlines would say nothing about which files are chosen.
    ASSERT_LT(scanMap.size(), static_cast<std::size_t>(fileCount));
    // Removing the cache forces the next restore to build from the node file; the log count below
    // confirms that it did.
    std::filesystem::remove(cacheFile);
    forgetLog();

    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    ASSERT_EQ(scan.latestSession()->id, scannedSession);
    scan.prepareDiskMapIfNeeded();
    ASSERT_TRUE(restoreEnded(scan));
    EXPECT_EQ(loggedCount("buildArtifacts START source=file"), 1U);
    EXPECT_EQ(mapOutline(*scan.diskMapRootNode()), scanMap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(cacheFile); }));
    const std::optional<DiskMapRestoreCachePayload> cached =
        scan.diskMapCache().load(scannedSession, scanned);
    ASSERT_TRUE(cached);
    EXPECT_EQ(mapOutline(*cached->tree), scanMap);
    // The outline carries paths and loaded flags but no sizes, so the total is compared
    // separately.
    EXPECT_EQ(cached->tree->sizeInBytes, scan.diskMapRootNode()->sizeInBytes);
}

// A restore superseded by a scan stops before it reads the node file, publishes nothing, writes
// no cache and leaves the scan's state alone.
TEST_F(DiskMapRestoreTests, ARestoreSupersededByAScanStopsAndLeavesItsState) {
    storeSession(scannedNodes());
    std::shared_ptr<IndexStoreGatingNodeFiles> gate;
    // Installed after storeSession(), so the session was saved through the plain store. The hook
    // runs while the view model is being made, which is when gate gets its value.
    adjustContainer = [&](AppContainer& container) {
        gate = std::make_shared<IndexStoreGatingNodeFiles>(container.store);
        container.store = gate;
        container.scanner = std::make_shared<EndlessScanner>();
    };
    const auto viewModel = restoredViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.prepareDiskMapIfNeeded();
    // From here the restore is parked inside nodesFileURL, before it has read any nodes, and the
    // scan below is certain to overtake it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->isWaiting(); }));

    scan.startHomeScan();
    ASSERT_TRUE(scan.scanState().isScanning());
    // Flag and message are set by hand as markers: a restore that cleaned up after itself as usual
    // would lower the flag and clear the text.
    scan.setIsScanPostProcessing(true);
    scan.setScanPostProcessingMessage("owned by the scan");
    gate->open();
    // Only the load task is awaited, because the post-processing flag now belongs to the scan and
    // stays up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.restoredDiskMapLoadTask(); }));
    QTest::qWait(50);
    EXPECT_EQ(*scan.diskMapRootNode(), placeholderDiskMapRoot(session));
    EXPECT_TRUE(scan.isScanPostProcessing());
    EXPECT_EQ(scan.scanPostProcessingMessage(), "owned by the scan");
    // The count covers every source, so the restore gave up after the gate and before it began to
    // build.
    EXPECT_EQ(loggedCount("buildArtifacts START"), 0U);
    EXPECT_EQ(loggedCount("[DiskMapCache] SAVE"), 0U);
    EXPECT_FALSE(std::filesystem::exists(scan.diskMapCache().fileURL(session.id)));
    // The scanner sends nothing and does not finish by itself, so the scan has to be cancelled
    // before the view model goes away.
    scan.cancelScan();
}

} // namespace
} // namespace kelvane
