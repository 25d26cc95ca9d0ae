/*
 * Drives a DuplicatesSlice through its public calls and checks what becomes of the removal
 * selections in duplicate file groups and duplicate folder groups. Except where the audit trail is
 * filled directly, a test first publishes a scan state holding the groups, then acts on them and
 * reads back the stored selection, revision, status message or audit trail. Publishing a further
 * scan state makes the slice reconcile its selections with the new groups, which is how the rescan
 * tests work. Captured log lines act as a second output: tests count them and search them for
 * key=value fields.
 */
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using duplicateindex::DuplicateReviewQueueState;
using testing::completedFileScan;
using testing::completedScanRunID;
using testing::folderGroup;
using testing::folderMember;
using testing::reviewGroup;
using testing::reviewMember;
using testing::ReviewMemberTraits;
using FolderKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;

// Wraps the groups in a finished folder scan. The run ID is the same on each call, so a rescan
// built here differs from the earlier one only in its groups and in updatedAt: 2000 seconds by
// default, 3000 where a test wants a later result.
DuplicateFolderReviewScanState
completedFolderScan(std::vector<DuplicateFolderReviewGroupPreview> groups,
                    double updatedAt = 2000) {
    // Both the group vector and the finished snapshot are moved onward, so the previews are not
    // copied again after the call.
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.runID = completedScanRunID;
    snapshot.updatedAt = Date::fromSecondsSince1970(updatedAt);
    snapshot.groups = std::move(groups);
    return {DuplicateFolderReviewScanState::Completed{std::move(snapshot)}};
}

/// Three local copies with a full proof, so the group has a review-state key.
DuplicateReviewGroupPreview threeCopies(const std::string& id = "g1") {
    return reviewGroup(id, {reviewMember("/data/" + id + "/a.txt"),
                            reviewMember("/data/" + id + "/b.txt"),
                            reviewMember("/data/" + id + "/c.txt")});
}

// Has to produce exactly the paths threeCopies uses, because selections are compared by full path:
// copy("g1", "b.txt") gives "/data/g1/b.txt". Changing the layout in one helper but not the other
// would turn valid toggles into refused ones.
std::string copy(const std::string& group, const std::string& name) {
    return "/data/" + group + "/" + name;
}

// The slice fixture is a protected base, so test bodies can use slice(), now and reviewLogLines
// directly. GoogleTest constructs a new fixture object for each test, so state held in its members
// does not carry over.
class DuplicatesSliceSelectionTests : public ::testing::Test,
                                      protected testing::DuplicatesSliceFixture {};

TEST_F(DuplicatesSliceSelectionTests, AChangeRaisesTheRevisionOnceAndWritesOneAuditEntry) {
    DuplicatesSlice& review = slice();
    review.setDuplicateReviewScanState(completedFileScan({threeCopies()}));
    // Read after the scan is published, so the comparison below measures the toggle alone.
    const quint64 revision = review.duplicateReviewSelectionRevision();
    // The clock must be set before the toggle, since the audit entry takes its createdAt from it.
    now = Date(5000);

    EXPECT_TRUE(review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt")));

    // Comparing the whole set also catches a copy that was selected without being asked for.
    EXPECT_EQ(review.duplicateReviewSelection("g1").selectedRemovalPaths,
              std::set<std::string>{copy("g1", "b.txt")});
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    ASSERT_EQ(review.duplicateReviewSelectionAuditTrail().size(), 1u);
    const DuplicateReviewSelectionAuditEntry& entry =
        review.duplicateReviewSelectionAuditTrail().front();
    EXPECT_EQ(entry.action, "selection_changed");
    EXPECT_EQ(entry.reasonID, "toggle_removal");
    // The counts are numbers of selected copies around the change: none before the toggle, b.txt
    // alone after it.
    EXPECT_EQ(entry.beforeSelectedCount, 0);
    EXPECT_EQ(entry.afterSelectedCount, 1);
    EXPECT_EQ(entry.createdAt, Date(5000));
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "Selection updated. At least one keeper remains in the group.");
    EXPECT_EQ(reviewLogLines("debug selection toggled").size(), 1u);
    EXPECT_EQ(reviewLogLines("debug selection summary changed").size(), 1u);
}

