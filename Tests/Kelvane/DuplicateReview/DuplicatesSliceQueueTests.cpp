/*
 * Checks what the review queue shows for a stored scan: which groups a filter lists, in what
 * order, how a row presents its copies and what the totals add up to. Groups are built in memory
 * and put into the slice as a completed state, and the results are read back through the slice's
 * getters. Tests that ignore or restore groups also load the saved user decisions first. Filter
 * changes and recommendations are followed into the analytics records, where a repeat must not
 * count twice.
 */
#include "Analytics/AnalyticsRecords.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <gtest/gtest.h>

#include <QTest>

namespace kelvane {
namespace {

using duplicateindex::DuplicateReviewQueueState;
using testing::completedState;
using testing::reviewGroup;
using testing::reviewMember;
using testing::ReviewMemberTraits;

/// A proven two-copy group whose copies carry `traits`.
DuplicateReviewGroupPreview pairGroup(const std::string& id, ReviewMemberTraits traits = {}) {
    // The traits go to the Documents copy alone, while the Downloads copy keeps the defaults. One
    // risky copy is therefore enough to put the whole group into its class in the tests below.
    return reviewGroup(
        id, {reviewMember("/h/Documents/" + id, traits), reviewMember("/h/Downloads/" + id)});
}

// The order of the groups is kept, so the result can also be used to check how the queue is
// sorted.
std::vector<std::string> idsOf(const std::vector<DuplicateReviewGroupPreview>& groups) {
    std::vector<std::string> ids;
    for (const DuplicateReviewGroupPreview& group : groups)
        ids.push_back(group.id);
    return ids;
}

class DuplicatesSliceQueueTests : public ::testing::Test,
                                  protected testing::DuplicatesSliceFixture {
protected:
    // Ignoring and restoring work on the user's saved decisions, so this waits until they are
    // loaded. The load finishes in the event loop, which qWaitFor keeps running. An ASSERT is not
    // possible here because the function returns a value, so a timeout is recorded and the test
    // goes on.
    DuplicatesSlice& loadedSlice(DuplicateReviewScanState state) {
        DuplicatesSlice& duplicates = slice();
        duplicates.setDuplicateReviewScanState(std::move(state));
        duplicates.hydrateDuplicateReviewUserStates(false);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return duplicates.hasLoadedDuplicateReviewUserStates(); }));
        return duplicates;
    }

    // The name has to match in full, and the records are returned as copies in the order of the
    // snapshot.
    std::vector<AnalyticsRecord> events(std::string_view name) {
        std::vector<AnalyticsRecord> found;
        for (const AnalyticsRecord& record :
             viewModel->settings()->analyticsDiagnosticsSnapshot().events)
            if (record.event == name)
                found.push_back(record);
        return found;
    }
};

// With no scan stored the getters must return their empty values and not fail, as the screen can
// ask for them before the first scan.
TEST_F(DuplicatesSliceQueueTests, WithoutAResultEverythingIsEmpty) {
    DuplicatesSlice& duplicates = slice();
    EXPECT_TRUE(duplicates.duplicateReviewVisibleGroups().empty());
    EXPECT_EQ(duplicates.duplicateReviewQueueSummary(), DuplicateReviewQueueSummary{});
    const DuplicateReviewSelectionSummary selection = duplicates.duplicateReviewSelectionSummary();
    EXPECT_EQ(selection.selectedGroupCount, 0);
    EXPECT_EQ(selection.logicalRemovableBytes, 0);
    EXPECT_EQ(selection.savingsEstimate, DuplicateSavingsEstimate::empty());
    EXPECT_EQ(duplicates.duplicateFolderReviewSelectionSummary(),
              DuplicateFolderReviewSelectionTotals{});
}

