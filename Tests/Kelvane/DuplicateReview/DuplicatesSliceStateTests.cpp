/*
 * Checks the slice's settings and scan state apart from any selection: the defaults, which writes
 * notify and log, when the cloud acknowledgement is withdrawn, and what preparing the workspace
 * logs. Signals are counted with QSignalSpy and log text is read back through the fixture. The
 * last test turns to the fixture's own builders and compares their completed snapshots with files
 * written under its home directory.
 */
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <variant>

namespace kelvane {
namespace {

class DuplicatesSliceStateTests : public ::testing::Test,
                                  protected testing::DuplicatesSliceFixture {};

TEST_F(DuplicatesSliceStateTests, AFreshSliceStartsOnTheHomeFolderWithTheDefaultOptions) {
    const DuplicatesSlice& duplicates = slice();

    EXPECT_EQ(duplicates.duplicateReviewMode(), DuplicateReviewMode::exactFiles);
    EXPECT_EQ(duplicates.duplicateReviewScope(), DuplicateReviewScope::homeFolder);
    const DuplicateReviewOptions& options = duplicates.duplicateReviewOptions();
    // 1'048'576 bytes is 1024 × 1024, one mebibyte.
    EXPECT_EQ(options.minimumFileSizeBytes, 1'048'576);
    EXPECT_EQ(options.fileTypePreset, DuplicateReviewFileTypePreset::all);
    EXPECT_EQ(options.excludedLocations, std::set<DuplicateReviewExcludedLocation>{
                                             DuplicateReviewExcludedLocation::appContainers});
    EXPECT_EQ(options.packageHandling, DuplicateReviewPackageHandling::excludePackages);
    EXPECT_EQ(options.cloudHandling, DuplicateReviewCloudHandling::localMaterializedOnly);
    EXPECT_FALSE(duplicates.duplicateReviewCloudDownloadAcknowledged());
    EXPECT_EQ(duplicates.duplicateReviewQueueFilter(), DuplicateReviewQueueFilter::unreviewed);
    // The scan states are variants, so the check is on which alternative is held and not on a
    // value.
    EXPECT_TRUE(std::holds_alternative<DuplicateReviewScanState::Idle>(
        duplicates.duplicateReviewScanState().value));
    EXPECT_TRUE(std::holds_alternative<DuplicateFolderReviewScanState::Idle>(
        duplicates.duplicateFolderReviewScanState().value));
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_TRUE(duplicates.duplicateApplyStatusMessage().isEmpty());
    EXPECT_FALSE(duplicates.hasLoadedDuplicateReviewUserStates());
}

TEST_F(DuplicatesSliceStateTests, OnlyARealModeChangeIsLoggedAndNotified) {
    DuplicatesSlice& duplicates = slice();
    // The spy has to exist before the first write, as it counts only emissions made after its
    // construction.
    QSignalSpy modeChanged(&duplicates, &DuplicatesSlice::duplicateReviewModeChanged);

    // Exact files is already the default mode, so this write changes nothing and must stay silent.
    duplicates.setDuplicateReviewMode(DuplicateReviewMode::exactFiles);
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_TRUE(reviewLogLines("mode switched").empty());

    duplicates.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    duplicates.setDuplicateReviewMode(DuplicateReviewMode::exactFolders);
    // The second write of exactFolders equals the stored mode, so two calls give one signal and
    // one log line.
    EXPECT_EQ(modeChanged.count(), 1);
    const std::vector<std::string> lines = reviewLogLines("mode switched");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("info mode switched mode=exactFolders"), std::string::npos) << lines[0];
}

TEST_F(DuplicatesSliceStateTests, TheCloudAcknowledgementLastsOnlyWhileCloudOnlyFilesAreIncluded) {
    DuplicatesSlice& duplicates = slice();
    QSignalSpy optionsChanged(&duplicates, &DuplicatesSlice::duplicateReviewOptionsChanged);

    // An equal write notifies nobody of the options, yet still withdraws the acknowledgement.
    duplicates.setDuplicateReviewCloudDownloadAcknowledged(true);
    duplicates.setDuplicateReviewOptions(duplicates.duplicateReviewOptions());
    EXPECT_EQ(optionsChanged.count(), 0);
    EXPECT_FALSE(duplicates.duplicateReviewCloudDownloadAcknowledged());

    // This is a copy, so editing it has no effect on the slice until it is passed to the setter.
    DuplicateReviewOptions cloud = duplicates.duplicateReviewOptions();
    cloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(cloud);
    // The order matters: the acknowledgement is given after cloud-only files are included, because
    // writing options without them withdraws it. The size change that follows keeps the cloud
    // handling, so the acknowledgement survives it.
    duplicates.setDuplicateReviewCloudDownloadAcknowledged(true);
    cloud.minimumFileSizeBytes = 4096;
    duplicates.setDuplicateReviewOptions(cloud);
    EXPECT_TRUE(duplicates.duplicateReviewCloudDownloadAcknowledged());

    cloud.cloudHandling = DuplicateReviewCloudHandling::localMaterializedOnly;
    duplicates.setDuplicateReviewOptions(cloud);
    EXPECT_FALSE(duplicates.duplicateReviewCloudDownloadAcknowledged());
    // Three writes changed something: cloud-only files on, the size to 4096, cloud-only files off.
    // The equal write at the start adds none.
    EXPECT_EQ(optionsChanged.count(), 3);
}

TEST_F(DuplicatesSliceStateTests, PreparingTheWorkspaceLogsTheScopeAndWhetherAScanRuns) {
    DuplicatesSlice& duplicates = slice();
    const DuplicateReviewProgressSnapshot snapshot;
    // Only Scanning counts as running. Cancelled, completed, failed and idle scans are all logged
    // as idle, so a new alternative needs a row here.
    const std::vector<std::pair<DuplicateReviewScanState, std::string>> cases = {
        {{DuplicateReviewScanState::Scanning{snapshot}}, "running"},
        {{DuplicateReviewScanState::Cancelled{snapshot}}, "idle"},
        {{DuplicateReviewScanState::Completed{snapshot}}, "idle"},
        {{DuplicateReviewScanState::Failed{{"title", "message", "recovery"}}}, "idle"},
        {{DuplicateReviewScanState::Idle{}}, "idle"},
    };
    // Downloads is not the default scope, so finding it in the log shows that the stored scope was
    // used.
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::downloads);
    for (const auto& [state, expected] : cases) {
        duplicates.setDuplicateReviewScanState(state);
        duplicates.prepareDuplicateReviewWorkspace();
        const std::vector<std::string> lines = reviewLogLines("prepare workspace");
        ASSERT_FALSE(lines.empty());
        // Log lines pile up over the loop, so the last one belongs to the current state; looking
        // at the first would keep testing the Scanning row.
        EXPECT_NE(lines.back().find("debug prepare workspace scope=downloads state=" + expected),
                  std::string::npos)
            << lines.back();
    }
}

