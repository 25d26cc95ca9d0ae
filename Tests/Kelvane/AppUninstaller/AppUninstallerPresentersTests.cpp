/*
 * Drives the uninstaller's presenters through a real view model: tests change the slice with its
 * setters, then read the titles, flags and messages the presenters derive from it. Running
 * processes come from a fake list that replaces the platform's. The slice reads that list on a
 * task pool, so tests that need it open the dialog or sheet first and then wait, with the event
 * loop running, for the copies to arrive.
 */
#include "ActionsEngine/TrashUndoRecord.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionPanelPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerInventoryPresenter.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/RunningApplications.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <mutex>

namespace kelvane {
namespace {

// The source root is the same for every descriptor, even when the bundle path lies elsewhere, as
// in the sheet test.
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

/// The processes a test lists as running; the slice reads them on its task pool.
class ListedApplications final : public RunningApplications {
public:
    // Returns a copy made under the lock, so a reader on another thread never holds a reference
    // into a list that a test may replace.
    std::vector<RunningApplication> runningApplications() const override {
        const std::lock_guard lock(mutex);
        return listed;
    }
    // Only records the request and reports success; no real process is signalled.
    bool terminate(pid_t pid) const override {
        const std::lock_guard lock(mutex);
        terminated.push_back(pid);
        return true;
    }
    // Every process counts as still alive, even after terminate was called for it, so a requested
    // quit is never reported as finished.
    bool isTerminated(pid_t) const override { return false; }
    void list(std::vector<RunningApplication> copies) {
        const std::lock_guard lock(mutex);
        listed = std::move(copies);
    }

private:
    // Mutable because the const overrides have to lock it.
    mutable std::mutex mutex;
    std::vector<RunningApplication> listed;

public:
    // Collects the requested process IDs in call order and is never cleared, so a comparison with
    // the whole vector also catches a repeated or unexpected request.
    mutable std::vector<pid_t> terminated;
};

// The fixture base also supplies the temporary home used in some paths. As a base class it is
// destroyed after all the members below.
class AppUninstallerPresentersTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    void SetUp() override {
        // The hook is assigned before the view model is made, so the fake is in place when the
        // environment is put together. Sharing the pointer lets a test change the list afterwards.
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.runningApplications = running;
        };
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

