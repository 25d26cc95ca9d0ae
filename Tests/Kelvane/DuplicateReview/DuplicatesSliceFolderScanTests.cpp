/*
 * Runs exact-folder scans of a DuplicatesSlice against a scripted folder engine and checks the
 * resulting scan state, review log and crash breadcrumbs. A run starts in startedFolderRun, is fed
 * through folderEngine->send, and ends with finish, fail or a cancel. Engine events reach the
 * slice through the event loop, so the tests wait with QTest::qWaitFor before they read the state.
 * A cancel takes effect at once and is read without a wait. The last test starts no run and checks
 * the scan configuration built from the options.
 */
#include "DuplicateEngine/DuplicateScanError.h"
#include "Kelvane/App/ActiveOperations.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <variant>

namespace kelvane {
namespace {

using FolderState = DuplicateFolderReviewScanState;

DuplicateFolderScanEvent stageEvent(DuplicateFolderScanStage stage) {
    return {DuplicateFolderScanEvent::StageChanged{stage}};
}

DuplicateFolderScanEvent folderProgressEvent(std::int64_t scannedCount) {
    return {DuplicateFolderScanEvent::StageProgress{
        {DuplicateFolderScanStage::metadataScan, scannedCount, 0, 0, 0}}};
}

// The counts differ so that a mix-up shows: skippedCount 2 comes back as issues=2 in the log and
// breadcrumb, skippedCloudOnlyCount 1 as skippedCloudOnly=1.
DuplicateFolderScanEvent folderFinishedEvent() {
    DuplicateFolderScanSummary summary;
    summary.metadataEntriesScanned = 12;
    summary.skippedCount = 2;
    summary.skippedCloudOnlyCount = 1;
    return {DuplicateFolderScanEvent::Finished{summary}};
}

class DuplicatesSliceFolderScanTests : public ::testing::Test,
                                       protected testing::DuplicatesSliceFixture {
protected:
    // Creates the folder on disk, then sets path and scope before the start, which reads both. It
    // returns once the engine has received its first scan, so a test can send events straight
    // away. The checks are EXPECT and not ASSERT because a fatal assertion needs a function that
    // returns void.
    DuplicatesSlice& startedFolderRun() {
        std::filesystem::create_directories(dataFolder);
        DuplicatesSlice& duplicates = slice();
        duplicates.setDuplicateReviewCustomFolderPath(dataFolder);
        duplicates.setDuplicateReviewScope(DuplicateReviewScope::customFolder);
        EXPECT_TRUE(duplicates.startDuplicateFolderReviewScan());
        EXPECT_TRUE(folderEngine->waitForScans(1));
        return duplicates;
    }

    // Callers dereference the result unchecked, so call it once a run has started, when the state
    // carries a snapshot.
    std::optional<DuplicateFolderReviewProgressSnapshot>
    snapshotOf(const DuplicatesSlice& duplicates) {
        return duplicates.duplicateFolderReviewScanState().snapshot();
    }

    // Case is one alternative of the state's variant, such as FolderState::Completed. The state is
    // read afresh at each poll while the event loop runs, and the result is false if the case has
    // not come within 5000 ms.
    template <typename Case>
    bool waitForFolderState(const DuplicatesSlice& duplicates) {
        return QTest::qWaitFor(
            [&] {
                return std::holds_alternative<Case>(
                    duplicates.duplicateFolderReviewScanState().value);
            },
            5000);
    }

    // Built from home, which belongs to the fixture base and so exists before this initialiser
    // runs. The folder itself appears on disk in startedFolderRun.
    std::string dataFolder = home.path() + "/Data";
};

TEST_F(DuplicatesSliceFolderScanTests, AFolderStartNeedsNoCloudConsentAndLeavesTheFileReviewAlone) {
    DuplicatesSlice& duplicates = slice();
    DuplicateReviewOptions cloud = duplicates.duplicateReviewOptions();
    cloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(cloud);
    // Both reviews get a selection and a message before the start, so the checks can tell what the
    // start clears (the folder review's) from what it must keep (the file review's).
    const DuplicateReviewSelectionsByGroupID fileSelections{{"f", {"f", {"/f"}, {}, {}, {}}}};
    duplicates.setDuplicateReviewSelectionsByGroupID(fileSelections);
    duplicates.setDuplicateReviewLastSelectionStatusMessage("file message");
    duplicates.setDuplicateFolderReviewSelectionsByGroupID({{"d", {"d", {"/d"}, {}, {}, {}}}});
    duplicates.setDuplicateFolderReviewLastSelectionStatusMessage("folder message");

    // The returned reference can be dropped because slice() gives the same object that duplicates
    // already refers to.
    startedFolderRun();

    // The pointer leads into the slice's own state and is null in another case, hence the fatal
    // check before it is used.
    const auto* scanning =
        std::get_if<FolderState::Scanning>(&duplicates.duplicateFolderReviewScanState().value);
    ASSERT_NE(scanning, nullptr);
    EXPECT_EQ(scanning->snapshot.statusMessage.english, "Scanning folder trees and metadata.");
    EXPECT_EQ(scanning->snapshot.runID, duplicates.duplicateReviewActiveRunID());
    EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().empty());
    EXPECT_FALSE(duplicates.duplicateFolderReviewLastSelectionStatusMessage());
    EXPECT_EQ(duplicates.duplicateReviewSelectionsByGroupID(), fileSelections);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), "file message");
    EXPECT_EQ(folderEngine->root(0), dataFolder);
    // The fields stand in alphabetical order in one line. The log spells the mode exact_folder
    // while the crash tag below spells it exact_folders, so the two values have to be kept apart
    // when either changes.
    EXPECT_EQ(reviewLogLines("info folder scan start cloudHandling=includeCloudOnlyWithWarning "
                             "mode=exact_folder packageHandling=excludePackages scope=customFolder")
                  .size(),
              1U);
    EXPECT_EQ(crashReporting.tags().at("kelvane.duplicate_review.mode"), "exact_folders");
    const CrashReportBreadcrumb started = crashReporting.breadcrumbs().back();
    EXPECT_EQ(started.category, "runtime.duplicate_review.folder_scan_started");
    // The expected number comes from the configuration the engine received, so adding an excluded
    // prefix does not break this test.
    EXPECT_EQ(started.data.at("excluded_prefix_count"),
              std::to_string(folderEngine->configuration(0).excludedPathPrefixes.size()));
    const std::vector<ActiveOperationStatus> operations =
        viewModel->activeOperations()->activeOperationStatuses();
    ASSERT_EQ(operations.size(), 1U);
    EXPECT_EQ(operations[0].id, "duplicate_folders_scan");

    // Cancelling through the list of active operations must reach the folder run directly: the
    // state is checked with no wait in between.
    viewModel->activeOperations()->cancelActiveOperation("duplicate_folders_scan");
    EXPECT_TRUE(std::holds_alternative<FolderState::Cancelled>(
        duplicates.duplicateFolderReviewScanState().value));
}

