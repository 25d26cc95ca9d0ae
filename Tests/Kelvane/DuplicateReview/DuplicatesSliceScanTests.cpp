/*
 * Runs the duplicate scan of DuplicatesSlice against engines whose event streams the tests feed by
 * hand, and checks what becomes visible: state, log lines, breadcrumbs, tags and active
 * operations. A typical test starts a run, waits until the engine has been asked, sends events,
 * ends the stream by finish or fail, and then waits for the state to change. Starting and
 * cancelling take effect within the call, while engine events arrive later, so only the latter
 * need waiting. The remaining tests call the rules for excluded roots, configuration, hash
 * concurrency, detail text and publication timing directly, without a run.
 */
#include "DuplicateEngine/DuplicateScanError.h"
#include "Kelvane/App/ActiveOperations.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScanTexts.h"
#include "Kelvane/DuplicatesSlice/DuplicateScanPublicationThrottle.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <variant>

namespace kelvane {
namespace {

using ReviewScanState = DuplicateReviewScanState;

// Carries a counter and neither a group nor an issue, so it is the event to use when a test needs
// progress that changes no list.
DuplicateScanEvent progressEvent(std::int64_t scannedCount) {
    return {DuplicateScanEvent::StageProgress{{DuplicateScanStage::metadataScan, scannedCount}}};
}

// Adds an issue row, which counts as a list change and is therefore published without waiting for
// the interval.
DuplicateScanEvent inaccessibleEvent(const std::string& path) {
    return {DuplicateScanEvent::Inaccessible{
        {path, DuplicatePathIssueReason::inaccessible, "Permission denied", std::nullopt}}};
}

// The id doubles as the file name of both copies: id "g1" in folder "/h/Data" gives "/h/Data/a/g1"
// and "/h/Data/b/g1". Distinct ids therefore also give distinct paths.
DuplicateScanEvent groupEvent(const std::string& id, const std::string& folder) {
    return {DuplicateScanEvent::Group{
        testing::duplicateGroupOfPaths(id, {folder + "/a/" + id, folder + "/b/" + id})}};
}

// Each group is worth 10 bytes, so finishedEvent(25) reports 250 reclaimable bytes. Tests that
// expect a byte total rely on this factor.
DuplicateScanEvent finishedEvent(std::int64_t groups) {
    DuplicateScanSummary summary;
    summary.metadataEntriesScanned = 40;
    summary.confirmedGroups = groups;
    summary.logicalReclaimableBytes = groups * 10;
    return {DuplicateScanEvent::Finished{summary}};
}

// The engines, the temporary home, the log reader and the crash reporting come from the base
// fixture. The helpers build on each other: startedRun goes through sliceOnDataFolder, so a test
// calls one or the other, depending on whether it checks the start itself.
class DuplicatesSliceScanTests : public ::testing::Test, protected testing::DuplicatesSliceFixture {
protected:
    /// The slice on the custom folder `<home>/Data`, which exists.
    DuplicatesSlice& sliceOnDataFolder() {
        std::filesystem::create_directories(dataFolder);
        DuplicatesSlice& duplicates = slice();
        duplicates.setDuplicateReviewCustomFolderPath(dataFolder);
        duplicates.setDuplicateReviewScope(DuplicateReviewScope::customFolder);
        return duplicates;
    }

    /// Starts a file run and waits until the engine was asked for its stream.
    DuplicatesSlice& startedRun() {
        DuplicatesSlice& duplicates = sliceOnDataFolder();
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns a reference. A failed start is recorded, but the
        // helper still goes on and returns the slice.
        EXPECT_TRUE(duplicates.startDuplicateReviewScan());
        EXPECT_TRUE(fileEngine->waitForScans(1));
        return duplicates;
    }

    // Callers dereference the result without a null check, so use it only in a state that carries
    // a snapshot; here those are scanning, completed and cancelled. Call it again after each
    // change instead of keeping the pointer, since the state behind it may have been replaced.
    const DuplicateReviewProgressSnapshot* snapshotOf(const DuplicatesSlice& duplicates) {
        return duplicates.duplicateReviewScanState().snapshot();
    }

