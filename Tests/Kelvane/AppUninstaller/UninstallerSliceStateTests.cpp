/*
 * Checks the state the slice keeps around a removal: access to protected folders, denials, review
 * state, inventory progress and stored search roots. The fixture puts a fixed diagnostics source
 * and a recording settings opener into the environment, so no test depends on the machine's real
 * permissions. The access state is derived from flags, probes, plan and denied paths by a fixed
 * order of rules, which a table of cases walks through. Re-checks run asynchronously and carry a
 * request ID, so tests wait for the running flag to drop, or stop the tasks before they end.
 */
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/SystemSettingsOpener.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace kelvane {
namespace {

/// Answers every probe request with a fixed list.
class FixedDiagnostics final : public PermissionsDiagnosticsProviding {
public:
    std::vector<PermissionDiagnostic> diagnostics(const std::optional<std::string>&,
                                                  const std::vector<std::string>&) const override {
        return answer;
    }
    std::vector<PermissionDiagnostic>
    diagnosticsForProbes(const std::optional<std::string>&,
                         const std::vector<PermissionProbeDescriptor>&,
                         const std::vector<std::string>&) const override {
        // Returns the list whatever was asked for, including paths outside the request, so
        // dropping those is left to the slice.
        return answer;
    }
    // Fill this before a re-check starts, since it is handed out as it stands when the slice asks.
    std::vector<PermissionDiagnostic> answer;
};

/// Opens every address, as a desktop with privacy panes would.
class OpeningSettings final : public SystemSettingsOpener {
public:
    // Keeps a copy of the address, because the view may not outlive the call, and reports success
    // so that the slice goes on as if a pane had opened.
    bool openSettingsAddress(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    bool openSettingsApplication() override { return true; }
    std::vector<std::string> opened;
};

class UninstallerSliceStateTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The lambda captures this and reads the two members when an environment is adjusted, not when
    // the fixture is constructed. A test can therefore clear settingsOpener and call makeSlice
    // again to get a view model without an opener.
    UninstallerSliceStateTests() {
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.permissions = diagnostics;
            environment.settingsOpener = settingsOpener;
        };
    }

    // Destroys the view model of an earlier call, so a test that builds a second slice must not
    // touch the first one any more.
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    PermissionDiagnostic probe(const std::string& path, PermissionAccessStatus status) const {
        return {"probe", path, status, "", PermissionRecoveryHint::appManagement};
    }

    // Needs at least one path, since front() on an empty vector is undefined; the first path
    // doubles as the app's bundle path. The candidates are safe and accessible, so none of them
    // brings in a caution or access rule by itself.
    AppUninstallPlan planWith(const std::vector<std::string>& paths) const {
        AppUninstallPlan plan;
        plan.app.displayName = "Writer";
        plan.app.bundlePath = paths.front();
        for (const std::string& path : paths)
            plan.candidates.push_back({path, UninstallCandidateCategory::appBundle, RiskLevel::safe,
                                       1, 10, PermissionAccessStatus::accessible, "bundle"});
        return plan;
    }

    // Shared with the environment, so a test can still change the answer through this pointer
    // after handing it over.
    std::shared_ptr<FixedDiagnostics> diagnostics = std::make_shared<FixedDiagnostics>();
    std::shared_ptr<OpeningSettings> settingsOpener = std::make_shared<OpeningSettings>();
    // Declared last and so destroyed first, while the diagnostics source and the opener are still
    // held by the fixture.
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceStateTests, AFreshSliceShowsTheSelectPromptSortedBySpaceAndIdle) {
    const UninstallerSlice& slice = makeSlice();
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Select an app to build an uninstall plan.");
    EXPECT_EQ(slice.appUninstallTargetMode(), AppUninstallTargetMode::installedApp);
    EXPECT_EQ(slice.appInventorySort(), AppInventorySort::footprintDescending);
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::idle);
}

TEST_F(UninstallerSliceStateTests, WritingTheCurrentModeRunsNoModeChange) {
    UninstallerSlice& slice = makeSlice();
    slice.setAppUninstallStatusMessage("kept");
    // The spies are attached after the setup. Writing the mode that is already set must end before
    // any mode-change work, which would show as a signal for the plan or as a new status text.
    QSignalSpy modeChanged(&slice, &UninstallerSlice::appUninstallTargetModeChanged);
    QSignalSpy planChanged(&slice, &UninstallerSlice::currentAppUninstallPlanChanged);
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::installedApp);
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(planChanged.count(), 0);
    EXPECT_EQ(slice.appUninstallStatusMessage(), "kept");
}