TEST_F(DuplicatesSliceFolderScanTests, ACompletedFolderRunReportsTheOptionsAsTheyAreAtItsEnd) {
    DuplicatesSlice& duplicates = startedFolderRun();
    // Created after the start, so the signals of the start itself are not counted.
    QSignalSpy published(&duplicates, &DuplicatesSlice::duplicateFolderReviewScanStateChanged);
    folderEngine->send(folderProgressEvent(5));
    folderEngine->send(stageEvent(DuplicateFolderScanStage::shapeBucketing));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return snapshotOf(duplicates)->activeStage ==
                   DuplicateFolderReviewProgressStage::shapeBucketing;
        },
        5000));
    // Two events were sent, yet the progress and the stage change are published together, giving
    // one signal.
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(snapshotOf(duplicates)->statusMessage.english,
              "Dropping unique folder shapes before hashing.");

    // The run began under the earlier options. The finish breadcrumb must show the value set here,
    // which proves that the options are read at the end of the run and not kept from its start.
    DuplicateReviewOptions cloud = duplicates.duplicateReviewOptions();
    cloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(cloud);
    folderEngine->send(folderFinishedEvent());
    folderEngine->finish();

    ASSERT_TRUE(waitForFolderState<FolderState::Completed>(duplicates));
    EXPECT_EQ(snapshotOf(duplicates)->statusMessage.english, "Exact folder review finished.");
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_FALSE(duplicates.hasDuplicateReviewScanTask());
    const CrashReportBreadcrumb finished = crashReporting.breadcrumbs().back();
    EXPECT_EQ(finished.category, "runtime.duplicate_review.folder_scan_finished");
    EXPECT_EQ(finished.data.at("cloud_handling"), "includeCloudOnlyWithWarning");
    EXPECT_EQ(finished.data.at("issues"), "2");
    EXPECT_EQ(finished.data.at("skipped_cloud_only"), "1");
    // The counters line may be written after the state turns Completed, so it is awaited before
    // the log is checked.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !reviewLogLines("folder event counters").empty(); }, 5000));
    EXPECT_EQ(
        reviewLogLines("info folder scan finished groups=0 issues=2 logicalReclaimableBytes=0 "
                       "mode=exact_folder partialOverlapGroups=0 scope=customFolder "
                       "skippedCloudOnly=1 skippedCloudUnknown=0")
            .size(),
        1U);
    // Publishing two events as one does not affect the counters: one progress, one stage change
    // and one finish were sent, and each is counted.
    EXPECT_EQ(
        reviewLogLines("debug folder event counters finished=1 stageChanged=1 stageProgress=1")
            .size(),
        1U);
}

