/*
 * Exercises the cleanup slice inside a whole view model: guardrail, collector, runs, history,
 * analytics, undo offer and Trash. The first fixture puts in an engine with prepared answers; a
 * test sets the answer, starts an action, waits in the event loop until the running flag drops,
 * then reads the status, lists and records. The second fixture leaves the engine alone and works
 * on files under the fixture's home folder. Time comes from the fixture's `now`, which tests move
 * by hand, so countdowns need no real waiting. The operation log is written in the background, so
 * it is read after a wait or after `stopTasks`.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/CleanupPaths.h"
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsRecords.h"
#include "Kelvane/Cleanup/CleanupConfirmation.h"
#include "Kelvane/Cleanup/CleanupConfirmationPresenter.h"
#include "Kelvane/Cleanup/CleanupGuardrail.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/ByteCountFormatter.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace kelvane {
namespace {

using testing::fileNode;

/// An engine that answers with the results it is given and records what it was asked. While
/// `holdRuns` is set its runs wait until it is cleared, so a test can look at a running cleanup.
class FakeActionsEngine : public ActionsEngineType {
public:
    // Records the call before it waits, so a test can see a run that is still held.
    CleanupResult perform(CleanupActionKind action, const std::vector<std::string>& paths,
                          bool dryRun) const override {
        {
            // The lock covers the recording alone. Held through the wait below, it would block
            // `performedCalls` on the test's thread for as long as the run is held.
            const std::lock_guard lock(mutex_);
            performed.push_back({action, paths, dryRun});
        }
        waitWhileHeld();
        return result;
    }
    CleanupUndoResult undo(const std::vector<TrashUndoRecord>& records) const override {
        {
            const std::lock_guard lock(mutex_);
            undone.push_back(records);
        }
        waitWhileHeld();
        return undoResult;
    }
    // There is no remover to return a reference to, so a test that gets here ends the process
    // instead of going on with a made-up object.
    const ElevatedRemoving& elevatedRemover() const override { std::abort(); }

    struct Call {
        CleanupActionKind action;
        std::vector<std::string> paths;
        bool dryRun;
    };
    // Returns a copy made under the lock, so the caller can go through it while a run adds another
    // call.
    std::vector<Call> performedCalls() const {
        const std::lock_guard lock(mutex_);
        return performed;
    }
    std::size_t undoCallCount() const {
        const std::lock_guard lock(mutex_);
        return undone.size();
    }

    // The two answers are read without the mutex. Set them before starting a run and leave them
    // alone until it has ended; only the flag below is atomic and may change during a run.
    CleanupResult result;
    CleanupUndoResult undoResult;
    std::atomic<bool> holdRuns = false;

private:
    // Polls once a millisecond on the run's own thread. A test that sets the flag has to clear it
    // before waiting for the end, or the run never returns.
    void waitWhileHeld() const {
        while (holdRuns)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Mutable because `perform` and `undo` are const in the interface but still have to lock and
    // record.
    mutable std::mutex mutex_;
    mutable std::vector<Call> performed;
    mutable std::vector<std::vector<TrashUndoRecord>> undone;
};

// Keeps the order of the list, so comparing the result checks the order as well as the content.
std::vector<std::string> pathsOf(const FileNodeListModel& list) {
    std::vector<std::string> paths;
    for (const FileNode& node : list.nodes())
        paths.push_back(node.path);
    return paths;
}

CleanupItemError permissionDeniedError(const std::string& path) {
    return {path, CleanupErrorReason::permissionDenied, "Permission denied: " + path, std::nullopt};
}

// Gives each test a view model whose container holds the fake engine, plus helpers that start a
// run, wait for it and read what it left behind.
class CleanupSliceTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    CleanupSliceTests() {
        // Has to be set before `makeViewModel`, which builds the view model around the adjusted
        // container. The engine already exists here, because member initializers run before the
        // constructor's body.
        adjustContainer = [this](AppContainer& container) { container.actions = engine; };
        viewModel = makeViewModel();
    }

    CleanupSlice& cleanup() { return *viewModel->cleanup(); }
    std::string status() { return cleanup().cleanupStatusMessage().toStdString(); }
    std::vector<std::string> errorLines() {
        std::vector<std::string> lines;
        for (const QString& line : cleanup().cleanupErrorMessages()->texts())
            lines.push_back(line.toStdString());
        return lines;
    }
    void collect(const std::vector<std::string>& paths) {
        std::vector<FileNode> nodes;
        for (const std::string& path : paths)
            nodes.push_back(fileNode(path));
        cleanup().addNodesToCollector(nodes, "selection");
    }
    // The wait processes events, which lets the end of the run reach the slice on this thread. A
    // failed ASSERT leaves only this helper, not the test that called it, so the checks after the
    // call still run.
    void runAndWait(CleanupActionKind action, const std::vector<FileNode>& targets,
                    bool collector) {
        cleanup().applyCleanupAction(action, targets, collector);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));
    }
    // Reads through a new store over the fixture's settings, so it sees what was written there and
    // not a state held by the view model. Records keep their stored order, which lets a test take
    // the latest from the back.
    std::vector<AnalyticsRecord> events(std::string_view name) const {
        std::vector<AnalyticsRecord> found;
        for (AnalyticsRecord& record : AnalyticsFallbackStore(settings).load())
            if (record.event == name)
                found.push_back(std::move(record));
        return found;
    }
    // A move of `paths` of which `failed` failed; every moved item leaves an undo record.
    void answerMove(const std::vector<std::string>& moved, const std::vector<std::string>& failed,
                    std::int64_t freedBytes) {
        CleanupResult result;
        // The attempted count is the sum of both lists: three moved and one failed give 4
        // attempted and 3 successful.
        result.attemptedItemsCount = static_cast<std::int64_t>(moved.size() + failed.size());
        result.successfulItemsCount = static_cast<std::int64_t>(moved.size());
        result.successfulFreedBytes = freedBytes;
        result.successfulPaths = moved;
        // The Trash path is the same for each record. The fake engine never touches the disk, so
        // it need not exist.
        for (const std::string& path : moved)
            result.undoRecords.push_back({path, home.path() + "/.local/share/Trash/files/x"});
        for (const std::string& path : failed)
            result.itemErrors.push_back(permissionDeniedError(path));
        engine->result = result;
    }

    std::shared_ptr<FakeActionsEngine> engine = std::make_shared<FakeActionsEngine>();
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(CleanupSliceTests, HighRiskRootsAndTheirDisplayPaths) {
    const std::string homePath = "/home/ana";
    struct Case {
        std::string path;
        bool isRoot;
        std::string display;
    };
    // A trailing slash or `/.` does not hide a root. The rule names the folder itself, not what
    // lies below it: `/Library` is a root and `/Library/Caches` is not. The last case shares the
    // letters of `/home/ana` but not the folder, so it must not be shortened to `~b/x`.
    const std::vector<Case> cases{
        {"/home/ana/", true, "~"},
        {"/home/ana/./", true, "~"},
        {"/home/ana/Library", true, "~/Library"},
        {"/Library", true, "/Library"},
        {"/System", true, "/System"},
        {"/", true, "/"},
        {"/usr", true, "/usr"},
        {"/home", true, "/home"},
        {"/Users", false, "/Users"},
        {"/home/ana/Documents", false, "~/Documents"},
        {"/Library/Caches", false, "/Library/Caches"},
        {"/home/anab/x", false, "/home/anab/x"},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(isHighRiskCleanupRoot(testCase.path, homePath), testCase.isRoot) << testCase.path;
        EXPECT_EQ(abbreviatedHomePath(testCase.path, homePath), testCase.display) << testCase.path;
    }
    // Two functions of this name take these texts; the cleanup guardrail's takes views.
    EXPECT_EQ(abbreviatedHomePath(std::string_view("/etc/hosts"), std::string_view("/")),
              "~/etc/hosts");
}

TEST_F(CleanupSliceTests, TheGuardrailReportsTheRootThatSortsFirstInTheRequestsWording) {
    // Two of the three targets are roots. The home folder comes first in the request but `/System`
    // is reported, so the order of the request does not decide.
    const auto collectorBlock = cleanup().cleanupGuardrailBlock(
        {fileNode(home.path()), fileNode("/System"), fileNode("/tmp/a")}, true);
    ASSERT_TRUE(collectorBlock.has_value());
    EXPECT_EQ(collectorBlock->blockedPath, "/System");
    EXPECT_EQ(collectorBlock->message,
              "Collector apply blocked: /System is a high-risk root. Remove it and keep only "
              "narrower targets before cleanup.");

    // The old line is there to show that a block also empties the error list, so errors of an
    // earlier run do not stand beside the new status.
    cleanup().cleanupErrorMessages()->setTexts({"old"});
    // The added slash must not get the home folder past the check, and the message still shows it
    // as `~`.
    EXPECT_FALSE(cleanup().checkCleanupGuardrail({fileNode(home.path() + "/")}, false));
    EXPECT_EQ(status(), "Cleanup blocked: ~ is a high-risk root. Drill down and select a narrower "
                        "folder before cleanup.");
    EXPECT_TRUE(errorLines().empty());
    // A folder directly below home passes, so the block depends on the target itself and not on
    // its parent.
    EXPECT_TRUE(cleanup().checkCleanupGuardrail({fileNode(home.path() + "/Documents")}, false));
}

TEST_F(CleanupSliceTests, TheCollectorPreconditionsAreCheckedInOrder) {
    EXPECT_FALSE(cleanup().canStartCollectorCleanup(CleanupActionKind::moveToTrash));
    EXPECT_EQ(status(), "Collector is empty.");

    collect({home.path()});
    EXPECT_FALSE(cleanup().canStartCollectorCleanup(CleanupActionKind::deletePermanently));
    EXPECT_EQ(status(), "Collector apply blocked: ~ is a high-risk root. Remove it and keep only "
                        "narrower targets before cleanup.");

    // With the home folder still collected the guardrail would refuse again. Clearing it leaves
    // the running flag as the one reason for the next refusal.
    cleanup().clearCollector();
    collect({home.path() + "/big.iso"});
    cleanup().setIsCleanupRunning(true);
    // A refusal during a run is silent: the marker text must survive, because the status line then
    // belongs to the cleanup in progress.
    cleanup().setCleanupStatusMessage("unchanged");
    EXPECT_FALSE(cleanup().canStartCollectorCleanup(CleanupActionKind::moveToTrash));
    EXPECT_EQ(status(), "unchanged");
    cleanup().setIsCleanupRunning(false);
    EXPECT_TRUE(cleanup().canStartCollectorCleanup(CleanupActionKind::moveToTrash));
}

TEST_F(CleanupSliceTests, ARunTakesEachPathOnceAndIgnoresRequestsWhileItRuns) {
    const std::string file = home.path() + "/a.bin";
    // Holds the run open so that the status in progress and the second request can be checked
    // without racing against its end.
    engine->holdRuns = true;
    // The same path is passed twice. The status speaks of 1 item and the engine later gets one
    // path, so duplicates are dropped before both.
    cleanup().applyCleanupAction(CleanupActionKind::deletePermanently,
                                 {fileNode(file), fileNode(file)}, false);
    EXPECT_TRUE(cleanup().isCleanupRunning());
    EXPECT_EQ(status(), "Delete permanently in progress for 1 item...");

    // Dropped, not queued: the status stays as it was, and after the first run ends the engine has
    // still seen one call.
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {fileNode("/tmp/other")}, false);
    EXPECT_EQ(status(), "Delete permanently in progress for 1 item...");
    // Must come before the wait, since the running flag cannot drop while the engine is held.
    engine->holdRuns = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));

    const auto calls = engine->performedCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].paths, std::vector<std::string>{file});
    EXPECT_FALSE(calls[0].dryRun);
    EXPECT_EQ(calls[0].action, CleanupActionKind::deletePermanently);
}

TEST_F(CleanupSliceTests, RefusedRequestsRunNothing) {
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {}, true);
    EXPECT_EQ(status(), "Select at least one item.");
    // One high-risk target stops the whole request. `/tmp/x` would pass alone, but it is not
    // cleaned either.
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash,
                                 {fileNode("/"), fileNode("/tmp/x")}, true);
    EXPECT_EQ(status(), "Collector apply blocked: / is a high-risk root. Remove it and keep only "
                        "narrower targets before cleanup.");
    // Checked without a wait, as a refusal is decided within the call and never raises the running
    // flag.
    EXPECT_FALSE(cleanup().isCleanupRunning());
    EXPECT_TRUE(engine->performedCalls().empty());
}

TEST_F(CleanupSliceTests, APartialMovePrunesTheListsRecordsTheOperationAndOffersUndo) {
    const std::string a = home.path() + "/a", b = home.path() + "/b", c = home.path() + "/c",
                      d = home.path() + "/d";
    collect({a, b, c, d});
    // These lists belong to the scan, not to the cleanup. They are filled with cleaned, failed and
    // differently written paths to show which entries a finished run takes out of them.
    viewModel->scan()->largestNodes()->setNodes({fileNode(a), fileNode(d), fileNode(b + "/")});
    viewModel->scan()->previewNodes()->setNodes({fileNode(c)});
    // Three of four succeed, which makes the result partial. The bytes are counted in decimal
    // units, so 3,000,000 reads as 3 MB in the status.
    answerMove({a, b, c}, {d}, 3'000'000);

    runAndWait(CleanupActionKind::moveToTrash, cleanup().collectorNodes()->nodes(), true);

    EXPECT_EQ(errorLines(), std::vector<std::string>{"Permission denied: " + d});
    // The failed path stays in the collector, where it can be tried again; the three moved ones
    // are gone.
    EXPECT_EQ(pathsOf(*cleanup().collectorNodes()), std::vector<std::string>{d});
    // A path written differently from the cleaned one stays listed.
    EXPECT_EQ(pathsOf(*viewModel->scan()->largestNodes()), (std::vector<std::string>{d, b + "/"}));
    EXPECT_TRUE(viewModel->scan()->previewNodes()->nodes().empty());
    ASSERT_EQ(cleanup().cleanupHistory()->entries().size(), 1U);
    // The history counts the 3 items that were moved, not the 4 that were asked for.
    EXPECT_EQ(cleanup().cleanupHistory()->entries()[0].targetsCount, 3);
    EXPECT_EQ(cleanup().cleanupHistory()->entries()[0].timestamp, now);
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().cleanupOperationsCount, 1);
    EXPECT_EQ(status(), "Moved to Trash 3 / 4 · 3\u00a0MB.");
    ASSERT_TRUE(cleanup().hasUndoMoveToast());
    // The offer covers the moved items alone, one for each undo record in the result.
    EXPECT_EQ(cleanup().undoMovedItemsCount(), 3);
    EXPECT_EQ(cleanup().undoMovedBytes(), 3'000'000);
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 10);

    const auto applied = events("cleanup_applied");
    ASSERT_EQ(applied.size(), 1U);
    EXPECT_EQ(applied[0].properties.at("surface"), AnalyticsPropertyValue("collector"));
    EXPECT_EQ(applied[0].properties.at("action"), AnalyticsPropertyValue("move_to_trash"));
    EXPECT_EQ(applied[0].properties.at("result"), AnalyticsPropertyValue("partial"));
    // Both the 3 moved and the 4 attempted items fall into this bucket.
    EXPECT_EQ(applied[0].properties.at("target_count_bucket"), AnalyticsPropertyValue("2_to_5"));

    // The operation log gets the entry in the background.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->container().operationLogStore->entries().size() == 1; }));
}

TEST_F(CleanupSliceTests, AHistoryTheDiskRefusesShowsItsFailureInsteadOfTheSuccess) {
    const std::string a = home.path() + "/a";
    collect({a});
    answerMove({a}, {}, 1'000);
    {
        testing::FileFaults faults({FileOperation::write});
        // Each write from the first one on fails with "no space left", so the move itself succeeds
        // in the fake engine but its history entry cannot be saved.
        faults.refuseFrom(1, ENOSPC);
        runAndWait(CleanupActionKind::moveToTrash, cleanup().collectorNodes()->nodes(), true);
        // Has to stay inside this block. It lets the background save finish while the fault is
        // still in force; after the brace the write could succeed and no failure would show.
        cleanup().stopTasks();
    }
    // The failure comes back through the event loop after the success summary was set, and has to
    // replace it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status().starts_with("Cleanup history could not be saved: "); }));
    // Worded from the error number, not in the system's English message.
    EXPECT_NE(status().find("There is not enough free space in "), std::string::npos) << status();

    cleanup().clearCleanupHistory();
    cleanup().stopTasks();
    // Delivers whatever the second save may have queued, so the check below would notice a report
    // that overwrote the earlier status.
    QCoreApplication::processEvents();
    EXPECT_TRUE(status().starts_with("Cleanup history could not be saved: "))
        << "a save that succeeds reports nothing";
}

TEST_F(CleanupSliceTests, ResultWordsSummariesAndTheOfferForEachOutcome) {
    struct Case {
        CleanupActionKind action;
        std::int64_t attempted;
        std::int64_t succeeded;
        std::size_t errors;
        std::string result;
        std::string summary;
        std::size_t historyEntries;
    };
    // The word depends on the counts: 2 of 2 is a success, 0 of 3 failed, 0 of 0 is empty and 2 of
    // 12 is partial. An entry goes into the history only when at least one item succeeded, hence
    // none for the two middle cases.
    const std::vector<Case> cases{
        {CleanupActionKind::deletePermanently, 2, 2, 0, "success", "Deleted 2 / 2 · 2\u00a0KB.", 1},
        {CleanupActionKind::moveToTrash, 3, 0, 3, "failed", "Moved to Trash 0 / 3 · Zero\u00a0KB.",
         0},
        {CleanupActionKind::moveToTrash, 0, 0, 0, "empty", "Moved to Trash 0 / 0 · Zero\u00a0KB.",
         0},
        {CleanupActionKind::deletePermanently, 12, 2, 10, "partial", "Deleted 2 / 12 · 2\u00a0KB.",
         1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.summary);
        // A new view model for each case, so the history count is that of this case alone.
        viewModel = makeViewModel();
        // An offer left from an earlier move. None of the results below carries undo records, so
        // handling each must withdraw it, whether the action succeeded or not.
        cleanup().showUndoMoveToast({{"/tmp/x", "/tmp/y"}}, 10);
        CleanupResult result;
        result.attemptedItemsCount = testCase.attempted;
        result.successfulItemsCount = testCase.succeeded;
        result.successfulFreedBytes = testCase.succeeded * 1000;
        for (std::size_t index = 0; index < testCase.errors; ++index)
            result.itemErrors.push_back(permissionDeniedError("/tmp/e" + std::to_string(index)));

        cleanup().handleCleanupResult(testCase.action, result, false);

        EXPECT_EQ(status(), testCase.summary);
        // At most eight error lines are shown: the last case has 10 errors and lists 8, while the
        // case with 3 lists all of them.
        EXPECT_EQ(errorLines().size(), std::min<std::size_t>(testCase.errors, 8));
        EXPECT_FALSE(cleanup().hasUndoMoveToast());
        EXPECT_EQ(cleanup().cleanupHistory()->entries().size(), testCase.historyEntries);
        const auto applied = events("cleanup_applied");
        ASSERT_FALSE(applied.empty());
        // The settings outlive the view model of a case and may still hold earlier events, so this
        // case's own is taken from the back.
        EXPECT_EQ(applied.back().properties.at("result"), AnalyticsPropertyValue(testCase.result));
        EXPECT_EQ(applied.back().properties.at("surface"), AnalyticsPropertyValue("largest"));
    }
}

TEST_F(CleanupSliceTests, TheOfferCountsDownOnTheClockAndEndsAtTenSeconds) {
    // The 5 does not set the length of the offer, which starts at ten seconds regardless.
    cleanup().showUndoMoveToast({{"/tmp/a", "/tmp/t/a"}}, 5);
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 10);

    // The seconds left are rounded up. After 0.8 s there are 9.2 left, shown as 10; after 1.8 s
    // 8.2 are left, shown as 9; after 9.7 s 0.3 is left, shown as 1.
    now = now.addingSeconds(0.8);
    cleanup().tickUndoCountdown();
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 10);
    now = now.addingSeconds(1.0);
    cleanup().tickUndoCountdown();
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 9);
    now = now.addingSeconds(7.9);
    cleanup().tickUndoCountdown();
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 1);
    EXPECT_TRUE(cleanup().hasUndoMoveToast());

    // Now 10.1 s have passed since the start, so this tick ends the offer instead of showing a
    // zero.
    now = now.addingSeconds(0.4);
    cleanup().tickUndoCountdown();
    EXPECT_FALSE(cleanup().hasUndoMoveToast());
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 0);
}

TEST_F(CleanupSliceTests, ASecondOfferReplacesTheFirstWhoseExpiryLeavesItAlone) {
    cleanup().showUndoMoveToast({{"/tmp/a", "/tmp/t/a"}}, 5);
    // Kept to play the part of a late timer that still refers to the offer about to be replaced.
    const UUID first = cleanup().undoMoveToast()->id;
    now = now.addingSeconds(3);
    cleanup().showUndoMoveToast({{"/tmp/b", "/tmp/t/b"}, {"/tmp/c", "/tmp/t/c"}}, 7);

    // Both calls name the replaced offer. They must do nothing: the second offer remains with its
    // two items, and its countdown stays at 10 instead of dropping to 4.
    cleanup().expireUndoMoveToast(first);
    cleanup().updateUndoCountdown(first, 4);
    ASSERT_TRUE(cleanup().hasUndoMoveToast());
    EXPECT_EQ(cleanup().undoMovedItemsCount(), 2);
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 10);

    // Counted from the second offer, 0.5 s are left and show as 1. Counted from the first, 12.5 s
    // would have passed and the offer would be over.
    now = now.addingSeconds(9.5);
    cleanup().tickUndoCountdown();
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 1);

    cleanup().clearUndoMoveToast();
    EXPECT_FALSE(cleanup().hasUndoMoveToast());
    EXPECT_EQ(cleanup().undoCountdownSeconds(), 0);
}

TEST_F(CleanupSliceTests, UndoWaitsForARunningCleanupAndReportsWhatItRestored) {
    cleanup().showUndoMoveToast({{"/tmp/a", "/tmp/t/a"}}, 5);
    // Sets the flag by hand, without a run. The undo is then refused before it reaches the engine,
    // and the offer stays so that it can be used later.
    cleanup().setIsCleanupRunning(true);
    cleanup().undoLastMoveToTrash();
    EXPECT_TRUE(cleanup().hasUndoMoveToast());
    EXPECT_EQ(engine->undoCallCount(), 0U);
    cleanup().setIsCleanupRunning(false);

    // A marker for the two outcomes: it has to survive the undo that restores nothing and be gone
    // after the one that restores two items.
    viewModel->uninstaller()->setAppUninstallCompletionState(AppUninstallCompletionState{});
    engine->undoResult.attemptedItemsCount = 1;
    engine->undoResult.itemErrors = {permissionDeniedError("/tmp/a")};
    cleanup().undoLastMoveToTrash();
    // The offer is withdrawn when the undo starts, not when it ends, so the same move cannot be
    // undone twice.
    EXPECT_FALSE(cleanup().hasUndoMoveToast());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));
    EXPECT_EQ(status(), "Undo did not restore any items.");
    // With nothing restored, the user is offered the way to the Trash folder instead.
    EXPECT_TRUE(cleanup().showUndoFallbackOpenTrash());
    EXPECT_EQ(errorLines().size(), 1U);
    EXPECT_TRUE(viewModel->uninstaller()->appUninstallCompletionState().has_value());

    cleanup().showUndoMoveToast({{"/tmp/a", "/tmp/t/a"}, {"/tmp/b", "/tmp/t/b"}}, 5);
    // Resets the whole answer first, or the error of the failed undo would come back with this
    // one. No run is active here, so writing it without a lock does not race.
    engine->undoResult = {};
    engine->undoResult.attemptedItemsCount = 2;
    engine->undoResult.restoredItemsCount = 2;
    engine->undoResult.restoredBytes = 2048;
    cleanup().undoLastMoveToTrash();
    EXPECT_EQ(status(), "Undo in progress...");
    // The fallback from the failed undo disappears as soon as a new one starts, before its outcome
    // is known.
    EXPECT_FALSE(cleanup().showUndoFallbackOpenTrash());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup().isCleanupRunning(); }));
    EXPECT_EQ(status(), "Undo restored 2 items · 2\u00a0KB.");
    EXPECT_FALSE(viewModel->uninstaller()->appUninstallCompletionState().has_value());
    // Two calls for three requests: the one refused during the running cleanup never reached the
    // engine.
    EXPECT_EQ(engine->undoCallCount(), 2U);
}

TEST_F(CleanupSliceTests, TheHistoryKeepsTheNewest120AndClearsWithTheLog) {
    // The target count doubles as a serial number, so the checks below can tell which entries were
    // kept.
    for (int index = 1; index <= 121; ++index)
        cleanup().recordCleanupOperation(CleanupActionKind::moveToTrash, index, 0,
                                         Date(static_cast<double>(index)));
    // An operation without targets is not recorded. If it were, it would stand at the front with a
    // count of 0 and push out one more entry.
    cleanup().recordCleanupOperation(CleanupActionKind::moveToTrash, 0, 0, Date(500));
    const auto& history = cleanup().cleanupHistory()->entries();
    ASSERT_EQ(history.size(), 120U);
    // Newest first: of 121 entries the one numbered 1 falls out, leaving 121 at the front and 2 at
    // the back.
    EXPECT_EQ(history.front().targetsCount, 121);
    EXPECT_EQ(history.back().targetsCount, 2);
    // Lets the pending log writes finish before the log is read. The log holds all 121 entries, as
    // the limit of 120 applies to the list on screen.
    cleanup().stopTasks();
    EXPECT_EQ(viewModel->container().operationLogStore->entries().size(), 121U);

    cleanup().clearCleanupHistory();
    EXPECT_TRUE(cleanup().cleanupHistory()->entries().empty());
    // The list on screen empties at once, but the log is cleared in the background and needs this
    // before the check.
    cleanup().stopTasks();
    EXPECT_TRUE(viewModel->container().operationLogStore->entries().empty());
}

TEST_F(CleanupSliceTests, OpenTrashShowsTheHomeTrashOrSaysItIsMissing) {
    // The fixture's home has no Trash folder yet, so this first call must report that and leave
    // the revealer alone.
    cleanup().revealTrashInFinder();
    EXPECT_EQ(status(), "Trash folder is not available.");
    EXPECT_TRUE(revealer->shownTrashFolders.empty());

    // `files` is created too, but the folder to be shown is its parent, the Trash itself.
    const std::string trash = home.path() + "/.local/share/Trash";
    std::filesystem::create_directories(trash + "/files");
    cleanup().revealTrashInFinder();
    EXPECT_EQ(revealer->shownTrashFolders, std::vector<std::string>{trash});
}

TEST_F(CleanupSliceTests, EmptyTrashEmptiesTheTrashOfADirectBuildAndRefreshesTheFreeSpace) {
    const std::string trash = home.path() + "/.local/share/Trash";
    std::filesystem::create_directories(trash + "/files/folder");
    std::filesystem::create_directories(trash + "/info");
    std::ofstream(trash + "/info/folder.trashinfo") << "[Trash Info]\n";
    // Taken before the action, so the wait ends on a refresh that this emptying caused and not on
    // an earlier one.
    const std::int64_t refreshes = viewModel->frame()->systemDiskSpaceRefreshGeneration();

    cleanup().emptyTrash();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->frame()->systemDiskSpaceRefreshGeneration() > refreshes; }));
    // `is_empty` throws for a path that does not exist, so these checks also require that both
    // folders remain and only their content goes.
    EXPECT_TRUE(std::filesystem::is_empty(trash + "/files"));
    EXPECT_TRUE(std::filesystem::is_empty(trash + "/info"));
}

TEST_F(CleanupSliceTests, ConfirmingRunsThePendingCleanupOnlyWhenItMayStillStart) {
    CleanupConfirmationPresenter confirmation;
    // The presenter needs its slices and the localization before the first request, which already
    // consults the guardrail and words its texts.
    testing::setSlices(confirmation, viewModel.get());
    confirmation.setLocalization(viewModel->localization());
    // A high-risk root is refused when it is requested, so no dialog opens for something that
    // could not run.
    EXPECT_FALSE(
        confirmation.requestSingleCleanup(CleanupActionKind::moveToTrash, fileNode(home.path())));
    EXPECT_FALSE(confirmation.isPresented());

    const std::string file = home.path() + "/Videos/film.mkv";
    ASSERT_TRUE(
        confirmation.requestSingleCleanup(CleanupActionKind::deletePermanently, fileNode(file)));
    EXPECT_EQ(confirmation.title(), "Delete Permanently?");
    EXPECT_EQ(confirmation.buttonTitle(), "Delete");
    EXPECT_EQ(confirmation.message(), "Delete this selected path permanently?\n~/Videos/film.mkv\n"
                                      "This affects the path itself, not just its contents.");
    // Dismissing drops the pending request; the engine must not have been called.
    confirmation.dismiss();
    EXPECT_FALSE(confirmation.isPresented());
    EXPECT_TRUE(engine->performedCalls().empty());

    collect({file});
    ASSERT_TRUE(confirmation.requestCollectorMoveToTrash());
    EXPECT_EQ(confirmation.message(), "Move all selected Collector paths to Trash?\nThis affects "
                                      "each collected path itself, not just its contents.");
    // Empties the collector between the question and the answer. Confirming checks the
    // precondition again, so it closes the dialog and reports the empty collector without running
    // anything.
    cleanup().clearCollector();
    confirmation.confirm();
    EXPECT_FALSE(confirmation.isPresented());
    EXPECT_EQ(status(), "Collector is empty.");
    EXPECT_TRUE(engine->performedCalls().empty());
}

// Sets no adjustment on the container, so these tests move and restore files on the disk.
class CleanupWithTheRealEngineTests : public ::testing::Test,
                                      protected testing::ViewModelFixture {};

TEST_F(CleanupWithTheRealEngineTests, CollectedFilesGoToTheTrashAndComeBackWithUndo) {
    const auto viewModel = makeViewModel();
    CleanupSlice& cleanup = *viewModel->cleanup();
    std::filesystem::create_directories(home.path() + "/Downloads");
    const std::string first = home.path() + "/Downloads/one.bin";
    const std::string second = home.path() + "/Downloads/two.bin";
    std::ofstream(first) << std::string(4096, 'a');
    std::ofstream(second) << std::string(2048, 'b');
    cleanup.addNodesToCollector({fileNode(first, 4096), fileNode(second, 2048)}, "selection");
    // The expected size is measured, not added up from the lengths written, because space on disk
    // can differ from them. It has to be measured now, while the files are still at these paths.
    const std::string onDisk = fileByteCountFormatter(
        estimatedItemSize(first) + estimatedItemSize(second), localization.interfaceLocale());

    ASSERT_TRUE(cleanup.canStartCollectorCleanup(CleanupActionKind::moveToTrash));
    cleanup.applyCleanupAction(CleanupActionKind::moveToTrash, cleanup.collectorNodes()->nodes(),
                               true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));

    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Moved to Trash 2 / 2 · " + onDisk + ".");
    EXPECT_TRUE(cleanup.collectorNodes()->nodes().empty());
    // Checked on the disk as well as in the lists, since the status alone would not show that the
    // file had left its folder.
    EXPECT_FALSE(std::filesystem::exists(first));
    const std::string trashFiles = home.path() + "/.local/share/Trash/files";
    EXPECT_TRUE(std::filesystem::exists(trashFiles + "/one.bin"));
    ASSERT_TRUE(cleanup.hasUndoMoveToast());

    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));
    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Undo restored 2 items · " + onDisk + ".");
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    // The undo moves the file out of the Trash and leaves no copy there.
    EXPECT_FALSE(std::filesystem::exists(trashFiles + "/one.bin"));
}

// A file of 100,000 bytes takes 102,400 on disk: the list, the Trash banner, the summary, the
// history and the undo all show the one measure the scan took.
TEST_F(CleanupWithTheRealEngineTests, AScannedFileShowsOneSizeFromTheListToTheTrashAndBack) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    CleanupSlice& cleanup = *viewModel->cleanup();
    const std::string folder = home.path() + "/Downloads";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/report.bin") << std::string(100'000, 'a');
    scan.startScan(folder, std::nullopt, HomeLauncherScanSource::custom);
    // Waits for the run to end and for the list to fill, because `front` on an empty list is
    // undefined.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scan.activeScanRunID() && !scan.largestNodes()->nodes().empty(); }));
    // A copy, since the move takes the node out of the list while its size is still needed for the
    // checks below.
    const FileNode listed = scan.largestNodes()->nodes().front();
    const std::string listedText =
        fileByteCountFormatter(listed.sizeInBytes, localization.interfaceLocale());

    cleanup.applyCleanupAction(CleanupActionKind::moveToTrash, {listed}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));
    ASSERT_TRUE(cleanup.hasUndoMoveToast());
    // Compared as a number here and as text in the status, so a difference that rounding would
    // hide still shows.
    EXPECT_EQ(cleanup.undoMovedBytes(), listed.sizeInBytes);
    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Moved to Trash 1 / 1 · " + listedText + ".");
    ASSERT_FALSE(cleanup.cleanupHistory()->entries().empty());
    EXPECT_EQ(cleanup.cleanupHistory()->entries().front().bytesFreed, listed.sizeInBytes);

    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));
    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Undo restored 1 item · " + listedText + ".");
}

// The scan lists a file with two names once. Moving the listed name leaves the other on the
// disk with all the bytes, so nothing that adds up freed space may count them.
TEST_F(CleanupWithTheRealEngineTests, AListedFileWhoseOtherNameStaysFreesNothing) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    CleanupSlice& cleanup = *viewModel->cleanup();
    const std::string folder = home.path() + "/Videos";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/holiday.mkv") << std::string(300'000, 'h');
    std::filesystem::create_hard_link(folder + "/holiday.mkv", folder + "/holiday-link.mkv");
    scan.startScan(folder, std::nullopt, HomeLauncherScanSource::custom);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scan.activeScanRunID() && !scan.largestNodes()->nodes().empty(); }));
    // The test does not assume which of the two names the scan lists; the final check uses the
    // path of the one it found.
    const FileNode listed = scan.largestNodes()->nodes().front();
    const std::string nothing = fileByteCountFormatter(0, localization.interfaceLocale());

    cleanup.applyCleanupAction(CleanupActionKind::moveToTrash, {listed}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));
    // The move succeeded, so undo is offered even though it freed 0 bytes: the offer depends on
    // what was moved, not on the size.
    ASSERT_TRUE(cleanup.hasUndoMoveToast());
    EXPECT_EQ(cleanup.undoMovedBytes(), 0);
    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Moved to Trash 1 / 1 · " + nothing + ".");
    ASSERT_EQ(cleanup.cleanupHistory()->entries().size(), 1u);
    EXPECT_EQ(cleanup.cleanupHistory()->entries().front().bytesFreed, 0);
    // The running total must stay at zero too, or the same bytes would be claimed while the other
    // name still holds them.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().totalFreedBytes, 0);

    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));
    EXPECT_EQ(cleanup.cleanupStatusMessage().toStdString(),
              "Undo restored 1 item · " + nothing + ".");
    EXPECT_TRUE(std::filesystem::exists(listed.path));
}

// A listed file gone from the disk when its move runs leaves the list, as a moved one does,
// and says why; the file beside it stays listed.
TEST_F(CleanupWithTheRealEngineTests, AListedFileFoundGoneLeavesTheListAndSaysSo) {
    const auto viewModel = makeViewModel();
    ScanSlice& scan = *viewModel->scan();
    CleanupSlice& cleanup = *viewModel->cleanup();
    const std::string folder = home.path() + "/Downloads";
    std::filesystem::create_directories(folder);
    const std::string gone = folder + "/gone.bin";
    const std::string kept = folder + "/kept.bin";
    // The sizes differ so that the order is known: the largest comes first, which makes the file
    // to be removed the front entry.
    std::ofstream(gone) << std::string(300'000, 'a');
    std::ofstream(kept) << std::string(100'000, 'c');
    scan.startScan(folder, std::nullopt, HomeLauncherScanSource::custom);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !scan.activeScanRunID() && scan.largestNodes()->nodes().size() == 2; }));
    const FileNode listed = scan.largestNodes()->nodes().front();
    ASSERT_EQ(listed.path, gone);
    // Removed behind the view model's back, after the scan listed it and before the move runs.
    std::filesystem::remove(gone);

    cleanup.applyCleanupAction(CleanupActionKind::moveToTrash, {listed}, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }));

    EXPECT_EQ(cleanup.cleanupErrorMessages()->count(), 1);
    EXPECT_EQ(pathsOf(*scan.largestNodes()), std::vector<std::string>{kept});
    // Nothing reached the Trash, so there is nothing to offer for undo.
    EXPECT_FALSE(cleanup.hasUndoMoveToast());
}

} // namespace
} // namespace kelvane
