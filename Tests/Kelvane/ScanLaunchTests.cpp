/*
 * Drives the scan and duplicates slices of a view model through their public calls and checks the
 * state, signals and stored settings they leave behind. Each test makes its own view model from
 * the fixture and sets up the surroundings through the fixture's members: `now` for the clock,
 * `picker` for the answer to the folder question, `settings` for the stored keys and `home` for
 * paths on disk. Such a member has to be set before the call that reads it. The pool of the test
 * class supplies real tasks that stay blocked until someone cancels them.
 */
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/Concurrency/TaskPool.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace kelvane {
namespace {

class ScanLaunchTests : public ::testing::Test, public testing::ViewModelFixture {
protected:
    std::optional<std::string> storedCustomPath() const {
        return settings->stringForKey(std::string(ScanSlice::homeCustomScanPathDefaultsKey));
    }

    // A task that returns only once it is cancelled.
    TaskHandle<> waitingTask() {
        return pool.submit([](std::stop_token stopToken) {
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            // The predicate is constantly false, so neither a notify nor a spurious wakeup ends
            // the wait; the stop request does. This needs condition_variable_any, as the plain
            // condition_variable has no wait that takes a stop token.
            never.wait(lock, stopToken, [] { return false; });
        });
    }

    TaskPool pool;
};

TEST_F(ScanLaunchTests, CancelWithLiveFiguresEndsCancelledAtThemAndDropsEveryTask) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    LiveScanRuntime runtime;
    runtime.rootPath = "/data";
    runtime.scannedItemsCount = 42;
    runtime.estimatedItemsCount = 100;
    runtime.discoveredBytes = 9000;
    scan.setLiveScanRuntime(runtime);
    // The state holds older figures than the runtime: 40 items, no estimate and 8000 bytes against
    // 42, 100 and 9000. The expected Cancelled value can therefore only have come from the
    // runtime.
    scan.setScanState({ScanState::Scanning{{"/data", 40, std::nullopt, 8000}}});
    scan.setActiveScanRunID(UUID::random());
    scan.setIsScanPostProcessing(true);
    scan.setScanPostProcessingMessage("Indexing");
    // The vector keeps its own handle to each task, so the tasks can still be questioned after the
    // slice has let go of them.
    const std::vector<TaskHandle<>> tasks{waitingTask(), waitingTask(), waitingTask()};
    scan.setScanTask(tasks[0]);
    scan.setScanPostProcessingTask(tasks[1]);
    scan.setRestoredDiskMapLoadTask(tasks[2]);

    scan.cancelScan();

    EXPECT_EQ(scan.scanState(), (ScanState{ScanState::Cancelled{{"/data", 42, 100, 9000}}}));
    for (const TaskHandle<>& task : tasks) {
        EXPECT_TRUE(task.isCancelled());
        // The task body leaves its wait only on a stop request, so a wait that returns shows that
        // the cancel reached the running code and did more than set a flag.
        task.wait();
    }
    EXPECT_FALSE(scan.scanTask() || scan.scanPostProcessingTask() ||
                 scan.restoredDiskMapLoadTask());
    EXPECT_FALSE(scan.isScanPostProcessing());
    EXPECT_EQ(scan.scanPostProcessingMessage(), "");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), std::nullopt);
    EXPECT_EQ(scan.activeScanRunID(), std::nullopt);
    // The live figures outlast the cancel, although the run ID and the tasks are gone.
    EXPECT_EQ(scan.liveScanRuntime(), runtime);
}

TEST_F(ScanLaunchTests, CancelWithoutLiveFiguresEndsIdle) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    // The state has figures of its own here, but no live runtime was set. The cancel then ends
    // idle and not as Cancelled at 40 items.
    scan.setScanState({ScanState::Scanning{{"/data", 40, std::nullopt, 8000}}});
    scan.cancelScan();
    EXPECT_TRUE(scan.scanState().isIdle());
    // With nothing running it still applies.
    scan.setScanState({ScanState::Failed{"disk gone"}});
    scan.cancelScan();
    EXPECT_TRUE(scan.scanState().isIdle());
}

TEST_F(ScanLaunchTests, PostProcessingMessageIsDatedWhenFirstSetAndClearedWhenEmpty) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    QSignalSpy messageChanges(&scan, &ScanSlice::scanPostProcessingMessageChanged);
    QSignalSpy startChanges(&scan, &ScanSlice::scanPostProcessingStartedAtChanged);

    now = Date(10);
    scan.setScanPostProcessingMessage("Indexing");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), Date(10));
    now = Date(20);
    // The same text again keeps the start at 10 although the clock reads 20, so a repeated message
    // does not restart the elapsed time.
    scan.setScanPostProcessingMessage("Indexing");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), Date(10));
    // Once the start is missing, the same text dates it anew. The date thus depends on an absent
    // start as well as on a changed text.
    scan.setScanPostProcessingStartedAt(std::nullopt);
    scan.setScanPostProcessingMessage("Indexing");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), Date(20));
    now = Date(30);
    scan.setScanPostProcessingMessage("Building disk map");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), Date(30));
    scan.setScanPostProcessingMessage("");
    EXPECT_EQ(scan.scanPostProcessingStartedAt(), std::nullopt);
    scan.setScanPostProcessingMessage("");
    // The three changes are "Indexing", "Building disk map" and the empty text. Repeats of the
    // current text, the second empty one included, emit nothing.
    EXPECT_EQ(messageChanges.count(), 3);
    // 10, cleared by hand, 20, 30, cleared.
    EXPECT_EQ(startChanges.count(), 5);
}

