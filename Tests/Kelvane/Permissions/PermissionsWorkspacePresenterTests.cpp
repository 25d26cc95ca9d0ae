/*
 * Checks the permissions screen's presenter through what a view reads from it: labels, status,
 * groups, rows, notices and the tip. A test sets what the fixture's permissions object will
 * report, starts a check, and reads the screen after the refreshing flag has cleared and pending
 * events have been processed. Row and header actions then travel back through the presenter to the
 * settings slice, the picker, the revealer or the granted folders. Reading without that wait can
 * show the state from before the action.
 */
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/Permissions/PermissionsWorkspacePresenter.h"
#include "Kelvane/PresenterSlices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <filesystem>

namespace kelvane::testing {
namespace {

using Status = PermissionAccessStatus;

// The slice fixture is a base class, so what it holds is built before the localizer and the
// presenter below and destroyed after them. Both depend on that, since they use its members.
class PermissionsWorkspacePresenterTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // setSlices is given the raw pointer held by viewModel, so makeSlice has to run first.
    PermissionsWorkspacePresenterTests() {
        makeSlice();
        presenter.setLocalization(&localizer);
        setSlices(presenter, viewModel.get());
    }

    SettingsSlice& settings() { return *viewModel->settings(); }

    /// Runs a check and waits until the screen shows its result.
    void check() {
        presenter.refresh();
        // A timeout here returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !settings().isPermissionsRefreshing(); }, 5000));
        // The flag can clear while updates for the presenter are still queued, so they are
        // delivered before anything is read.
        QCoreApplication::processEvents();
    }

    // Creates a real folder below the fixture's home and accepts one that already exists. Being on
    // the disk matters for the tests that show a location in the file manager.
    std::string folder(const std::string& name) {
        const std::string path = home.path() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }

    Localizer localizer{localization};
    PermissionsWorkspacePresenter presenter;
};

TEST_F(PermissionsWorkspacePresenterTests, AFirstVisitChecksOnceAndTheHeaderFallsBackToRefresh) {
    // Before the first check there is no plan to lead with, so the main button falls back to
    // Refresh, and the header leaves out its own refresh button.
    EXPECT_FALSE(presenter.hasDiagnostics());
    EXPECT_EQ(presenter.primaryActionLabel(), "Refresh");
    EXPECT_EQ(presenter.primaryActionSymbol(), "arrow.clockwise");
    EXPECT_FALSE(presenter.showsHeaderRefresh());
    EXPECT_EQ(presenter.heroPrimaryActionLabel(), "Refresh Diagnostics");
    EXPECT_EQ(presenter.statusText(), "Permissions diagnostics not checked yet.");
    EXPECT_EQ(presenter.statusTone(), "info");
    EXPECT_EQ(presenter.lastCheckValue(), "n/a");
    EXPECT_TRUE(presenter.hasCoachMark());

    permissions->builtIn = {{"Desktop", home.path() + "/Desktop", Status::accessible, "", {}}};
    // Held until the screen during the check has been looked at.
    permissions->holdNextCall = true;
    // With no diagnostics yet, showing the screen starts a check by itself, and the flag is
    // already up when the call returns. The hold has to be set before this, or the check could end
    // before the expectations below.
    presenter.appeared();
    EXPECT_TRUE(settings().isPermissionsRefreshing());
    QCoreApplication::processEvents();
    // While the check runs only the fallback refresh buttons wait, and the tip steps aside.
    EXPECT_FALSE(presenter.canRefresh());
    EXPECT_FALSE(presenter.isPrimaryActionEnabled());
    EXPECT_FALSE(presenter.hasCoachMark());
    EXPECT_EQ(presenter.statusText(), "Refreshing permissions diagnostics...");
    // Waits until the call is really being held before it is released. The flag is read under the
    // mutex it shares with the call.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::lock_guard lock(permissions->mutex);
        return permissions->held;
    }));
    permissions->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings().isPermissionsRefreshing(); }, 5000));
    QCoreApplication::processEvents();

    EXPECT_TRUE(presenter.hasDiagnostics());
    EXPECT_EQ(presenter.statusTone(), "success");
    EXPECT_EQ(presenter.heroTitle(), "Permissions look ready for scanning, cleanup and reports.");
    ASSERT_EQ(presenter.groups()->groups().size(), 1U);
    EXPECT_EQ(presenter.groups()->groups()[0].groupID, "accessible");
    EXPECT_FALSE(presenter.showsSeverityCard());
    // A second visit finds a result and starts nothing, so the count of diagnostics calls stays at
    // 1.
    presenter.appeared();
    EXPECT_FALSE(settings().isPermissionsRefreshing());
    EXPECT_EQ(permissions->diagnosticsCalls, 1);
}