TEST_F(UninstallerSliceStateTests, TogglingCautionPathsWithdrawsTheAcknowledgement) {
    UninstallerSlice& slice = makeSlice();
    // The toggle ends where it began, at false, but the acknowledgement does not come back: each
    // real change withdraws it.
    slice.setAppUninstallCautionAcknowledged(true);
    slice.setAppUninstallIncludeCautionPaths(true);
    slice.setAppUninstallIncludeCautionPaths(false);
    EXPECT_FALSE(slice.appUninstallCautionAcknowledged());

    slice.setAppUninstallCautionAcknowledged(true);
    slice.setAppUninstallIncludeCautionPaths(false);
    EXPECT_TRUE(slice.appUninstallCautionAcknowledged()) << "an equal write changes nothing";
}

TEST_F(UninstallerSliceStateTests, ADenialKeepsUniqueSortedPathsAndRederivesTheState) {
    UninstallerSlice& slice = makeSlice();
    // With this probe alone the state would be ready, so needsConsent below can be put down to the
    // denial.
    slice.setAppUninstallAccessDiagnostics(
        {probe("/Applications", PermissionAccessStatus::accessible)});
    slice.setAppUninstallPartialSuccessState(AppUninstallPartialSuccessState{"Writer", 1, 10});
    // The repeated /b is collapsed and the rest sorted. The partial success has to be cleared as
    // well, because its rule comes before the one for denials and would hide needsConsent.
    slice.recordAppUninstallPermissionDenial({"/b", "/a", "/b"},
                                             AppUninstallRetryAction::moveToTrash);
    EXPECT_EQ(slice.appUninstallLastPermissionDeniedPaths(),
              (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(slice.appUninstallRetryAction(), AppUninstallRetryAction::moveToTrash);
    EXPECT_FALSE(slice.appUninstallPartialSuccessState());
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::needsConsent);

    // An empty denial still stores its retry action. The path list is emptied, and with no refusal
    // left the accessible probe makes the state ready again.
    slice.recordAppUninstallPermissionDenial({}, AppUninstallRetryAction::previewRemoval);
    EXPECT_TRUE(slice.appUninstallLastPermissionDeniedPaths().empty());
    EXPECT_EQ(slice.appUninstallRetryAction(), AppUninstallRetryAction::previewRemoval);
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::ready);
}

TEST_F(UninstallerSliceStateTests, ClearingTheReviewKeepsThePlanAndStatusAndAlwaysNotifies) {
    UninstallerSlice& slice = makeSlice();
    slice.setCurrentAppUninstallPlan(planWith({"/Applications/Writer.app"}));
    slice.setAppUninstallStatusMessage("kept");
    slice.setAppUninstallExcludedPaths({"/x"});
    slice.setAppUninstallPartialSuccessState(AppUninstallPartialSuccessState{"Writer", 1, 10});
    // Created after the setters, so that the spies count the signals of the two clearing calls
    // alone.
    QSignalSpy excluded(&slice, &UninstallerSlice::appUninstallExcludedPathsChanged);
    QSignalSpy denied(&slice, &UninstallerSlice::appUninstallLastPermissionDeniedPathsChanged);
    slice.clearAppUninstallPlanReviewState();
    // Nothing is left to clear the second time, yet both signals are sent again, hence a count of
    // 2. The denied paths were empty from the start and still notify.
    slice.clearAppUninstallPlanReviewState();
    EXPECT_EQ(excluded.count(), 2);
    EXPECT_EQ(denied.count(), 2);
    EXPECT_TRUE(slice.appUninstallExcludedPaths().empty());
    EXPECT_FALSE(slice.appUninstallPartialSuccessState());
    EXPECT_TRUE(slice.currentAppUninstallPlan());
    EXPECT_EQ(slice.appUninstallStatusMessage(), "kept");
}

// One row of the access-state table. The defaults mean "not set", so a row names just the inputs
// it is about. Designated initialisers must follow the order of declaration, so a field moved here
// means reordering the rows too.
struct DerivationCase {
    const char* name;
    bool refreshing = false;
    bool settingsReturnPending = false;
    bool completed = false;
    // A negative value leaves the partial success unset, whereas 0 sets one with nothing
    // remaining; the rule has to tell these two apart.
    std::int64_t partialRemaining = -1;
    bool didRefreshAfterReturn = false;
    std::vector<std::pair<std::string, PermissionAccessStatus>> probes = {};
    std::vector<std::string> planPaths = {};
    std::vector<std::string> deniedPaths = {};
    // Has no default member value, so a row that leaves it out would silently expect the
    // enumerator with value zero.
    AppUninstallAccessState expected;
};