// A group's state comes from its risk until the user decides otherwise. The first half checks the
// states taken from the scan, the second what happens after one group is restored and another
// ignored.
TEST_F(DuplicatesSliceQueueTests, FiltersListGroupsByTheirEffectiveStateAndTheSummaryCountsAll) {
    using Risk = DuplicateReviewRisk;
    DuplicatesSlice& duplicates = loadedSlice(completedState({
        pairGroup("safe"),
        pairGroup("blocked",
                  {.risk = Risk::blocked,
                   .eligibility = DuplicateReviewMemberSelectionEligibility::Kind::blocked}),
        pairGroup("caution", {.risk = Risk::caution}),
        pairGroup("uncertain", {.risk = Risk::uncertainSavings}),
    }));
    // Setting the filter is a lasting side effect, so the slice stays on the last filter asked
    // for. The IDs are sorted because the queue's order has a test of its own.
    const auto visible = [&](DuplicateReviewQueueFilter filter) {
        duplicates.setDuplicateReviewQueueFilter(filter);
        auto ids = idsOf(duplicates.duplicateReviewVisibleGroups());
        std::ranges::sort(ids);
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::unreviewed),
              (Ids{"caution", "safe", "uncertain"}));
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::blocked), Ids{"blocked"});
    // The filter is still on blocked and lists a single group, yet the summary counts all four:
    // three unreviewed and one blocked. The summary does not depend on the filter.
    EXPECT_EQ(duplicates.duplicateReviewQueueSummary(),
              (DuplicateReviewQueueSummary{4, 3, 0, 0, 1, 1, 1}));

    // Restoring overrides the blocked state that the scan gave the group, so it moves to the
    // unreviewed ones although its risk is the same as before.
    ASSERT_TRUE(duplicates.restoreDuplicateReviewGroup("blocked"));
    ASSERT_TRUE(duplicates.ignoreDuplicateReviewGroup("safe"));
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::blocked), Ids{});
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::unreviewed),
              (Ids{"blocked", "caution", "uncertain"}));
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::ignored), Ids{"safe"});
    EXPECT_EQ(visible(DuplicateReviewQueueFilter::all).size(), 4U);
    // Unreviewed stays at three because it gains the restored group and loses the ignored one. The
    // counts for ignored and blocked trade places, from 0 and 1 to 1 and 0.
    EXPECT_EQ(duplicates.duplicateReviewQueueSummary(),
              (DuplicateReviewQueueSummary{4, 3, 0, 1, 0, 1, 1}));
}