    // qWaitFor keeps processing Qt events while it waits, which a plain sleep would not, so queued
    // work on this thread can run. It returns as soon as the condition holds, or false after five
    // seconds.
    bool waitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 5000);
    }

    // Can be built from the home because base classes are initialised before members. This is only
    // the path; the folder is created in sliceOnDataFolder.
    std::string dataFolder = home.path() + "/Data";
};

TEST_F(DuplicatesSliceScanTests, AStartShowsTheInitialProgressAndScansTheResolvedRoot) {
    DuplicatesSlice& duplicates = sliceOnDataFolder();
    // Leftovers of an earlier review are planted so that the checks below can see the start clear
    // both the selection and its message.
    duplicates.setDuplicateReviewSelectionsByGroupID({{"g", {"g", {"/x"}, {}, {}, {}}}});
    duplicates.setDuplicateReviewLastSelectionStatusMessage("Selection updated.");

    ASSERT_TRUE(duplicates.startDuplicateReviewScan());

    // Read directly after the start, without waiting, so the first snapshot has to be set inside
    // the call itself and not by the first engine event.
    const auto* scanning =
        std::get_if<ReviewScanState::Scanning>(&duplicates.duplicateReviewScanState().value);
    ASSERT_NE(scanning, nullptr);
    EXPECT_EQ(scanning->snapshot.activeStage, DuplicateReviewProgressStage::metadataScan);
    EXPECT_EQ(scanning->snapshot.statusMessage.english, "Scanning file metadata.");
    EXPECT_EQ(scanning->snapshot.rootDisplayName, "Data");
    EXPECT_EQ(scanning->snapshot.runID, duplicates.duplicateReviewActiveRunID());
    EXPECT_TRUE(duplicates.duplicateReviewSelectionsByGroupID().empty());
    EXPECT_FALSE(duplicates.duplicateReviewLastSelectionStatusMessage());
    EXPECT_TRUE(duplicates.hasDuplicateReviewScanTask());
    // The recorded root and configuration are read only after this wait, because the request may
    // reach the engine later than the start returns.
    ASSERT_TRUE(fileEngine->waitForScans(1));
    EXPECT_EQ(fileEngine->root(0), dataFolder);
    // No option was set, so this is the default minimum of 1024 * 1024 bytes; the log line below
    // must show the same number.
    EXPECT_EQ(fileEngine->configuration(0).minimumFileSizeBytes, 1'048'576);

    const std::vector<std::string> lines = reviewLogLines("scan start");
    ASSERT_EQ(lines.size(), 1U);
    // One search string covers all fields, so it also fixes their order, alphabetical by key, and
    // their spacing. A new field whose key sorts between these breaks the match.
    EXPECT_NE(lines[0].find("cloudDownloadAcknowledged=false cloudHandling=localMaterializedOnly "
                            "fileTypes=all minimumFileSizeBytes=1048576 "
                            "packageHandling=excludePackages scope=customFolder"),
              std::string::npos)
        << lines[0];
    // The tag lasts as long as the run; the test of a completed run checks that it is gone again.
    EXPECT_EQ(crashReporting.tags().at("kelvane.duplicate_review.mode"), "exact_files");
    EXPECT_EQ(breadcrumbCategories(),
              std::vector<std::string>{"runtime.duplicate_review.scan_started"});

    // The operations list has to show the same text as the snapshot's status message, under an id
    // of its own for file scans.
    const std::vector<ActiveOperationStatus> operations =
        viewModel->activeOperations()->activeOperationStatuses();
    ASSERT_EQ(operations.size(), 1U);
    EXPECT_EQ(operations[0].id, "duplicate_files_scan");
    EXPECT_EQ(operations[0].detail, "Scanning file metadata.");
    EXPECT_TRUE(operations[0].isCancellable);
}

