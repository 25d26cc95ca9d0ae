/*
 * Exercises how the uninstaller slice carries out a removal: moving to Trash, deleting for good,
 * quitting running copies first, and removing with administrator privileges. Most tests set a plan
 * on the slice, start the run, and let the Qt event loop turn until a status or completion
 * appears, then check both the slice and the disk. Real files under the fixture's home folder are
 * removed, while the elevated remover is a fake. A second fixture also scripts the running
 * applications and the clock, so that quitting and its time limit can be steered. Two tests skip
 * the run and hand a made-up result straight to the finishing step.
 */
#include "ActionsEngine/ElevatedRemoving.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/RunningApplications.h"
#include "TestSupport/SleepingApplication.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

using testing::SleepingApplication;

/// Answers with a canned result and records the paths it was given.
class FakeElevatedRemover final : public ElevatedRemoving {
public:
    CleanupResult
    removeWithAdministratorPrivileges(const std::vector<std::string>& paths) const override {
        // One entry is added per call, so the outer size tells how often elevation was asked for
        // and each entry tells for what.
        requestedPaths.push_back(paths);
        return answer;
    }
    CleanupResult answer;
    // Mutable because the overridden method is const.
    mutable std::vector<std::vector<std::string>> requestedPaths;
};

class UninstallerSliceApplyTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    UninstallerSliceApplyTests() {
        // The quit fixture assigns this hook again, which replaces this lambda instead of adding
        // to it, so it has to set the elevated remover itself.
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.elevatedRemover = elevatedRemover;
        };
    }

    // The slice is reached through `viewModel`, which the fixture keeps alive. A second call in
    // one test replaces that view model, so references from the first must not be used afterwards.
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    /// A bundle under the fixture home's Applications folder and one cache leftover, both real.
    AppUninstallPlan writerPlan(const std::string& folder = "Applications") {
        // Sets the `bundle` and `cache` members, which are empty until this has run; tests that
        // use them must build the plan first.
        bundle = home.path() + "/" + folder + "/Writer.app";
        cache = home.path() + "/.cache/com.example.writer";
        std::filesystem::create_directories(bundle + "/Contents/MacOS");
        std::filesystem::create_directories(cache);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the plan is returned. "binary" and "cached" are 6 bytes each, matching the sizes
        // given in the plan.
        std::ofstream(bundle + "/Contents/MacOS/Writer") << "binary";
        std::ofstream(cache + "/blob") << "cached";
        const InstalledAppDescriptor app{
            "Writer", std::nullopt, "1.0", bundle, 6, home.path() + "/" + folder};
        // The order matters: tests that move the bundle elsewhere overwrite candidates[0] and
        // count on it being the bundle.
        return {app,
                {{bundle, UninstallCandidateCategory::appBundle, RiskLevel::safe, 1.0, 6,
                  PermissionAccessStatus::accessible, "bundle"},
                 {cache, UninstallCandidateCategory::caches, RiskLevel::safe, 0.9, 6,
                  PermissionAccessStatus::accessible, "bundle identifier"}},
                now};
    }

    // Returns at once if no removal is running, so call it only after the run has begun. A false
    // result means the time ran out.
    bool waitUntilApplied(const UninstallerSlice& slice, int milliseconds = 5000) {
        return QTest::qWaitFor([&] { return !slice.isAppUninstallApplyRunning(); }, milliseconds);
    }

    std::shared_ptr<FakeElevatedRemover> elevatedRemover = std::make_shared<FakeElevatedRemover>();
    std::unique_ptr<ShellViewModel> viewModel;
    std::string bundle;
    std::string cache;
};