TEST_F(DuplicatesSliceStateTests, TheFixtureBuildsCompletedResultsFromRealFiles) {
    const std::string root = home.path() + "/Duplicates";
    const std::vector<std::vector<std::string>> files = testing::writeDuplicateFileTree(root);
    const DuplicateReviewProgressSnapshot snapshot =
        testing::completedDuplicateFileSnapshot(root, localization);
    // The tree writer returns the paths it wrote, one inner list per expected group, so the
    // snapshot is measured against the files on disk. A mismatch stops the test before the later
    // checks.
    ASSERT_EQ(snapshot.groups.size(), files.size());
    EXPECT_EQ(snapshot.summary.confirmedGroups, 3);
    EXPECT_EQ(snapshot.activeStage, DuplicateReviewProgressStage::confirmedGroups);

    const std::string folderRoot = home.path() + "/Folders";
    const std::vector<std::vector<std::string>> folders =
        testing::writeDuplicateFolderTree(folderRoot);
    // Folders get a root of their own beside the file tree, so the duplicates written above cannot
    // enter this result.
    const DuplicateFolderReviewProgressSnapshot folderSnapshot =
        testing::completedDuplicateFolderSnapshot(folderRoot, localization);
    ASSERT_EQ(folderSnapshot.groups.size(), folders.size());
    // Each folder group is expected to be a plain pair.
    for (const DuplicateFolderReviewGroupPreview& group : folderSnapshot.groups)
        EXPECT_EQ(group.members.size(), 2U);
}

} // namespace
} // namespace kelvane
