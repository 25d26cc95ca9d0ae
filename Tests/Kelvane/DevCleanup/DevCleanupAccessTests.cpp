/*
 * Checks how the Dev Cleanup slice probes folder access, turns blocked locations into a plan of
 * steps, and reacts to a granted folder. The tests set the status of single paths in a permissions
 * fake, prepare the picker's answer, and count the detections that follow. A check ends
 * asynchronously, so a test starts it, waits for the refreshing flag to drop and only then reads
 * diagnostics or plans. Other tests follow the general permission refresh, whose results reach the
 * settings slice, and pass hand-made diagnostics to the plan builder.
 */
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::testing {
namespace {

using Status = PermissionAccessStatus;

class DevCleanupAccessTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    DevCleanupAccessTests() : DevCleanupSliceFixture(installedLocalizationCatalogue) {}

    // Runs the event loop until the check ends, for at most five seconds, and returns false on a
    // timeout. With no check running it returns true at once, so it has to be called after one was
    // started.
    bool waitUntilChecked() {
        return QTest::qWaitFor([&] { return !slice.isDevCleanupAccessRefreshing(); }, 5000);
    }

    // Grants `path` as the user would through the picker; the folder must exist.
    void grant(const std::string& path) {
        std::filesystem::create_directories(path);
        // A failed ASSERT leaves only this helper, which therefore returns void; the failure is
        // recorded and the calling test goes on.
        ASSERT_TRUE(slice.recordGrantedFolder(path, GrantedRootAccessSource::devCleanup, now));
    }

    DevCleanupSlice& slice = makeSlice();
    const std::string h = home.path();
};

TEST_F(DevCleanupAccessTests, TheCheckProbesEveryRootAndStartsDetectionOnceAccessIsClear) {
    const std::vector<PermissionProbeDescriptor> probes = slice.devCleanupAccessProbes();
    // The number of probes and the place of ~/Library/Developer are fixed, so adding, removing or
    // reordering a probed root means changing these lines and the diagnostics checks below.
    ASSERT_EQ(probes.size(), 21u);
    EXPECT_EQ(probes[2].title, "~/Library/Developer");
    EXPECT_EQ(probes[2].pathTemplate, h + "/Library/Developer");
    EXPECT_EQ(probes[2].blockedHint, PermissionRecoveryHint::chooseFolder);

    viewModel->frame()->setSelectedDestination(SidebarDestination::devCleanup);
    EXPECT_TRUE(slice.isDevCleanupAccessRefreshing());
    EXPECT_EQ(devProfiles->refreshCount(), 0u); // no grant, no result yet
    ASSERT_TRUE(waitUntilChecked());

    EXPECT_EQ(slice.devCleanupAccessDiagnostics().size(), 21u);
    EXPECT_EQ(slice.devCleanupAccessDiagnostics()[2].path, h + "/Library/Developer");
    EXPECT_EQ(slice.devCleanupAccessLastCheckedAt(), now);
    EXPECT_TRUE(slice.isDevCleanupAccessClear());
    // With nothing blocked the result is an empty optional, not a plan without steps.
    EXPECT_FALSE(slice.devCleanupPermissionActionPlan());
    // Access is clear and nothing is detected yet: a silent refresh starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return devProfiles->refreshCount() == 1u; }));
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    // A second visit checks nothing again.
    slice.devCleanupDestinationDidOpen();
    EXPECT_FALSE(slice.isDevCleanupAccessRefreshing());
}

// Two checks overlap: the first is held inside the fake, the second starts later and finishes
// first. When the held one is released, its late result has to be dropped, or an older answer
// could replace the newer one.
TEST_F(DevCleanupAccessTests, OnlyTheNewestCheckIsApplied) {
    permissions->holdNextCall = true;
    slice.refreshDevCleanupAccess();
    // The first call has to be inside the fake before the second check starts, or the hold could
    // catch the wrong one. The flag is read under the fake's mutex because the fake can be called
    // from another thread.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::lock_guard lock(permissions->mutex);
        return permissions->held;
    }));
    permissions->statusByPath[h + "/.npm"] = Status::blocked;
    slice.refreshDevCleanupAccess();
    ASSERT_TRUE(waitUntilChecked());
    permissions->release();
    // A result that is ignored gives nothing to wait for, so the released call gets 50 ms to
    // arrive.
    QTest::qWait(50);

    ASSERT_EQ(slice.blockedDevCleanupAccessGroups().size(), 1u);
    EXPECT_EQ(slice.blockedDevCleanupAccessGroups()[0].rootPath, h + "/.npm");
    EXPECT_FALSE(slice.isDevCleanupAccessRefreshing());
}