TEST_F(DuplicatesSliceScanTests, ProgressReachesTheScreenWhenItsListsChangeOrHalfASecondPassed) {
    DuplicatesSlice& duplicates = startedRun();
    // The spy is attached after the start, so the publication made by the start is not counted.
    QSignalSpy published(&duplicates, &DuplicatesSlice::duplicateReviewScanStateChanged);

    // A counter alone, right after the start, waits; the new issue row that follows is shown at
    // once and carries the counter with it.
    fileEngine->send(progressEvent(10));
    fileEngine->send(inaccessibleEvent(dataFolder + "/locked"));
    ASSERT_TRUE(waitFor([&] { return snapshotOf(duplicates)->issues.size() == 1; }));
    // One signal for two events shows that the counter did not go out alone, and the value 10
    // below shows that it was held back, not lost.
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(snapshotOf(duplicates)->summary.metadataEntriesScanned, 10);

    // Half a second later a counter alone is shown too.
    QTest::qWait(600);
    // The 600 ms wait outlasts the 500 ms interval, which the publication of the issue row had
    // restarted, so this counter needs no list change to be shown.
    fileEngine->send(progressEvent(25));
    ASSERT_TRUE(
        waitFor([&] { return snapshotOf(duplicates)->summary.metadataEntriesScanned == 25; }));
    EXPECT_EQ(published.count(), 2);

    // A confirmed group is shown at once.
    fileEngine->send(groupEvent("g1", dataFolder));
    ASSERT_TRUE(waitFor([&] { return snapshotOf(duplicates)->groups.size() == 1; }));
    // The three publications are the issue row, the late counter and the group.
    EXPECT_EQ(published.count(), 3);
}

TEST_F(DuplicatesSliceScanTests, ACompletedRunKeepsItsResultAndEndsTheRun) {
    DuplicatesSlice& duplicates = startedRun();
    fileEngine->send(groupEvent("g1", dataFolder));
    // The summary travels in this event and the stream is closed after it; the test waits for
    // Completed only once both are done.
    fileEngine->send(finishedEvent(1));
    fileEngine->finish();

    ASSERT_TRUE(waitFor([&] {
        return std::holds_alternative<ReviewScanState::Completed>(
            duplicates.duplicateReviewScanState().value);
    }));
    const DuplicateReviewProgressSnapshot& snapshot = *snapshotOf(duplicates);
    EXPECT_EQ(snapshot.statusMessage.english, "Duplicate review finished.");
    EXPECT_EQ(snapshot.groups.size(), 1U);
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_FALSE(duplicates.hasDuplicateReviewScanTask());
    EXPECT_FALSE(crashReporting.tags().contains("kelvane.duplicate_review.mode"));
    EXPECT_EQ(breadcrumbCategories().back(), "runtime.duplicate_review.scan_finished");
    EXPECT_EQ(crashReporting.breadcrumbs().back().data.at("groups"), "1");
    // The state can already be Completed before the counters line is written, so the line gets a
    // wait of its own.
    ASSERT_TRUE(waitFor([&] { return !reviewLogLines("event counters").empty(); }));
    const std::vector<std::string> finished = reviewLogLines("scan finished");
    ASSERT_EQ(finished.size(), 1U);
    // The 10 bytes come from finishedEvent(1), that is 1 * 10.
    EXPECT_NE(finished[0].find("filteredSkipped=0 groups=1 issues=0 logicalReclaimableBytes=10 "
                               "scope=customFolder"),
              std::string::npos)
        << finished[0];
    EXPECT_NE(reviewLogLines("event counters")[0].find("finished=1 group=1"), std::string::npos);
    EXPECT_TRUE(viewModel->activeOperations()->activeOperationStatuses().empty());
}