    std::shared_ptr<ListedApplications> running = std::make_shared<ListedApplications>();
    // Declared before the presenters, so it is destroyed after them; they are attached to objects
    // that it hands out.
    std::unique_ptr<ShellViewModel> viewModel;
    // Not owned: it points to the slice obtained from the view model and is valid only while that
    // lives.
    UninstallerSlice* slice = nullptr;
    AppUninstallerWorkspacePresenter workspace;
    AppUninstallerInventoryPresenter inventory;
    AppUninstallCompletionPanelPresenter completion;
};

TEST_F(AppUninstallerPresentersTests, ThePreviousAppsPlanStaysDisabledWhileTheNextOneBuilds) {
    const InstalledAppDescriptor a = app("A", "/Applications/A.app");
    slice->setSelectedInstalledAppID(a.bundlePath);
    // A's plan has to be current first, because only a plan that was on display can be retained
    // later.
    slice->setCurrentAppUninstallPlan(planFor(a));
    // Selecting B drops A's plan and builds B's: A stays on screen, marked as retained.
    slice->setSelectedInstalledAppID(std::string("/Applications/B.app"));
    // Building is switched on before the plan is cleared. With neither a current plan nor a
    // running build, nothing is displayed, so the opposite order would pass through a state in
    // which A's plan is not kept.
    slice->setIsAppUninstallPlanBuilding(true);
    slice->setCurrentAppUninstallPlan(std::nullopt);
    EXPECT_EQ(workspace.planColumnContent(), AppUninstallPlanColumnContent::plan);
    EXPECT_TRUE(workspace.retainsPreviousPlan());
    EXPECT_EQ(workspace.visiblePlanTitle(), "A");
    // The retained plan is for display only: its permission steps are not offered while another
    // app is selected.
    EXPECT_FALSE(workspace.displayedPermissionActionPlan());
    // Rebuilding A itself shows the building state instead.
    slice->setSelectedInstalledAppID(a.bundlePath);
    // The cached plan belongs to the app now selected, so it counts as outdated rather than as the
    // previous app's plan and is not shown.
    EXPECT_EQ(workspace.planColumnContent(), AppUninstallPlanColumnContent::building);
}

TEST_F(AppUninstallerPresentersTests, TheFirstRemovalHidesTheIntroductionForGood) {
    QSignalSpy written(&workspace, &AppUninstallerWorkspacePresenter::introDismissedWritten);
    // Setting an empty date is not a removal, so it must not write the dismissal.
    slice->setAppUninstallLastSuccessfulApplyAt(std::nullopt);
    EXPECT_EQ(written.count(), 0);
    slice->setAppUninstallLastSuccessfulApplyAt(Date(2000));
    ASSERT_EQ(written.count(), 1);
    // The spy keeps one argument list per emission; this reads the first argument of the only one.
    EXPECT_TRUE(written.first().first().toBool());
}

TEST_F(AppUninstallerPresentersTests, PreviewIssuesExpandExactlyWhenThePreviewLeftErrors) {
    slice->setIsAppUninstallDryRunRunning(true);
    slice->setAppUninstallDryRunResult(CleanupResult{});
    slice->setAppUninstallErrorMessages({"Permission denied"});
    // The result and the errors are in place before the run is marked finished, so the presenter
    // can judge them at that moment.
    slice->setIsAppUninstallDryRunRunning(false);
    EXPECT_TRUE(workspace.arePreviewIssuesExpanded());
    slice->setIsAppUninstallDryRunRunning(true);
    // The second run clears the errors but leaves the earlier result, so it is the lack of errors
    // that collapses the section.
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
    // In leftovers mode the first button toggles the manual search, and its title follows the new
    // state.
    workspace.performFirstButton();
    EXPECT_EQ(workspace.firstButtonTitle(), "Hide Manual Search");
    EXPECT_EQ(workspace.secondButtonTitle(), "Scan Remaining Files");
}

// Removing an app lists its leftovers before any scan of remaining files: the line above the
// list says what the list holds instead of that nothing was scanned.
TEST_F(AppUninstallerPresentersTests, TheLeftoverListSaysWhetherItCameFromAScan) {
    slice->setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    EXPECT_EQ(workspace.lastRefreshText(), "Remaining files have not been scanned yet.");
    slice->setRemovedAppInventoryPlans({planFor(app("Gone", "/Applications/Gone.app"))});
    EXPECT_EQ(workspace.lastRefreshText(),
              "Only apps removed here are listed. Use Scan Remaining Files to look for others.");
    // A date of zero still counts as a completed scan: what matters is that a date is present, not
    // its value.
    slice->setRemovedAppInventoryLastRefreshedAt(Date(0));
    EXPECT_TRUE(workspace.lastRefreshText().startsWith("Remaining files updated "));
}

TEST_F(AppUninstallerPresentersTests, ARowSelectsItsApplicationByItsBytes) {
    // The single byte E9 followed by a full stop is not valid UTF-8. Converting the path to
    // display text and back would lose it, so the row has to keep the original bytes as its ID.
    const std::string undecodable = "/Applications/Caf\xE9.app";
    slice->setInstalledApps({app("Caf\xE9", undecodable), app("Tool", "/Applications/Tool.app")});
    ASSERT_EQ(inventory.installedRows()->rowCount(), 2);
    int row = 0;
    // Looks the row up by ID instead of assuming that rows keep the order in which the apps were
    // set. The walk ends because the undecodable path is one of the two rows.
    while (inventory.installedRows()->rows()[static_cast<std::size_t>(row)].id != undecodable)
        ++row;
    inventory.selectInstalledRow(row);
    EXPECT_EQ(slice->selectedInstalledAppID(), undecodable);
    // Only rows 0 and 1 exist, so this selection is ignored and the earlier one stays.
    inventory.selectInstalledRow(7);
    EXPECT_EQ(slice->selectedInstalledAppID(), undecodable);
}

TEST_F(AppUninstallerPresentersTests, AnExtraFolderIsRemovedByItsRow) {
    slice->setAppInventorySelectedPaths({"/opt/Caf\xE9 Apps", "/opt/Tools"});
    EXPECT_EQ(inventory.extraFolders().size(), 2);
    // The folder is addressed by row, so its undecodable name never has to make the trip through
    // display text.
    inventory.removeExtraFolder(0);
    EXPECT_EQ(slice->appInventorySelectedPaths(), std::vector<std::string>{"/opt/Tools"});
    // After the first removal only row 0 is left; an index past the end removes nothing.
    inventory.removeExtraFolder(3);
    EXPECT_EQ(slice->appInventorySelectedPaths().size(), 1u);
}

TEST_F(AppUninstallerPresentersTests, UndoNeedsTheOfferThisRemovalMade) {
    viewModel->cleanup()->showUndoMoveToast({{"/Applications/Tool.app", "/trash/Tool.app"}}, 10);
    AppUninstallCompletionState state;
    state.appName = "Tool";
    // The completion state remembers the ID of the offer made for this removal. Undo is shown only
    // while the current offer has that ID, not merely while some offer exists.
    state.undoToastID = viewModel->cleanup()->undoMoveToast()->id;
    slice->setAppUninstallCompletionState(state);
    EXPECT_TRUE(completion.showsUndo());
    // A later move elsewhere replaces the offer.
    viewModel->cleanup()->showUndoMoveToast({{"/home/x", "/trash/x"}}, 1);
    EXPECT_FALSE(completion.showsUndo());
    completion.undo();
    EXPECT_TRUE(slice->appUninstallCompletionState()) << "an undo without the offer does nothing";
    // Dismisses the completion, which the refused undo above left in place.
    completion.removeAnother();
    EXPECT_FALSE(slice->appUninstallCompletionState());
}

TEST_F(AppUninstallerPresentersTests, TheAdministratorDialogListsOnlyWhatItDeletes) {
    // One path lies outside the user's home and the other inside its Library containers; only the
    // first belongs in the administrator's list.
    slice->setAppUninstallLastPermissionDeniedPaths(
        {"/Applications/Tool.app", home.path() + "/Library/Containers/com.example.tool"});
    const QString message = workspace.administratorDeleteMessage();
    EXPECT_TRUE(message.contains("administrator password"));
    // A blank line directly before the path and nothing after it leave no room for the container
    // path on either side.
    EXPECT_TRUE(message.endsWith("\n\n/Applications/Tool.app"));
}

TEST_F(AppUninstallerPresentersTests, TheAdministratorDialogNamesTheRunningCopiesItWillQuit) {
    slice->setAppUninstallLastPermissionDeniedPaths({"/Applications/Tool.app"});
    // Process 71 runs the bundle itself and 72 runs a helper nested inside it, so both count as
    // copies; 73 lies outside and is left out, giving the count of 2 awaited below. The helper has
    // no name, so the message takes "Helper" from its bundle's file name.
    running->list({{71, "/Applications/Tool.app", "com.example.tool", "Tool"},
                   {72, "/Applications/Tool.app/Contents/Helper.app", std::nullopt, ""},
                   {73, "/Applications/Other.app", std::nullopt, "Other"}});
    // Showing the dialog is what starts the read of the running copies, so the list has to be
    // filled beforehand.
    workspace.setIsAdministratorDeleteShown(true);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice->appUninstallRunningCopyList()->count() == 2; }, 5000));
    const QString message = workspace.administratorDeleteMessage();
    EXPECT_TRUE(
        message.contains("\n\n/Applications/Tool.app\n\nThese apps are running. Each "
                         "will be quit first; unsaved work in them may be lost:\n"
                         "Tool (process 71) — /Applications/Tool.app\n"
                         "Helper (process 72) — /Applications/Tool.app/Contents/Helper.app"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("Other"));

    // Closing the dialog drops both the scope and the copies, so the warning about quitting
    // disappears from the message while the denied path remains.
    workspace.setIsAdministratorDeleteShown(false);
    EXPECT_EQ(slice->appUninstallRunningCopiesScope(), AppUninstallRunningCopiesScope::none);
    EXPECT_EQ(slice->appUninstallRunningCopyList()->count(), 0);
    EXPECT_TRUE(workspace.administratorDeleteMessage().endsWith("\n\n/Applications/Tool.app"));
}

