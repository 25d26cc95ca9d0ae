/*
 * Drives ScanSlice through whole scan runs and checks what it publishes: state, lists, disk map,
 * warnings, metrics and dock progress. Most tests replace the container's scanner with a scripted
 * one, start a scan, send events through the producer they get back and turn the Qt event loop
 * until the slice has caught up. Scans are requested from worker threads while the assertions run
 * on the main thread, so results are awaited with qWaitFor rather than read straight after a send.
 * The last two tests scan real folders under the fixture's home with the container's own scanner.
 */
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/ScanPipeline/DiskMapSessionFixture.h"
#include "Kelvane/ViewModelFixture.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QTest>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace kelvane {
namespace {

/// A scanner whose streams the test writes: each scan is a channel kept for the test.
class ScriptedScanner final : public ScannerEngine {
public:
    // Opens a new channel for each request, keeps the sending end and its root at the same index,
    // and hands the receiving end to the slice. Nothing is sent here, so a run stays open until
    // the test finishes its stream or the run is cancelled.
    ScanEventStream scan(const std::string& rootPath) const override {
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        // Taken before both lists grow, so a reader that sees the new count also finds the
        // matching root and producer.
        std::lock_guard lock(mutex_);
        roots_.push_back(rootPath);
        producers_.push_back(std::make_shared<ScanEventProducer>(std::move(producer)));
        // A structured binding is not moved implicitly on return, so the move has to be written
        // out.
        return std::move(consumer);
    }

    // Also serves as the index the next scan will get, which startedScan relies on.
    std::size_t scanCount() const {
        std::lock_guard lock(mutex_);
        return producers_.size();
    }
    // Returns shared ownership, so a test can still send on a channel after its run was
    // superseded. An index with no scan yet makes at() throw.
    std::shared_ptr<ScanEventProducer> producer(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return producers_.at(index);
    }
    std::string root(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return roots_.at(index);
    }

private:
    // Mutable because scan() is const in the interface and still has to record each call. The
    // mutex guards both lists: workers write them while the test thread reads.
    mutable std::mutex mutex_;
    mutable std::vector<std::string> roots_;
    mutable std::vector<std::shared_ptr<ScanEventProducer>> producers_;
};

using testing::scannedNode;

// Builds the final event of a successful run, with a fresh random ID and a fixed duration of 10
// seconds (1000 to 1010). The middle figure of the stats stays 0; tests that need other times
// overwrite them before sending.
ScanSession finishedSessionOf(const std::string& root, std::int64_t items, std::int64_t bytes) {
    ScanSession finished;
    finished.id = UUID::random();
    finished.rootPath = root;
    finished.startedAt = Date(1000);
    finished.finishedAt = Date(1010);
    finished.stats = ScanStats{items, 0, bytes};
    return finished;
}

class ScanSliceScanTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    ScanSliceScanTests() {
        // Installed before any view model is made, so the slice gets the scripted scanner from its
        // container. The member is initialised before this body runs and is therefore already set.
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
    }

    // Starts a scan and returns the producer feeding it. The request comes from a worker, so the
    // count is read before the start and the call waits until it has grown: with one scan
    // recorded, index is 1 and producer 1 belongs to this start. Starts must not overlap, or the
    // index could pick another run's channel.
    std::shared_ptr<ScanEventProducer> startedScan(ScanSlice& scan, const std::string& root) {
        const std::size_t index = scanner->scanCount();
        scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scanner->scanCount() > index; }));
        return scanner->producer(index);
    }

    // Turns the event loop until no run is active, or until qWaitFor times out and false is
    // returned. Post-processing may still be going on after that, so tests that need its result
    // wait for it separately.
    static bool waitUntilIdle(const ScanSlice& scan) {
        return QTest::qWaitFor([&] { return !scan.activeScanRunID(); });
    }

    // Shared with the container, so the test can inspect the very object the slice is calling.
    std::shared_ptr<ScriptedScanner> scanner = std::make_shared<ScriptedScanner>();
};