TEST_F(ScanLaunchTests, StatusDetailTrimsAndLeadsWithTheNoteWhilePostProcessing) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    EXPECT_EQ(scan.postProcessingStatusDetail(" \n"), "");
    EXPECT_EQ(scan.postProcessingStatusDetail("\tIndexing \n"), "Indexing");
    scan.setIsScanPostProcessing(true);
    // A blank detail gives the note alone, with no space after it; otherwise one space joins the
    // two.
    EXPECT_EQ(scan.postProcessingStatusDetail(" \n"), "You can keep working.");
    EXPECT_EQ(scan.postProcessingStatusDetail("\tIndexing \n"), "You can keep working. Indexing");
}

TEST_F(ScanLaunchTests, ChosenFolderIsStandardisedStoredAndPersisted) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    EXPECT_TRUE(scan.hasHomeFolderAccess());
    // The dot part and the trailing slash both have to go before the path is stored, so that
    // `/Music/./Live/` becomes `/Music/Live` in the slice and in the settings alike.
    picker->answer = home.path() + "/Music/./Live/";

    EXPECT_TRUE(scan.chooseCustomScanFolder());

    const std::string expected = home.path() + "/Music/Live";
    EXPECT_EQ(scan.homeCustomScanPath(), QString::fromStdString(expected));
    EXPECT_EQ(storedCustomPath(), expected);
    ASSERT_EQ(picker->requests.size(), 1U);
    EXPECT_EQ(picker->requests[0],
              (FolderPickerRequest{"Choose Folder to Scan",
                                   "Select any folder you want to analyze.", std::nullopt}));
}

TEST_F(ScanLaunchTests, CancelledOrEmptyChoiceKeepsTheStoredFolder) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    picker->answer = "/srv/old";
    ASSERT_TRUE(scan.chooseCustomScanFolder());
    // An absent answer and an empty one are treated alike: the call returns false, and neither the
    // slice nor the settings change.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        picker->answer = answer;
        EXPECT_FALSE(scan.chooseCustomScanFolder());
        EXPECT_EQ(scan.homeCustomScanPath(), "/srv/old");
        EXPECT_EQ(storedCustomPath(), "/srv/old");
    }
}

TEST_F(ScanLaunchTests, PickerStartsAtTheInitialFolderOrAtTheParentOfAMissingOne) {
    const auto viewModel = makeViewModel();
    std::filesystem::create_directories(home.path() + "/Projects");
    // An existing folder is used without its trailing slash. For a missing one the start is a
    // single step up, without a search for the nearest existing folder: `/missing/deeper` gives
    // `/missing`, which this test does not create either.
    for (const auto& [initial, start] : std::vector<std::pair<std::string, std::string>>{
             {home.path() + "/Projects/", home.path() + "/Projects"},
             {home.path() + "/Projects/gone", home.path() + "/Projects"},
             {home.path() + "/missing/deeper", home.path() + "/missing"},
         }) {
        viewModel->scan()->chooseCustomScanFolder(QString::fromStdString(initial));
        EXPECT_EQ(picker->requests.back().startFolder, start) << initial;
    }
}

TEST_F(ScanLaunchTests, PersistingAnAbsentOrEmptyPathRemovesTheKey) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    for (const std::optional<QString>& path :
         {std::optional<QString>(), std::optional<QString>("")}) {
        // The key is filled again on each pass, so its absence afterwards proves a removal and not
        // merely that nothing was written.
        settings->setString(std::string(ScanSlice::homeCustomScanPathDefaultsKey), "/srv/old");
        scan.setHomeCustomScanPath(path);
        scan.persistHomeCustomScanPath();
        EXPECT_FALSE(settings->value(std::string(ScanSlice::homeCustomScanPathDefaultsKey)));
    }
}

TEST_F(ScanLaunchTests, OpenDiskMapRequestIsConsumedOnlyByItsOwnID) {
    const auto viewModel = makeViewModel();
    DuplicatesSlice& duplicates = *viewModel->duplicates();
    const UUID pending = UUID::random();
    duplicates.setDuplicateReviewOpenDiskMapRequestID(pending);
    // Neither an absent ID nor a foreign one may clear the request; otherwise a late answer to one
    // request could swallow another that is still pending.
    duplicates.consumeDuplicateReviewOpenDiskMapRequest(std::nullopt);
    duplicates.consumeDuplicateReviewOpenDiskMapRequest(UUID::random());
    EXPECT_EQ(duplicates.duplicateReviewOpenDiskMapRequestID(), pending);
    duplicates.consumeDuplicateReviewOpenDiskMapRequest(pending);
    EXPECT_EQ(duplicates.duplicateReviewOpenDiskMapRequestID(), std::nullopt);
}

} // namespace
} // namespace kelvane