// The sheet lists the copies read while it is open and hands exactly those to the removal,
// which asks each of them to quit.
TEST_F(AppUninstallerPresentersTests, TheSheetNamesTheRunningCopiesAndConfirmsWithThem) {
    AppUninstallPlan plan = planFor(app("Tool", home.path() + "/Tools/Tool.app"));
    // The single candidate is the bundle itself, which is why the sheet counts one item.
    plan.candidates = {{plan.app.bundlePath, UninstallCandidateCategory::appBundle, RiskLevel::safe,
                        1.0, 6, PermissionAccessStatus::accessible, "bundle"}};
    slice->setCurrentAppUninstallPlan(plan);
    running->list({{81, plan.app.bundlePath, std::nullopt, "Tool"}});
    AppUninstallConfirmationSheetPresenter sheet;
    sheet.setUninstaller(slice);
    sheet.setLocalization(viewModel->localization());
    // The copy is already listed as running, but a sheet that has not been opened has not read it.
    EXPECT_FALSE(sheet.showsRunning());
    sheet.setIsOpen(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.showsRunning(); }, 5000));
    EXPECT_EQ(sheet.runningTitle(), "Tool is open");
    // The placeholder is left in the text so that each row can fill in its own process ID.
    EXPECT_EQ(sheet.processIDTemplate(), "Process %1");
    EXPECT_EQ(sheet.itemCountText(), "1 item");

    sheet.confirm();
    // Checked without waiting: by the time confirm returns, the quit has been requested for
    // exactly the copy the sheet named.
    EXPECT_EQ(running->terminated, std::vector<pid_t>{81});
    // The fake never reports the process as ended, so the removal is still waiting for the quit
    // here.
    EXPECT_EQ(slice->appUninstallStatusMessage(), "Quitting Tool before removal…");
    sheet.setIsOpen(false);
    EXPECT_EQ(slice->appUninstallRunningCopiesScope(), AppUninstallRunningCopiesScope::none);
}

} // namespace
} // namespace kelvane