TEST_F(DuplicatesSliceScanTests, ShowMoreListsTheNextTwentyGroupsUntilNoneIsHidden) {
    DuplicatesSlice& duplicates = startedRun();
    // 25 groups exceed the 20 that are listed at first, which leaves 5 hidden.
    for (int index = 0; index < 25; ++index)
        fileEngine->send(groupEvent("g" + std::to_string(index), dataFolder));
    fileEngine->send(finishedEvent(25));
    fileEngine->finish();
    ASSERT_TRUE(waitFor([&] {
        return std::holds_alternative<ReviewScanState::Completed>(
            duplicates.duplicateReviewScanState().value);
    }));
    EXPECT_EQ(snapshotOf(duplicates)->groups.size(), 20U);

    // Works on the completed state: no run is needed to list more groups.
    duplicates.showMoreDuplicateReviewGroups();
    const DuplicateReviewProgressSnapshot& shown = *snapshotOf(duplicates);
    ASSERT_EQ(shown.groups.size(), 25U);
    // The hidden groups are appended in the order they arrived, so index 20 holds "g20" and the
    // rows already shown keep their places.
    EXPECT_EQ(shown.groups[20].id, "g20");
    EXPECT_EQ(shown.groups[24].id, "g24");
    EXPECT_EQ(shown.hiddenGroupCount, 0);
    EXPECT_TRUE(shown.hiddenGroups.empty());
    // The totals count hidden groups too and must not change with the number of listed ones: 25
    // groups, 25 * 10 bytes.
    EXPECT_EQ(shown.summary.confirmedGroups, 25);
    EXPECT_EQ(shown.summary.logicalReclaimableBytes, 250);
}

TEST_F(DuplicatesSliceScanTests, AnEngineErrorFailsTheRunAndDropsItsProgress) {
    DuplicatesSlice& duplicates = startedRun();
    fileEngine->send(groupEvent("g1", dataFolder));
    // The type of the error decides how the run ends: a DuplicateScanError leads to Failed, a
    // CancellationError, used in the next test, to Cancelled.
    fileEngine->fail(DuplicateScanError::rootDoesNotExist(dataFolder));

    ASSERT_TRUE(waitFor([&] {
        return std::holds_alternative<ReviewScanState::Failed>(
            duplicates.duplicateReviewScanState().value);
    }));
    const auto& failure =
        std::get<ReviewScanState::Failed>(duplicates.duplicateReviewScanState().value).failure;
    EXPECT_EQ(failure.title, "Duplicate scan failed");
    // The message is the error's own description, while title and recovery are general texts for a
    // failed scan.
    EXPECT_EQ(failure.message,
              DuplicateScanError::rootDoesNotExist(dataFolder).localizedDescription());
    EXPECT_EQ(failure.recovery, "Check folder access and run the scan again.");
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_FALSE(duplicates.hasDuplicateReviewScanTask());
    EXPECT_EQ(crashReporting.breadcrumbs().back().category, "runtime.duplicate_review.scan_failed");
    // The breadcrumb names the kind of error, not its message.
    EXPECT_EQ(crashReporting.breadcrumbs().back().data.at("error_kind"), "DuplicateScanError");
    ASSERT_TRUE(waitFor([&] { return !reviewLogLines("scan failed").empty(); }));
    EXPECT_NE(
        reviewLogLines("scan failed")[0].find("error scan failed errorKind=DuplicateScanError"),
        std::string::npos);
}

TEST_F(DuplicatesSliceScanTests, AnEngineThatWasCancelledEndsTheRunWithWhatItFound) {
    DuplicatesSlice& duplicates = startedRun();
    fileEngine->send(groupEvent("g1", dataFolder));
    // The group is not waited for before the error is sent, so events that were sent earlier must
    // still be applied before the run ends; otherwise the snapshot would hold no group.
    fileEngine->fail(CancellationError());

    ASSERT_TRUE(waitFor([&] {
        return std::holds_alternative<ReviewScanState::Cancelled>(
            duplicates.duplicateReviewScanState().value);
    }));
    EXPECT_EQ(snapshotOf(duplicates)->statusMessage.english, "Duplicate scan cancelled.");
    EXPECT_EQ(snapshotOf(duplicates)->groups.size(), 1U);
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    // This category belongs to a cancellation reported by the engine. A cancel by the user leaves
    // scan_cancel_requested instead, as the next test shows.
    EXPECT_EQ(breadcrumbCategories().back(), "runtime.duplicate_review.scan_cancelled");
}

