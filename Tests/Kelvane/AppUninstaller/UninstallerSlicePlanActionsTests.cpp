/*
 * Checks the plan column of the uninstaller from selection through preview to the confirmation
 * request, along with the issue card and the access hint. The tests change one slice and read the
 * result through presenters attached to it, which also send button presses back to the slice.
 * Confirmation requests arrive later through the event loop, so tests wait on a signal spy created
 * before the action. Most tests inject a plan and a preview result directly; one writes real files
 * to show that sizes are measured again.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanActionsPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <filesystem>

namespace kelvane {
namespace {

// Every candidate gets the same category and access status, so in these tests candidates differ
// just by path, risk and size. The default of 4096 bytes matches the figure that previewSelection
// reports.
UninstallCandidate planCandidate(std::string path, RiskLevel risk, std::int64_t bytes = 4096) {
    return {std::move(path), UninstallCandidateCategory::caches, risk, 0.9,
            bytes,           PermissionAccessStatus::accessible, ""};
}

/// The slice, the plan column's presenters over it and a plan of Tool with a safe cache and a
/// caution preference file.
class UninstallerSlicePlanActionsTests : public ::testing::Test,
                                         protected testing::ViewModelFixture {
protected:
    // Must run before a test touches the slice or a presenter. The channel hook is set first
    // because the environment is adjusted while the view model is being made, and the presenters
    // are attached once the slice exists.
    void build(AppleDistributionChannel channel = AppleDistributionChannel::direct) {
        adjustEnvironment = [channel](ShellViewModel::Environment& environment) {
            environment.distributionChannel = channel;
        };
        viewModel = makeViewModel();
        slice = viewModel->uninstaller();
        workspace.setLocalization(viewModel->localization());
        actions.setLocalization(viewModel->localization());
        issues.setLocalization(viewModel->localization());
        access.setLocalization(viewModel->localization());
        workspace.setUninstaller(slice);
        actions.setUninstaller(slice);
        // The actions and issues presenters keep working through this same workspace presenter, so
        // all three describe one slice.
        actions.setWorkspace(&workspace);
        issues.setUninstaller(slice);
        issues.setWorkspace(&workspace);
        access.setUninstaller(slice);
        // Starts each test from the ready state, so that access does not decide what the buttons
        // offer.
        slice->setAppUninstallAccessState(AppUninstallAccessState::ready);
    }

    // Injects the plan without a scan; neither the bundle nor its two files are created on disk.
    // The selected app ID equals the plan's bundle path, which ties the plan to the selected app.
    void showToolPlan() {
        AppUninstallPlan plan;
        plan.app.displayName = "Tool";
        plan.app.bundlePath = home.path() + "/Apps/Tool.app";
        plan.candidates = {
            planCandidate(home.path() + "/Library/Caches/com.example.tool", RiskLevel::safe),
            planCandidate(home.path() + "/Library/Preferences/com.example.tool.plist",
                          RiskLevel::caution)};
        slice->setSelectedInstalledAppID(plan.app.bundlePath);
        slice->setCurrentAppUninstallPlan(plan);
    }

    // Imitates a finished preview without running one. The result is stored together with the
    // slice's current path set, so call this after the plan is shown and again after the selection
    // changes.
    void previewSelection() {
        CleanupResult preview;
        preview.estimatedFreedBytes = 4096;
        slice->setAppUninstallDryRunResult(preview);
        slice->setAppUninstallLastDryRunCandidatePaths(slice->appUninstallPlanPathSet());
    }

    // Members are destroyed in reverse order, so the presenters go before the model whose slice
    // they point to, and the actions and issues presenters go before the workspace they were
    // given.
    std::unique_ptr<ShellViewModel> viewModel;
    // Not owned; it points into viewModel and stays null until build runs.
    UninstallerSlice* slice = nullptr;
    AppUninstallerWorkspacePresenter workspace;
    AppUninstallPlanActionsPresenter actions;
    AppUninstallPreviewIssuesPresenter issues;
    AppUninstallerAccessPresenter access;
};

TEST_F(UninstallerSlicePlanActionsTests, ThePreflightRecordIsSignalledWhenTheSelectionChanges) {
    build();
    QSignalSpy changed(slice, &UninstallerSlice::appUninstallPreflightChanged);
    EXPECT_FALSE(slice->appUninstallPreflightRecord().isPresent);
    // The caution file starts out unselected, so only the safe cache counts.
    showToolPlan();
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedCount, 1);
    slice->setAppUninstallIncludeCautionPaths(true);
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedCount, 2);
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedCautionCount, 1);
    // With both files included, dropping the cache leaves just the caution file, so the count goes
    // from 2 back to 1.
    slice->changeAppUninstallCandidateSelection(home.path() + "/Library/Caches/com.example.tool",
                                                false);
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedCount, 1);
    // One signal at least for the plan, the inclusion of caution files and the deselection. The
    // lower bound leaves room for a step that signals more than once.
    EXPECT_GE(changed.count(), 3);
}

TEST_F(UninstallerSlicePlanActionsTests, ThePrimaryButtonPreviewsThenAsksToConfirmTheMove) {
    build();
    showToolPlan();
    EXPECT_EQ(actions.primaryTitle(), "Preview Removal");
    EXPECT_EQ(actions.previewBadgeTitle(), "Preview First");

    previewSelection();
    EXPECT_EQ(actions.primaryTitle().toStdString(),
              "Move " + AppUninstallerText(viewModel->localization()->lookup()).bytes(4096) +
                  " to Trash");
    EXPECT_EQ(actions.previewBadgeTitle(), "Preview Ready");
    QSignalSpy confirmation(slice, &UninstallerSlice::appUninstallConfirmationRequested);
    actions.performPrimary();
    // The spy's wait succeeds only for a signal that arrives while it is waiting, so this also
    // shows that the request comes after performPrimary has returned.
    ASSERT_TRUE(confirmation.wait());
    EXPECT_EQ(confirmation.at(0).at(0).toString(), "moveToTrash");
}

TEST_F(UninstallerSlicePlanActionsTests, ThePreviewAndTheSheetShowTheSizesOnDiskNotThePlannedOnes) {
    build();
    showToolPlan();
    // The plan said 4096 bytes; the folder grows after it was made, and again after the preview.
    const std::string cache = home.path() + "/Library/Caches/com.example.tool";
    std::filesystem::create_directories(cache);
    // Adds a 24 KiB file and returns the space that all files in the folder now occupy. The sum
    // uses st_blocks, counted in units of 512 bytes, because allocated space depends on the file
    // system and cannot be written down as a fixed number.
    const auto grow = [&cache](const std::string& name) {
        testing::writeRawFile(cache + "/" + name, std::string(24 * 1024, 'x'));
        std::int64_t onDisk = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache)) {
            struct stat status {};
            if (::lstat(entry.path().c_str(), &status) == 0)
                onDisk += static_cast<std::int64_t>(status.st_blocks) * 512;
        }
        return onDisk;
    };
    const std::int64_t afterFirstGrowth = grow("a");
    // If the folder did not exceed the planned 4096 bytes, the checks below could not tell a
    // measured size from the planned one.
    ASSERT_GT(afterFirstGrowth, 4096);

    QSignalSpy previewed(slice, &UninstallerSlice::appUninstallDryRunResultChanged);
    slice->startAppUninstallDryRun();
    ASSERT_TRUE(previewed.wait());
    // The preview result and the preflight record must agree on the measured size. The preference
    // file does not exist and is not selected, so the cache folder alone makes up the total.
    EXPECT_EQ(slice->appUninstallDryRunResult()->estimatedFreedBytes, afterFirstGrowth);
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedBytes, afterFirstGrowth);

    // The folder now holds both files, which makes the preview's figure out of date before the
    // sheet is requested.
    const std::int64_t afterSecondGrowth = grow("b");
    QSignalSpy confirmation(slice, &UninstallerSlice::appUninstallConfirmationRequested);
    slice->requestAppUninstallConfirmation("moveToTrash");
    ASSERT_TRUE(confirmation.wait());
    // The request measures again before it signals, and writes the new size into the plan's
    // candidate as well as the preflight record.
    EXPECT_EQ(slice->appUninstallPreflightRecord().selectedBytes, afterSecondGrowth);
    EXPECT_EQ(slice->currentAppUninstallPlan()->candidates.front().estimatedBytes,
              afterSecondGrowth);
    // Behind the sheet, the button names what the sheet will move, not the preview's figure.
    const AppUninstallerText text(viewModel->localization()->lookup());
    EXPECT_EQ(actions.primaryTitle().toStdString(),
              "Move " + text.bytes(afterSecondGrowth) + " to Trash");
    EXPECT_EQ(actions.footerMessage().toStdString(),
              "Primary action moves only the verified " + text.bytes(afterSecondGrowth) + ".");

    // A measurement overtaken by another plan opens no sheet over that plan.
    slice->requestAppUninstallConfirmation("moveToTrash");
    // The plan is replaced before the event loop runs again, so the request just made is still
    // pending when its plan disappears.
    AppUninstallPlan other = *slice->currentAppUninstallPlan();
    other.candidates.pop_back();
    slice->setCurrentAppUninstallPlan(other);
    // Here a timeout is the expected result, so this step takes the full 300 ms. The count of 1 is
    // the sheet opened earlier.
    EXPECT_FALSE(confirmation.wait(300));
    EXPECT_EQ(confirmation.count(), 1);
}

TEST_F(UninstallerSlicePlanActionsTests, UnacknowledgedCautionFilesOpenNoSheet) {
    build();
    showToolPlan();
    // Including the caution file before the preview makes it part of the recorded path set, so the
    // missing acknowledgement is what keeps the button disabled, not an outdated preview.
    slice->setAppUninstallIncludeCautionPaths(true);
    previewSelection();
    QSignalSpy confirmation(slice, &UninstallerSlice::appUninstallConfirmationRequested);
    // The view's own rule disables the button until the caution files are acknowledged.
    EXPECT_FALSE(actions.isPrimaryEnabled());
    actions.performPrimary();
    EXPECT_EQ(confirmation.count(), 0);

    // Delete Permanently stays disabled while caution files are selected.
    const std::vector<AppUninstallMoreMenuItem>& items = actions.moreItems()->rows();
    ASSERT_EQ(items.back().kind, AppUninstallMoreMenuItemKind::deletePermanently);
    EXPECT_FALSE(items.back().isEnabled);
    // Delete Permanently is the last row, so its index is the row count minus one. Performing it
    // directly shows that the presenter itself refuses a disabled item.
    actions.performMoreItem(static_cast<int>(items.size()) - 1);
    EXPECT_EQ(confirmation.count(), 0);

    // Leaving out the caution file changes the selection, so the preview is recorded again before
    // the same menu item is tried.
    slice->setAppUninstallIncludeCautionPaths(false);
    previewSelection();
    // The row count is read afresh because the menu depends on the selection that has just
    // changed.
    actions.performMoreItem(static_cast<int>(actions.moreItems()->rows().size()) - 1);
    ASSERT_TRUE(confirmation.wait());
    EXPECT_EQ(confirmation.at(0).at(0).toString(), "deletePermanently");
}

TEST_F(UninstallerSlicePlanActionsTests, TheMoreMenuSwitchesTheAdditionalFiles) {
    build();
    showToolPlan();
    // Row 1 is a toggle whose title names the next action, so it reads Show while the caution
    // files are left out and Hide once they are included.
    ASSERT_EQ(actions.moreItems()->rows().at(1).title, "Show Additional Files");
    actions.performMoreItem(1);
    EXPECT_TRUE(slice->appUninstallIncludeCautionPaths());
    EXPECT_EQ(actions.moreItems()->rows().at(1).title, "Hide Additional Files");
    actions.performMoreItem(1);
    EXPECT_FALSE(slice->appUninstallIncludeCautionPaths());
}

TEST_F(UninstallerSlicePlanActionsTests, IssuesAreListedAsDisplayTextsWithTheirGuidance) {
    build();
    showToolPlan();
    EXPECT_FALSE(issues.showsIssues());
    // Only a bundle that exists is shown in the file manager.
    const std::string deniedBundle = home.path() + "/Applications/Tool.app";
    // This bundle lies under Applications, while the plan's own bundle path is under Apps, so the
    // reveal check below can tell the denied path from the planned one.
    std::filesystem::create_directories(deniedBundle);
    slice->setAppUninstallLastPermissionDeniedPaths({deniedBundle});
    // The byte E9 followed by a space is not valid UTF-8, so the text shown must carry the
    // replacement character U+FFFD in its place and keep the rest of the message.
    slice->setAppUninstallErrorMessages({"Caf\xE9 could not be moved.", "Second issue."});
    ASSERT_TRUE(issues.showsIssues());
    ASSERT_EQ(issues.issues()->texts().size(), 2u);
    EXPECT_EQ(issues.issues()->texts()[0], QString::fromUtf8("Caf\uFFFD could not be moved."));
    // A direct build removes the denied bundle with administrator rights itself: no tip.
    EXPECT_TRUE(issues.fileManagerTip().isEmpty());

    QSignalSpy administrator(slice, &UninstallerSlice::appUninstallAdministratorDeleteRequested);
    const std::vector<AppUninstallAccessAction>& buttons = issues.guidanceActions()->rows();
    ASSERT_EQ(buttons.front().kind, AppUninstallAccessActionKind::deleteAsAdministrator);
    // The first button only asks for the administrator removal through a signal; the test deletes
    // nothing.
    issues.performGuidanceAction(0);
    EXPECT_EQ(administrator.count(), 1);
    // The last button reveals the denied bundle, and the fixture's revealer records the path so
    // that it can be compared.
    issues.performGuidanceAction(static_cast<int>(buttons.size()) - 1);
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{deniedBundle});
}

// A selected folder that was gone by the preview is an issue, but not one that access causes:
// the card lists it with Copy Diagnostics and no steps to grant access, until a denial comes.
TEST_F(UninstallerSlicePlanActionsTests, IssuesAccessDidNotCauseOfferNoAccessSteps) {
    build();
    showToolPlan();
    slice->setAppUninstallAccessState(AppUninstallAccessState::ready);
    // Only an error message is set and no denied path, which is what separates this issue from an
    // access problem.
    slice->setAppUninstallErrorMessages({"Path not found: ~/Library/Caches/com.example.tool"});
    ASSERT_TRUE(issues.showsIssues());
    EXPECT_TRUE(issues.recoverySteps().isEmpty());
    EXPECT_FALSE(issues.showsRuntimeHint());
    const std::vector<AppUninstallAccessAction>& buttons = issues.guidanceActions()->rows();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front().kind, AppUninstallAccessActionKind::copyDiagnostics);

    // One denied path is enough to bring back the recovery steps and further buttons, although the
    // error message is unchanged.
    slice->setAppUninstallLastPermissionDeniedPaths({home.path() + "/Library/Caches"});
    EXPECT_FALSE(issues.recoverySteps().isEmpty());
    EXPECT_GT(issues.guidanceActions()->rows().size(), 1u);
}

// Builds its own model for each channel instead of calling build, because the channel is fixed
// when the model is made.
TEST_F(UninstallerSlicePlanActionsTests, OnlyAStoreBuildPointsToTheDirectBuild) {
    struct Case {
        AppleDistributionChannel channel;
        bool showsHint;
    };
    for (const Case c : {Case{AppleDistributionChannel::appStore, true},
                         Case{AppleDistributionChannel::direct, false},
                         Case{AppleDistributionChannel::development, false}}) {
        adjustEnvironment = [c](ShellViewModel::Environment& environment) {
            environment.distributionChannel = c.channel;
        };
        const std::unique_ptr<ShellViewModel> model = makeViewModel();
        UninstallerSlice& uninstaller = *model->uninstaller();
        // Declared after the model, so it is destroyed first in each pass and never outlives the
        // slice it points to.
        AppUninstallerAccessPresenter hint;
        hint.setUninstaller(&uninstaller);
        hint.setLocalization(model->localization());
        EXPECT_FALSE(uninstaller.shouldShowBroaderAccessHint());
        // The channel alone shows no hint; a denied path is needed too, which is why the hint is
        // checked before and after this call.
        uninstaller.setAppUninstallLastPermissionDeniedPaths({"/Applications/Tool.app"});
        EXPECT_EQ(uninstaller.shouldShowBroaderAccessHint(), c.showsHint);
        EXPECT_EQ(hint.showsBroaderAccessHint(), c.showsHint);
        hint.openDirectEditionPage();
    }
    // The page was requested in all three passes but opened once, so the call does nothing while
    // the hint is hidden.
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0].toString().toStdString(), UninstallerSlice::directEditionPageAddress);
}

} // namespace
} // namespace kelvane