TEST_F(ScanSliceScanTests, StartResetsTheLiveStateCountsTheStartAndFollowsTheScanOnTheDock) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // Leftovers of an earlier run are planted first; without them, the empty lists checked below
    // would prove nothing.
    viewModel->cleanup()->collectorNodes()->setNodes({scannedNode("/old/x", 5)});
    scan.scanWarnings()->setTexts({"old warning"});
    // Remembered so the check is relative: a start must raise the generation by exactly one,
    // whatever it was before.
    const std::int64_t generation = scan.largestQueryGeneration();

    // The returned producer can be dropped because the scanner keeps its own reference, so the
    // stream stays open and the run stays in its scanning state.
    startedScan(scan, "/r");

    // No event has been sent, so the state has the requested root with zero items, no estimate and
    // zero bytes.
    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Scanning{{"/r", 0, std::nullopt, 0}}}));
    EXPECT_TRUE(scan.activeScanRunID());
    EXPECT_EQ(scan.liveScanRuntime()->runID, *scan.activeScanRunID());
    EXPECT_EQ(scan.scanRoot(), "/r");
    EXPECT_EQ(scan.largestQueryGeneration(), generation + 1);
    EXPECT_TRUE(scan.scanWarnings()->texts().empty());
    EXPECT_TRUE(viewModel->cleanup()->collectorNodes()->nodes().empty());
    EXPECT_EQ(viewModel->cleanup()->cleanupStatusMessage(), "Collector is empty.");
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().scansStartedCount, 1);
    // The count has to reach the settings store too, not just the metrics in memory.
    EXPECT_TRUE(settings->dataForKey(std::string(OnboardingSlice::localUsageMetricsDefaultsKey)));
    EXPECT_TRUE(scan.isDockProgressTrackingActive());
    EXPECT_EQ(scan.dockScanProgressPresenter().state(), DockScanProgressPresenter::State::scanning);
    // The log line is compared whole, including its line break.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "[Scan] START root=/r scanner=container.scanner shouldBuffer=true\n"),
              logLines.end());
}

TEST_F(ScanSliceScanTests, FinishedScanIsPublishedWithItsDiskMapAndCounted) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    const ScanSession finished = finishedSessionOf("/r", 3, 250);
    // The figures agree with each other: files of 200 and 50 bytes make the 250 of the progress
    // and the session, and the folder's 200 is the size of the file inside it.
    events->send(ScanStarted{"/r", Date(1000)});
    events->send(scannedNode("/r/a", 200, FileNodeKind::directory));
    events->send(scannedNode("/r/a/big", 200));
    events->send(scannedNode("/r/small", 50));
    events->send(ScanProgress{"/r", 3, std::nullopt, 250});
    events->send(finished);
    events->finish();

    ASSERT_TRUE(waitUntilIdle(scan));
    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Completed{finished}}));
    EXPECT_EQ(scan.latestSession(), finished);
    // Top finds hold files alone, largest first: 200 comes before 50 and the folder is left out.
    // The preview below keeps all three nodes.
    ASSERT_EQ(scan.scanTopFoundNodes()->nodes().size(), 2U);
    EXPECT_EQ(scan.scanTopFoundNodes()->nodes()[0].path, "/r/a/big");
    EXPECT_EQ(scan.previewNodes()->nodes().size(), 3U);
    // The Large Files list is not the scan's preview: it shows the first page the store answers
    // once post-processing has handed the session over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.largestIsLoading(); }));
    EXPECT_EQ(scan.largestNodes()->nodes(),
              viewModel->container().query->largestNodes(
                  finished.id,
                  LargestQuery{120, 0, 0, LargestNodeType::all, "", LargestSort::sizeDescending}));

    ASSERT_TRUE(scan.diskMapRootNode());
    EXPECT_EQ(scan.diskMapRootNode()->path, "/r");
    // The root's size is 200 + 50. Adding the folder on top of its own file would give 450.
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 250);
    // Positions are child indexes from the root down: /r/a is the larger child of /r, so index 0,
    // and big is the first child of /r/a, again 0.
    EXPECT_EQ(scan.diskMapIndexByPath()->find("/r/a/big"), (DiskMapPathIndex::Positions{0, 0}));
    EXPECT_EQ(scan.diskMapSessionID(), finished.id);
    EXPECT_EQ(scan.diskMapCurrentPath(), std::vector<std::string>{"/r"});
    EXPECT_EQ(scan.diskMapSelectedPath(), "/r");
    // One publication of the map for the whole run; a second one would raise the revision.
    EXPECT_EQ(scan.diskMapRevision(), 1);

    // The progress carried no estimate, so the 3 here is filled in from the known count once the
    // scan is over.
    EXPECT_EQ(scan.liveScanRuntime()->estimatedItemsCount, 3);
    EXPECT_FALSE(scan.scanTask());
    const LocalUsageMetrics& metrics = viewModel->onboarding()->localUsageMetrics();
    EXPECT_EQ(metrics.scansCompletedCount, 1);
    EXPECT_EQ(metrics.lastScanCompletedAt, finished.finishedAt);
    // Tracking stops with the run, while the presenter moves on to showing the outcome instead of
    // clearing at once.
    EXPECT_FALSE(scan.isDockProgressTrackingActive());
    EXPECT_EQ(scan.dockScanProgressPresenter().state(), DockScanProgressPresenter::State::outcome);
}