TEST_F(DuplicatesSliceScanTests, AUserCancelKeepsTheLastShownProgressAndTheStaleRunChangesNothing) {
    DuplicatesSlice& duplicates = startedRun();
    fileEngine->send(groupEvent("g1", dataFolder));
    ASSERT_TRUE(waitFor([&] { return snapshotOf(duplicates)->groups.size() == 1; }));
    // A copy, because the cancel replaces the state that snapshotOf points into.
    const DuplicateReviewProgressSnapshot shownBeforeCancel = *snapshotOf(duplicates);
    // Without an active row the comparison of the rows after the cancel could pass without having
    // tested anything.
    ASSERT_TRUE(std::ranges::any_of(shownBeforeCancel.stages, [](const auto& row) {
        return row.status == DuplicateReviewStageStatus::active;
    }));

    duplicates.cancelDuplicateReviewScan();

    // No wait before this: the cancel has to change the state within the call, without an answer
    // from the engine.
    const auto* cancelled =
        std::get_if<ReviewScanState::Cancelled>(&duplicates.duplicateReviewScanState().value);
    ASSERT_NE(cancelled, nullptr);
    const DuplicateReviewProgressSnapshot lastShown = cancelled->snapshot;
    EXPECT_EQ(lastShown.statusMessage.english, "Duplicate scan cancelled.");
    // The cancel ends the rows with it: none is left running, each keeps its figures.
    ASSERT_EQ(lastShown.stages.size(), shownBeforeCancel.stages.size());
    for (std::size_t index = 0; index < lastShown.stages.size(); ++index) {
        // The expected row is the earlier one with at most its status changed: completed stays,
        // any other status becomes cancelled. Comparing whole rows also catches a changed figure.
        DuplicateReviewStagePresentation expected = shownBeforeCancel.stages[index];
        if (expected.status != DuplicateReviewStageStatus::completed)
            expected.status = DuplicateReviewStageStatus::cancelled;
        EXPECT_EQ(lastShown.stages[index], expected);
    }
    EXPECT_EQ(lastShown.groups.size(), 1U);
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_FALSE(duplicates.hasDuplicateReviewScanTask());
    // The reader stops some time after the cancel. Once it has, send returns false, so the late
    // group cannot reach the slice.
    EXPECT_TRUE(waitFor([&] { return fileEngine->readerStopped(); }));
    EXPECT_FALSE(fileEngine->send(groupEvent("late", dataFolder)));
    // This line marks the end of the old run, and the 50 ms after it leave time for a stray
    // delivery. Only then does the comparison with the copied snapshot show that the stale run
    // wrote nothing.
    ASSERT_TRUE(waitFor([&] { return !reviewLogLines("scan cancelled").empty(); }));
    QTest::qWait(50);
    EXPECT_EQ(duplicates.duplicateReviewScanState(),
              (ReviewScanState{ReviewScanState::Cancelled{lastShown}}));
    EXPECT_EQ(breadcrumbCategories(),
              (std::vector<std::string>{"runtime.duplicate_review.scan_started",
                                        "runtime.duplicate_review.scan_cancel_requested"}));

    // A new run is not disturbed by the end of the one before.
    ASSERT_TRUE(duplicates.startDuplicateReviewScan());
    ASSERT_TRUE(fileEngine->waitForScans(2));
    // The id is kept so that the check after the wait can tell the new run's snapshot from one
    // written by the old run.
    const std::optional<UUID> second = duplicates.duplicateReviewActiveRunID();
    QTest::qWait(50);
    EXPECT_EQ(snapshotOf(duplicates)->runID, second);
    EXPECT_TRUE(std::holds_alternative<ReviewScanState::Scanning>(
        duplicates.duplicateReviewScanState().value));

    // The first call ends the second run, the next one finds none and only logs. The count of 1
    // covers the whole test, so the cancels that did end a run must not log this line.
    duplicates.cancelDuplicateReviewScan();
    duplicates.cancelDuplicateReviewScan();
    EXPECT_EQ(reviewLogLines("cancel ignored because no scan is running").size(), 1U);
}