// Two blocked roots first give a single step for the home folder that covers both. Once home is
// granted and the roots are still blocked, asking for it again would not help, and the plan has a
// step for each root.
TEST_F(DevCleanupAccessTests, BlockedRootsAskForTheHomeFolderThenForEachRoot) {
    permissions->statusByPath = {{h + "/.npm", Status::blocked}, {h + "/.gradle", Status::blocked}};
    slice.refreshDevCleanupAccess();
    ASSERT_TRUE(waitUntilChecked());

    std::optional<PermissionActionPlan> plan = slice.devCleanupPermissionActionPlan();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->workflow, PermissionWorkflowContext::devCleanup);
    ASSERT_EQ(plan->steps.size(), 1u);
    const PermissionActionStep& homeStep = plan->steps[0];
    EXPECT_EQ(homeStep.title, "Grant access to your Home folder");
    EXPECT_EQ(homeStep.ctaLabel, "Choose Home Folder");
    EXPECT_EQ(homeStep.recommendedRootPath, h);
    // Vectors compare in order, so .gradle has to come before .npm although the statuses above
    // name .npm first.
    EXPECT_EQ(homeStep.affectedPaths, (std::vector<std::string>{h + "/.gradle", h + "/.npm"}));
    EXPECT_EQ(homeStep.secondaryMechanism, PermissionGrantMechanism::recheck);
    EXPECT_EQ(homeStep.secondaryCTALabel, "Refresh");
    EXPECT_TRUE(homeStep.isBlockingCurrentAction);

    // The check after a grant that covers a blocked root still shows the old result: no plan.
    grant(h);
    slice.refreshDevCleanupAccess();
    EXPECT_FALSE(slice.devCleanupPermissionActionPlan());
    ASSERT_TRUE(waitUntilChecked());

    plan = slice.devCleanupPermissionActionPlan();
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->steps.size(), 2u);
    EXPECT_EQ(plan->steps[1].title, "Grant access to ~/.npm");
    EXPECT_EQ(plan->steps[1].message,
              "Choose ~/.npm so Kelvane can unlock these Dev Cleanup profiles: npm Cache.");
    EXPECT_EQ(plan->steps[1].ctaLabel, "Choose ~/.npm");
    EXPECT_EQ(plan->steps[1].affectedPaths, std::vector<std::string>{h + "/.npm"});

    localization.applyInterfaceLanguage("ru");
    EXPECT_EQ(slice.devCleanupPermissionActionPlan()->steps[1].title, "Дайте доступ к ~/.npm");
}

// Performing the step opens the picker, and its answer is recorded and starts both refreshes
// before the call returns, which is why the state is read without waiting.
TEST_F(DevCleanupAccessTests, AGrantedFolderIsRecordedThenCheckedAndDetected) {
    const std::string folder = h + "/.gradle";
    std::filesystem::create_directories(folder);
    // The answer ends in a slash while the step names the folder without one. The grant still has
    // to cover folder + "/caches" below, which was neither chosen nor created.
    picker->answer = folder + "/";

    viewModel->performPermissionRecoveryAction(
        PermissionActionStep(PermissionGrantMechanism::chooseFolder, "", "", {}, folder, "",
                             std::nullopt, std::nullopt, true),
        PermissionWorkflowContext::devCleanup);

    ASSERT_EQ(picker->requests.size(), 1u);
    EXPECT_EQ(picker->requests[0].title, "Grant Access to ~/.gradle");
    EXPECT_EQ(picker->requests[0].message, "In the system dialog, confirm ~/.gradle so Kelvane can "
                                           "inspect the related Dev Cleanup profiles.");
    EXPECT_EQ(picker->requests[0].startFolder, folder);
    EXPECT_TRUE(slice.hasGrantedRootAccess(folder + "/caches"));
    EXPECT_TRUE(slice.hasDevCleanupGrantedRoot());
    EXPECT_TRUE(slice.isDevCleanupAccessRefreshing());
    // After a grant, detection runs beside the access check. On a first visit without a grant it
    // waits for the check's result instead.
    EXPECT_TRUE(slice.isDevProfilesRefreshing());
    EXPECT_EQ(viewModel->scan()->grantedRoots().grantedRootAccesses().front().sources,
              std::vector{GrantedRootAccessSource::devCleanup});
    ASSERT_TRUE(waitUntilChecked());
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    // A cancelled picker starts no refresh. The grant's own refreshes are not counted: under
    // load the access check may end after the first refresh and, with no profile found yet,
    // start a second.
    const auto refreshesBefore = devProfiles->refreshCount();
    picker->answer.reset();
    slice.requestDevCleanupFolderAccess(h);
    EXPECT_EQ(picker->requests.back().title, "Grant Access to Home Folder");
    EXPECT_EQ(devProfiles->refreshCount(), refreshesBefore);
}

