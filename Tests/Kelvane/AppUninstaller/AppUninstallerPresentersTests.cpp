#include "ActionsEngine/TrashUndoRecord.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerInventoryPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace kelvane {
namespace {

InstalledAppDescriptor app(const std::string& name, const std::string& path) {
    InstalledAppDescriptor descriptor;
    descriptor.displayName = name;
    descriptor.bundlePath = path;
    descriptor.sourceRootPath = "/Applications";
    return descriptor;
}

AppUninstallPlan planFor(const InstalledAppDescriptor& descriptor) {
    AppUninstallPlan plan;
    plan.app = descriptor;
    return plan;
}

class AppUninstallerPresentersTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    void SetUp() override {
        viewModel = makeViewModel();
        slice = viewModel->uninstaller();
        workspace.setUninstaller(slice);
        workspace.setLocalization(viewModel->localization());
        inventory.setUninstaller(slice);
        inventory.setLocalization(viewModel->localization());
        completion.setUninstaller(slice);
        completion.setCleanup(viewModel->cleanup());
        completion.setLocalization(viewModel->localization());
    }

    std::unique_ptr<ShellViewModel> viewModel;
    UninstallerSlice* slice = nullptr;
    AppUninstallerWorkspacePresenter workspace;
    AppUninstallerInventoryPresenter inventory;
    AppUninstallCompletionPanelPresenter completion;
};

TEST_F(AppUninstallerPresentersTests, ThePreviousAppsPlanStaysDisabledWhileTheNextOneBuilds) {
    const InstalledAppDescriptor a = app("A", "/Applications/A.app");
    slice->setSelectedInstalledAppID(a.bundlePath);
    slice->setCurrentAppUninstallPlan(planFor(a));
    // Selecting B drops A's plan and builds B's: A stays on screen, marked as retained.
    slice->setSelectedInstalledAppID(std::string("/Applications/B.app"));
    slice->setIsAppUninstallPlanBuilding(true);
    slice->setCurrentAppUninstallPlan(std::nullopt);
    EXPECT_EQ(workspace.planColumnContent(), AppUninstallPlanColumnContent::plan);
    EXPECT_TRUE(workspace.retainsPreviousPlan());
    EXPECT_EQ(workspace.visiblePlanTitle(), "A");
    EXPECT_FALSE(workspace.displayedPermissionActionPlan());
    // Rebuilding A itself shows the building state instead.
    slice->setSelectedInstalledAppID(a.bundlePath);
    EXPECT_EQ(workspace.planColumnContent(), AppUninstallPlanColumnContent::building);
}

TEST_F(AppUninstallerPresentersTests, TheFirstRemovalHidesTheIntroductionForGood) {
    QSignalSpy written(&workspace, &AppUninstallerWorkspacePresenter::introDismissedWritten);
    slice->setAppUninstallLastSuccessfulApplyAt(std::nullopt);
    EXPECT_EQ(written.count(), 0);
    slice->setAppUninstallLastSuccessfulApplyAt(Date(2000));
    ASSERT_EQ(written.count(), 1);
    EXPECT_TRUE(written.first().first().toBool());
}

TEST_F(AppUninstallerPresentersTests, PreviewIssuesExpandExactlyWhenThePreviewLeftErrors) {
    slice->setIsAppUninstallDryRunRunning(true);
    slice->setAppUninstallDryRunResult(CleanupResult{});
    slice->setAppUninstallErrorMessages({"Permission denied"});
    slice->setIsAppUninstallDryRunRunning(false);
    EXPECT_TRUE(workspace.arePreviewIssuesExpanded());
    slice->setIsAppUninstallDryRunRunning(true);
    slice->setAppUninstallErrorMessages({});
    slice->setIsAppUninstallDryRunRunning(false);
    EXPECT_FALSE(workspace.arePreviewIssuesExpanded());
}

TEST_F(AppUninstallerPresentersTests, HeaderButtonsFollowTheModeAndTheRunningWork) {
    EXPECT_EQ(workspace.firstButtonTitle(), "Choose Folder");
    EXPECT_EQ(workspace.secondButtonTitle(), "Refresh List");
    slice->setIsAppInventoryRefreshing(true);
    EXPECT_FALSE(workspace.secondButtonEnabled());
    slice->setIsAppInventoryRefreshing(false);
    slice->setRemovedAppInventoryPlans({planFor(app("Gone", "/Applications/Gone.app"))});
    slice->setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    EXPECT_EQ(workspace.firstButtonTitle(), "Manual Search");
    workspace.performFirstButton();
    EXPECT_EQ(workspace.firstButtonTitle(), "Hide Manual Search");
    EXPECT_EQ(workspace.secondButtonTitle(), "Scan Remaining Files");
}

TEST_F(AppUninstallerPresentersTests, ARowSelectsItsApplicationByItsBytes) {
    const std::string undecodable = "/Applications/Caf\xE9.app";
    slice->setInstalledApps({app("Caf\xE9", undecodable), app("Tool", "/Applications/Tool.app")});
    ASSERT_EQ(inventory.installedRows()->rowCount(), 2);
    int row = 0;
    while (inventory.installedRows()->rows()[static_cast<std::size_t>(row)].id != undecodable)
        ++row;
    inventory.selectInstalledRow(row);
    EXPECT_EQ(slice->selectedInstalledAppID(), undecodable);
    inventory.selectInstalledRow(7);
    EXPECT_EQ(slice->selectedInstalledAppID(), undecodable);
}

TEST_F(AppUninstallerPresentersTests, AnExtraFolderIsRemovedByItsRow) {
    slice->setAppInventorySelectedPaths({"/opt/Caf\xE9 Apps", "/opt/Tools"});
    EXPECT_EQ(inventory.extraFolders().size(), 2);
    inventory.removeExtraFolder(0);
    EXPECT_EQ(slice->appInventorySelectedPaths(), std::vector<std::string>{"/opt/Tools"});
    inventory.removeExtraFolder(3);
    EXPECT_EQ(slice->appInventorySelectedPaths().size(), 1u);
}

TEST_F(AppUninstallerPresentersTests, UndoNeedsTheOfferThisRemovalMade) {
    viewModel->cleanup()->showUndoMoveToast({{"/Applications/Tool.app", "/trash/Tool.app"}}, 10);
    AppUninstallCompletionState state;
    state.appName = "Tool";
    state.undoToastID = viewModel->cleanup()->undoMoveToast()->id;
    slice->setAppUninstallCompletionState(state);
    EXPECT_TRUE(completion.showsUndo());
    // A later move elsewhere replaces the offer.
    viewModel->cleanup()->showUndoMoveToast({{"/home/x", "/trash/x"}}, 1);
    EXPECT_FALSE(completion.showsUndo());
    completion.undo();
    EXPECT_TRUE(slice->appUninstallCompletionState()) << "an undo without the offer does nothing";
    completion.removeAnother();
    EXPECT_FALSE(slice->appUninstallCompletionState());
}

TEST_F(AppUninstallerPresentersTests, TheAdministratorDialogListsOnlyWhatItDeletes) {
    slice->setAppUninstallLastPermissionDeniedPaths(
        {"/Applications/Tool.app", home.path() + "/Library/Containers/com.example.tool"});
    const QString message = workspace.administratorDeleteMessage();
    EXPECT_TRUE(message.contains("administrator password"));
    EXPECT_TRUE(message.endsWith("\n\n/Applications/Tool.app"));
}

} // namespace
} // namespace kelvane