TEST_F(DuplicatesSliceScanTests, AStartIsRefusedWhileEitherModeScansOrCloudFilesLackConsent) {
    DuplicatesSlice& duplicates = sliceOnDataFolder();
    // A folder run is active first, and it has to block both modes; the second half repeats this
    // with a file run.
    ASSERT_TRUE(duplicates.startDuplicateFolderReviewScan());
    ASSERT_TRUE(folderEngine->waitForScans(1));
    ASSERT_FALSE(duplicates.startDuplicateReviewScan());
    ASSERT_FALSE(duplicates.startDuplicateFolderReviewScan());
    // The prefix "warn" keeps the two messages apart, since "start ignored because" also occurs in
    // the folder line. Both are counted here because the second half of the test triggers the same
    // refusals again.
    EXPECT_EQ(reviewLogLines("warn start ignored because scan is already running").size(), 1U);
    EXPECT_EQ(reviewLogLines("warn folder start ignored because scan is already running").size(),
              1U);
    EXPECT_TRUE(
        std::holds_alternative<ReviewScanState::Idle>(duplicates.duplicateReviewScanState().value));
    duplicates.cancelDuplicateFolderReviewScan();

    // Starting directly after the cancel has to succeed, so a cancelled run must give up its place
    // at once, even if its engine is still stopping.
    ASSERT_TRUE(duplicates.startDuplicateReviewScan());
    ASSERT_TRUE(fileEngine->waitForScans(1));
    ASSERT_FALSE(duplicates.startDuplicateFolderReviewScan());
    ASSERT_FALSE(duplicates.startDuplicateReviewScan());
    // Gives a wrongly accepted start time to reach an engine before the counts are compared; each
    // engine was asked once.
    QTest::qWait(50);
    EXPECT_EQ(fileEngine->scanCount(), 1U);
    EXPECT_EQ(folderEngine->scanCount(), 1U);
    duplicates.cancelDuplicateReviewScan();

    // Refused before the root is looked at: the missing custom folder is not reported.
    duplicates.setDuplicateReviewCustomFolderPath(std::nullopt);
    // Only the cloud handling changes in this copy; the acknowledgement stays false, and that
    // combination is what gets refused.
    DuplicateReviewOptions cloud = duplicates.duplicateReviewOptions();
    cloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(cloud);
    // Comparing with the state from before shows that the refusal writes nothing: the Cancelled
    // state of the last run stays and no failure replaces it.
    const ReviewScanState before = duplicates.duplicateReviewScanState();
    EXPECT_FALSE(duplicates.startDuplicateReviewScan());
    EXPECT_EQ(duplicates.duplicateReviewScanState(), before);
    EXPECT_EQ(reviewLogLines("start ignored because cloud-only opt-in is missing acknowledgement "
                             "cloudDownloadAcknowledged=false "
                             "cloudHandling=includeCloudOnlyWithWarning")
                  .size(),
              1U);
}

TEST_F(DuplicatesSliceScanTests, AScopeThatCannotBeResolvedFailsWithItsOwnPresentation) {
    // Uses the bare slice, so the scope is custom folder while no path was ever set.
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::customFolder);

    EXPECT_FALSE(duplicates.startDuplicateReviewScan());
    const auto* failed =
        std::get_if<ReviewScanState::Failed>(&duplicates.duplicateReviewScanState().value);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->failure.title, "Choose a custom folder");
    EXPECT_EQ(failed->failure.message,
              "Duplicate Review needs a selected folder for the Custom Folder scope.");
    EXPECT_EQ(failed->failure.recovery, "Use Choose Folder, then start the scan.");
    EXPECT_FALSE(duplicates.duplicateReviewActiveRunID());
    EXPECT_FALSE(duplicates.hasDuplicateReviewScanTask());
    EXPECT_EQ(reviewLogLines("error root resolution failed reason=custom_folder_missing "
                             "scope=customFolder")
                  .size(),
              1U);

    // The folder mode writes only its own state.
    EXPECT_FALSE(duplicates.startDuplicateFolderReviewScan());
    EXPECT_TRUE(std::holds_alternative<DuplicateFolderReviewScanState::Failed>(
        duplicates.duplicateFolderReviewScanState().value));
    EXPECT_EQ(reviewLogLines("error folder root resolution failed mode=exact_folder "
                             "reason=custom_folder_missing scope=customFolder")
                  .size(),
              1U);
    // The root is resolved before an engine is asked, so a failure there must leave both counts at
    // zero.
    EXPECT_EQ(fileEngine->scanCount() + folderEngine->scanCount(), 0U);
}

