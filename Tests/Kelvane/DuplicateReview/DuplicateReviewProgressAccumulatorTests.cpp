/*
 * Feeds scan events into the progress accumulator and checks the stage rows, counters, issue rows,
 * group previews and savings that come out. Events enter through apply with a time; the running
 * state can be read from the fields, and snapshot gives the shortened form meant for display.
 * During the scan the counters are built from single events and the savings are provisional. The
 * Finished event then brings the engine's totals, which are reconciled with what was counted. One
 * case takes a snapshot on through the issue and progress sections to check the language of the
 * words.
 */
#include "DuplicateReviewFileFixtures.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewProgressSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgressAccumulator.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::duplicateGroupOfPaths;
using Event = DuplicateScanEvent;
using IssueReason = DuplicatePathIssueReason;
using Stage = DuplicateReviewProgressStage;
using StageStatus = DuplicateReviewStageStatus;

class DuplicateReviewProgressAccumulatorTests : public ::testing::Test {
protected:
    // The clock moves before the call, so the first event arrives at 1001, later than the creation
    // time of 1000, and each later event is newer than the one before.
    void apply(Event event) { accumulator.apply(event, Date(++clock)); }

    void skip(IssueReason reason, const std::string& path, const std::string& message = "") {
        apply({Event::Skipped{{path, reason, message, std::nullopt}}});
    }

    // The fixed 0 fills the field between candidates and completed, which none of these cases
    // vary.
    void progress(DuplicateScanStage stage, std::int64_t scanned, std::int64_t candidates,
                  std::int64_t completed) {
        apply({Event::StageProgress{{stage, scanned, candidates, 0, completed}}});
    }

    // The paths contain the group ID, so no two groups share a file and each adds its own savings.
    void confirmGroup(const std::string& id) {
        apply({Event::Group{
            duplicateGroupOfPaths(id, {"/home/u/" + id + "-a", "/home/u/" + id + "-b"})}});
    }

    // Reduces the rows to their status, so a whole sequence can be compared at once without
    // counters and fractions.
    std::vector<StageStatus> statuses() const {
        std::vector<StageStatus> result;
        for (const auto& row : accumulator.stages)
            result.push_back(row.status);
        return result;
    }

    // Declaration order matters: the accumulator's initialiser uses both lookup and clock, and
    // members are initialised from top to bottom.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    double clock = 1000;
    DuplicateReviewProgressAccumulator accumulator{
        UUID::random(), "Home", "/home/u", Date(clock), DuplicateReviewLogger::disabled(), lookup};
};