TEST_F(PermissionsWorkspacePresenterTests, ABlockedHomeLeadsWithItsPlanStepAndItsRowRefreshes) {
    // Both locations are blocked, but they land in different groups: the home folder in
    // blockedRequired and Mail in blockedSupplemental. Only the first is counted in "1 blocked
    // now".
    permissions->builtIn = {
        {"Home Folder", home.path(), Status::blocked, "", PermissionRecoveryHint::chooseFolder},
        {"Mail", home.path() + "/Library/Mail", Status::blocked, "",
         PermissionRecoveryHint::appManagement}};
    check();
    EXPECT_TRUE(presenter.showsSeverityCard());
    EXPECT_EQ(presenter.severityHighlights().value(0), "1 blocked now");
    EXPECT_EQ(presenter.attentionMetricState(), "focused");
    std::vector<QString> groups;
    for (const PermissionDiagnosticGroupRow& group : presenter.groups()->groups())
        groups.push_back(group.groupID);
    // The vector comparison fixes the order too: the required group comes before the supplemental
    // one.
    EXPECT_EQ(groups, (std::vector<QString>{"blockedRequired", "blockedSupplemental"}));
    // This is a reference into the model's rows, so it is read before any action that starts
    // another check.
    const PermissionDiagnosticRow& homeRow =
        presenter.rowsOf(PermissionDiagnosticGroup::blockedRequired)->rows().at(0);
    EXPECT_EQ(homeRow.primaryLabel, "Refresh");
    EXPECT_EQ(homeRow.secondaryLabel, "");
    EXPECT_EQ(
        presenter.rowsOf(PermissionDiagnosticGroup::blockedSupplemental)->rows().at(0).primaryLabel,
        "How to Grant Access");

    // The plan's first step asks for the folder through the diagnostics' own picker.
    EXPECT_EQ(presenter.primaryActionLabel(), "Choose Folder");
    EXPECT_EQ(presenter.primaryActionSymbol(), "folder.badge.plus");
    EXPECT_EQ(presenter.secondaryActionLabel(), "Refresh");
    // The step's own re-check is the header's refresh: no second Refresh beside it.
    EXPECT_FALSE(presenter.showsHeaderRefresh());
    ASSERT_TRUE(presenter.nextSteps()->hasPlan());
    EXPECT_EQ(presenter.nextSteps()->title(), "Recommended Next Steps");
    // The request reaches the picker during the call itself, so no events need processing first.
    // Its title tells this picker from the others.
    presenter.performPrimaryAction();
    ASSERT_EQ(picker->requests.size(), 1U);
    EXPECT_EQ(picker->requests[0].title, "Choose Folder for Access Diagnostics");

    // The final true presses the row's first button, which on the home row is Refresh.
    presenter.performRowAction("blockedRequired", 0, true);
    EXPECT_TRUE(settings().isPermissionsRefreshing());
}