TEST_F(DuplicatesSliceScanTests, ExcludedRootsFollowTheScopeAndTheAppContainerOption) {
    const std::string base = home.path();
    EXPECT_EQ(DuplicatesSlice::duplicateReviewExcludedRootPaths(
                  base, DuplicateReviewScope::homeFolder, true),
              (std::vector<std::string>{base + "/.Trash", base + "/.cache", base + "/Library",
                                        base + "/Library/Containers",
                                        base + "/Library/Group Containers"}));
    // Without the option the two container folders are no longer listed by themselves, but
    // Library, which holds them, stays excluded for the home scope.
    EXPECT_EQ(DuplicatesSlice::duplicateReviewExcludedRootPaths(
                  base, DuplicateReviewScope::homeFolder, false),
              (std::vector<std::string>{base + "/.Trash", base + "/.cache", base + "/Library"}));
    EXPECT_TRUE(DuplicatesSlice::duplicateReviewExcludedRootPaths(
                    base, DuplicateReviewScope::downloads, false)
                    .empty());
}

TEST_F(DuplicatesSliceScanTests, TheFileConfigurationFollowsTheOptionsAndLeavesTheTrashOut) {
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::downloads);
    DuplicateReviewOptions options;
    options.minimumFileSizeBytes = 4096;
    options.fileTypePreset = DuplicateReviewFileTypePreset::images;
    // Emptying the locations is what makes excludeAppContainers false below; the default options
    // at the end of the test give true.
    options.excludedLocations = {};
    options.packageHandling = DuplicateReviewPackageHandling::scanInsidePackages;
    // The acknowledgement is not given, and building the configuration does not ask for it: that
    // condition is checked by startDuplicateReviewScan.
    options.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    duplicates.setDuplicateReviewOptions(options);

    const DuplicateScanConfiguration configuration = duplicates.makeDuplicateScanConfiguration();
    EXPECT_EQ(configuration.minimumFileSizeBytes, 4096);
    // The chunk sizes do not follow the options set above: 64 KiB for the partial hash and 1 MiB,
    // sixteen times as much, for the full one.
    EXPECT_EQ(configuration.partialChunkSizeBytes, 65'536);
    EXPECT_EQ(configuration.fullHashChunkSizeBytes, 1'048'576);
    EXPECT_EQ(configuration.suppressedSkippedEventReasons,
              std::set<DuplicatePathIssueReason>{DuplicatePathIssueReason::belowMinimumFileSize});
    EXPECT_EQ(configuration.maximumSkippedEventsPerReason, 50);
    EXPECT_FALSE(configuration.hashObserver);
    EXPECT_EQ(configuration.cloudProviderStateResolver->resolverIdentifier(),
              "default-public-url-resource-values-v1");
    const DuplicateScanPolicy& policy = configuration.policy;
    // The home trash is left out whatever the scope; nothing else of the home for Downloads
    // without containers excluded.
    EXPECT_EQ(std::ranges::count(policy.excludedPathPrefixes, home.path() + "/.local/share/Trash"),
              1);
    // Counts every prefix below the home. As the trash was just found once, a total of 1 means
    // there is no other; prefixes outside the home are not restricted here.
    EXPECT_EQ(std::ranges::count_if(
                  policy.excludedPathPrefixes,
                  [&](const std::string& path) { return path.starts_with(home.path()); }),
              1);
    // Scanning inside packages has to clear this list and also switch off excludeFinderPackages,
    // checked below.
    EXPECT_TRUE(policy.excludedPackageExtensions.empty());
    EXPECT_EQ(policy.includedFileExtensions, extensions(DuplicateReviewFileTypePreset::images));
    EXPECT_FALSE(policy.excludeFinderPackages);
    EXPECT_FALSE(policy.excludeAppContainers);
    EXPECT_TRUE(policy.skipSymlinks);
    EXPECT_EQ(policy.cloudHandling,
              DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent);

    // Replaces all options at once while the scope stays Downloads, so the differences that follow
    // come from the options alone.
    duplicates.setDuplicateReviewOptions(DuplicateReviewOptions());
    const DuplicateScanPolicy standard = duplicates.makeDuplicateScanConfiguration().policy;
    EXPECT_EQ(standard.excludedPackageExtensions,
              (std::set<std::string>{"app", "musiclibrary", "photoslibrary"}));
    // No preset means that the set is absent, so no filter by extension applies.
    EXPECT_FALSE(standard.includedFileExtensions);
    EXPECT_TRUE(standard.excludeFinderPackages);
    EXPECT_TRUE(standard.excludeAppContainers);
    EXPECT_EQ(standard.cloudHandling, DuplicateCloudScanHandling::localMaterializedOnly);
}