TEST_F(DuplicatesSliceFolderScanTests, ShowMoreListsTheNextTwentyGroupsInTheEngineOrder) {
    DuplicatesSlice& duplicates = startedFolderRun();
    // Sends g0 to g44 in order, so a group's number is also its expected index in the list.
    for (int index = 0; index < 45; ++index) {
        const std::string id = "g" + std::to_string(index);
        folderEngine->send({DuplicateFolderScanEvent::Group{
            testing::engineFolderGroup(id, {dataFolder + "/a/" + id, dataFolder + "/b/" + id})}});
    }
    // The summary's total matches the 45 groups sent. It stays at 45 in the tuples below while the
    // number of listed groups grows.
    DuplicateFolderScanSummary summary;
    summary.confirmedGroups = 45;
    folderEngine->send({DuplicateFolderScanEvent::Finished{summary}});
    folderEngine->finish();
    ASSERT_TRUE(waitForFolderState<FolderState::Completed>(duplicates));

    // Takes the snapshot and the section texts from the same state, so one comparison covers the
    // counts, the last listed id and the wording. It needs at least one listed group because of
    // back().
    const auto listed = [&] {
        const auto snapshot = snapshotOf(duplicates);
        const auto section = DuplicateReviewFolderGroupsSection::make(
            duplicates.duplicateFolderReviewScanState(), localization);
        return std::tuple{snapshot->groups.size(),    snapshot->groups.back().id,
                          snapshot->hiddenGroupCount, snapshot->summary.confirmedGroups,
                          section.hiddenText,         section.showMoreText};
    };
    // Of 45 groups 20 are listed, which leaves 25 hidden, and the button offers a full step of 20.
    EXPECT_EQ(listed(), std::tuple(20U, "g19", 25, 45, "25 more groups hidden in this preview.",
                                   "Show 20 More"));
    duplicates.showMoreDuplicateFolderReviewGroups();
    // Now 40 are listed and 5 remain, so the button offers those 5 and not another 20.
    EXPECT_EQ(listed(), std::tuple(40U, "g39", 5, 45, "5 more groups hidden in this preview.",
                                   "Show 5 More"));
    duplicates.showMoreDuplicateFolderReviewGroups();
    // With nothing hidden both texts are empty.
    EXPECT_EQ(listed(), std::tuple(45U, "g44", 0, 45, "", ""));
    // Index 20 is the first group the second step added; finding g20 there shows that new groups
    // are appended without reordering.
    EXPECT_EQ(snapshotOf(duplicates)->groups[20].id, "g20");

    // A further request has nothing to add, so it must leave the state unwritten and emit no
    // signal.
    QSignalSpy written(&duplicates, &DuplicatesSlice::duplicateFolderReviewScanStateChanged);
    duplicates.showMoreDuplicateFolderReviewGroups();
    EXPECT_EQ(written.count(), 0);
}

TEST_F(DuplicatesSliceFolderScanTests, AFolderEngineErrorFailsTheFolderRunOnly) {
    DuplicatesSlice& duplicates = startedFolderRun();
    // The engine ends the run with an error and no Finished event, so the failure has to end the
    // run by itself.
    folderEngine->fail(DuplicateScanError::rootDoesNotExist(dataFolder));

    ASSERT_TRUE(waitForFolderState<FolderState::Failed>(duplicates));
    // A reference into the slice's state, valid as long as that state is not replaced.
    const auto& failure =
        std::get<FolderState::Failed>(duplicates.duplicateFolderReviewScanState().value)
            .presentation;
    EXPECT_EQ(failure.title, "Exact folder scan failed");
    EXPECT_EQ(failure.recovery, "Check folder access and run the folder scan again.");
    // The file review was not started, so it must still be Idle. The run ID is cleared as it is
    // after a completed run.
    EXPECT_TRUE(std::holds_alternative<DuplicateReviewScanState::Idle>(
        duplicates.duplicateReviewScanState().value));
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_EQ(crashReporting.breadcrumbs().back().category,
              "runtime.duplicate_review.folder_scan_failed");
}

