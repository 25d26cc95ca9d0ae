/*
 * Checks readHomeTextInputs, which gathers what the Home texts depend on from the scan,
 * onboarding, settings and cleanup slices of one view model. Each test fills the slices through
 * their setters, or leaves them untouched, then takes a reading through sources() and compares its
 * fields. A reading does not follow later changes in these tests: after a setter is called, it is
 * taken again. hasOpenSkippedEntries is then asked about the reading, not about the slices.
 */
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Home/HomeAttentionTexts.h"
#include "Kelvane/Home/HomeTextInputsReader.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

// makeViewModel and home come from ViewModelFixture. As a base class it is constructed before the
// members, which is why the initialiser of viewModel can already call it.
class HomeTextInputsReaderTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    HomeTextInputsReaderTests() : viewModel(makeViewModel()) {}

    ScanSlice& scan() { return *viewModel->scan(); }
    // Put together anew on each call from the slices that viewModel owns, so it is for use while
    // viewModel lives.
    HomeTextSources sources() {
        return {scan(), *viewModel->onboarding(), *viewModel->settings(), *viewModel->devCleanup()};
    }

    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(HomeTextInputsReaderTests, ReadsSessionWarningsOnboardingAndTheCustomFolder) {
    ScanSession session;
    session.rootPath = home.path();
    session.stats.inaccessibleItemsCount = 4;
    scan().setLatestSession(session);
    scan().scanWarnings()->setTextsFromUtf8({"first", "last"});
    // The folder is created before its path is set, since the reading is expected to find it
    // ready. The path is given with a trailing slash, which must not get in the way.
    std::filesystem::create_directory(home.path() + "/Projects");
    scan().setHomeCustomScanPath(QString::fromStdString(home.path() + "/Projects/"));
    viewModel->onboarding()->completeChecklistItem(GuidedOnboardingChecklistItemID::runFirstScan);

    // The stored scan source is handed in by the caller and comes back as it is; the slices are
    // not its origin.
    const HomeTextInputs inputs = readHomeTextInputs(sources(), "custom");
    // An assertion that ends the test, because the next line dereferences the session.
    ASSERT_TRUE(inputs.displayedSession);
    EXPECT_EQ(inputs.displayedSession->stats.inaccessibleItemsCount, 4);
    EXPECT_EQ(inputs.realHomePath, home.path());
    EXPECT_TRUE(inputs.hasHomeFolderAccess);
    EXPECT_EQ(inputs.storedScanSourceRawValue, "custom");
    EXPECT_EQ(inputs.customScanPath.kind, CustomScanPathState::Kind::ready);
    EXPECT_EQ(inputs.scanWarnings, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(inputs.completedChecklistItems,
              std::set{GuidedOnboardingChecklistItemID::runFirstScan});
    // A check that never took place is nullopt, not a date of zero.
    EXPECT_EQ(inputs.permissionsLastCheckedAt, std::nullopt);
    EXPECT_TRUE(inputs.detectedProfiles.empty());
    EXPECT_EQ(inputs.reportSnapshotsCount, 0);
}

// A restored session's skips stay open on Home while the check after the start still finds the
// scan's folders blocked; only when none is blocked do they count as resolved.
TEST_F(HomeTextInputsReaderTests, ThePermissionCountsComeFromTheLatestCheck) {
    ScanSession session;
    // The scan ends at 100 and the check follows at 200, so the diagnostics describe the folders
    // as they were after the scan.
    session.finishedAt = Date(100);
    session.stats.inaccessibleItemsCount = 2;
    scan().setLatestSession(session);
    viewModel->settings()->setPermissionsLastCheckedAt(Date(200));
    // Only the name and the status vary. The name matters as well, because it decides which of the
    // two counts a blocked folder falls into.
    const auto folder = [&](std::string name, PermissionAccessStatus status) {
        return PermissionDiagnostic{name, home.path() + "/" + name, status, "",
                                    PermissionRecoveryHint::chooseFolder};
    };
    viewModel->devCleanup()->setPermissionDiagnostics(
        {folder("Desktop", PermissionAccessStatus::blocked),
         folder("Secret", PermissionAccessStatus::blocked),
         folder("Private", PermissionAccessStatus::blocked),
         folder("Music", PermissionAccessStatus::accessible)});

    HomeTextInputs inputs = readHomeTextInputs(sources(), std::nullopt);
    // The three blocked folders are split: Desktop is the 1 needing attention, Secret and Private
    // are the 2 supplemental ones. Music is accessible and adds only to the total, 1 + 2 + 1 = 4.
    EXPECT_EQ(inputs.permissionsNeedingAttentionCount, 1);
    EXPECT_EQ(inputs.supplementalRestrictedPermissionCount, 2);
    EXPECT_EQ(inputs.permissionDiagnosticsCount, 4);
    EXPECT_TRUE(hasOpenSkippedEntries(inputs));

    // Replaces the whole list. The session still has its 2 skipped items and both dates are
    // unchanged, so the new answer comes from the diagnostics alone.
    viewModel->devCleanup()->setPermissionDiagnostics(
        {folder("Secret", PermissionAccessStatus::accessible)});
    inputs = readHomeTextInputs(sources(), std::nullopt);
    EXPECT_FALSE(hasOpenSkippedEntries(inputs));
}

TEST_F(HomeTextInputsReaderTests, EmptyViewModelGivesEmptyInputs) {
    const HomeTextInputs inputs = readHomeTextInputs(sources(), std::nullopt);
    EXPECT_FALSE(inputs.displayedSession);
    EXPECT_EQ(inputs.storedScanSourceRawValue, std::nullopt);
    // Having no custom folder is a kind of its own, so the texts can tell it from a folder that
    // was chosen.
    EXPECT_EQ(inputs.customScanPath.kind, CustomScanPathState::Kind::notSelected);
    EXPECT_TRUE(inputs.scanWarnings.empty());
    EXPECT_EQ(inputs.liveInaccessibleItemsCount, 0);
}

} // namespace
} // namespace kelvane