TEST_F(DuplicatesSliceScanTests, HashingLeavesOneCoreFreeAndUsesAtMostFour) {
    // The rule is cores minus one, held between 1 and 4: 3 cores give 2, 8 would give 7 and are
    // cut to 4, and 0 would give -1 and is raised to 1.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {8, 4}, {64, 4}};
    for (const auto& [cores, expected] : cases)
        EXPECT_EQ(DuplicatesSlice::duplicateScanHashConcurrency(cores), expected) << cores;
}

TEST_F(DuplicatesSliceScanTests, TheDetailLineFallsBackToTheStageAndTheGroupedCount) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.activeStage = DuplicateReviewProgressStage::metadataScan;
    snapshot.summary.metadataEntriesScanned = 1234;
    // An empty message and one of whitespace alone must both count as missing; the detail is then
    // built from the stage and the scanned count, 1234 written as "1,234".
    for (const std::string blank : {"", " \n\t"}) {
        snapshot.statusMessage = {"", blank};
        EXPECT_EQ(duplicateFilesScanActiveOperationDetail(snapshot, localization),
                  "Metadata scan \u00b7 1,234 scanned");
    }
    // The message wins over the stage as soon as text is left after trimming, and only its outer
    // whitespace is removed.
    snapshot.statusMessage = {"", "  Hashing candidate prefixes.\n"};
    EXPECT_EQ(duplicateFilesScanActiveOperationDetail(snapshot, localization),
              "Hashing candidate prefixes.");
    // The underlying rule by itself: trim the text, and take the fallback if nothing remains.
    EXPECT_EQ(activeOperationDetail(" \n", "fallback"), "fallback");
    EXPECT_EQ(activeOperationDetail(" done \n", "fallback"), "done");
}

TEST(DuplicateScanPublicationThrottleTests, CountersAloneWaitHalfASecondListChangesDoNot) {
    using Throttle = DuplicateScanPublicationThrottle;
    using std::chrono::milliseconds;
    // The throttle is given its times as arguments, so fixed time points replace real waiting and
    // the results do not depend on the speed of the machine.
    const Throttle::Clock::time_point start{};
    const Throttle::Shape shown{0, 2, 1};
    // The first three rows keep the shape and test the limit: 499 ms is too early, 500 ms is
    // enough. The others change one of the three numbers each and must publish after 1 ms.
    const std::vector<std::tuple<Throttle::Shape, milliseconds, bool>> cases = {
        {shown, milliseconds(100), false},  {shown, milliseconds(499), false},
        {shown, milliseconds(500), true},   {{1, 2, 1}, milliseconds(1), true},
        {{0, 3, 1}, milliseconds(1), true}, {{0, 2, 2}, milliseconds(1), true},
    };
    for (const auto& [shape, after, expected] : cases) {
        // A fresh throttle for each row, because a publication changes what the throttle remembers
        // and would affect the rows after it.
        Throttle throttle(shown, start);
        EXPECT_EQ(throttle.shouldPublish(shape, start + after), expected) << after.count();
    }

    // A publication restarts the interval.
    Throttle throttle(shown, start);
    // The changed shape is published at 400 ms and becomes the one last shown. At 600 ms the same
    // shape is only 200 ms old, so it has to wait, although 600 ms have passed since the start.
    ASSERT_TRUE(throttle.shouldPublish({0, 3, 1}, start + milliseconds(400)));
    EXPECT_FALSE(throttle.shouldPublish({0, 3, 1}, start + milliseconds(600)));
}

} // namespace
} // namespace kelvane