TEST_F(DuplicateReviewProgressAccumulatorTests, StartsWithMetadataScanActiveAndEmptySummary) {
    EXPECT_EQ(accumulator.stages,
              DuplicateReviewProgressAccumulator::initialStages(Stage::metadataScan));
    EXPECT_EQ(statuses(), (std::vector<StageStatus>{StageStatus::active, StageStatus::waiting,
                                                    StageStatus::waiting, StageStatus::waiting,
                                                    StageStatus::waiting}));
    EXPECT_EQ(accumulator.summary.savingsEstimate, DuplicateSavingsEstimate::empty());

    const Date createdAt = accumulator.startedAt;
    // The event carries its own time, Date(5), which must not replace the start time. updatedAt
    // takes the time passed to apply, which is still the clock's value here.
    apply({Event::Started{"/home/u", Date(5)}});
    EXPECT_EQ(accumulator.startedAt, createdAt);
    EXPECT_EQ(accumulator.updatedAt, Date(clock));
    EXPECT_EQ(accumulator.activeStage, Stage::metadataScan);
    EXPECT_EQ(accumulator.eventCountsByName.at("started"), 1);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, StageChangesCompleteEarlierRowsAndResetLaterOnes) {
    // Jumps straight to partial hashing. Size bucketing was not announced, yet its row has to be
    // completed, since every row before the active one counts as done.
    apply({Event::StageChanged{DuplicateScanStage::partialHashing}});
    apply({Event::StageChanged{DuplicateScanStage::fullHashing}});
    EXPECT_EQ(statuses(), (std::vector<StageStatus>{StageStatus::completed, StageStatus::completed,
                                                    StageStatus::completed, StageStatus::active,
                                                    StageStatus::waiting}));
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(accumulator.stages[index].progressFraction, 1.0);
    // The active row has no fraction until progress gives it something to measure; 0.0 would claim
    // a measured value.
    EXPECT_EQ(accumulator.stages[3].progressFraction, std::nullopt);

    apply({Event::StageChanged{DuplicateScanStage::grouping}});
    EXPECT_EQ(accumulator.stages[4].status, StageStatus::active);
    // Moving back is allowed: the rows after size bucketing return to waiting, including the
    // grouping row that was active a moment ago.
    apply({Event::StageChanged{DuplicateScanStage::sizeBucketing}});
    EXPECT_EQ(statuses(), (std::vector<StageStatus>{StageStatus::completed, StageStatus::active,
                                                    StageStatus::waiting, StageStatus::waiting,
                                                    StageStatus::waiting}));
    EXPECT_EQ(accumulator.eventCountsByName.at("stageChanged"), 4);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, ProgressRaisesCountersAndMeasuresFractions) {
    // With no candidates there is nothing to divide by, so the fraction stays absent instead of
    // becoming 0 or an invalid number.
    progress(DuplicateScanStage::sizeBucketing, 0, 0, 0);
    EXPECT_EQ(accumulator.stages[1].progressFraction, std::nullopt);
    // 5 completed of 10 candidates gives 0.5.
    progress(DuplicateScanStage::sizeBucketing, 4, 10, 5);
    EXPECT_EQ(accumulator.stages[1].progressFraction, 0.5);
    // A report of zeros must not wipe out the fraction that was already measured.
    progress(DuplicateScanStage::sizeBucketing, 0, 0, 0);
    EXPECT_EQ(accumulator.stages[1].progressFraction, 0.5);
    // More completed than candidates, 12 against 3 in this report or 10 seen earlier, is capped at
    // 1.0.
    progress(DuplicateScanStage::sizeBucketing, 10, 3, 12);
    EXPECT_EQ(accumulator.stages[1].progressFraction, 1.0);
    // A negative count is raised to 0.0. The fraction may fall, unlike the counters checked below.
    progress(DuplicateScanStage::sizeBucketing, 2, 1, -4);
    EXPECT_EQ(accumulator.stages[1].progressFraction, 0.0);

    // The counters keep the highest value reported: 10 scanned out of 4, 10 and 2, and 10
    // candidates although later reports said 3 and 1.
    EXPECT_EQ(accumulator.stages[1].scannedCount, 10);
    EXPECT_EQ(accumulator.stages[1].candidateCount, 10);
    EXPECT_EQ(accumulator.stages[1].completedCount, 12);
    EXPECT_EQ(accumulator.summary.eligibleFiles, 10);
    EXPECT_EQ(accumulator.summary.sizeCandidateFiles, 10);

    // The 7 candidates of this report must not pull eligibleFiles down from 10.
    progress(DuplicateScanStage::metadataScan, 50, 7, 50);
    EXPECT_EQ(accumulator.summary.metadataEntriesScanned, 50);
    EXPECT_EQ(accumulator.summary.eligibleFiles, 10);
    // No StageChanged event is sent; progress for a stage is enough to make it the active one.
    progress(DuplicateScanStage::fullHashing, 6, 6, 1);
    EXPECT_EQ(accumulator.summary.fullHashCandidateFiles, 6);
    EXPECT_EQ(accumulator.activeStage, Stage::fullHashVerification);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, FilteredSkipsCountButNeverBecomeIssueRows) {
    // The first two skips result from the user's own filters, so they are counted but need no
    // attention; the symlink does.
    skip(IssueReason::belowMinimumFileSize, "/home/u/small");
    skip(IssueReason::excludedFileType, "/home/u/a.bin");
    skip(IssueReason::symlink, "/home/u/link", "Symlinks are not hashed as regular files.");
    apply({Event::Inaccessible{{"/home/u/locked", IssueReason::inaccessible, "", std::nullopt}}});

    // 3 skips = 2 filtered + 1 actionable. The inaccessible path has its own counter and is not
    // part of the 3.
    EXPECT_EQ(accumulator.summary.skippedCount, 3);
    EXPECT_EQ(accumulator.summary.filteredSkippedCount, 2);
    EXPECT_EQ(accumulator.summary.actionableSkippedCount, 1);
    EXPECT_EQ(accumulator.summary.inaccessibleCount, 1);
    const auto snapshot = accumulator.snapshot({"", "Scanning"});
    ASSERT_EQ(snapshot.issues.size(), 2u);
    // Both rows have a count of 1, so the tie is settled by raw value, which puts "inaccessible"
    // before "symlink".
    EXPECT_EQ(snapshot.issues[0].reason, IssueReason::inaccessible);
    EXPECT_EQ(snapshot.issues[0].tone, DuplicateReviewIssueTone::warning);
    EXPECT_EQ(snapshot.issues[1].symbolName, "link");
    EXPECT_EQ(snapshot.statusMessage.english, "Scanning");
}