TEST_F(ScanSliceScanTests, ProgressWaitingForTheMainThreadIsShownOnceWithItsLatestFiguresAndLists) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    int stateChanges = 0;
    // Connected after the start, so the change to the scanning state is not counted.
    QObject::connect(&scan, &ScanSlice::scanStateChanged, [&stateChanges] { ++stateChanges; });
    events->send(ScanStarted{"/r", Date(1000)});
    // The first publication alone carries the preview; the later ones carry figures only.
    events->send(scannedNode("/r/big", 700));
    constexpr int steps = 20;
    // Figures grow with each step, up to 40,000 items and 2,000 bytes, so the last event can be
    // told from the others.
    for (int step = 1; step <= steps; ++step)
        events->send(ScanProgress{"/r", step * 2000, std::nullopt, step * 100});
    // The main thread is busy elsewhere meanwhile: the publications wait for it together.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The sleep above blocks this thread without turning its event loop, unlike qWait. What the
    // worker publishes meanwhile has to be merged, and this state is the one that must survive.
    const ScanState latest{ScanState::Scanning{{"/r", steps * 2000, std::nullopt, steps * 100}}};
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.scanState() == latest; }));
    // Twenty progress events went out. Showing each one separately would exceed this bound.
    EXPECT_LE(stateChanges, 2);
    // Merging must keep the lists of the earlier publication: taking the newest one whole would
    // lose /r/big, since the later ones bring figures without lists.
    ASSERT_EQ(scan.previewNodes()->nodes().size(), 1U);
    EXPECT_EQ(scan.previewNodes()->nodes()[0].path, "/r/big");
    EXPECT_EQ(scan.scanTopFoundNodes()->nodes().size(), 1U);
    EXPECT_EQ(scan.liveScanRuntime()->scannedItemsCount, steps * 2000);
    // A stream that ends without a session would otherwise be turned into a summary result.
    // Cancelling before the event loop turns again ends the run here.
    events->finish();
    scan.cancelScan();
}