// The folders the latest scan could not read join the probes, each path once; before the stored
// session is read back after a start they are the last finished scan's, and afterwards only a
// latest session of their own has them.
TEST_F(DevCleanupAccessTests, PermissionRefreshesAlsoProbeTheFoldersTheLatestScanCouldNotRead) {
    // Documents is a built-in probe and also one of the stored folders below, so it shows that a
    // path in both lists is probed once, under the built-in title.
    permissions->builtIn = {
        {"Documents", h + "/Documents", Status::blocked, "", PermissionRecoveryHint::chooseFolder}};
    permissions->statusByPath = {{h + "/own", Status::blocked}};
    // This entry takes the place of a finished scan. Its session ID is random and so belongs to no
    // stored session, which is why its folders drop out once the latest session has been read
    // back.
    settings->set(std::string(ScanSlice::unreadableFoldersDefaultsKey),
                  SettingsValue::Dictionary{
                      {"sessionID", UUID::random().uuidString()},
                      {"paths", SettingsValue::Array{h + "/Documents", h + "/own", h + "/gone"}}});
    SettingsSlice& settingsSlice = *viewModel->settings();
    const auto refreshedPaths = [&] {
        slice.refreshPermissionDiagnostics();
        // EXPECT is used because a failing ASSERT returns void, which a lambda with a result
        // cannot do.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !settingsSlice.isPermissionsRefreshing(); }, 5000));
        std::vector<std::string> described;
        for (const PermissionDiagnostic& found : slice.permissionDiagnostics())
            described.push_back(found.title + " " + std::string(rawValue(found.status)));
        return described;
    };

    // Four paths go in and three come out, as Documents is in both lists. The entry in
    // statusByPath makes "own" blocked, and "gone", which has no entry, reads as accessible.
    EXPECT_EQ(refreshedPaths(),
              (std::vector<std::string>{"Documents blocked", "own blocked", "gone accessible"}));

    viewModel->scan()->restoreLatestSessionFromStore();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->scan()->hasRestoredLatestSessionFromStore(); }, 5000));
    EXPECT_EQ(refreshedPaths(), std::vector<std::string>{"Documents blocked"});
}