// Guards the order inside the slice: the summary has to be up to date by the time the change
// signal is emitted. A summary refreshed after the signal would let a view read the old total of
// 1.
TEST_F(DuplicatesSliceSelectionTests, AViewToldOfASecondCopyInAGroupCountsItInTheTotals) {
    DuplicatesSlice& review = slice();
    review.setDuplicateReviewScanState(completedFileScan({threeCopies()}));
    ASSERT_TRUE(review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt")));
    std::vector<std::int64_t> countsSeen;
    // Connected after the first toggle, so only the second one is recorded. The lambda runs during
    // the emission and therefore sees the summary as a bound view would at that moment.
    QObject::connect(&review, &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged, [&] {
        countsSeen.push_back(review.duplicateReviewSelectionSummary().selectedFileCount);
    });

    ASSERT_TRUE(review.toggleDuplicateReviewSelection("g1", copy("g1", "c.txt")));

    // A vector of one element checks two things at once: the signal fired a single time, and the
    // total read during it was 2.
    EXPECT_EQ(countsSeen, std::vector<std::int64_t>{2});
}

TEST_F(DuplicatesSliceSelectionTests, AViewToldOfASelectedCopyGoneFromDiskNoLongerCountsIt) {
    DuplicatesSlice& review = slice();
    // Four copies are needed because two are dropped in turn: after d.txt and then c.txt, a.txt
    // and b.txt still form a duplicate pair.
    review.setDuplicateReviewScanState(completedFileScan({reviewGroup(
        "g1", {reviewMember(copy("g1", "a.txt")), reviewMember(copy("g1", "b.txt")),
               reviewMember(copy("g1", "c.txt")), reviewMember(copy("g1", "d.txt"))})}));
    ASSERT_TRUE(review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt")));
    ASSERT_TRUE(review.toggleDuplicateReviewSelection("g1", copy("g1", "c.txt")));
    // A copy that stays was found changed first: the group has been brought in line once.
    review.dropDuplicateReviewMembersGoneFromDisk({copy("g1", "d.txt")});
    // d.txt was not selected, so dropping it leaves b.txt and c.txt counted. This pins the
    // starting total before the signal is observed.
    ASSERT_EQ(review.duplicateReviewSelectionSummary().selectedFileCount, 2);
    std::vector<std::int64_t> countsSeen;
    QObject::connect(&review, &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged, [&] {
        countsSeen.push_back(review.duplicateReviewSelectionSummary().selectedFileCount);
    });

    // Then a selected copy was found replaced when the move checked it again.
    review.dropDuplicateReviewMembersGoneFromDisk({copy("g1", "c.txt")});

    // Of b.txt and c.txt only b.txt is left. The listener must see 1 on its single call, even
    // though this group had already been reduced by the earlier drop.
    EXPECT_EQ(countsSeen, std::vector<std::int64_t>{1});
}

TEST_F(DuplicatesSliceSelectionTests, ARefusedToggleStoresTheGroupAndOnlyReplacesTheStatus) {
    DuplicatesSlice& review = slice();
    review.setDuplicateReviewScanState(completedFileScan({threeCopies()}));
    const quint64 revision = review.duplicateReviewSelectionRevision();

    EXPECT_FALSE(review.toggleDuplicateReviewSelection("g1", "/elsewhere/a.txt"));

    // The map is checked apart from the path set because the refused toggle does leave an entry
    // for g1, one with nothing selected. The revision and the audit trail stay untouched, so
    // neither can be used to detect such an entry.
    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().contains("g1"));
    EXPECT_TRUE(review.duplicateReviewSelection("g1").selectedRemovalPaths.empty());
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision);
    EXPECT_TRUE(review.duplicateReviewSelectionAuditTrail().empty());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "The selected file is no longer present in this duplicate group.");
    const auto warnings = reviewLogLines("warn selection action returned missing target");
    ASSERT_EQ(warnings.size(), 1u);
    // The log carries a short reason code, while the status message above carries the sentence
    // meant for display.
    EXPECT_NE(warnings[0].find("reason=member_missing"), std::string::npos);
}