// The order that the rows establish is: checking, returned from settings, completed, partial
// success, re-checked after the return, no probes, and last the probes and refusals themselves.
// The re-checked row has no probes either and still expects retryReady, which places that rule
// ahead of idle.
TEST_F(UninstallerSliceStateTests, TheAccessStateFollowsTheFirstRuleThatHolds) {
    const std::string homePath = home.path();
    const std::string containers = homePath + "/Library/Containers";
    const auto blocked = PermissionAccessStatus::blocked;
    const auto accessible = PermissionAccessStatus::accessible;
    // Several rows meet a later rule as well, to prove which one wins: the completed row has a
    // blocked root that its plan uses, which alone would give needsConsent. A probe of
    // /Applications also speaks for the Applications folder in home. A blocked root matters only
    // if the plan reaches it, so blocked Containers leave a plan in /Applications ready. A refusal
    // counts even outside the probed roots, as /opt/x shows.
    const std::vector<DerivationCase> cases{
        {.name = "refreshing beats a pending return",
         .refreshing = true,
         .settingsReturnPending = true,
         .expected = AppUninstallAccessState::checking},
        {.name = "pending return",
         .settingsReturnPending = true,
         .expected = AppUninstallAccessState::returnedFromSettings},
        {.name = "completion with blocked probes",
         .completed = true,
         .probes = {{"/Applications", blocked}},
         .planPaths = {"/Applications/Writer.app"},
         .expected = AppUninstallAccessState::ready},
        {.name = "partial success with a refusal",
         .partialRemaining = 2,
         .deniedPaths = {containers + "/com.x/Data"},
         .expected = AppUninstallAccessState::partialSuccess},
        {.name = "partial success of nothing falls through",
         .partialRemaining = 0,
         .probes = {{"/Applications", accessible}},
         .expected = AppUninstallAccessState::ready},
        {.name = "re-checked after the return",
         .didRefreshAfterReturn = true,
         .expected = AppUninstallAccessState::retryReady},
        {.name = "no probes", .expected = AppUninstallAccessState::idle},
        {.name = "blocked root of the plan (home Applications)",
         .probes = {{"/Applications", blocked}},
         .planPaths = {homePath + "/Applications/W.app"},
         .expected = AppUninstallAccessState::needsConsent},
        {.name = "blocked root the plan does not reach",
         .probes = {{containers, blocked}, {"/Applications", accessible}},
         .planPaths = {"/Applications/Writer.app"},
         .expected = AppUninstallAccessState::ready},
        {.name = "accessible probes but a refusal",
         .probes = {{"/Applications", accessible}},
         .deniedPaths = {"/opt/x"},
         .expected = AppUninstallAccessState::needsConsent},
    };
    for (const DerivationCase& test : cases) {
        UninstallerSlice& slice = makeSlice();
        slice.setIsAppUninstallAccessRefreshing(test.refreshing);
        slice.setAppUninstallSettingsReturnPending(test.settingsReturnPending);
        if (test.completed)
            slice.setAppUninstallCompletionState(AppUninstallCompletionState{});
        // The test is >= 0 and not > 0, so that the row with 0 remaining does store a partial
        // success and can show that it is passed over.
        if (test.partialRemaining >= 0)
            slice.setAppUninstallPartialSuccessState(
                AppUninstallPartialSuccessState{"Writer", test.partialRemaining, 10});
        slice.setAppUninstallDidRefreshAfterSettingsReturn(test.didRefreshAfterReturn);
        std::vector<PermissionDiagnostic> probes;
        for (const auto& [path, status] : test.probes)
            probes.push_back(probe(path, status));
        slice.setAppUninstallAccessDiagnostics(probes);
        if (!test.planPaths.empty())
            slice.setCurrentAppUninstallPlan(planWith(test.planPaths));
        slice.setAppUninstallLastPermissionDeniedPaths(test.deniedPaths);
        // Called once all inputs are in place, so the state compared is derived from the complete
        // row and not from a half-filled one.
        slice.updateAppUninstallAccessState();
        EXPECT_EQ(slice.appUninstallAccessState(), test.expected) << test.name;
    }
}