TEST_F(DuplicatesSliceFolderScanTests, AUserCancelKeepsTheLastShownFolderProgress) {
    DuplicatesSlice& duplicates = startedFolderRun();
    // Waiting until this stage is shown gives the cancel some progress to keep.
    folderEngine->send(stageEvent(DuplicateFolderScanStage::fingerprinting));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return snapshotOf(duplicates)->activeStage ==
                   DuplicateFolderReviewProgressStage::fingerprinting;
        },
        5000));

    duplicates.cancelDuplicateFolderReviewScan();

    const auto* cancelled =
        std::get_if<FolderState::Cancelled>(&duplicates.duplicateFolderReviewScanState().value);
    ASSERT_NE(cancelled, nullptr);
    // A copy, because the pointer leads into state that could be replaced while the event loop
    // runs below.
    const FolderState lastShown{*cancelled};
    EXPECT_EQ(cancelled->snapshot.statusMessage.english, "Exact folder scan cancelled.");
    EXPECT_EQ(cancelled->snapshot.activeStage, DuplicateFolderReviewProgressStage::fingerprinting);
    using Status = DuplicateReviewStageStatus;
    // Fingerprinting is the fourth of six rows. The three before it count as completed; the active
    // row and the two after it become cancelled.
    std::vector<Status> statuses;
    for (const auto& row : cancelled->snapshot.stages)
        statuses.push_back(row.status);
    EXPECT_EQ(statuses,
              (std::vector<Status>{Status::completed, Status::completed, Status::completed,
                                   Status::cancelled, Status::cancelled, Status::cancelled}));
    // The state changes at once, but the reader of engine events stops later, so its end and the
    // log line are awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return folderEngine->readerStopped(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !reviewLogLines("info folder scan cancelled").empty(); }, 5000));
    // Lets the event loop run a little longer, so that a late event would have the chance to
    // overwrite the cancelled state.
    QTest::qWait(50);
    EXPECT_EQ(duplicates.duplicateFolderReviewScanState(), lastShown);
    EXPECT_EQ(crashReporting.breadcrumbs().back().category,
              "runtime.duplicate_review.folder_scan_cancel_requested");

    // With no run left, a second cancel is just noted in the debug log.
    duplicates.cancelDuplicateFolderReviewScan();
    EXPECT_EQ(reviewLogLines("debug folder cancel ignored because no scan is running "
                             "mode=exact_folder")
                  .size(),
              1U);
}

TEST_F(DuplicatesSliceFolderScanTests, TheFolderConfigurationFollowsThePackageAndCloudOptions) {
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::homeFolder);
    const DuplicateFolderScanConfiguration boundary =
        duplicates.makeDuplicateFolderScanConfiguration();
    EXPECT_EQ(boundary.partialHashChunkSizeBytes, 65'536);
    EXPECT_EQ(boundary.fullHashChunkSizeBytes, 1'048'576);
    EXPECT_EQ(boundary.cloudHandling, DuplicateCloudScanHandling::localMaterializedOnly);
    EXPECT_EQ(boundary.maximumIssueEventsPerReason, 50);
    EXPECT_EQ(boundary.packagePolicy, DuplicateFolderPackagePolicy::boundary);
    EXPECT_EQ(boundary.metadataPolicy.version, "metadata-noise-v1");
    // The carriage return belongs to the name "Icon\r" and must stay for the name to match. The
    // names are a set, so their order does not matter here.
    EXPECT_EQ(boundary.metadataPolicy.excludedNames,
              (std::set<std::string>{".DS_Store", ".fseventsd", ".Spotlight-V100", ".Trashes",
                                     ".TemporaryItems", "Icon\r"}));
    EXPECT_EQ(boundary.metadataPolicy.excludedPrefixes, std::vector<std::string>{"._"});
    // Counting to exactly 1 also catches a prefix listed twice. Further prefixes are allowed, as
    // the list is not compared as a whole.
    for (const std::string& excluded :
         {home.path() + "/.Trash", home.path() + "/.cache", home.path() + "/Library",
          home.path() + "/.local/share/Trash"})
        EXPECT_TRUE(std::ranges::count(boundary.excludedPathPrefixes, excluded) == 1) << excluded;

    DuplicateReviewOptions options;
    options.packageHandling = DuplicateReviewPackageHandling::scanInsidePackages;
    options.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(options);
    // Built anew from the current options. The earlier configuration is a separate value, so both
    // outcomes can be compared within one test.
    const DuplicateFolderScanConfiguration inside =
        duplicates.makeDuplicateFolderScanConfiguration();
    EXPECT_EQ(inside.packagePolicy, DuplicateFolderPackagePolicy::scanInside);
    EXPECT_EQ(inside.cloudHandling,
              DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent);
}

} // namespace
} // namespace kelvane