TEST_F(DuplicatesSliceSelectionTests, EntryPointsRefuseAGroupThatIsNoLongerShown) {
    DuplicatesSlice& review = slice();
    review.setDuplicateReviewScanState(completedFileScan({threeCopies()}));
    // Scans of both kinds are published, so each refusal below comes from the unknown group ID and
    // not from the lack of a scan.
    review.setDuplicateFolderReviewScanState(completedFolderScan(
        {folderGroup("f1", {folderMember("/data/A"), folderMember("/data/B")})}));

    // One row per entry point: the warning it must log, the call itself, and whether the line has
    // to be marked as folder review.
    struct Case {
        std::string warning;
        std::function<bool()> action;
        bool folder;
    };
    // The paths passed here belong to groups that are shown; "gone" is the part that does not
    // match.
    const std::vector<Case> cases{
        {"selection toggle ignored for missing group",
         [&] { return review.toggleDuplicateReviewSelection("gone", copy("g1", "a.txt")); }, false},
        {"keeper mark ignored for missing group",
         [&] { return review.markDuplicateReviewKeeper("gone", copy("g1", "a.txt")); }, false},
        {"folder selection toggle ignored for missing group",
         [&] { return review.toggleDuplicateFolderReviewSelection("gone", "/data/A"); }, true},
        {"folder keeper mark ignored for missing group",
         [&] { return review.markDuplicateFolderReviewKeeper("gone", "/data/A"); }, true},
        {"folder selection preset ignored for missing group",
         [&] { return review.applyDuplicateFolderSafeishPreset("gone"); }, true},
        {"folder selection clear ignored for missing group",
         [&] { return review.clearDuplicateFolderReviewSelection("gone"); }, true},
    };
    for (const Case& test : cases) {
        // Adds the warning text to a failure message, which tells the rows of the table apart.
        SCOPED_TRACE(test.warning);
        EXPECT_FALSE(test.action());
        // The level prefix matters: the folder warning contains the text "selection toggle ignored
        // for missing group" too, but there "folder" stands between "warn" and "selection".
        const auto lines = reviewLogLines("warn " + test.warning);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("visibleGroupOrdinal=unknown"), std::string::npos);
        // Comparing two booleans tests both directions: a folder line must contain the mode field,
        // and a file line must not.
        EXPECT_EQ(lines[0].find("mode=exact_folder") != std::string::npos, test.folder);
    }
    // File review and folder review keep separate status messages, so refusals of one kind do not
    // overwrite the text of the other.
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "The duplicate group is no longer available.");
    EXPECT_EQ(review.duplicateFolderReviewLastSelectionStatusMessage(),
              "The folder duplicate group is no longer available.");
    // Unlike a refused toggle inside a known group, a call for an unknown group leaves no empty
    // entry behind.
    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().empty());
    EXPECT_TRUE(review.duplicateFolderReviewSelectionsByGroupID().empty());
}