// Each row isolates one step of the comparison: the earlier criteria are equal, and the later
// ones, where they differ, favour the other group. A step that is skipped or out of turn then
// gives the wrong answer.
TEST_F(DuplicatesSliceQueueTests, QueueOrderComparesSavingsSizeCopiesPathThenID) {
    const auto group = [](std::string id, std::int64_t reclaimable, std::int64_t size,
                          std::vector<std::string> paths, std::string name = "") {
        std::vector<DuplicateReviewGroupMemberPreview> members;
        for (const std::string& path : paths)
            members.push_back(reviewMember(path));
        DuplicateReviewGroupPreview preview = reviewGroup(std::move(id), std::move(members));
        // The figures are set by hand after the group is made, so savings and size can vary
        // independently of the members.
        preview.logicalReclaimableBytes = reclaimable;
        preview.fileSizeBytes = size;
        preview.displayName = std::move(name);
        return preview;
    };
    struct Row {
        std::string name;
        DuplicateReviewGroupPreview first;
        DuplicateReviewGroupPreview second;
    };
    // In the first row 20 bytes of savings win against 10, although the other group has the larger
    // file, more copies, the earlier path and the earlier ID. In the "first path" row both groups
    // hold "/a", so it is the first member that counts, not the smallest path.
    const std::vector<Row> rows = {
        {"larger savings", group("z", 20, 1, {"/z"}), group("a", 10, 9, {"/a", "/b", "/c"})},
        {"larger file", group("z", 10, 9, {"/z"}), group("a", 10, 1, {"/a", "/b"})},
        {"more copies", group("z", 10, 9, {"/z", "/y", "/x"}), group("a", 10, 9, {"/a", "/b"})},
        {"first path", group("z", 10, 9, {"/a", "/z"}), group("a", 10, 9, {"/b", "/a"})},
        {"name without members", group("z", 10, 9, {}, "Alpha"), group("a", 10, 9, {}, "Beta")},
        {"id", group("a", 10, 9, {"/a"}), group("b", 10, 9, {"/a"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(DuplicatesSlice::duplicateReviewGroupOrder(row.first, row.second));
        // Checked in both directions, and below with a group against itself, because a sort needs
        // a strict order: two groups may not each come before the other, nor a group before
        // itself.
        EXPECT_FALSE(DuplicatesSlice::duplicateReviewGroupOrder(row.second, row.first));
    }
    EXPECT_FALSE(DuplicatesSlice::duplicateReviewGroupOrder(rows[0].first, rows[0].first));

    DuplicatesSlice& duplicates = slice();
    // The filter for all groups takes their states out of the question, so the list shows the
    // order alone.
    duplicates.setDuplicateReviewQueueFilter(DuplicateReviewQueueFilter::all);
    // Stored with the smaller savings first, so the expected order, 50 before 5, cannot come from
    // the input.
    duplicates.setDuplicateReviewScanState(
        completedState({group("small", 5, 9, {"/s"}), group("big", 50, 9, {"/b"})}));
    EXPECT_EQ(idsOf(duplicates.duplicateReviewVisibleGroups()),
              (std::vector<std::string>{"big", "small"}));
}

TEST_F(DuplicatesSliceQueueTests, OnlyARealFilterChangeIsLoggedAndTracked) {
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScanState(completedState({pairGroup("a"), pairGroup("b")}));
    // A new slice already stands on unreviewed. Setting the same value again is no change, so
    // neither a log line nor an event may follow.
    duplicates.setDuplicateReviewQueueFilter(DuplicateReviewQueueFilter::unreviewed);
    EXPECT_TRUE(reviewLogLines("review queue filter changed").empty());
    EXPECT_TRUE(events("duplicate_review_queue_state_changed").empty());

    // Neither of the two groups has been reviewed, so the new filter lists nothing and both the
    // log line and the event carry the bucket "zero", counted after the change.
    duplicates.setDuplicateReviewQueueFilter(DuplicateReviewQueueFilter::reviewed);
    EXPECT_EQ(reviewLogLines("review queue filter changed filter=reviewed "
                             "visibleGroupCountBucket=zero")
                  .size(),
              1U);
    const auto changes = events("duplicate_review_queue_state_changed");
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].properties.at("action"), AnalyticsPropertyValue("filter_changed"));
    EXPECT_EQ(changes[0].properties.at("queue_state"), AnalyticsPropertyValue("reviewed"));
    EXPECT_EQ(changes[0].properties.at("group_count_bucket"), AnalyticsPropertyValue("zero"));
}

// A row shows a limited number of copies, so its figures must also cover selected copies that are
// out of sight. The copies have numbers in their names so that file order and plain text order
// disagree.
TEST_F(DuplicatesSliceQueueTests, RowPresentationCountsHiddenCopiesAndPicksTheKeeperInFileOrder) {
    const DuplicateReviewGroupPreview group =
        reviewGroup("g", {reviewMember("/h/f 10.txt"), reviewMember("/h/f 2.txt"),
                          reviewMember("/h/f 3.txt"), reviewMember("/h/f 9.txt")});
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScanState(completedState({group}));

    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("g");
    selection.selectedRemovalPaths = {"/h/f 2.txt", "/h/f 3.txt"};
    selection.explicitKeeperPath = "/h/f 2.txt"; // selected, so not the keeper shown
    duplicates.setDuplicateReviewSelectionsByGroupID({{"g", selection}});
    // With room for two rows, the first two members, f 10 and f 2, are visible. Of the selected
    // copies f 2 is therefore seen and f 3 is hidden, which gives a hidden count of 1.
    const auto presentation = duplicates.duplicateReviewSelectionPresentation(group, 2);
    EXPECT_EQ(presentation.selectedCount, 2);
    EXPECT_EQ(presentation.keeperCount, 2);
    EXPECT_EQ(presentation.hiddenSelectedCount, 1);
    EXPECT_EQ(presentation.visibleSelectedPaths, std::set<std::string>{"/h/f 2.txt"});
    // Two selected copies of 10 bytes each, the size the fixture gives a member.
    EXPECT_EQ(presentation.selectedRemovableBytes, 20);
    // The keepers left are f 10 and f 9. File order reads the digits as a number, so 9 comes
    // first, where a plain text comparison would put "10" first.
    EXPECT_EQ(presentation.primaryKeeperPath, "/h/f 9.txt");

    selection.selectedRemovalPaths = {"/h/f 10.txt", "/h/f 2.txt", "/h/f 3.txt", "/h/f 9.txt"};
    duplicates.setDuplicateReviewSelectionsByGroupID({{"g", selection}});
    const auto everything = duplicates.duplicateReviewSelectionPresentation(group, 2);
    EXPECT_EQ(everything.keeperCount, 0);
    EXPECT_EQ(everything.primaryKeeperPath, std::nullopt);
    // Four selected copies would come to 40 bytes, but with no keeper left nothing counts as
    // removable, so the row does not promise savings for a whole group.
    EXPECT_EQ(everything.selectedRemovableBytes, 0);
}

// Two kinds of figures meet in one summary: the selected ones come from groups with a selection,
// the blocked and uncertain ones from all groups, with or without one.
TEST_F(DuplicatesSliceQueueTests, SelectionSummaryAddsSelectedCopiesAndEveryGroupsBlockedCopies) {
    DuplicateReviewGroupPreview blocked = pairGroup("blocked");
    // The counts are set on the group itself while its members stay ordinary. The summary thus has
    // to read the group's own counts and not work them out from the members.
    blocked.blockedMemberCount = 1;
    blocked.uncertainSavingsMemberCount = 1;
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScanState(completedState({pairGroup("a"), blocked}));
    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("a");
    selection.selectedRemovalPaths = {"/h/Downloads/a"};
    duplicates.setDuplicateReviewSelectionsByGroupID({{"a", selection}});

    const DuplicateReviewSelectionSummary summary = duplicates.duplicateReviewSelectionSummary();
    // Group "a" has one of its two copies selected, hence one group, one file and 10 bytes. The
    // other group adds nothing here, as it has no selection.
    EXPECT_EQ(summary.selectedGroupCount, 1);
    EXPECT_EQ(summary.selectedFileCount, 1);
    EXPECT_EQ(summary.logicalRemovableBytes, 10);
    EXPECT_EQ(summary.blockedMemberCount, 1);
    EXPECT_EQ(summary.uncertainSavingsMemberCount, 1);
}

// The same result may be stored more than once, but its recommendations are to be tracked once.
// The slice remembers the signature of the scan it tracked last and compares the next one with it.
TEST_F(DuplicatesSliceQueueTests, RecommendationsAreTrackedOncePerCompletedResult) {
    const DuplicateReviewGroupPreview group = pairGroup("a");
    // The expected reason is taken from the function that makes the recommendation, so the test
    // does not depend on which reason a plain pair gets.
    const std::string reason =
        DuplicateReviewSmartReviewSummary::make(group, std::nullopt, localization)
            .recommendation.reasonID;
    const DuplicateReviewScanState completed = completedState({group});
    DuplicatesSlice& duplicates = slice();

    duplicates.setDuplicateReviewScanState(completed);
    duplicates.setDuplicateReviewScanState(completed);
    auto shown = events("duplicate_review_recommendation_shown");
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].properties.at("group_count_bucket"), AnalyticsPropertyValue("one"));
    // The number after the label is how many groups have it: one group, so "safeish_1", and
    // likewise the reason followed by "_1".
    EXPECT_EQ(shown[0].properties.at("review_risk_label"), AnalyticsPropertyValue("safeish_1"));
    EXPECT_EQ(shown[0].properties.at("recommendation_reason"),
              AnalyticsPropertyValue(reason + "_1"));
    EXPECT_EQ(shown[0].properties.at("skipped_reason_buckets"), AnalyticsPropertyValue("none"));
    EXPECT_EQ(reviewLogLines("smart review recommendation buckets tracked").size(), 1U);

    // A state without a result clears the remembered signature. The same completed state then
    // counts as newly shown, which makes two events in all.
    duplicates.setDuplicateReviewScanState({});
    EXPECT_EQ(duplicates.trackedDuplicateReviewRecommendationScanSignature(), std::nullopt);
    duplicates.setDuplicateReviewScanState(completed);
    EXPECT_EQ(events("duplicate_review_recommendation_shown").size(), 2U);
}