// A walk publishes far more often than the screen refreshes: the main thread shows its figures at
// most once a frame, the latest at the end of each.
TEST_F(ScanSliceScanTests, ProgressReachesTheMainThreadAtMostOnceAFrame) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    events->send(ScanStarted{"/r", Date(1000)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.liveScanRuntime().has_value(); }));
    int stateChanges = 0;
    QObject::connect(&scan, &ScanSlice::scanStateChanged, [&stateChanges] { ++stateChanges; });
    constexpr int steps = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= steps; ++step) {
        events->send(ScanProgress{"/r", step * 2000, std::nullopt, step * 100});
        // Lets the event loop run between sends, so updates could get through one by one if
        // nothing limited them.
        QTest::qWait(1);
    }
    const ScanState latest{ScanState::Scanning{{"/r", steps * 2000, std::nullopt, steps * 100}}};
    // The last figures must arrive even though no later event pushes them out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.scanState() == latest; }));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // The bound follows the time really taken, so a slow machine does not fail the test: at 80 ms
    // it allows 80 / 16 + 2 = 7 changes for 40 events. The extra 2 leaves room for the updates at
    // either edge of the interval.
    EXPECT_LE(stateChanges, elapsed.count() / 16 + 2);
    events->finish();
    scan.cancelScan();
}

// Progress held back for the next frame never lands on the run's end.
TEST_F(ScanSliceScanTests, ProgressHeldForTheNextFrameIsDroppedAtTheRunsEnd) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    events->send(ScanStarted{"/r", Date(1000)});
    // Sent back to back and followed at once by the end, so a figure may still be held when the
    // run finishes.
    events->send(ScanProgress{"/r", 2000, std::nullopt, 100});
    events->send(ScanProgress{"/r", 4000, std::nullopt, 200});
    events->send(finishedSessionOf("/r", 7, 250));
    events->finish();
    ASSERT_TRUE(waitUntilIdle(scan));
    ASSERT_TRUE(std::holds_alternative<ScanState::Completed>(scan.scanState().value));
    // Several frames of 16 ms fit into this wait, enough for a held update to fire. If one did,
    // the state would fall back from completed to scanning.
    QTest::qWait(50);
    EXPECT_TRUE(std::holds_alternative<ScanState::Completed>(scan.scanState().value));
}

TEST_F(ScanSliceScanTests, AMapTheCacheCannotTakeWarnsWithTheResultAndReachesTheDiagnostics) {
    const auto viewModel = makeViewModel();
    // A file where the cache's folder should be: every write of the cache fails.
    const std::string dataFolder = viewModel->container().applicationSupportFolder;
    // The parent has to exist first, because ofstream does not create folders. The temporary
    // stream closes at the end of its statement, so the file is there before the scan starts.
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder + "/DiskMapCache") << "not a folder";
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    const ScanSession finished = finishedSessionOf("/r", 1, 10);
    events->send(ScanStarted{"/r", Date(1000)});
    events->send(scannedNode("/r/f", 10));
    events->send(finished);
    events->finish();

    ASSERT_TRUE(waitUntilIdle(scan));
    // Waited for on its own, since the run may already be idle when the warning arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scan.scanWarnings()->texts().empty(); }));
    // A failed cache write does not spoil the result: the scan still completes with its full
    // session.
    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Completed{finished}}));
    const std::string warning = scan.scanWarnings()->texts().back().toStdString();
    // Only the start is compared, because the rest is the reason for the failed write.
    EXPECT_TRUE(warning.starts_with("The disk map of this scan could not be saved for the next "
                                    "start: "))
        << warning;
    // The same failure is recorded under the cache's store name, so it can be found after the
    // warning list is cleared.
    EXPECT_TRUE(viewModel->container().backgroundSaveFailures->latestFailureOf("diskMapCache"));
}