// The return value reports the selection, not the pin. A keeper path that is not among the members
// yields false, yet it is still written to the group's user state together with the reason for the
// refusal.
TEST_F(DuplicatesSliceSelectionTests, AKeeperOutsideTheGroupIsRefusedButStillPinned) {
    DuplicatesSlice& review = slice();
    const DuplicateReviewGroupPreview group = threeCopies();
    review.setDuplicateReviewScanState(completedFileScan({group}));

    EXPECT_FALSE(review.markDuplicateReviewKeeper("g1", "/elsewhere/a.txt"));

    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(),
              "The requested keeper is no longer present in this duplicate group.");
    // User state is looked up with the group preview instead of its ID, and the result is
    // optional, hence the assertion before it is dereferenced.
    const auto state = review.duplicateReviewUserState(group);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->pinnedKeeperPath, "/elsewhere/a.txt");
    EXPECT_EQ(state->lastReasonID, "keeper_missing");
    // The keeper line is logged at info level even though the call returned false.
    EXPECT_EQ(reviewLogLines("info keeper marked").size(), 1u);
}

TEST_F(DuplicatesSliceSelectionTests, TheAuditTrailKeepsTheNewest80Entries) {
    DuplicatesSlice& review = slice();
    // Entries are appended directly, with no scan published. The loop value doubles as a serial
    // number: entry n has a before count of n, so the ends of the trail show which entries
    // survived.
    for (int change = 0; change < 81; ++change)
        review.appendDuplicateReviewSelectionAudit("selection_changed", "toggle_removal", change,
                                                   change + 1);

    const auto& trail = review.duplicateReviewSelectionAuditTrail();
    ASSERT_EQ(trail.size(), 80u);
    // Values 0 to 80 make 81 entries; with a cap of 80 the one numbered 0 is discarded, leaving 1
    // at the front and 80 at the back.
    EXPECT_EQ(trail.front().beforeSelectedCount, 1);
    EXPECT_EQ(trail.back().beforeSelectedCount, 80);
    // The log gives the trail size as a range instead of a number: 80 falls in 51_to_100.
    EXPECT_NE(reviewLogLines("selection audit updated").back().find("auditCountBucket=51_to_100"),
              std::string::npos);
}

TEST_F(DuplicatesSliceSelectionTests, IgnoringAGroupClearsItsSelectionAndBothPreviews) {
    DuplicatesSlice& review = slice();
    const DuplicateReviewGroupPreview group = threeCopies();
    review.setDuplicateReviewScanState(completedFileScan({group}));
    review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt"));
    review.toggleDuplicateReviewSelection("g1", copy("g1", "c.txt"));
    // The preview must exist before the group is ignored, otherwise there would be nothing to
    // invalidate. ASSERT stops the test here if it could not be built.
    ASSERT_TRUE(
        review.buildDuplicateReviewPresetPreview("g1", DuplicateReviewSelectionPreset::keepNewest));
    // Taken after the two toggles, so the single step expected below belongs to the clearing.
    const quint64 revision = review.duplicateReviewSelectionRevision();

    review.clearDuplicateReviewSelectionForQueueState(group, DuplicateReviewQueueState::ignored,
                                                      "ignore_group", "ignore_group");

    EXPECT_FALSE(review.duplicateReviewSelectionsByGroupID().contains("g1"));
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    EXPECT_FALSE(review.duplicateReviewPresetPreview().has_value());
    // The newest entry is at the back; the two toggles have already added theirs in front of it.
    // Its before count of 2 stands for b.txt and c.txt.
    const DuplicateReviewSelectionAuditEntry& entry =
        review.duplicateReviewSelectionAuditTrail().back();
    // The audit action and the invalidation reason are both built from the passed "ignore_group"
    // text plus a suffix, so renaming that argument changes the recorded strings.
    EXPECT_EQ(entry.action, "ignore_group_cleared_selection");
    EXPECT_EQ(entry.reasonID, "ignore_group");
    EXPECT_EQ(entry.beforeSelectedCount, 2);
    EXPECT_EQ(entry.afterSelectedCount, 0);
    EXPECT_NE(reviewLogLines("warn preset preview invalidated")
                  .back()
                  .find("reason=ignore_group_queue_state"),
              std::string::npos);
    const auto cleared = reviewLogLines("info selection cleared for review queue state");
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_NE(cleared[0].find("queueState=ignored"), std::string::npos);
    // Copies were toggled but no keeper was marked, hence false.
    EXPECT_NE(cleared[0].find("hadExplicitKeeper=false"), std::string::npos);
}

