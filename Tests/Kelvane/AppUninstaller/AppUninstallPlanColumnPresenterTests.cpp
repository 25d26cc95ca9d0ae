/*
 * Drives the plan column presenter against a real view model and checks the flat row list that it
 * offers to a view. Each test puts a plan into the shared uninstaller slice, acts through the
 * column, then reads the result back from the rows, the slice or the workspace presenter. Plan
 * changes go through the slice, not the column, so the tests also cover the presenter keeping up
 * with state that it did not change itself. The slice and both presenters have to be connected
 * before the first plan is shown.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanColumnPresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>

// Named, so that its helpers stay apart from those of the tests built in the same unit.
namespace kelvane::plan_column_presenter_tests {

using Kind = AppUninstallPlanRowKind;

// Size and category are the same for each candidate, so risk and access alone decide which section
// a row lands in.
UninstallCandidate candidate(std::string path, RiskLevel risk,
                             PermissionAccessStatus access = PermissionAccessStatus::accessible) {
    UninstallCandidate c;
    c.path = std::move(path);
    c.category = UninstallCandidateCategory::caches;
    c.risk = risk;
    c.estimatedBytes = 2000;
    c.accessStatus = access;
    return c;
}

// The leading :: is needed for the GoogleTest base: inside this namespace a plain testing:: finds
// kelvane::testing, where ViewModelFixture lives.
class AppUninstallPlanColumnPresenterTests : public ::testing::Test,
                                             protected testing::ViewModelFixture {
protected:
    void SetUp() override {
        viewModel = makeViewModel();
        slice = viewModel->uninstaller();
        workspace.setUninstaller(slice);
        workspace.setLocalization(viewModel->localization());
        column.setUninstaller(slice);
        column.setLocalization(viewModel->localization());
        column.setWorkspace(&workspace);
    }

    // Replaces the whole plan in the slice, as a finished scan would. The app is the same each
    // time, so two calls in one test stand for a refresh of one plan and not for a change of app.
    void showPlan(std::vector<UninstallCandidate> candidates) {
        AppUninstallPlan plan;
        plan.app.displayName = "Tool";
        plan.app.bundlePath = "/Applications/Tool.app";
        plan.candidates = std::move(candidates);
        slice->setCurrentAppUninstallPlan(std::move(plan));
    }

    // The index must be within the list. Tests call this again after each action instead of
    // keeping the reference, since an action may rebuild the row behind it.
    const AppUninstallPlanListRow& row(int index) const { return *column.rowList().at(index); }

    // Matches on the end of the row id, so a test can pass just the last part of a path. The first
    // match wins and -1 means none, which makes it important that the endings in one plan differ.
    int rowOf(const std::string& path) const {
        const auto& rows = column.rowList().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id.ends_with(path))
                return static_cast<int>(i);
        return -1;
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> result;
        for (const AppUninstallPlanListRow& r : column.rowList().rows())
            result.push_back(r.kind);
        return result;
    }

    // Declared before the presenters, so it is destroyed after them: members go in reverse order,
    // and both presenters were given the slice obtained from it.
    std::unique_ptr<ShellViewModel> viewModel;
    UninstallerSlice* slice = nullptr;
    AppUninstallerWorkspacePresenter workspace;
    AppUninstallPlanColumnPresenter column;
};

TEST_F(AppUninstallPlanColumnPresenterTests, SectionsAndRowsShareOneListAndHiddenReviewIsANote) {
    // Three candidates give six rows: header 0 and its file 1, header 2 and its note 3, header 4
    // and the missing file 5. The note takes the place of the caution file, so the later indexes
    // stay the same when that file is shown.
    showPlan(
        {candidate("/home/ada/.cache/tool", RiskLevel::safe),
         candidate("/home/ada/.config/shared", RiskLevel::caution),
         candidate("/home/ada/.local/gone", RiskLevel::safe, PermissionAccessStatus::missing)});
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::sectionHeader, Kind::candidate, Kind::sectionHeader,
                                          Kind::hiddenNote, Kind::sectionHeader, Kind::candidate}));
    EXPECT_EQ(row(0).title, "Removable Now");
    EXPECT_EQ(row(0).countText, "1");
    EXPECT_TRUE(row(1).endsSection);
    EXPECT_TRUE(row(3).endsSection);
    EXPECT_TRUE(row(5).endsPanel);
    EXPECT_FALSE(row(1).endsPanel);
    EXPECT_EQ(row(5).statusText, "Already Missing");
    EXPECT_FALSE(row(5).canReveal);

    column.toggleAdditionalFiles();
    EXPECT_TRUE(slice->appUninstallIncludeCautionPaths());
    // Row 3 was the note and is now the caution file itself, already selected because including
    // caution paths does not exclude any of them.
    EXPECT_EQ(kinds()[3], Kind::candidate);
    EXPECT_TRUE(row(3).isSelected);
    EXPECT_TRUE(column.showsCautionBlock());
    EXPECT_EQ(column.additionalFilesButtonTitle(), "Hide Additional Files");
}

TEST_F(AppUninstallPlanColumnPresenterTests, AToggleChangesItsOneRowAndNeverResetsTheList) {
    showPlan({candidate("/home/ada/.cache/a", RiskLevel::safe),
              candidate("/home/ada/.cache/b", RiskLevel::safe)});
    const int b = rowOf("/b");
    // The spies start after the plan is shown, so the signals from filling the list are not
    // counted.
    QSignalSpy changed(column.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(column.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(column.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(column.rows(), &QAbstractItemModel::rowsInserted);
    const qint64 revision = slice->appUninstallSelectionRevision();

    column.setCandidateSelected(b, false);
    EXPECT_EQ(slice->appUninstallExcludedPaths(), std::set<std::string>{"/home/ada/.cache/b"});
    EXPECT_GT(slice->appUninstallSelectionRevision(), revision);
    // An assertion that stops the test, because the next line reads the first recorded signal and
    // there has to be one.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().value<QModelIndex>().row(), b);
    EXPECT_EQ(reset.count() + removed.count() + inserted.count(), 0);
    EXPECT_FALSE(row(b).isSelected);
    EXPECT_TRUE(row(b).isToggleEnabled);

    // Selecting again removes the path from the excluded set instead of recording it elsewhere:
    // the slice stores what is left out, so an empty set means that nothing was deselected.
    column.setCandidateSelected(b, true);
    EXPECT_TRUE(slice->appUninstallExcludedPaths().empty());
    EXPECT_TRUE(row(b).isSelected);
}

TEST_F(AppUninstallPlanColumnPresenterTests, ARefusedToggleStaysOffAndTheAcknowledgementFollows) {
    showPlan({candidate("/home/ada/.config/shared", RiskLevel::caution),
              candidate("/home/ada/.cache/risky", RiskLevel::dangerous),
              candidate("/home/ada/.cache/tool", RiskLevel::safe)});
    // Review rows are hidden, so the risky one is the only candidate of its section.
    const int risky = rowOf("/risky");
    // A dangerous file can't be selected, even on request. The excluded set stays empty too, so
    // the refusal leaves no trace in the slice.
    column.setCandidateSelected(risky, true);
    EXPECT_FALSE(row(risky).isSelected);
    EXPECT_FALSE(row(risky).isToggleEnabled);
    EXPECT_TRUE(slice->appUninstallExcludedPaths().empty());

    // A header or a row number beyond the list does nothing.
    column.setCandidateSelected(0, false);
    column.setCandidateSelected(99, false);
    EXPECT_TRUE(slice->appUninstallExcludedPaths().empty());

    column.toggleAdditionalFiles();
    column.setCautionAcknowledged(true);
    EXPECT_TRUE(column.isCautionAcknowledged());
    // An acknowledgement covers one particular selection. Deselecting even a safe file withdraws
    // it, and so does hiding the additional files further down, which is why it is given a second
    // time in between.
    column.setCandidateSelected(rowOf("/tool"), false);
    EXPECT_FALSE(column.isCautionAcknowledged());
    column.setCautionAcknowledged(true);
    column.toggleAdditionalFiles();
    EXPECT_FALSE(column.isCautionAcknowledged());
    EXPECT_FALSE(column.showsCautionBlock());
}

TEST_F(AppUninstallPlanColumnPresenterTests, APathThatIsNotUtf8ActsThroughItsBytes) {
    // The byte E9 followed by a space is not valid UTF-8, so turning this path into a QString
    // loses the byte. The shown text has a replacement character, while exclusion and reveal must
    // still work with the original bytes.
    const std::string undecodable = home.path() + "/Caf\xE9 cache";
    std::ofstream(undecodable) << "x";
    showPlan({candidate(undecodable, RiskLevel::safe)});
    const int index = rowOf("Caf\xE9 cache");
    ASSERT_GE(index, 0);
    const QString shown = column.rows()
                              ->data(column.rows()->index(index),
                                     static_cast<int>(AppUninstallPlanListModel::Role::pathText))
                              .toString();
    EXPECT_TRUE(shown.contains(QChar(QChar::ReplacementCharacter)));

    column.setCandidateSelected(index, false);
    EXPECT_EQ(slice->appUninstallExcludedPaths(), std::set<std::string>{undecodable});
    column.revealCandidate(index);
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{undecodable});
}

TEST_F(AppUninstallPlanColumnPresenterTests, APlanEmptiedByARefreshLeavesNoStaleRows) {
    showPlan({candidate("/home/ada/.cache/a", RiskLevel::safe)});
    // One header and one candidate.
    ASSERT_EQ(column.rows()->rowCount(), 2);
    // A plan without candidates and no plan at all are separate cases; both must clear the rows.
    showPlan({});
    EXPECT_EQ(column.rows()->rowCount(), 0);
    showPlan({candidate("/home/ada/.cache/a", RiskLevel::safe)});
    slice->setCurrentAppUninstallPlan(std::nullopt);
    EXPECT_EQ(column.rows()->rowCount(), 0);
    EXPECT_EQ(workspace.planColumnContent(), AppUninstallPlanColumnContent::empty);
    EXPECT_EQ(column.emptyTitle(), "Choose an App to Review");
}

TEST_F(AppUninstallPlanColumnPresenterTests, TheRetainedPlanKeepsItsRowsUnderTheUpdatingCard) {
    InstalledAppDescriptor b;
    b.displayName = "Builder";
    b.bundlePath = "/Applications/Builder.app";
    slice->setInstalledApps({b});
    // The order matters here. The plan for Tool is shown while Tool is selected, then the
    // selection moves to Builder, building starts, and only then is the plan cleared. Tool's two
    // rows remain, while the titles already name Builder.
    slice->setSelectedInstalledAppID(std::string("/Applications/Tool.app"));
    showPlan({candidate("/home/ada/.cache/a", RiskLevel::safe)});
    slice->setSelectedInstalledAppID(b.bundlePath);
    slice->setIsAppUninstallPlanBuilding(true);
    slice->setCurrentAppUninstallPlan(std::nullopt);
    ASSERT_TRUE(workspace.retainsPreviousPlan());
    EXPECT_EQ(column.rows()->rowCount(), 2);
    EXPECT_EQ(column.updatingTitle(), "Updating Builder…");
    EXPECT_EQ(column.buildingText(), "Building uninstall plan for Builder...");
}

} // namespace kelvane::plan_column_presenter_tests
