/*
 * Feeds folder scan events into a progress accumulator and checks the stage rows, totals, issue
 * rows and log lines that come out. Events go in through apply with a fixed time, and snapshot
 * then gives the view that the progress and issues sections are built from. Totals cover every
 * event, while group and issue rows are capped, with the remainder given as a hidden count. The
 * loggers of one test write into one shared list, so its size carries over from one accumulator to
 * the next. The last test checks the byte buckets used in log metadata.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewProgressSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewLogging.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressAccumulator.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace kelvane {
namespace {

using FolderEvent = DuplicateFolderScanEvent;
using EngineStage = DuplicateFolderScanStage;
using FolderStage = DuplicateFolderReviewProgressStage;
using StageStatus = DuplicateReviewStageStatus;
using IssueReason = DuplicatePathIssueReason;

// Owns its text, because the logger hands over a string_view that need not outlive the callback.
struct LoggedEntry {
    LogLevel level;
    std::string message;
    LogMetadata metadata;
};

class DuplicateFolderReviewProgressAccumulatorTest : public ::testing::Test {
protected:
    // The callback holds its own shared pointer to the list, so entries can be written for as long
    // as some copy of the logger lives, and the test reads the same list.
    DuplicateReviewLogger capturingLogger(std::optional<LogLevel> level) {
        auto entries = logged;
        return DuplicateReviewLogger(level, [entries](LogLevel entryLevel, std::string_view message,
                                                      const LogMetadata& metadata,
                                                      const std::source_location&) {
            entries->push_back({entryLevel, std::string(message), metadata});
        });
    }

    // The start time of 100 is also the first update time, until an event with a later time is
    // applied.
    DuplicateFolderReviewProgressAccumulator start(std::optional<LogLevel> level = std::nullopt) {
        return DuplicateFolderReviewProgressAccumulator::start(UUID::random(), "Home", "/home/u",
                                                               Date::fromSecondsSince1970(100),
                                                               capturingLogger(level));
    }

    void apply(DuplicateFolderReviewProgressAccumulator& accumulator, FolderEvent::Issue issue) {
        accumulator.apply(FolderEvent{std::move(issue)}, Date::fromSecondsSince1970(101), lookup);
    }
    // Repeated calls with the default path still count as separate issues; the tests vary the
    // reason, or pass a path where samples or locations matter.
    void issue(DuplicateFolderReviewProgressAccumulator& accumulator, IssueReason reason,
               std::string path = "/p") {
        apply(accumulator,
              FolderEvent::Issue{DuplicatePathIssue{std::move(path), reason, "", std::nullopt}});
    }
    // The three counts are given in the order scanned, candidates, completed. The value between
    // the last two stays zero in these tests.
    void progress(DuplicateFolderReviewProgressAccumulator& accumulator, EngineStage stage,
                  std::int64_t scanned, std::int64_t candidates, std::int64_t completed) {
        accumulator.apply(
            FolderEvent{FolderEvent::StageProgress{{stage, scanned, candidates, 0, completed}}},
            Date::fromSecondsSince1970(102), lookup);
    }

    std::shared_ptr<std::vector<LoggedEntry>> logged = std::make_shared<std::vector<LoggedEntry>>();
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, FreshSnapshot) {
    // A message passed to snapshot replaces the accumulator's own text, which for a fresh scan is
    // the metadata one checked at the end.
    const auto snapshot = start().snapshot({"", "Starting"});
    EXPECT_EQ(snapshot.activeStage, FolderStage::metadataScan);
    EXPECT_EQ(snapshot.stages,
              DuplicateFolderReviewProgressAccumulator::initialStages(FolderStage::metadataScan));
    // There are six rows, index 0 to 5. Only the first is expected to be under way before an event
    // arrives.
    EXPECT_EQ(snapshot.stages[0].status, StageStatus::active);
    EXPECT_EQ(snapshot.stages[5].status, StageStatus::waiting);
    EXPECT_TRUE(snapshot.groups.empty());
    EXPECT_TRUE(snapshot.issues.empty());
    EXPECT_EQ(snapshot.hiddenGroupCount, 0);
    EXPECT_EQ(snapshot.hiddenIssueCount, 0);
    EXPECT_EQ(snapshot.updatedAt, Date::fromSecondsSince1970(100));
    EXPECT_EQ(snapshot.statusMessage.english, "Starting");
    EXPECT_EQ(start().statusMessage().english, "Scanning folder trees and metadata.");
}

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, TwentyFirstGroupIsCountedButHidden) {
    auto accumulator = start(LogLevel::debug);
    // Twenty-one groups of 10 bytes give 210 in the totals, though only 20 become rows. The member
    // paths do not have to exist for a group to be counted.
    for (int index = 0; index < 21; ++index)
        accumulator.apply(FolderEvent{FolderEvent::Group{testing::engineFolderGroup(
                              "g" + std::to_string(index), {"/gone/a", "/gone/b"},
                              DuplicateFolderOverlapKind::partialOverlap, 10)}},
                          Date::fromSecondsSince1970(200), lookup);
    const auto snapshot = accumulator.snapshot();
    EXPECT_EQ(snapshot.groups.size(), 20U);
    EXPECT_EQ(snapshot.hiddenGroupCount, 1);
    EXPECT_EQ(snapshot.summary.confirmedGroups, 21);
    EXPECT_EQ(snapshot.summary.logicalReclaimableBytes, 210);
    EXPECT_EQ(snapshot.summary.partialOverlapGroups, 21);
    // A group event moves the active stage by itself; no stage change was sent.
    EXPECT_EQ(snapshot.activeStage, FolderStage::confirmedGroups);
    // The hidden group writes no log line, so there are 20 entries for 21 events.
    EXPECT_EQ(logged->size(), 20U);
    EXPECT_EQ(accumulator.eventCountsByName.at("group"), 21);
}

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, IssueBucketsOrderLimitsAndSamples) {
    auto accumulator = start();
    for (int index = 0; index < 5; ++index)
        issue(accumulator, IssueReason::inaccessible, "/p" + std::to_string(index));
    issue(accumulator, IssueReason::hashFailed);
    issue(accumulator, IssueReason::cloudOnlyPlaceholder);
    issue(accumulator, IssueReason::belowMinimumFileSize);
    issue(accumulator, IssueReason::cloudProviderStateUnknown);
    const auto snapshot = accumulator.snapshot();
    // Five inaccessible paths plus one failed hash make 6. The other three reasons count as
    // skipped, and the two cloud ones also raise their own counters, so those counters are part of
    // the 3 and not extra to it.
    EXPECT_EQ(snapshot.summary.inaccessibleCount, 6);
    EXPECT_EQ(snapshot.summary.skippedCount, 3);
    EXPECT_EQ(snapshot.summary.skippedCloudOnlyCount, 1);
    EXPECT_EQ(snapshot.summary.skippedCloudProviderUnknownCount, 1);

    std::vector<std::string> order;
    for (const auto& row : snapshot.issues)
        order.push_back(row.id);
    // Rows are sorted by count, highest first, and ties by id. The reason with 5 leads, and the
    // four with 1 each follow alphabetically, whatever order they arrived in.
    EXPECT_EQ(order, (std::vector<std::string>{"inaccessible", "belowMinimumFileSize",
                                               "cloudOnlyPlaceholder", "cloudProviderStateUnknown",
                                               "hashFailed"}));
    const DuplicateReviewIssuePresentation& first = snapshot.issues[0];
    EXPECT_EQ(first.count, 5);
    // Only the first three of the five paths are kept as samples, in order of arrival, while the
    // count still says 5.
    EXPECT_EQ(first.samplePaths, (std::vector<std::string>{"/p0", "/p1", "/p2"}));
    EXPECT_EQ(first.tone, DuplicateReviewIssueTone::error);
    EXPECT_EQ(first.symbolName, "exclamationmark.triangle.fill");
    EXPECT_EQ(snapshot.issues[1].tone, DuplicateReviewIssueTone::warning);
    EXPECT_EQ(snapshot.issues[1].symbolName, "info.circle");
}

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, NineReasonsShowEightRows) {
    auto accumulator = start();
    // One issue per reason makes every count equal, so the id alone decides the order. Sorted that
    // way, symlink comes ninth and is the row left out, although it was reported first.
    const IssueReason reasons[] = {IssueReason::symlink,
                                   IssueReason::packageDirectory,
                                   IssueReason::appLibrary,
                                   IssueReason::appContainer,
                                   IssueReason::excludedFileType,
                                   IssueReason::nonRegularFile,
                                   IssueReason::inaccessible,
                                   IssueReason::hashFailed,
                                   IssueReason::providerManagedExcluded};
    for (const IssueReason reason : reasons)
        issue(accumulator, reason);
    const auto snapshot = accumulator.snapshot();
    EXPECT_EQ(snapshot.issues.size(), 8U);
    EXPECT_EQ(snapshot.hiddenIssueCount, 1);
    EXPECT_EQ(snapshot.issues.back().reason, IssueReason::providerManagedExcluded);
}

// Each excluded location the folder engine reports is counted, and titled, as what it is.
TEST_F(DuplicateFolderReviewProgressAccumulatorTest, EachExcludedSubtreeIsShownAsTheLocationItIs) {
    auto accumulator = start();
    issue(accumulator, IssueReason::trash, "/home/u/.local/share/Trash");
    issue(accumulator, IssueReason::trash, "/home/u/.local/share/Trash/files/old");
    issue(accumulator, IssueReason::cacheFolder, "/home/u/.cache");
    issue(accumulator, IssueReason::appContainer, "/home/u/Library/Containers/app");
    issue(accumulator, IssueReason::excludedFolder, "/home/u/Library");
    // The issues section takes a scan state and not a snapshot, so the snapshot is wrapped in a
    // completed state.
    const DuplicateFolderReviewScanState state{
        DuplicateFolderReviewScanState::Completed{accumulator.snapshot()}};

    std::vector<std::pair<std::string, std::int64_t>> rows;
    for (const auto& row : accumulator.snapshot().issues)
        rows.emplace_back(row.id, row.count);
    // The two trash paths, one inside the other, share one row with a count of 2. That puts trash
    // ahead of the three single rows, which are sorted by id.
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"trash", 2}, {"appContainer", 1}, {"cacheFolder", 1}, {"excludedFolder", 1}}));
    std::vector<std::string> titles;
    for (const auto& card : DuplicateReviewIssuesSection::forFolders(state, lookup).cards)
        titles.push_back(card.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Trash excluded", "App containers excluded",
                                                "Cache folders excluded", "Excluded folders"}));
    // All five count as skipped: 2 + 1 + 1 + 1.
    EXPECT_EQ(accumulator.snapshot().summary.skippedCount, 5);
}

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, StageProgressFractionsAndRunningMaxima) {
    auto accumulator = start();
    // With no candidates there is nothing to divide by, so the fraction stays empty instead of
    // becoming 0 or 1. Progress in a later stage also marks the earlier rows as completed.
    progress(accumulator, EngineStage::fullHashing, 0, 0, 5);
    EXPECT_EQ(accumulator.stages[2].progressFraction, std::nullopt);
    EXPECT_EQ(accumulator.stages[0].progressFraction, 1.0);
    EXPECT_EQ(accumulator.stages[0].status, StageStatus::completed);
    // 300 of 200 would be 1.5; the fraction is capped at 1.
    progress(accumulator, EngineStage::fullHashing, 50, 200, 300);
    EXPECT_EQ(accumulator.stages[2].progressFraction, 1.0);
    // The fraction follows the newest event, 25 / 100 = 0.25, and so may fall. The counts keep
    // their highest values: scanned stays at 50 and not 40, completed at 300 and not 25.
    progress(accumulator, EngineStage::fullHashing, 40, 100, 25);
    EXPECT_EQ(accumulator.stages[2].progressFraction, 0.25);
    EXPECT_EQ(accumulator.stages[2].scannedCount, 50);
    EXPECT_EQ(accumulator.stages[2].completedCount, 300);
    // This total comes from the scanned count, whose maximum is 50, and not from the 200
    // candidates.
    EXPECT_EQ(accumulator.summary.fullHashCandidateFiles, 50);

    auto rooted = start();
    // Root validation has no row of its own. Its progress shows in the metadata row, but the
    // summary's entry total is left alone and still reads 0.
    progress(rooted, EngineStage::rootValidation, 7, 9, 3);
    EXPECT_EQ(rooted.activeStage, FolderStage::metadataScan);
    EXPECT_EQ(rooted.stages[0].scannedCount, 7);
    EXPECT_EQ(rooted.summary.metadataEntriesScanned, 0);
    // Scanned gives the entry total (70) and candidates the folder count (12). The next stage's 4
    // candidates go to the shape total and do not disturb those two.
    progress(rooted, EngineStage::metadataScan, 70, 12, 3);
    progress(rooted, EngineStage::shapeBucketing, 11, 4, 1);
    EXPECT_EQ(rooted.summary.metadataEntriesScanned, 70);
    EXPECT_EQ(rooted.summary.folderCount, 12);
    EXPECT_EQ(rooted.summary.shapeCandidateFolders, 4);
}

// Reaching the finished stage and receiving the finished event are separate steps: the first
// completes the five earlier rows and leaves the last one active, and only the second completes
// that one.
TEST_F(DuplicateFolderReviewProgressAccumulatorTest, StageChangeAndFinishedEvent) {
    auto accumulator = start();
    accumulator.apply(FolderEvent{FolderEvent::StageChanged{EngineStage::finished}},
                      Date::fromSecondsSince1970(300), lookup);
    EXPECT_EQ(accumulator.activeStage, FolderStage::confirmedGroups);
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(accumulator.stages[index].status, StageStatus::completed);
        EXPECT_EQ(accumulator.stages[index].progressFraction, 1.0);
    }
    EXPECT_EQ(accumulator.stages[5].status, StageStatus::active);

    // One issue is counted live before the summary arrives. The summary's 9 then replaces that 1;
    // adding the two would give 10.
    issue(accumulator, IssueReason::inaccessible);
    DuplicateFolderScanSummary summary;
    summary.inaccessibleCount = 9;
    summary.folderCount = 40;
    summary.savingsEstimate = DuplicateSavingsEstimate::empty();
    accumulator.apply(FolderEvent{FolderEvent::Finished{summary}}, Date::fromSecondsSince1970(400),
                      lookup);
    EXPECT_EQ(accumulator.summary.inaccessibleCount, 9);
    EXPECT_EQ(accumulator.summary.folderCount, 40);
    EXPECT_EQ(accumulator.summary.savingsEstimate, DuplicateSavingsEstimate::empty());
    EXPECT_EQ(accumulator.stages[5].status, StageStatus::completed);
    EXPECT_EQ(accumulator.stages[5].progressFraction, 1.0);
    EXPECT_EQ(accumulator.updatedAt, Date::fromSecondsSince1970(400));
    // The text still belongs to the confirmed groups stage, since the finished event does not
    // bring one of its own here.
    EXPECT_EQ(accumulator.statusMessage().english, "Preparing exact folder duplicate groups.");
}

// The engine sends no progress for its last two stages: a finished scan counts them from its
// summary, so that no completed row reads "Not started".
TEST_F(DuplicateFolderReviewProgressAccumulatorTest, FinishedScanCountsTheSuppressionAndGroupRows) {
    // One confirmed and one suppressed group are enough to tell the two rows apart: the
    // suppression row completes both, 1 + 1 = 2, and the group row only the confirmed one.
    auto accumulator = start();
    DuplicateFolderScanSummary summary;
    summary.confirmedGroups = 1;
    summary.suppressedNestedGroups = 1;
    accumulator.apply(FolderEvent{FolderEvent::Finished{summary}}, Date::fromSecondsSince1970(400),
                      lookup);
    const DuplicateReviewProgressSection section = DuplicateReviewProgressSection::forFolders(
        {DuplicateFolderReviewScanState::Completed{accumulator.snapshot({"", "Done"})}}, lookup);
    // A fatal check, because rows 4 and 5 are indexed right after it.
    ASSERT_EQ(section.stages.size(), 6U);
    EXPECT_EQ(section.stages[4].status, "Done");
    EXPECT_EQ(section.stages[4].detail, "2 complete · 1 candidate");
    EXPECT_EQ(section.stages[5].status, "Done");
    EXPECT_EQ(section.stages[5].detail, "1 complete · 1 candidate");
}

TEST_F(DuplicateFolderReviewProgressAccumulatorTest, GroupMappedLineOnlyAtDebug) {
    // The folders are really created, since a missing member would turn the group's risk to
    // blocked, as the last check here shows.
    const testing::NeutralFolder root;
    const auto group = testing::engineFolderGroup(
        "g",
        {root.folder("a/Downloads/x"), root.folder("b/Downloads/x"), root.folder("c/Downloads/x")},
        DuplicateFolderOverlapKind::none, 2'097'152);
    auto debug = start(LogLevel::debug);
    debug.apply(FolderEvent{FolderEvent::Group{group}}, Date::fromSecondsSince1970(1), lookup);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(logged->size(), 1U);
    EXPECT_EQ(logged->front().level, LogLevel::debug);
    EXPECT_EQ(logged->front().message, "folder group mapped");
    // 2,097,152 lies between 1,048,576 and 104,857,600, hence the bucket. Paths and the group id
    // do not appear among the logged values.
    EXPECT_EQ(logged->front().metadata, (LogMetadata{{"logicalBytesBucket", "lt_100mb"},
                                                     {"memberCount", "3"},
                                                     {"mode", "exact_folder"},
                                                     {"risk", "safeish"}}));

    auto info = start(LogLevel::info);
    info.apply(FolderEvent{FolderEvent::Group{group}}, Date::fromSecondsSince1970(1), lookup);
    // The list still holds the one entry from the debug run, so an unchanged size means the info
    // run logged nothing. The group itself is stored all the same.
    EXPECT_EQ(logged->size(), 1U);
    EXPECT_EQ(info.groups.size(), 1U);

    // One member exists and the other was not created. The single blocked member sets the risk for
    // the whole group.
    const auto mixed =
        testing::engineFolderGroup("m", {root.folder("d/Downloads/x"), root.path() + "/gone"});
    EXPECT_EQ(folderGroupMappedMetadata(DuplicateFolderReviewGroupPreview::make(mixed, lookup))
                  .at("risk"),
              "blocked");
}

TEST(DuplicateFolderReviewLoggingTest, BytesBucketBounds) {
    // Values come in pairs on each side of a limit, because a limit belongs to the bucket above
    // it: 1,048,575 is still lt_1mb and 1,048,576 is already lt_100mb. Negative sizes fall in with
    // zero.
    const struct {
        std::int64_t bytes;
        std::string_view bucket;
    } cases[] = {{-1, "zero"},
                 {0, "zero"},
                 {1, "lt_1mb"},
                 {1'048'575, "lt_1mb"},
                 {1'048'576, "lt_100mb"},
                 {104'857'599, "lt_100mb"},
                 {104'857'600, "lt_1gb"},
                 {1'073'741'823, "lt_1gb"},
                 {1'073'741'824, "lt_10gb"},
                 {10'737'418'239, "lt_10gb"},
                 {10'737'418'240, "gte_10gb"}};
    for (const auto& [bytes, bucket] : cases)
        EXPECT_EQ(folderReviewBytesBucket(bytes), bucket) << bytes;
}

} // namespace
} // namespace kelvane