TEST_F(DuplicatesSliceSelectionTests, IgnoringAGroupWithAnEmptySelectionDropsItSilently) {
    DuplicatesSlice& review = slice();
    const DuplicateReviewGroupPreview group = threeCopies();
    review.setDuplicateReviewScanState(completedFileScan({group}));
    // A refused toggle is used on purpose: it creates an entry for g1 with an empty selection, the
    // starting point this test needs.
    review.toggleDuplicateReviewSelection("g1", "/elsewhere/a.txt");
    const quint64 revision = review.duplicateReviewSelectionRevision();

    review.clearDuplicateReviewSelectionForQueueState(group, DuplicateReviewQueueState::blocked,
                                                      "block_group", "block_group");

    // The entry is removed, but as no selected copy was lost the revision, the audit trail and the
    // log stay as they were.
    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().empty());
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision);
    EXPECT_TRUE(review.duplicateReviewSelectionAuditTrail().empty());
    EXPECT_TRUE(reviewLogLines("selection cleared for review queue state").empty());
}

TEST_F(DuplicatesSliceSelectionTests, ARescanDropsVanishedCopiesAndEmptySelections) {
    DuplicatesSlice& review = slice();
    const DuplicateReviewGroupPreview second = threeCopies("g2");
    review.setDuplicateReviewScanState(completedFileScan({threeCopies(), second}));
    review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt"));
    review.toggleDuplicateReviewSelection("g1", copy("g1", "c.txt"));
    review.toggleDuplicateReviewSelection("g2", copy("g2", "b.txt"));
    const quint64 revision = review.duplicateReviewSelectionRevision();

    // g1 lost c.txt; g2's only selected copy is gone.
    const DuplicateReviewGroupPreview shrunk =
        reviewGroup("g1", {reviewMember(copy("g1", "a.txt")), reviewMember(copy("g1", "b.txt"))});
    const DuplicateReviewGroupPreview otherCopies =
        reviewGroup("g2", {reviewMember(copy("g2", "a.txt")), reviewMember(copy("g2", "c.txt"))});
    // One scan changes both groups: g1 loses c.txt but keeps b.txt selected, while g2 loses b.txt,
    // its whole selection.
    review.setDuplicateReviewScanState(completedFileScan({shrunk, otherCopies}, 3000));

    EXPECT_EQ(review.duplicateReviewSelection("g1").selectedRemovalPaths,
              std::set<std::string>{copy("g1", "b.txt")});
    // A file selection left empty by a rescan is removed from the map, not kept as an empty entry.
    EXPECT_FALSE(review.duplicateReviewSelectionsByGroupID().contains("g2"));
    // The revision rises once per reconciliation, not once per group, although two groups changed.
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    const auto applied = reviewLogLines("debug selection reconciliation applied");
    ASSERT_EQ(applied.size(), 1u);
    // The two removed paths are c.txt from g1 and b.txt from g2; the remaining group is g1.
    EXPECT_NE(applied[0].find("removedSelectedPaths=2"), std::string::npos);
    EXPECT_NE(applied[0].find("remainingGroups=1"), std::string::npos);

    // The same groups again change nothing: nothing is stored, raised or logged.
    review.setDuplicateReviewScanState(completedFileScan({shrunk, otherCopies}, 4000));
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    EXPECT_EQ(reviewLogLines("debug selection reconciliation applied").size(), 1u);
}