TEST_F(DevCleanupAccessTests, PermissionRefreshesReportWhatChangedSinceTheLastOne) {
    permissions->builtIn = {
        {"Home Folder", h, Status::accessible, "", PermissionRecoveryHint::none},
        {"Mail", h + "/Library/Mail", Status::blocked, "", PermissionRecoveryHint::privacySecurity},
        {"Mail again", h + "/Library/Mail", Status::accessible, "", PermissionRecoveryHint::none},
        {"Volumes", "/Volumes", Status::missing, "", PermissionRecoveryHint::none}};
    SettingsSlice& settingsSlice = *viewModel->settings();
    const auto refresh = [&] {
        slice.refreshPermissionDiagnostics();
        EXPECT_EQ(settingsSlice.permissionsStatusMessage(), "Checking access...");
        return QTest::qWaitFor([&] { return !settingsSlice.isPermissionsRefreshing(); }, 5000);
    };

    ASSERT_TRUE(refresh());
    EXPECT_EQ(settingsSlice.permissionsChangedPaths()->rowCount(), 0);
    // The four diagnostics fill the counts: home and the second Mail entry are accessible, the
    // blocked Mail entry is counted as supplemental and not as needing attention, and /Volumes is
    // missing.
    EXPECT_EQ(settingsSlice.permissionsStatusMessage(),
              "Accessible 2 · Needs attention 0 · Supplemental 1 · Missing 1");
    EXPECT_EQ(settingsSlice.permissionsLastCheckedAt(), now);
    // Mail is supplemental, so the scan workflow needs nothing.
    EXPECT_FALSE(settingsSlice.scanPermissionActionPlan());

    // Home goes from accessible to blocked and the first Mail entry from blocked to accessible.
    // The second Mail entry stays accessible, so comparing by that one would find no change for
    // the path.
    permissions->builtIn[0].status = Status::blocked;
    permissions->builtIn[0].hint = PermissionRecoveryHint::chooseFolder;
    permissions->builtIn[1].status = Status::accessible;
    permissions->builtIn.pop_back();
    ASSERT_TRUE(refresh());
    // The first diagnostic of a path counts, and a path no longer probed is no change.
    EXPECT_EQ(settingsSlice.permissionsChangedPaths()->texts(),
              (std::vector<QString>{QString::fromStdString(h),
                                    QString::fromStdString(h + "/Library/Mail")}));
    ASSERT_TRUE(settingsSlice.scanPermissionActionPlan());
    EXPECT_EQ(settingsSlice.scanPermissionActionPlan()->workflow, PermissionWorkflowContext::scan);

    permissions->builtIn.clear();
    ASSERT_TRUE(refresh());
    EXPECT_EQ(settingsSlice.permissionsStatusMessage(), "No locations configured for diagnostics.");
}

// Six blocked entries become three steps. Mail and Safari share a folder step for their common
// parent, Apps gets the app management step, both Messages entries end in the last step, and the
// entry without a remedy gets none.
TEST_F(DevCleanupAccessTests, ThePlanBuilderGroupsBlockedLocationsByTheirRemedy) {
    // This grant already covers Messages, so its chooseFolder hint cannot lead to another folder
    // choice.
    grant(h + "/Library");
    const std::vector<PermissionDiagnostic> blocked{
        {"Mail", "/Users/a/Library/Mail", Status::blocked, "",
         PermissionRecoveryHint::chooseFolder},
        {"Safari", "/Users/a/Library/Safari", Status::blocked, "",
         PermissionRecoveryHint::chooseFolder},
        {"Covered", h + "/Library/Messages", Status::blocked, "",
         PermissionRecoveryHint::chooseFolder},
        {"Privacy", h + "/Library/Messages", Status::blocked, "",
         PermissionRecoveryHint::privacySecurity},
        {"Apps", "/Applications/X.app", Status::blocked, "", PermissionRecoveryHint::appManagement},
        {"Nothing to do", "/x", Status::blocked, "", PermissionRecoveryHint::none}};

    const std::optional<PermissionActionPlan> plan =
        slice.makePermissionActionPlan(PermissionWorkflowContext::appInventory, blocked);

    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->steps.size(), 3u);
    const PermissionActionStep& folder = plan->steps[0];
    EXPECT_EQ(folder.mechanism, PermissionGrantMechanism::chooseFolder);
    EXPECT_EQ(folder.recommendedRootPath, "/Users/a/Library");
    EXPECT_EQ(folder.message, "Choose Folder for /Users/a/Library so Kelvane can include the "
                              "blocked paths in this workflow without asking for broader access.");
    EXPECT_FALSE(folder.isBlockingCurrentAction); // "Mail" and "Safari" are supplemental
    // Apps comes after Privacy in the input but before it in the plan, so the steps are ordered by
    // remedy and not by input.
    EXPECT_EQ(plan->steps[1].mechanism, PermissionGrantMechanism::appManagement);
    const PermissionActionStep& fullDisk = plan->steps[2];
    // Two entries name this path. It is listed once, and the message below counts 1 protected
    // path, not 2.
    EXPECT_EQ(fullDisk.affectedPaths, std::vector<std::string>{h + "/Library/Messages"});
    EXPECT_EQ(fullDisk.message,
              "Kelvane already has folder coverage, but your user account still may not read 1 "
              "protected path. Change the folder's owner or permissions, then refresh "
              "diagnostics.");

    EXPECT_FALSE(slice.makePermissionActionPlan(PermissionWorkflowContext::permissionsReview,
                                                {blocked.back()}));
}

} // namespace
} // namespace kelvane::testing