TEST_F(PermissionsWorkspacePresenterTests, AMissingGrantedFolderIsShownAndRemoved) {
    const std::string gone = folder("Archive");
    const std::string kept = folder("Books");
    DevCleanupSlice& slice = *viewModel->devCleanup();
    // Books is recorded first, yet Archive is expected at the top of the list, so the rows do not
    // follow the order of recording.
    ASSERT_TRUE(slice.recordGrantedFolder(kept, GrantedRootAccessSource::scan, now));
    ASSERT_TRUE(slice.recordGrantedFolder(gone, GrantedRootAccessSource::permissions, now));
    // Only the reported status says missing; the folder itself stays on the disk. That is why Show
    // in Files can still reveal it below.
    permissions->statusByPath[gone] = Status::missing;
    check();

    ASSERT_EQ(presenter.grantedFolders()->folders().size(), 2U);
    EXPECT_EQ(presenter.grantedFolders()->folders()[0].rootPath, gone);
    EXPECT_EQ(presenter.grantedFolders()->folders()[0].sourcesText, "Reused by: Permissions");
    EXPECT_EQ(presenter.grantedFoldersCountText(), "2");
    const PermissionDiagnosticRow& row =
        presenter.rowsOf(PermissionDiagnosticGroup::missing)->rows().at(0);
    EXPECT_EQ(row.path, gone);
    EXPECT_EQ(row.primaryLabel, "Remove");
    EXPECT_EQ(row.secondaryLabel, "Show in Files");
    EXPECT_EQ(row.nextStep, "Reconnect the location or remove it from the granted folders list.");

    // False presses the second button, here Show in Files, and true in the next press the first,
    // here Remove.
    presenter.performRowAction("missing", 0, false);
    EXPECT_EQ(revealer->revealedPaths, std::vector{gone});
    presenter.performRowAction("missing", 0, true);
    EXPECT_TRUE(settings().isPermissionsRefreshing());
    // Remove also starts a new check, so the shorter list and the empty missing group are read
    // after it ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings().isPermissionsRefreshing(); }, 5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(presenter.grantedFolders()->folders().size(), 1U);
    EXPECT_EQ(presenter.grantedFolders()->folders()[0].rootPath, kept);
    EXPECT_TRUE(presenter.rowsOf(PermissionDiagnosticGroup::missing)->rows().empty());

    // Index 0 now means Books, the one folder left. Once it is removed the whole section
    // disappears.
    presenter.removeGrantedFolder(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(presenter.showsGrantedFolders());
}

TEST_F(PermissionsWorkspacePresenterTests, ShowInFilesOnALocationThatIsGoneSaysSoOnItsRow) {
    // Both folders exist during the check and are deleted after it, so the rows keep statuses that
    // no longer match the disk.
    const std::string archive = folder("Archive");
    const std::string books = folder("Books");
    permissions->builtIn = {{"Archive", archive, Status::missing, "", {}},
                            {"Books", books, Status::accessible, "", {}}};
    check();
    // Read as the row view reads it, by the role's name.
    const auto notice = [this](PermissionDiagnosticGroup group) {
        const PermissionDiagnosticRowListModel* rows = presenter.rowsOf(group);
        // roleNames maps numbers to names, so key searches it backwards, with -1 as the result if
        // no role is called "notice".
        return rows->data(rows->index(0), rows->roleNames().key("notice", -1)).toString();
    };
    const QString gone =
        "Nothing to show in the file manager: this location is not on the disk now. Reconnect "
        "the device or folder, then refresh.";

    std::filesystem::remove(archive);
    std::filesystem::remove(books);
    presenter.performRowAction("missing", 0, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(revealer->revealedPaths.empty());
    EXPECT_EQ(notice(PermissionDiagnosticGroup::missing), gone)
        << "a reveal that shows nothing must say why";
    // The notice belongs to the row that was pressed; the other row stays empty although its
    // folder is gone as well.
    EXPECT_EQ(notice(PermissionDiagnosticGroup::accessible), "");
    // A row the check still calls accessible whose folder went meanwhile says the same.
    presenter.performRowAction("accessible", 0, true);
    QCoreApplication::processEvents();
    // On an accessible row the first button shows the folder, so true is passed here where the
    // missing row took false. The disk decides, not the status from the last check.
    EXPECT_EQ(notice(PermissionDiagnosticGroup::accessible), gone);

    // Back on the disk: the file manager shows it and the note goes.
    folder("Archive");
    presenter.performRowAction("missing", 0, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(revealer->revealedPaths, std::vector{archive});
    EXPECT_EQ(notice(PermissionDiagnosticGroup::missing), "");
    // The next check says where each location stands, so the notes go.
    check();
    // Books is still gone and still reported as accessible, so the empty notice comes from the new
    // check clearing it.
    EXPECT_EQ(notice(PermissionDiagnosticGroup::accessible), "");
}

TEST_F(PermissionsWorkspacePresenterTests, SettingsPanesThatCannotOpenSayWhatToDoOnLinux) {
    // Runs both openers through the same expectations by way of member function pointers.
    for (const auto open : {&PermissionsWorkspacePresenter::openAppManagement,
                            &PermissionsWorkspacePresenter::openPrivacySecurity}) {
        // Empties the status first, so the second round cannot pass on the text left by the first.
        settings().setPermissionsStatusMessage("");
        (presenter.*open)();
        QCoreApplication::processEvents();
        EXPECT_TRUE(presenter.statusText().startsWith("Linux has no privacy settings pane."));
    }
    // A finished check puts its own status in place of the message about the settings pane.
    check();
    EXPECT_FALSE(presenter.statusText().startsWith("Linux has no privacy settings pane."));
}

TEST_F(PermissionsWorkspacePresenterTests, TheTipIsGoneForGoodOnceDismissed) {
    EXPECT_TRUE(presenter.hasCoachMark());
    presenter.dismissCoachMark();
    QCoreApplication::processEvents();
    EXPECT_FALSE(presenter.hasCoachMark());
    // The dismissal is kept in the onboarding slice's snapshot, outside the presenter, as a screen
    // already seen.
    EXPECT_TRUE(viewModel->onboarding()->guidedOnboardingSnapshot().seenScreenIDs.contains(
        GuidedOnboardingScreenID::permissions));
}

} // namespace
} // namespace kelvane::testing