TEST_F(DuplicatesSliceSelectionTests, AScanWithoutGroupsEmptiesTheSelections) {
    DuplicatesSlice& review = slice();
    review.setDuplicateReviewScanState(completedFileScan({threeCopies()}));
    review.toggleDuplicateReviewSelection("g1", copy("g1", "b.txt"));
    const quint64 revision = review.duplicateReviewSelectionRevision();

    review.setDuplicateReviewScanState(completedFileScan({}, 3000));
    // By now the selections are already empty, so publishing a default state must not raise the
    // revision or log a second time.
    review.setDuplicateReviewScanState({});

    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().empty());
    EXPECT_EQ(review.duplicateReviewSelectionRevision(), revision + 1);
    const auto cleared = reviewLogLines("selection reconciliation cleared stale groups");
    ASSERT_EQ(cleared.size(), 1u);
    // The count refers to groups that held a selection, here g1.
    EXPECT_NE(cleared[0].find("staleGroups=1"), std::string::npos);
}

TEST_F(DuplicatesSliceSelectionTests, ARescanGivesAGroupItsPinnedKeeperBack) {
    DuplicatesSlice& review = slice();
    const DuplicateReviewGroupPreview group = threeCopies();
    review.setDuplicateReviewScanState(completedFileScan({group}));
    review.markDuplicateReviewKeeper("g1", copy("g1", "c.txt"));
    // Clearing removes the selection entry together with its explicit keeper. The pin made by the
    // keeper mark is kept in the user state, which is where the rescan can find it again.
    review.clearDuplicateReviewSelectionForQueueState(group, DuplicateReviewQueueState::ignored,
                                                      "ignore_group", "ignore_group");
    ASSERT_FALSE(review.duplicateReviewSelectionsByGroupID().contains("g1"));

    review.setDuplicateReviewScanState(completedFileScan({group}, 3000));

    const DuplicateReviewGroupSelection selection = review.duplicateReviewSelection("g1");
    // The entry returns with the pinned keeper alone: restoring it selects nothing for removal.
    EXPECT_EQ(selection.explicitKeeperPath, copy("g1", "c.txt"));
    EXPECT_TRUE(selection.selectedRemovalPaths.empty());
    EXPECT_NE(reviewLogLines("selection reconciliation applied")
                  .back()
                  .find("pinnedKeeperAppliedBucket=one"),
              std::string::npos);
}

// Reuses the file tests' fixture and adds a folder group. The inherited tests do not run a second
// time, since TEST_F registers them under the base fixture's name.
class DuplicatesSliceFolderSelectionTests : public DuplicatesSliceSelectionTests {
protected:
    // A and B have default traits, while C carries a review risk and needs review. That difference
    // lets a test tell the preset apart from a toggle made by hand.
    static DuplicateFolderReviewGroupPreview threeFolders() {
        return folderGroup("f1", {folderMember("/data/A"), folderMember("/data/B"),
                                  folderMember("/data/C", DuplicateFolderRisk::review,
                                               FolderKind::reviewRequired)});
    }
};