// A warning words the system's error in the interface language rather than in the system's
// English, and the folders the scan could not read outlive the run for the permission check.
TEST_F(ScanSliceScanTests, SkippedItemsAreWordedByTheirErrorAndTheUnreadableFoldersAreKept) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    const ScanSession finished = finishedSessionOf("/r", 1, 10);
    events->send(ScanStarted{"/r", Date(1000)});
    // Four failures with three error numbers. The two locked folders are nested, and the vanished
    // item is the one sent with false.
    events->send(ScanInaccessible{"/r/locked", EACCES, true});
    events->send(ScanInaccessible{"/r/locked/deeper", EACCES, true});
    events->send(ScanInaccessible{"/r/vanished", ENOENT, false});
    events->send(ScanInaccessible{"/r/disk", EIO, true});
    events->send(finished);
    events->finish();

    ASSERT_TRUE(waitUntilIdle(scan));
    // Each item keeps its own warning, in order of arrival, even when its parent is already
    // listed.
    EXPECT_EQ(scan.scanWarnings()->texts(),
              (std::vector<QString>{"/r/locked \u2014 permission denied",
                                    "/r/locked/deeper \u2014 permission denied",
                                    "/r/vanished \u2014 not found", "/r/disk \u2014 I/O error"}));
    // The folder list is reduced and sorted: /r/locked/deeper is covered by /r/locked, /r/vanished
    // is left out, and /r/disk moves to the front.
    EXPECT_EQ(scan.latestScanUnreadableFolders(),
              (std::vector<std::string>{"/r/disk", "/r/locked"}));
    // The access check that follows the scan probes them without being asked.
    const auto probedPaths = [&] {
        // Collected anew on each call, because the diagnostics fill in while the event loop turns.
        std::set<std::string> paths;
        for (const PermissionDiagnostic& diagnostic :
             viewModel->devCleanup()->permissionDiagnostics())
            paths.insert(diagnostic.path);
        return paths;
    };
    // Both folders have to be present together, and the wait is limited to 5,000 ms.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return probedPaths().contains("/r/locked") && probedPaths().contains("/r/disk"); },
        5000));

    // A later start reads them back for the session that is still the latest.
    const auto restarted = makeViewModel();
    // The second view model shares the fixture's storage but has received no scan events, so the
    // list can come only from what was saved.
    EXPECT_EQ(restarted->scan()->latestScanUnreadableFolders(),
              (std::vector<std::string>{"/r/disk", "/r/locked"}));
}

// The live figures stay on screen after the scan (the Overview's "Elapsed") beside the session's
// "Duration" (Home): both are the session's own finish minus its own start, whenever the
// publication happens.
TEST_F(ScanSliceScanTests, TheFinishedScansElapsedTimeIsTheSessionsDuration) {
    struct Case {
        const char* name;
        double startedAt;
        double finishedAt;
        double publishedAt;
    };
    // In the first case the clock reads 27.6 s after the start at publication, yet 26 must be
    // shown. In the second, 0.5 s of scanning is published 0.8 s after its start, when the clock
    // has passed into the next second.
    for (const auto& [name, startedAt, finishedAt, publishedAt] :
         {Case{"a walk of 26 s published later", 1000, 1026, 1027.6},
          Case{"under a second, published past the next second", 1000.4, 1000.9, 1001.2}}) {
        SCOPED_TRACE(name);
        // The clock starts before the session's own start, so a runtime that kept the time of the
        // click, 999, would fail the check on startedAt.
        now = Date(999);
        const auto viewModel = makeViewModel();
        ScanSlice& scan = *viewModel->scan();
        const auto events = startedScan(scan, "/r");
        ScanSession finished = finishedSessionOf("/r", 1, 10);
        finished.startedAt = Date(startedAt);
        finished.finishedAt = Date(finishedAt);
        // Moved ahead before the events go out, so whatever reads the clock while publishing sees
        // the late time.
        now = Date(publishedAt);
        events->send(ScanStarted{"/r", Date(startedAt)});
        events->send(scannedNode("/r/f", 10));
        events->send(finished);
        events->finish();

        ASSERT_TRUE(waitUntilIdle(scan));
        const LiveScanRuntime& runtime = *scan.liveScanRuntime();
        // Both ends are replaced by the session's times; correcting just one would still give a
        // wrong duration.
        EXPECT_EQ(runtime.startedAt, finished.startedAt);
        EXPECT_EQ(runtime.lastUpdatedAt, finished.finishedAt);
        EXPECT_EQ(scan.latestSession()->finishedAt.secondsSince(scan.latestSession()->startedAt),
                  finishedAt - startedAt);
    }
}