TEST_F(UninstallerSliceStateTests, OnlyTheNewestRecheckIsAppliedAndAReturnMakesItRetryReady) {
    // The answer is out of order and holds one path that was not asked for. Afterwards two entries
    // must remain, with /Applications in front.
    diagnostics->answer = {
        probe(home.path() + "/Library/Group Containers", PermissionAccessStatus::accessible),
        probe("/elsewhere", PermissionAccessStatus::blocked),
        probe("/Applications", PermissionAccessStatus::accessible)};
    UninstallerSlice& slice = makeSlice();
    // A preview result from before the re-check, to show that starting one discards it: what was
    // measured under the old access may no longer hold.
    slice.setAppUninstallDryRunResult(CleanupResult{});
    slice.setAppUninstallStatusMessage("before");
    slice.setAppUninstallSettingsReturnPending(true);
    slice.refreshAppUninstallAccess(false);
    // Kept so that a late answer to the first request can be played back after the second has
    // replaced it.
    const std::optional<UUID> first = slice.appUninstallAccessRefreshRequestID();
    slice.refreshAppUninstallAccess(false);
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::checking);
    EXPECT_FALSE(slice.appUninstallDryRunResult());
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Access may have changed. Review the files again, then run Preview Removal before "
              "removing anything.");

    // The ID is no longer the current one, so the empty list must not be stored and the running
    // flag must stay up for the newer request.
    slice.finishAppUninstallAccessRefresh(*first, {}, true, false);
    EXPECT_TRUE(slice.isAppUninstallAccessRefreshing()) << "a superseded result is dropped";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallAccessRefreshing(); }, 5000));
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(slice.appUninstallAccessDiagnostics().size(), 2u) << "only the probed paths stay";
    EXPECT_EQ(slice.appUninstallAccessDiagnostics()[0].path, "/Applications");
    // Finishing the re-check uses up the pending return. The probes are accessible, but the state
    // is retryReady instead of ready, because the check followed a visit to the settings.
    EXPECT_FALSE(slice.appUninstallSettingsReturnPending());
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::retryReady);
    EXPECT_EQ(slice.appUninstallAccessLastCheckedAt(), now);
}