TEST_F(UninstallerSliceApplyTests, MoveToTrashCompletesWithAnUndoOfferThatRestoresTheBundle) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(writerPlan());

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
    // The flag and the message are set within the call itself, before the event loop turns; the
    // outcome arrives only while waiting.
    ASSERT_TRUE(slice.isAppUninstallApplyRunning());
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Move to Trash in progress for Writer...");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 5000));

    EXPECT_FALSE(std::filesystem::exists(bundle));
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(slice.appUninstallStatusMessage().startsWith("Moved to Trash 2 / 2 candidates · "))
        << slice.appUninstallStatusMessage().toStdString();
    const auto& toast = viewModel->cleanup()->undoMoveToast();
    ASSERT_TRUE(toast);
    const AppUninstallCompletionState& completion = *slice.appUninstallCompletionState();
    EXPECT_EQ(completion.outcome, AppUninstallCompletionOutcome::movedToTrash);
    // The completion carries the id of the toast that the cleanup slice holds, which ties the undo
    // offer to this removal.
    EXPECT_EQ(completion.undoToastID, toast->id);
    EXPECT_EQ(completion.removedItemsCount, 2);
    EXPECT_EQ(slice.appUninstallLastAttemptedApplyPaths(), (std::set<std::string>{bundle, cache}));
    EXPECT_TRUE(slice.appUninstallLastSuccessfulApplyAt());

    // Undo goes on in the background while the next line already clears the plan and the
    // completion, so restoring must not depend on either. `completion` refers into the state being
    // cleared and is not read after this.
    slice.undoLastMoveToTrash();
    slice.startAnotherAppUninstall(true);
    EXPECT_FALSE(slice.appUninstallCompletionState());
    EXPECT_FALSE(slice.currentAppUninstallPlan());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }, 5000));
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Contents/MacOS/Writer"));
    EXPECT_TRUE(viewModel->cleanup()->cleanupStatusMessage().startsWith("Undo restored 2 items"));
}

// A folder deleted behind the plan's back is not counted as left behind; the unticked cache is
// left, untouched.
TEST_F(UninstallerSliceApplyTests, CompletionCountsOnlyTheLeftoversStillOnDisk) {
    UninstallerSlice& slice = makeSlice();
    AppUninstallPlan plan = writerPlan();
    // Only named in the plan, never created on disk.
    const std::string support = home.path() + "/.local/share/Writer";
    plan.candidates.push_back({support, UninstallCandidateCategory::applicationSupport,
                               RiskLevel::safe, 0.9, 4'200, PermissionAccessStatus::accessible,
                               "name"});
    slice.setCurrentAppUninstallPlan(plan);
    // Of three candidates the bundle is removed, the support folder does not exist and the cache
    // is excluded. That gives 1 removed and 1 left over with 6 bytes, not 2 with 4,206.
    slice.setAppUninstallExcludedPaths({cache});

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 5000));

    const AppUninstallCompletionState& completion = *slice.appUninstallCompletionState();
    EXPECT_EQ(completion.removedItemsCount, 1);
    EXPECT_EQ(completion.leftoverCount, 1);
    EXPECT_EQ(completion.leftoverBytes, 6);
    EXPECT_TRUE(std::filesystem::exists(cache + "/blob"));
    // What stayed behind also shows up as a removed app with the cache as its one candidate.
    ASSERT_EQ(slice.removedAppInventoryPlans().size(), 1u);
    EXPECT_EQ(slice.removedAppInventoryPlans().front().candidates.size(), 1u);
}

TEST_F(UninstallerSliceApplyTests, DeletePermanentlyOffersNoUndo) {
    UninstallerSlice& slice = makeSlice();
    // Outside an Applications folder: a bundle there is privacy-sensitive, which permanent
    // deletion refuses.
    slice.setCurrentAppUninstallPlan(writerPlan("Tools"));
    slice.startAppUninstallApply(CleanupActionKind::deletePermanently, {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 5000));
    EXPECT_EQ(slice.appUninstallCompletionState()->outcome,
              AppUninstallCompletionOutcome::deletedPermanently);
    // Neither side may offer undo: the completion has no toast id and the cleanup slice has no
    // toast.
    EXPECT_FALSE(slice.appUninstallCompletionState()->undoToastID);
    EXPECT_FALSE(viewModel->cleanup()->undoMoveToast());
    EXPECT_TRUE(slice.appUninstallStatusMessage().startsWith("Deleted 2 / 2 candidates · "));
}