TEST_F(ScanSliceScanTests, ASupersededRunChangesNothingAndStopStopsTheWalk) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // The first run is still open when the second starts, which is what makes it superseded.
    const auto first = startedScan(scan, "/first");
    const auto second = startedScan(scan, "/second");
    // Starting another scan must also ask the old walk to stop, or it would go on reading the disk
    // for nobody.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->stopToken().stop_requested(); }));

    // A complete, successful ending from the old run. It must not produce a session, nor change
    // the root or the figures of the new one.
    first->send(ScanStarted{"/first", Date(1000)});
    first->send(finishedSessionOf("/first", 1, 1));
    first->finish();
    second->send(ScanProgress{"/second", 2000, std::nullopt, 4000});
    // The second run's figures still come through, so ignoring the first has not blocked its
    // successor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scan.liveScanRuntime()->scannedItemsCount == 2000; }));
    EXPECT_FALSE(scan.latestSession());
    EXPECT_EQ(scan.scanRoot(), "/second");

    scan.cancelScan();
    // Stopping keeps the last figures shown, 2,000 items and 4,000 bytes, and takes effect at
    // once, without waiting for the walk.
    EXPECT_EQ(scan.scanState(),
              (ScanState{ScanState::Cancelled{{"/second", 2000, std::nullopt, 4000}}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->stopToken().stop_requested(); }));
    // The cancelled run's own ending arrives after the stop and changes nothing.
    QTest::qWait(20);
    EXPECT_EQ(scan.scanState(),
              (ScanState{ScanState::Cancelled{{"/second", 2000, std::nullopt, 4000}}}));
}

TEST_F(ScanSliceScanTests, AFailedWalkEndsFailedWithTheErrorsText) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/locked");
    const FileSystemError error("open", "/locked", EACCES);
    // The stream is closed with the error instead of a session, the way a walk that cannot open
    // its root ends.
    events->finish(std::make_exception_ptr(error));

    ASSERT_TRUE(waitUntilIdle(scan));
    // The text is built from the path and error number. No partial session is kept, unlike for a
    // stream that ends without an error.
    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Failed{"/locked — permission denied."}}));
    EXPECT_FALSE(scan.latestSession());
}

TEST_F(ScanSliceScanTests, AStreamEndingWithoutItsSessionShowsTheLatestFigures) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    const auto events = startedScan(scan, "/r");
    events->send(ScanStarted{"/r", Date(1000)});
    events->send(ScanProgress{"/r", 7, std::nullopt, 700});
    events->finish();

    ASSERT_TRUE(waitUntilIdle(scan));
    // A session is made from the last progress event: 7 items and 700 bytes.
    ASSERT_TRUE(scan.latestSession());
    EXPECT_EQ(scan.latestSession()->stats.scannedItemsCount, 7);
    EXPECT_EQ(scan.diskMapRootNode()->sizeInBytes, 700);
    // No node was ever sent, so one summary entry named after the root stands in for the list.
    ASSERT_EQ(scan.previewNodes()->nodes().size(), 1U);
    EXPECT_EQ(scan.previewNodes()->nodes()[0].name, "[Summary] r");
    // Such an ending counts as a completed scan, not as a failed one.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().scansCompletedCount, 1);
}

TEST_F(ScanSliceScanTests, StartersScanTheirFolders) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    EXPECT_EQ(scan.startHomeScan().toStdString(), home.path());
    EXPECT_EQ(scan.startDeveloperFolderScan().toStdString(), home.path() + "/Library/Developer");

    // Refused twice, first with no path chosen and then with a folder that does not exist. Neither
    // attempt may reach the scanner.
    EXPECT_FALSE(scan.startCustomFolderScan());
    scan.setHomeCustomScanPath(QString::fromStdString(home.path() + "/missing"));
    EXPECT_FALSE(scan.startCustomFolderScan());
    std::filesystem::create_directories(home.path() + "/Projects");
    // The trailing slash is dropped before the scan: the root recorded below is /Projects without
    // it.
    scan.setHomeCustomScanPath(QString::fromStdString(home.path() + "/Projects/"));
    EXPECT_TRUE(scan.startCustomFolderScan());

    // Exactly three requests, from the home, developer and custom starts. Each start supersedes
    // the one before, yet each has asked the scanner once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->scanCount() == 3; }));
    // Each scan's task asks the scanner from its own worker, in no fixed order.
    std::set<std::string> roots;
    for (std::size_t index = 0; index < 3; ++index)
        roots.insert(scanner->root(index));
    EXPECT_EQ(roots, (std::set<std::string>{home.path(), home.path() + "/Library/Developer",
                                            home.path() + "/Projects"}));
}