TEST_F(UninstallerSliceStateTests, OpeningAppManagementMarksTheReturnOnlyWhenSettingsOpened) {
    UninstallerSlice& slice = makeSlice();
    EXPECT_TRUE(slice.openAppManagementFromAppUninstaller());
    EXPECT_EQ(settingsOpener->opened.front(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_AppBundles");
    // The mark and the new state are there as soon as the pane has opened, with no re-check in
    // between.
    EXPECT_TRUE(slice.appUninstallSettingsReturnPending());
    EXPECT_EQ(slice.appUninstallAccessState(), AppUninstallAccessState::returnedFromSettings);

    // Takes effect through the next makeSlice, which builds an environment without an opener. As
    // nothing opens there, no return may be expected: a pending mark would leave the slice waiting
    // for a visit that did not happen.
    settingsOpener = nullptr;
    UninstallerSlice& linux = makeSlice();
    EXPECT_FALSE(linux.openAppManagementFromAppUninstaller());
    EXPECT_FALSE(linux.appUninstallSettingsReturnPending());
    EXPECT_EQ(linux.appUninstallAccessState(), AppUninstallAccessState::idle);
    EXPECT_TRUE(
        linux.appUninstallStatusMessage().startsWith("Linux has no privacy settings pane."));
}

TEST_F(UninstallerSliceStateTests, APermissionStepThatOpensNoPaneSaysWhatToDoInstead) {
    UninstallerSlice& slice = makeSlice();
    // A re-check opens no pane by design, so it succeeds and must not bring up the sentence about
    // the absent settings pane.
    PermissionActionStep recheck;
    recheck.mechanism = PermissionGrantMechanism::recheck;
    EXPECT_TRUE(slice.performPermissionStep(recheck, PermissionWorkflowContext::appUninstallApply));
    EXPECT_FALSE(
        slice.appUninstallStatusMessage().startsWith("Linux has no privacy settings pane."));

    settingsOpener = nullptr;
    UninstallerSlice& linux = makeSlice();
    PermissionActionStep fullDiskAccess;
    // This step does need a pane, so without an opener it returns false and the status explains
    // why.
    fullDiskAccess.mechanism = PermissionGrantMechanism::fullDiskAccess;
    EXPECT_FALSE(
        linux.performPermissionStep(fullDiskAccess, PermissionWorkflowContext::appUninstallApply));
    EXPECT_TRUE(
        linux.appUninstallStatusMessage().startsWith("Linux has no privacy settings pane."));
}

TEST_F(UninstallerSliceStateTests, ActivationAfterASettingsVisitRechecksOnlyOnTheUninstaller) {
    UninstallerSlice& slice = makeSlice();
    // The mark alone starts nothing: with another workspace on screen, becoming active leaves the
    // request ID empty.
    slice.markAppUninstallSettingsReturnPending();
    slice.applicationDidBecomeActive();
    EXPECT_FALSE(slice.appUninstallAccessRefreshRequestID()) << "another workspace is shown";

    viewModel->frame()->setSelectedDestination(SidebarDestination::appUninstaller);
    ASSERT_TRUE(slice.appUninstallAccessRefreshRequestID()) << "opening the workspace re-checks";
    // Lets the first re-check finish, so that the change of ID below can come only from the
    // activation that follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallAccessRefreshing(); }, 5000));
    slice.markAppUninstallSettingsReturnPending();
    const std::optional<UUID> before = slice.appUninstallAccessRefreshRequestID();
    slice.applicationDidBecomeActive();
    // A new ID is the proof of a new request. The activation refreshes the app inventory as well,
    // because apps may have changed during the visit.
    EXPECT_NE(slice.appUninstallAccessRefreshRequestID(), before);
    EXPECT_TRUE(slice.isAppInventoryRefreshing());
    // Both refreshes are still under way, so they are stopped before the fixture is taken down.
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceStateTests, ScanProgressIsAFractionOnlyWhileAScanRuns) {
    UninstallerSlice& slice = makeSlice();
    slice.setIsRemovedAppInventoryRefreshing(true);
    // 3 of 4 gives 0.75, which a double holds exactly, so plain equality works.
    slice.setRemovedAppInventoryScanCompletedCount(3);
    slice.setRemovedAppInventoryScanTotalCount(4);
    EXPECT_EQ(slice.removedAppInventoryScanProgress(), 0.75);
    // The count can run ahead of the total; 5 of 4 would be 1.25 and is capped at 1.
    slice.setRemovedAppInventoryScanCompletedCount(5);
    EXPECT_EQ(slice.removedAppInventoryScanProgress(), 1.0);
    // A total of zero gives no value at all instead of a division by zero.
    slice.setRemovedAppInventoryScanTotalCount(0);
    EXPECT_FALSE(slice.removedAppInventoryScanProgress());
}

TEST_F(UninstallerSliceStateTests, SearchRootsAreStoredSortedAndUniqueAndOnlyTextListsLoad) {
    const std::string key(UninstallerSlice::appInventoryPathsDefaultsKey);
    UninstallerSlice& slice = makeSlice();
    // The trailing slash is dropped before duplicates are removed, so /b/ and /b become one entry
    // and three roots turn into two.
    slice.setAppInventorySelectedPaths({"/b/", "/a", "/b"});
    slice.persistAppInventorySearchRoots();
    EXPECT_EQ(settings->stringArrayForKey(key), (std::vector<std::string>{"/a", "/b"}));

    slice.loadAppInventorySearchRoots();
    EXPECT_EQ(slice.appInventorySelectedPaths(), (std::vector<std::string>{"/a", "/b"}));
    // The list model shown to the view has to follow the loaded set.
    EXPECT_EQ(slice.appInventorySelectedPathList()->rowCount(), 2);

    // One entry that is not text rejects the whole list: /a is not kept, and the roots loaded
    // before are replaced by an empty set.
    settings->set(key, SettingsValue::Array{SettingsValue("/a"), SettingsValue(3)});
    slice.loadAppInventorySearchRoots();
    EXPECT_TRUE(slice.appInventorySelectedPaths().empty());
}

TEST_F(UninstallerSliceStateTests, TheBootstrapLoadsTheSearchRootsAndStartsNoUninstallerWork) {
    // Stored before the bootstrap, which is the step that reads it.
    settings->set(std::string(UninstallerSlice::appInventoryPathsDefaultsKey),
                  SettingsValue::Array{SettingsValue("/opt/apps")});
    UninstallerSlice& slice = makeSlice();
    viewModel->bootstrap();
    EXPECT_EQ(slice.appInventorySelectedPaths(), (std::vector<std::string>{"/opt/apps"}));
    // The roots are loaded, but neither an inventory refresh nor an access re-check has been
    // requested; the re-check waits until the uninstaller workspace is opened.
    EXPECT_FALSE(slice.isAppInventoryRefreshing());
    EXPECT_FALSE(slice.appInventoryRefreshRequestID());
    EXPECT_FALSE(slice.appUninstallAccessRefreshRequestID());
    viewModel->stopTasks();
}

} // namespace
} // namespace kelvane