TEST_F(UninstallerSliceApplyTests, RunningCopyNamedWhileConfirmingIsQuitFirstThenRemoved) {
    UninstallerSlice& slice = makeSlice();
    const AppUninstallPlan plan = writerPlan();
    // The plan is a value and keeps its paths; only the files go, to clear the place for the
    // sleeping application, which gets the same folder and name.
    std::filesystem::remove_all(bundle);
    SleepingApplication running(home.path() + "/Applications", "Writer");
    running.start();
    slice.setCurrentAppUninstallPlan(plan);

    // The sheet's list, read off the main thread while it is open.
    slice.setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope::planApplication);
    // The same list object is used throughout: it fills in the background once the scope is set
    // and is emptied when the scope goes back to none.
    const AppUninstallRunningCopyListModel& copies = *slice.appUninstallRunningCopyList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return copies.count() == 1; }, 5000));
    EXPECT_EQ(copies.copies()[0].pid, running.pid());
    EXPECT_EQ(copies.data(copies.index(0), int(AppUninstallRunningCopyListModel::Role::name)),
              QVariant("Writer"));

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, copies.copies());
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Quitting Writer before removal…");
    // Quitting comes before the removal proper and does not count as running. Waiting for the flag
    // to drop would return too early here, so the test waits for the completion.
    EXPECT_FALSE(slice.isAppUninstallApplyRunning());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 8000));
    EXPECT_FALSE(std::filesystem::exists(bundle));
    slice.setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope::none);
    EXPECT_EQ(copies.count(), 0);
}

/// Copies that end on the request when `endsOnRequest` holds their pid and otherwise keep
/// running; nothing can end them by force. The running-copies list reads it on the task pool.
class ScriptedApplications final : public RunningApplications {
public:
    std::vector<RunningApplication> runningApplications() const override {
        const std::lock_guard lock(mutex);
        // Works on a copy, so ended pids are left out of the answer while `running` keeps them.
        std::vector<RunningApplication> listed = running;
        std::erase_if(listed,
                      [this](const RunningApplication& copy) { return ended.contains(copy.pid); });
        return listed;
    }
    // True means only that the request was taken, not that the copy ended. A pid missing from
    // `endsOnRequest` is recorded and goes on running.
    bool terminate(pid_t pid) const override {
        const std::lock_guard lock(mutex);
        requested.push_back(pid);
        if (endsOnRequest.contains(pid))
            ended.insert(pid);
        return true;
    }
    bool isTerminated(pid_t pid) const override {
        const std::lock_guard lock(mutex);
        return ended.contains(pid);
    }
    // Does not reset `ended`: a pid that has ended stays hidden even if listed again, so a newly
    // started copy needs a new pid.
    void setRunning(std::vector<RunningApplication> copies) {
        const std::lock_guard lock(mutex);
        running = std::move(copies);
    }

    mutable std::mutex mutex;
    std::vector<RunningApplication> running;
    std::set<pid_t> endsOnRequest;
    mutable std::set<pid_t> ended;
    mutable std::vector<pid_t> requested;
};

class UninstallerSliceQuitTests : public UninstallerSliceApplyTests {
protected:
    UninstallerSliceQuitTests() {
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.elevatedRemover = elevatedRemover;
            environment.runningApplications = applications;
            // Time stands still unless a test moves `clock`, so the limit on quitting can be
            // reached without really waiting for it.
            environment.monotonicNow = [this] { return clock; };
        };
    }

    RunningApplication copy(pid_t pid, const std::string& bundlePath) const {
        return {pid, bundlePath, std::nullopt, "Writer"};
    }

    std::shared_ptr<ScriptedApplications> applications = std::make_shared<ScriptedApplications>();
    std::chrono::steady_clock::time_point clock{std::chrono::seconds(500)};
};