TEST_F(ScanSliceScanTests, TheTurboColdScannerIsBuiltOnceForItsSettings) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // With turbo cold mode off, the container's scanner is used as it is.
    EXPECT_EQ(scan.resolveScanner(), viewModel->container().scanner);
    scan.setTurboColdModeEnabled(true);
    const auto fast = scan.resolveScanner();
    EXPECT_NE(fast, viewModel->container().scanner);
    // Pointer equality shows that the scanner is reused rather than built again on each call.
    EXPECT_EQ(scan.resolveScanner(), fast);
    // The node limit belongs to the settings the scanner was built with, so changing it must
    // discard the kept one.
    scan.setTurboColdLargestNodeLimit(100);
    EXPECT_NE(scan.resolveScanner(), fast);
}

// Leaves the container's scanner in place, so these runs walk real files.
class ScanSliceRealScannerTests : public ::testing::Test, public testing::ViewModelFixture {};

// The details of a folder show its modification time from the map's node, after the
// post-processing rebuild as well as before it.
TEST_F(ScanSliceRealScannerTests, TheFinishedMapsFoldersCarryTheirModificationTimes) {
    const std::string root = home.path() + "/Documents";
    std::filesystem::create_directories(root + "/letters");
    std::ofstream(root + "/letters/a.txt") << "dear";
    // Sets both the access and the modification time, which utimensat takes as a pair in that
    // order, with whole seconds.
    const auto setModified = [](const std::string& path, std::int64_t secondsSince1970) {
        const timespec times[2] = {{secondsSince1970, 0}, {secondsSince1970, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    // Has to come after the files are made, since adding an entry to a folder updates its
    // modification time. The two folders get different times, so a mix-up would show.
    setModified(root + "/letters", 1'500'000'000);
    setModified(root, 1'600'000'000);
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
    // Post-processing rebuilds the map after the run has ended. Waiting for it too means the
    // rebuilt map is the one checked.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return scan.latestSession() && !scan.activeScanRunID() && !scan.isScanPostProcessing();
    }));

    const DiskMapNode& map = *scan.diskMapRootNode();
    ASSERT_TRUE(map.modifiedAt);
    EXPECT_EQ(map.modifiedAt->secondsSince1970(), 1'600'000'000);
    // The letters folder is the root's single child, so index 0 below is certain.
    ASSERT_EQ(map.children.size(), 1u);
    EXPECT_EQ(map.children[0].path, root + "/letters");
    ASSERT_TRUE(map.children[0].modifiedAt);
    EXPECT_EQ(map.children[0].modifiedAt->secondsSince1970(), 1'500'000'000);
}

TEST_F(ScanSliceRealScannerTests, TheShownResultTakesTheAggregatesThatPostProcessingKeeps) {
    const std::string root = home.path() + "/Documents";
    std::filesystem::create_directories(root + "/letters");
    std::ofstream(root + "/letters/a.txt") << "dear";
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    scan.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return scan.latestSession() && !scan.activeScanRunID() && !scan.isScanPostProcessing();
    }));

    // Has to hold first: with no categories, the comparison below could not tell whether the
    // aggregates reached the shown result.
    ASSERT_FALSE(scan.latestSession()->topCategories.empty());
    // The Overview's findings read the shown result: its category finding is there at once, as
    // after a restart, and not only once the store has been read again.
    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Completed{*scan.latestSession()}}));
}

} // namespace
} // namespace kelvane