TEST_F(DuplicateReviewProgressAccumulatorTests, OneBucketPerReasonKeepsThreeSamples) {
    // The first skip has no message, and its path still has to be kept as a sample.
    skip(IssueReason::hashFailed, "/p/1", "");
    for (int index = 2; index <= 5; ++index)
        skip(IssueReason::hashFailed, "/p/" + std::to_string(index),
             "message " + std::to_string(index));
    const auto issues = accumulator.snapshot().issues;
    ASSERT_EQ(issues.size(), 1u);
    // The count goes on to 5 after the samples are full; the first three paths stay and later ones
    // do not push them out.
    EXPECT_EQ(issues[0].count, 5);
    EXPECT_EQ(issues[0].samplePaths, (std::vector<std::string>{"/p/1", "/p/2", "/p/3"}));
}

// The search writes its issues in English and the snapshot keeps no words: the status line and
// the issue cards read in the interface language in force, also after the language changed.
TEST(DuplicateReviewWordsInForceTests, TheStatusLineAndIssueCardsFollowTheLanguage) {
    // Uses the real translations, because this case is about the words in each language.
    LocalizationLookup lookup("de");
    DuplicateReviewProgressAccumulator accumulator{
        UUID::random(), "Home", "/home/u", Date(0), DuplicateReviewLogger::disabled(), lookup};
    accumulator.apply({Event::Skipped{{"/home/u/link", IssueReason::symlink,
                                       "Symlinks are not hashed as regular files.", std::nullopt}}},
                      Date(1));
    // The status message carries a key beside its English text, so it can be translated at display
    // time. The snapshot is taken once and reused for both languages below.
    const DuplicateReviewScanState state{DuplicateReviewScanState::Completed{
        accumulator.snapshot({"duplicate_review.status.completed", "Duplicate review finished."})}};

    // The card is copied out, because the section it comes from is a temporary that is gone after
    // this line.
    const auto german = DuplicateReviewIssuesSection::forFiles(state, lookup).cards.at(0);
    EXPECT_EQ(german.title, "Symlinks übersprungen");
    EXPECT_EQ(german.message, "Symlinks werden nicht wie reguläre Dateien gehasht.");
    const std::string germanStatus =
        DuplicateReviewProgressSection::forFiles(state, lookup).subtitle;
    EXPECT_EQ(germanStatus, "Duplikatprüfung abgeschlossen.");

    // The state is not rebuilt after the switch, so any difference below arises when the sections
    // are made from it.
    lookup.applyInterfaceLanguage("ja");
    const auto japanese = DuplicateReviewIssuesSection::forFiles(state, lookup).cards.at(0);
    EXPECT_NE(japanese.title, german.title);
    EXPECT_NE(japanese.message, german.message);
    EXPECT_NE(DuplicateReviewProgressSection::forFiles(state, lookup).subtitle, germanStatus);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, NineReasonsGiveEightRowsByCountThenRawValue) {
    // Nine different reasons, one more than the rows a snapshot shows, listed out of order so that
    // the result cannot simply mirror the input.
    const std::vector<IssueReason> reasons = {IssueReason::symlink,
                                              IssueReason::packageDirectory,
                                              IssueReason::appLibrary,
                                              IssueReason::appContainer,
                                              IssueReason::nonRegularFile,
                                              IssueReason::hashFailed,
                                              IssueReason::cloudOnlyPlaceholder,
                                              IssueReason::cloudProviderStateUnknown,
                                              IssueReason::providerManagedExcluded};
    for (const auto reason : reasons)
        skip(reason, "/p/" + std::string(rawValue(reason)));
    // The second symlink raises its count to 2, which moves it to the front although its raw value
    // sorts last.
    skip(IssueReason::symlink, "/p/again");

    const auto snapshot = accumulator.snapshot();
    std::vector<std::string> ids;
    for (const auto& row : snapshot.issues)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"symlink", "appContainer", "appLibrary",
                                             "cloudOnlyPlaceholder", "cloudProviderStateUnknown",
                                             "hashFailed", "nonRegularFile", "packageDirectory"}));
    // The eight other reasons tie at 1 and sort by raw value, so "providerManagedExcluded" comes
    // last and is the one left out.
    EXPECT_EQ(snapshot.hiddenIssueCount, 1);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, TwentyFirstGroupIsCountedButNotPreviewed) {
    // One group more than the preview limit of 20, so the last one only shows up in the totals.
    for (int index = 1; index <= 21; ++index)
        confirmGroup("g" + std::to_string(index));
    EXPECT_EQ(accumulator.groups.size(), 20u);
    EXPECT_EQ(accumulator.groups.back().id, "g20");
    EXPECT_EQ(accumulator.hiddenGroupCount, 1);
    EXPECT_EQ(accumulator.summary.confirmedGroups, 21);
    // 21 groups with one spare copy of 10 bytes each give 210; the hidden group is included.
    EXPECT_EQ(accumulator.summary.logicalReclaimableBytes, 210);
    // Two members for each of the 21 groups. The hidden group's members must be kept too, since
    // the final estimate is computed over all candidates.
    EXPECT_EQ(accumulator.allSavingsCandidates.size(), 42u);
    // A confirmed group moves the active stage by itself, without a StageChanged event.
    EXPECT_EQ(accumulator.activeStage, Stage::confirmedGroups);
    EXPECT_EQ(accumulator.stages[4].status, StageStatus::active);

    // Until the scan ends, only the logical size is known. The physical saving stays absent, and
    // the reason for that is recorded instead of a guessed number.
    const auto& provisional = accumulator.summary.savingsEstimate;
    EXPECT_EQ(provisional.potentialLogicalSavingsBytes, 210);
    EXPECT_EQ(provisional.estimatedPhysicalSavingsBytes, std::nullopt);
    EXPECT_EQ(provisional.confidence, DuplicateSavingsConfidence::unknown);
    EXPECT_EQ(provisional.uncertaintyReasons,
              DuplicateSavingsUncertaintyReasons{
                  DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable});
    EXPECT_EQ(accumulator.snapshot().hiddenGroupCount, 1);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, SameFileGroupsCountTheirExtraPaths) {
    using testing::duplicateFileRecord;
    // One path is one identity without any extra path, so the alias count stays 0.
    apply({Event::SameFileIdentity{{{1, 1}, {duplicateFileRecord("/a", 1)}}}});
    EXPECT_EQ(accumulator.summary.hardLinkIdentityCount, 1);
    EXPECT_EQ(accumulator.summary.sameFileIdentityAliasCount, 0);
    // Three paths to one file count as one more identity and 3 − 1 = 2 aliases; the first path is
    // not an alias.
    apply({Event::SameFileIdentity{{{1, 2},
                                    {duplicateFileRecord("/b", 2), duplicateFileRecord("/c", 2),
                                     duplicateFileRecord("/d", 2)}}}});
    EXPECT_EQ(accumulator.summary.hardLinkIdentityCount, 2);
    EXPECT_EQ(accumulator.summary.sameFileIdentityAliasCount, 2);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, FinishedTakesEngineTotalsAndCompletesEveryStage) {
    for (int index = 1; index <= 21; ++index)
        confirmGroup("g" + std::to_string(index));
    // Four actionable skips and one filtered skip are seen as events, fewer than the 10 the engine
    // reports below.
    for (int index = 0; index < 4; ++index)
        skip(IssueReason::symlink, "/p/" + std::to_string(index));
    skip(IssueReason::belowMinimumFileSize, "/p/small");

    DuplicateScanSummary finished;
    finished.skippedCount = 10;
    finished.confirmedGroups = 21;
    finished.logicalReclaimableBytes = 210;
    finished.metadataEntriesScanned = 99;
    apply({Event::Finished{finished}});

    EXPECT_EQ(accumulator.summary.skippedCount, 10);
    // Actionable skips keep the event count of 4, and the filtered count is derived from the
    // engine's total: 10 − 4 = 6, not the 1 that was seen.
    EXPECT_EQ(accumulator.summary.actionableSkippedCount, 4);
    EXPECT_EQ(accumulator.summary.filteredSkippedCount, 6);
    EXPECT_EQ(accumulator.summary.metadataEntriesScanned, 99);
    // Computed over every candidate, hidden groups included: one reclaimable copy per group.
    EXPECT_EQ(accumulator.summary.savingsEstimate.potentialLogicalSavingsBytes, 210);
    // The provisional estimate has been replaced, because the engine sent none of its own and one
    // is computed from the kept candidates.
    EXPECT_NE(accumulator.summary.savingsEstimate.confidence, DuplicateSavingsConfidence::unknown);
    // Finished completes every row and fills its fraction, including stages that sent no event
    // during this scan.
    for (const auto& row : accumulator.stages) {
        EXPECT_EQ(row.status, StageStatus::completed);
        EXPECT_EQ(row.progressFraction, 1.0);
    }
}