TEST_F(UninstallerSliceQuitTests, CopiesThatEndOnTheRequestAreQuitAndTheRemovalGoesOn) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(writerPlan());
    // The second copy runs from a helper inside the bundle and must be asked to quit as well.
    applications->setRunning({copy(41, bundle), copy(42, bundle + "/Contents/Helper.app")});
    applications->endsOnRequest = {41, 42};

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, applications->running);
    // Both requests go out in list order during the call, before the event loop turns.
    EXPECT_EQ(applications->requested, (std::vector<pid_t>{41, 42}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 5000));
    EXPECT_FALSE(std::filesystem::exists(bundle));
}

TEST_F(UninstallerSliceQuitTests, CopyIgnoringTheRequestStopsTheRemovalAfterTenSeconds) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(writerPlan());
    applications->setRunning({copy(41, bundle), copy(42, bundle)});
    applications->endsOnRequest = {41};

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, applications->running);
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Quitting Writer before removal…");
    // 9.9 seconds are still within the limit, and the further 0.1 brings it to exactly 10. The
    // real 300 ms wait in between lets the slice look at the clock and shows that it does not give
    // up early.
    clock += std::chrono::milliseconds(9'900);
    QTest::qWait(300);
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Quitting Writer before removal…");
    clock += std::chrono::milliseconds(100);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return slice.appUninstallStatusMessage() ==
                   "Writer is still running. Quit it, then try again.";
        },
        2000));
    // Leaves time for a late step to show itself: no second request, no use of force and no
    // removal may follow the message. Copy 41 has ended by then, yet the files stay because 42
    // still runs.
    QTest::qWait(300);
    EXPECT_EQ(applications->requested, (std::vector<pid_t>{41, 42}));
    EXPECT_FALSE(applications->isTerminated(42));
    EXPECT_FALSE(slice.isAppUninstallApplyRunning());
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Contents/MacOS/Writer"));
    EXPECT_TRUE(std::filesystem::exists(cache + "/blob"));
    EXPECT_FALSE(slice.appUninstallCompletionState());
}

TEST_F(UninstallerSliceQuitTests, CopyTheUserWasNotShownStopsTheRemovalUnsignalled) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(writerPlan());
    const RunningApplication named = copy(41, bundle);
    applications->setRunning({named, copy(43, bundle)});
    applications->endsOnRequest = {41, 43};

    // Only 41 was confirmed while 43 runs too, so the call refuses at once and even 41 gets no
    // request.
    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {named});
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Writer is still running. Quit it, then try again.");
    EXPECT_TRUE(applications->requested.empty());

    // Started after confirming, while the named copy quits: found when the removal starts anew.
    applications->setRunning({named});
    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {named});
    // The event loop has not turned since the call, so copy 44 appears after the first check has
    // passed. 41 has ended and drops out of the list, which leaves 44 as the unconfirmed copy that
    // stops the removal.
    applications->setRunning({named, copy(44, bundle)});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return slice.appUninstallStatusMessage() ==
                   "Writer is still running. Quit it, then try again.";
        },
        2000));
    QTest::qWait(200);
    EXPECT_EQ(applications->requested, std::vector<pid_t>{41});
    EXPECT_FALSE(slice.isAppUninstallApplyRunning());
    EXPECT_TRUE(std::filesystem::exists(bundle + "/Contents/MacOS/Writer"));
}