TEST_F(DuplicatesSliceFolderSelectionTests, TheEntryPointsRunThePipeline) {
    DuplicatesSlice& review = slice();
    review.setDuplicateFolderReviewScanState(completedFolderScan({threeFolders()}));

    // The preset picks A and B and passes over C, which requires review.
    EXPECT_TRUE(review.applyDuplicateFolderSafeishPreset("f1"));
    EXPECT_EQ(review.duplicateFolderReviewSelection("f1").selectedRemovalPaths,
              (std::set<std::string>{"/data/A", "/data/B"}));
    // Marking A as keeper takes it out of the removals, so {A, B} becomes {B}. The toggle then
    // adds C, which a direct choice may do although the preset skipped it, giving {B, C}.
    EXPECT_TRUE(review.markDuplicateFolderReviewKeeper("f1", "/data/A"));
    EXPECT_TRUE(review.toggleDuplicateFolderReviewSelection("f1", "/data/C"));
    EXPECT_EQ(review.duplicateFolderReviewSelection("f1").selectedRemovalPaths,
              (std::set<std::string>{"/data/B", "/data/C"}));

    // Clearing withdraws the removals but leaves the keeper mark on A in place.
    EXPECT_TRUE(review.clearDuplicateFolderReviewSelection("f1"));
    const DuplicateFolderReviewGroupSelection cleared = review.duplicateFolderReviewSelection("f1");
    EXPECT_TRUE(cleared.selectedRemovalPaths.empty());
    EXPECT_EQ(cleared.explicitKeeperPath, "/data/A");
    EXPECT_EQ(cleared.lastReasonID, "clear_selection");
    EXPECT_EQ(review.duplicateFolderReviewLastSelectionStatusMessage(),
              "Folder removal selection cleared.");
    // Nothing is selected any more, so the second clear reports no change.
    EXPECT_FALSE(review.clearDuplicateFolderReviewSelection("f1"));

    EXPECT_EQ(reviewLogLines("info folder safeish preset applied").size(), 1u);
    EXPECT_EQ(reviewLogLines("info folder keeper marked").size(), 1u);
    EXPECT_EQ(reviewLogLines("debug folder selection toggled").size(), 1u);
    // Both clears are logged, including the one that returned false. The summary line follows each
    // of the five calls: preset, keeper, toggle and two clears.
    EXPECT_EQ(reviewLogLines("info folder selection cleared").size(), 2u);
    EXPECT_EQ(reviewLogLines("debug folder selection summary changed").size(), 5u);
    // Ordinals count from 1, so the single shown group is 1.
    EXPECT_NE(reviewLogLines("folder keeper marked")[0].find("visibleGroupOrdinal=1"),
              std::string::npos);
    // Folder review keeps no audit trail and no revision.
    EXPECT_TRUE(review.duplicateReviewSelectionAuditTrail().empty());
}

TEST_F(DuplicatesSliceFolderSelectionTests, ARescanKeepsEmptiedSelectionsAndDropsGoneGroups) {
    DuplicatesSlice& review = slice();
    const DuplicateFolderReviewGroupPreview other =
        folderGroup("f2", {folderMember("/data/D"), folderMember("/data/E")});
    review.setDuplicateFolderReviewScanState(completedFolderScan({threeFolders(), other}));
    review.toggleDuplicateFolderReviewSelection("f1", "/data/B");
    review.toggleDuplicateFolderReviewSelection("f2", "/data/E");

    // Two different losses in one rescan: f1 stays but loses B, its only selected folder, and f2
    // disappears as a whole.
    const DuplicateFolderReviewGroupPreview withoutB =
        folderGroup("f1", {folderMember("/data/A"), folderMember("/data/C")});
    review.setDuplicateFolderReviewScanState(completedFolderScan({withoutB}, 3000));

    const auto& selections = review.duplicateFolderReviewSelectionsByGroupID();
    // Folder review differs from file review here: f1 keeps its entry although the selection is
    // now empty, and the entry records "reconcile" as its last reason.
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_TRUE(selections.at("f1").selectedRemovalPaths.empty());
    EXPECT_EQ(selections.at("f1").lastReasonID, "reconcile");
    const auto applied = reviewLogLines("debug folder selection reconciliation applied");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_NE(applied[0].find("removedGroups=1"), std::string::npos);
    // Only B is counted as a removed path. E went away with f2 and shows up under removedGroups
    // instead.
    EXPECT_NE(applied[0].find("removedSelectedPaths=1"), std::string::npos);
    EXPECT_NE(applied[0].find("remainingGroups=1"), std::string::npos);

    // A state without groups takes the clearing path, which has its own log line, and removes even
    // the empty entry of f1.
    review.setDuplicateFolderReviewScanState({});
    EXPECT_TRUE(review.duplicateFolderReviewSelectionsByGroupID().empty());
    EXPECT_EQ(reviewLogLines("folder selection reconciliation cleared stale groups").size(), 1u);
}

} // namespace
} // namespace kelvane