TEST_F(DuplicateReviewProgressAccumulatorTests, FinishedKeepsLargerFilteredCountAndEngineEstimate) {
    // All eight are filtered, so the actionable count is 0 when the summary arrives.
    for (int index = 0; index < 8; ++index)
        skip(IssueReason::excludedFileType, "/p/" + std::to_string(index));
    DuplicateScanSummary finished;
    // The engine may count fewer skips than were reported one by one.
    finished.skippedCount = 5;
    // An estimate supplied by the engine is taken as it is and not computed again from candidates.
    finished.savingsEstimate =
        DuplicateSavingsEstimate(5, 5, DuplicateSavingsConfidence::medium,
                                 {DuplicateSavingsUncertaintyReason::hardLink}, {});
    apply({Event::Finished{finished}});
    // The engine's total would give 5 − 0 = 5. The larger event count of 8 stands, so a filtered
    // count already shown does not drop at the end.
    EXPECT_EQ(accumulator.summary.filteredSkippedCount, 8);
    EXPECT_EQ(accumulator.summary.savingsEstimate, *finished.savingsEstimate);
}

TEST_F(DuplicateReviewProgressAccumulatorTests, LogsMappedGroupsAtDebugAndTheEstimateAtInfo) {
    std::vector<std::string> lines;
    // The sink writes into the local vector by reference, while the accumulator belongs to the
    // fixture and lives longer. No event may be applied once this test body has ended.
    accumulator.logger = DuplicateReviewLogger(
        LogLevel::debug, DuplicateReviewLogger::consoleSink(
                             [&](std::string_view line) { lines.emplace_back(line); }));
    confirmGroup("g1");
    apply({Event::Finished{DuplicateScanSummary{}}});
    // Fatal on purpose, since the checks below index both lines. One line comes from the group and
    // one from the finish.
    ASSERT_EQ(lines.size(), 2u);
    // Only the start of each line is pinned, so fields can be added at the end without breaking
    // this case.
    EXPECT_TRUE(lines[0].starts_with("[DuplicateReview] debug group mapped blockedMembers=0 "))
        << lines[0];
    EXPECT_TRUE(
        lines[1].starts_with("[DuplicateReview] info savings estimate mapped to review summary "))
        << lines[1];
}

} // namespace
} // namespace kelvane