TEST_F(UninstallerSliceQuitTests, ThePlanFollowsItsApplicationQuittingAndStartingOnItsOwn) {
    UninstallerSlice& slice = makeSlice();
    const AppUninstallPlan plan = writerPlan();
    const std::string executable = bundle + "/Contents/MacOS/Writer";
    // The copy is listed by its executable, not by the bundle path, and must still be matched to
    // the plan.
    applications->setRunning({copy(41, executable)});
    slice.setCurrentAppUninstallPlan(plan);
    EXPECT_TRUE(slice.isCurrentPlanAppRunning());
    // Created after the plan is set, so it counts only later changes. While the same copy keeps
    // running, no signal may come.
    QSignalSpy changes(&slice, &UninstallerSlice::currentPlanAppRunningChanged);
    QTest::qWait(300);
    EXPECT_EQ(changes.count(), 0);

    applications->setRunning({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 1; }, 5000));
    EXPECT_FALSE(slice.isCurrentPlanAppRunning());
    applications->setRunning({copy(42, executable)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, 5000));

    // Without a plan the watching ends: copy 42 vanishes next, yet the count stays at 2. Clearing
    // the plan sends no signal of its own either.
    slice.setCurrentAppUninstallPlan(std::nullopt);
    applications->setRunning({});
    QTest::qWait(2500);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(UninstallerSliceQuitTests, AdministratorRemovalQuitsTheConfirmedCopiesOfItsBundlesFirst) {
    UninstallerSlice& slice = makeSlice();
    // Stands in for an earlier removal that was denied; the administrator removal takes its paths
    // from this list.
    slice.setAppUninstallLastPermissionDeniedPaths({"/Applications/Foo.app"});
    elevatedRemover->answer.attemptedItemsCount = 1;
    elevatedRemover->answer.itemErrors = {{"/Applications/Foo.app",
                                           CleanupErrorReason::elevationCancelled, "dismissed",
                                           std::nullopt}};
    const RunningApplication foo{51, "/Applications/Foo.app", "com.example.foo", "Foo"};
    // Copy 52 belongs to a bundle that is not among the denied paths, so the list must show Foo
    // alone and 52 must never be asked to quit.
    applications->setRunning({foo, copy(52, "/Applications/Other.app")});
    applications->endsOnRequest = {51};

    slice.setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope::administratorRemoval);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallRunningCopyList()->count() == 1; }, 5000));
    // Nothing is confirmed while Foo runs, so the call stops with the message and the remover is
    // not reached.
    slice.deleteAppUninstallWithAdministratorPrivileges({});
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Foo is still running. Quit it, then try again.");
    EXPECT_TRUE(elevatedRemover->requestedPaths.empty());

    slice.deleteAppUninstallWithAdministratorPrivileges(
        slice.appUninstallRunningCopyList()->copies());
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Quitting Foo before removal…");
    // Wait for the remover to be called first: during quitting the running flag may still be down,
    // and waiting for it alone could end too soon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !elevatedRemover->requestedPaths.empty(); }, 5000));
    ASSERT_TRUE(waitUntilApplied(slice));
    EXPECT_EQ(applications->requested, std::vector<pid_t>{51});
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Deletion cancelled");
}

TEST_F(UninstallerSliceApplyTests,
       AdministratorRemovalTakesOnlyUnprotectedBundlesDirectlyInApplications) {
    UninstallerSlice& slice = makeSlice();
    // Only the first path qualifies. The others are a container folder, a protected app, an app in
    // the home folder's Applications, and a path inside a bundle.
    slice.setAppUninstallLastPermissionDeniedPaths(
        {"/Applications/Foo.app", home.path() + "/Library/Containers/com.foo",
         "/Applications/Safari.app", home.path() + "/Applications/Own.app",
         "/Applications/Foo.app/Contents/Helper"});
    elevatedRemover->answer.attemptedItemsCount = 1;
    elevatedRemover->answer.itemErrors = {{"/Applications/Foo.app",
                                           CleanupErrorReason::elevationCancelled, "dismissed",
                                           std::nullopt}};

    slice.deleteAppUninstallWithAdministratorPrivileges({});
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Deleting with administrator privileges…");
    ASSERT_TRUE(waitUntilApplied(slice));
    ASSERT_EQ(elevatedRemover->requestedPaths.size(), 1u);
    EXPECT_EQ(elevatedRemover->requestedPaths[0],
              std::vector<std::string>{"/Applications/Foo.app"});
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Deletion cancelled");
    // Cancelling keeps all five denied paths, including those never sent to the remover.
    EXPECT_EQ(slice.appUninstallLastPermissionDeniedPaths().size(), 5u);

    slice.setAppUninstallLastPermissionDeniedPaths({"/Applications/Safari.app"});
    slice.deleteAppUninstallWithAdministratorPrivileges({});
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "No .app bundles in /Applications found for elevated deletion.");
    // Still 1 from the first call: with no path that qualifies, the remover is not asked at all.
    EXPECT_EQ(elevatedRemover->requestedPaths.size(), 1u);
}