// Folder groups have selections and totals of their own. The scan state is made from a tree
// written to the test's home folder, so the sizes are those of real files.
TEST_F(DuplicatesSliceQueueTests, FolderSelectionSummaryCountsTheStoredFolderSelections) {
    const std::string root = home.path() + "/Duplicates";
    testing::writeDuplicateFolderTree(root);
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateFolderReviewScanState(
        testing::completedDuplicateFolderScanState(root, localization));
    const std::vector<DuplicateFolderReviewGroupPreview> groups =
        duplicates.duplicateFolderReviewScanState().snapshot()->groups;
    // The lines below index the first group and its first member, so an empty list has to end the
    // test here.
    ASSERT_FALSE(groups.empty());
    DuplicateFolderReviewGroupSelection selection;
    selection.groupID = groups[0].id;
    selection.selectedRemovalPaths = {groups[0].members[0].path};
    // One folder of one group is selected, so the totals must equal that member's own logical
    // size, with nothing added for the groups that have no selection.
    duplicates.setDuplicateFolderReviewSelectionsByGroupID({{groups[0].id, selection}});

    const DuplicateFolderReviewSelectionTotals totals =
        duplicates.duplicateFolderReviewSelectionSummary();
    EXPECT_EQ(totals.selectedGroupCount, 1);
    EXPECT_EQ(totals.selectedFolderCount, 1);
    EXPECT_EQ(totals.selectedLogicalBytes, groups[0].members[0].logicalSizeInBytes);
}

} // namespace
} // namespace kelvane