TEST_F(UninstallerSliceApplyTests,
       AdministratorRemovalOfThePlanBundlePublishesAnElevatedCompletion) {
    UninstallerSlice& slice = makeSlice();
    AppUninstallPlan plan = writerPlan();
    // The app and its first candidate must name the same path, or the removed path would not be
    // the plan's bundle. The real bundle under the home folder plays no part from here on.
    plan.app.bundlePath = "/Applications/Writer.app";
    plan.candidates[0].path = "/Applications/Writer.app";
    slice.setCurrentAppUninstallPlan(plan);
    slice.setAppUninstallLastPermissionDeniedPaths({"/Applications/Writer.app"});
    slice.setAppUninstallRetryAction(AppUninstallRetryAction::moveToTrash);

    CleanupResult removed;
    removed.attemptedItemsCount = 1;
    removed.successfulItemsCount = 1;
    removed.successfulFreedBytes = 6;
    removed.successfulPaths = {"/Applications/Writer.app"};
    // Feeds the result in directly, so nothing under /Applications is touched. Only the bundle was
    // removed, yet that is enough for a completion, and both the denied paths and the retry offer
    // are cleared.
    slice.finishAppUninstallElevatedRemoval(removed, {"/Applications/Writer.app"});

    EXPECT_EQ(slice.appUninstallStatusMessage(), "Deleted with administrator privileges");
    EXPECT_TRUE(slice.appUninstallLastPermissionDeniedPaths().empty());
    EXPECT_FALSE(slice.appUninstallRetryAction());
    ASSERT_TRUE(slice.appUninstallCompletionState());
    EXPECT_EQ(slice.appUninstallCompletionState()->outcome,
              AppUninstallCompletionOutcome::elevatedRemoved);
    EXPECT_FALSE(slice.appUninstallCompletionState()->undoToastID);
}

TEST_F(UninstallerSliceApplyTests, DeniedBundleLeavesNoCompletionAndAsksToRetryMoveToTrash) {
    UninstallerSlice& slice = makeSlice();
    AppUninstallPlan plan = writerPlan();
    plan.app.bundlePath = "/Applications/Writer.app";
    plan.candidates[0].path = "/Applications/Writer.app";
    slice.setCurrentAppUninstallPlan(plan);

    // A mixed outcome: the cache went, the bundle was denied. One success is not enough for a
    // completion while the bundle itself remains.
    CleanupResult result;
    result.attemptedItemsCount = 2;
    result.successfulItemsCount = 1;
    result.successfulPaths = {cache};
    result.itemErrors = {
        {"/Applications/Writer.app", CleanupErrorReason::permissionDenied, "denied", std::nullopt}};
    slice.finishAppUninstallApply(result, CleanupActionKind::moveToTrash,
                                  {"/Applications/Writer.app", cache}, {});
    EXPECT_FALSE(slice.appUninstallCompletionState());
    EXPECT_EQ(slice.appUninstallLastPermissionDeniedPaths(),
              std::vector<std::string>{"/Applications/Writer.app"});
    EXPECT_EQ(slice.appUninstallRetryAction(), AppUninstallRetryAction::moveToTrash);
    EXPECT_EQ(slice.appUninstallErrorMessages().size(), 1u);

    // The same result after a permanent deletion clears the retry offer set by the first call; it
    // is made only for a move to Trash.
    slice.finishAppUninstallApply(result, CleanupActionKind::deletePermanently,
                                  {"/Applications/Writer.app", cache}, {});
    EXPECT_FALSE(slice.appUninstallRetryAction());
}

} // namespace
} // namespace kelvane
