/*
 * Checks how a selection over duplicate groups becomes an apply plan: which rows may move, which
 * are blocked and why, and which counted warnings go with them. The fixture turns plain groups and
 * path sets into a progress snapshot plus selections, calls the plan builder, and flattens
 * warnings and blocked rows into values that compare at once. The last test takes a finished plan
 * and feeds it dry-run errors and re-check issues to see its warnings recounted. Order matters,
 * since the expected lists are compared element by element.
 */
#include "ActionsEngine/CleanupResult.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::reviewGroup;
using testing::reviewMember;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;
using WarningKind = DuplicateReviewApplyWarningKind;
using ReviewRisk = DuplicateReviewRisk;

class DuplicateReviewApplyPlanTests : public ::testing::Test {
protected:
    // Paths go in as given, so a test can select one that no group holds, or two spellings of the
    // same path. The run ID and update time are constants, and the literal digests in the
    // signature test belong to exactly these values.
    DuplicateReviewApplyPlan build(std::vector<DuplicateReviewGroupPreview> groups,
                                   const std::map<std::string, std::set<std::string>>& selected) {
        DuplicateReviewProgressSnapshot snapshot;
        snapshot.runID = *UUID::fromString("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
        snapshot.updatedAt = Date::fromSecondsSince1970(1'700'000'000.0);
        snapshot.groups = std::move(groups);
        DuplicateReviewApplyPlan::Selections selections;
        for (const auto& [groupID, paths] : selected) {
            // The selection gets the same ID as its map key, so the two cannot disagree.
            auto selection = DuplicateReviewGroupSelection::empty(groupID);
            selection.selectedRemovalPaths = paths;
            selections.emplace(groupID, selection);
        }
        return DuplicateReviewApplyPlan::build(snapshot, selections, lookup);
    }

    // Keeps kind and count in list order, so a comparison also checks the order in which warnings
    // appear.
    static std::vector<std::pair<WarningKind, std::int64_t>>
    counts(const std::vector<DuplicateReviewApplyWarning>& warnings) {
        std::vector<std::pair<WarningKind, std::int64_t>> result;
        for (const auto& warning : warnings)
            result.emplace_back(warning.kind, warning.count);
        return result;
    }

    // Each row reads group#path#kind, which puts the place and the rule that stopped it into one
    // string.
    static std::vector<std::string> rows(const DuplicateReviewApplyPlan& plan) {
        std::vector<std::string> result;
        for (const auto& item : plan.blockedItems)
            result.push_back(item.id());
        return result;
    }

    // No translation table is supplied, so messages come out as the English sentences the tests
    // spell out.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// Each group but g5 meets its own rule: g1 selects a path it does not hold, g2 both of its two
// copies, g3 a member blocked by its eligibility, g4 has only a partial hash, and g6 names one
// path in two spellings. g5 repeats paths from g1 and g2; it leaves /g5/x unselected, so the
// keeper rule stays out of the way and the repeats alone block its rows.
TEST_F(DuplicateReviewApplyPlanTests, EveryBlockedRuleInItsOrderWithItsWarningCount) {
    const auto plan = build(
        {// Listed out of id order: groups are handled by ascending id.
         reviewGroup("g6", {reviewMember("/g6/a"), reviewMember("/g6/b"), reviewMember("/g6/c")}),
         reviewGroup("g1", {reviewMember("/g1/a"), reviewMember("/g1/b"), reviewMember("/g1/c")}),
         reviewGroup("g2", {reviewMember("/g2/a"), reviewMember("/g2/b")}),
         reviewGroup("g3",
                     {reviewMember("/g3/a", {.risk = ReviewRisk::uncertainSavings,
                                             .eligibility = Eligibility::blocked}),
                      reviewMember("/g3/b"), reviewMember("/g3/c", {.risk = ReviewRisk::caution})}),
         reviewGroup("g4", {reviewMember("/g4/a"), reviewMember("/g4/b")},
                     DuplicateHashScope::partial),
         reviewGroup("g5", {reviewMember("/g1/a"), reviewMember("/g2/a"), reviewMember("/g5/x")})},
        {{"g1", {"/g1/a", "/g1/missing"}},
         {"g2", {"/g2/a", "/g2/b"}},
         {"g3", {"/g3/a", "/g3/c"}},
         {"g4", {"/g4/a"}},
         {"g5", {"/g1/a", "/g2/a"}},
         {"g6", {"/g6/a", "/g6//a"}}});

    // "/g6/a" and "/g6//a" reduce to one path. One of them is taken and the other is blocked as a
    // repeat, so /g6/a stands both here and among the blocked rows.
    EXPECT_EQ(plan.selectedPaths(), (std::vector<std::string>{"/g1/a", "/g3/c", "/g6/a"}));
    EXPECT_EQ(rows(plan),
              (std::vector<std::string>{
                  "g1#/g1/missing#blocked",
                  "g2#/g2/a#keeperInvariantViolation",
                  "g2#/g2/b#keeperInvariantViolation",
                  "g3#/g3/a#uncertainSavings",
                  "g4#/g4/a#blocked",
                  // Already judged in g1, and in g2 although the keeper rule blocked it.
                  "g5#/g1/a#blocked",
                  "g5#/g2/a#blocked",
                  "g6#/g6/a#blocked",
              }));
    // Indexes follow the row list above: 0 is the missing path, 1 the keeper rule, 3 the
    // ineligible member, 4 the partial hash, 5 the repeated path. Rows 0, 4 and 5 share the kind
    // blocked, so only the message tells their reasons apart.
    EXPECT_EQ(plan.blockedItems[0].message,
              "Selected row is no longer present in the visible duplicate group.");
    EXPECT_EQ(plan.blockedItems[1].message, "Every duplicate group must keep at least one copy.");
    EXPECT_EQ(plan.blockedItems[3].message, "Explanation blocked");
    EXPECT_EQ(plan.blockedItems[4].message,
              "Full hash proof is missing, so this copy cannot be moved from Duplicate Review.");
    EXPECT_EQ(plan.blockedItems[5].message,
              "Selected path appeared more than once and was blocked.");
    // The five blocked rows are g1's missing path, g4's copy, both of g5's and g6's repeat; one
    // uncertain and two keeper rows complete the eight. highRisk counts /g3/c, which is also among
    // the three selected, so the counts overlap and do not add up to a number of rows.
    EXPECT_EQ(counts(plan.warnings), (std::vector<std::pair<WarningKind, std::int64_t>>{
                                         {WarningKind::selected, 3},
                                         {WarningKind::blocked, 5},
                                         {WarningKind::highRisk, 1},
                                         {WarningKind::uncertainSavings, 1},
                                         {WarningKind::keeperInvariantViolation, 2},
                                     }));
    EXPECT_EQ(plan.warnings[0].message, "3 selected copies are ready for Preview Removal.");
    // g1, g3 and g6 each have one movable path; groups whose selected rows were all blocked do not
    // count.
    EXPECT_EQ(plan.selectedGroupCount, 3);
    EXPECT_TRUE(plan.hasErrorWarnings());
}

// Two of three members are selected, so /c remains and the keeper rule holds. /b is then blocked
// for its own eligibility, which does not take /a out of the plan.
TEST_F(DuplicateReviewApplyPlanTests, KeeperTestCountsSelectedMembersNotSelectableOnes) {
    const auto plan =
        build({reviewGroup("g", {reviewMember("/a"),
                                 reviewMember("/b", {.eligibility = Eligibility::blocked}),
                                 reviewMember("/c")})},
              {{"g", {"/a", "/b"}}});
    EXPECT_EQ(plan.selectedPaths(), std::vector<std::string>{"/a"});
    EXPECT_EQ(rows(plan), std::vector<std::string>{"g#/b#blocked"});
}

// The modification time 5 and the number 7 given for /a must reappear in the plan item, so that a
// later check has the reviewed values to compare a file with.
TEST_F(DuplicateReviewApplyPlanTests, ItemsCarryWhatTheRecheckComparesAndTheSavings) {
    const auto group =
        reviewGroup("g", {reviewMember("/a", {.modifiedAtSince1970 = 5}, 7),
                          reviewMember("/b", {.risk = ReviewRisk::caution}), reviewMember("/c")});
    const auto plan = build({group}, {{"g", {"/a", "/b"}}});
    ASSERT_EQ(plan.selectedItems.size(), 2u);
    const auto& item = plan.selectedItems[0];
    EXPECT_EQ(item.groupID, "g");
    EXPECT_EQ(item.displayName, "a");
    EXPECT_EQ(item.sizeInBytes, 10);
    EXPECT_EQ(item.modifiedAt, Date::fromSecondsSince1970(5));
    EXPECT_EQ(item.expectedIdentity, (DuplicateFileIdentity{1, 7}));
    EXPECT_EQ(item.expectedFullHash, *group.fullHashProof);
    EXPECT_TRUE(item.savingsCandidate.isReclaimableDuplicate);
    // Two selected copies of 10 bytes each give 20, and the plan's total must agree with its
    // savings estimate.
    EXPECT_EQ(plan.selectedLogicalBytes, 20);
    EXPECT_EQ(plan.selectedLogicalBytes, plan.savingsEstimate.potentialLogicalSavingsBytes);
    // A caution item warns but does not stop the move.
    EXPECT_EQ(counts(plan.warnings), (std::vector<std::pair<WarningKind, std::int64_t>>{
                                         {WarningKind::selected, 2}, {WarningKind::highRisk, 1}}));
    EXPECT_FALSE(plan.hasErrorWarnings());

    // An empty path list yields no savings, not those of the whole plan.
    EXPECT_EQ(plan.savingsEstimateForPaths({}), DuplicateSavingsEstimate::empty());
    // "/./a" reduces to /a and brings its 10 bytes; a path outside the plan adds nothing.
    EXPECT_EQ(plan.savingsEstimateForPaths({"/./a", "/elsewhere"}).potentialLogicalSavingsBytes,
              10);
}

TEST_F(DuplicateReviewApplyPlanTests, SignatureCoversRunUpdateTimeAndSelectedPaths) {
    const auto plan =
        build({reviewGroup("g2", {reviewMember("/c"), reviewMember("/d")}),
               reviewGroup("g1", {reviewMember("/a"), reviewMember("/b"), reviewMember("/e")})},
              {{"g1", {"/b", "/a"}}, {"g2", {"/c"}}});
    // The digest is a literal, so a change in what the signature takes in, or in what order, shows
    // up here.
    EXPECT_EQ(plan.selectionSignature,
              "67985593136be31072cca306ff62f9016d671f42203705fdfeab146f64ec7830");

    // With nothing selected there is still a signature, but no warning, not even a selected one
    // with count zero.
    const auto empty = build({reviewGroup("g1", {reviewMember("/a"), reviewMember("/b")})}, {});
    EXPECT_EQ(empty.selectionSignature,
              "db19e0646ae625b376ef568916b47bb51d9cfab3e4e4a99f572a65228f8d1130");
    EXPECT_TRUE(empty.warnings.empty());
    EXPECT_TRUE(empty.selectedItems.empty());
    EXPECT_EQ(empty.selectedGroupCount, 0);
    EXPECT_EQ(empty.savingsEstimate, DuplicateSavingsEstimate::empty());
}

TEST_F(DuplicateReviewApplyPlanTests, WarningsAfterDryRunAndRecheckAreRecounted) {
    const auto plan =
        build({reviewGroup("g", {reviewMember("/a"), reviewMember("/b")})}, {{"g", {"/a"}}});
    CleanupResult dryRun;
    // Default-made errors are enough, because the warning takes the number of item errors and not
    // their content.
    dryRun.itemErrors.resize(2);
    EXPECT_EQ(counts(plan.warningsAfterDryRun(dryRun, {}, lookup)),
              (std::vector<std::pair<WarningKind, std::int64_t>>{{WarningKind::selected, 1},
                                                                 {WarningKind::dryRunError, 2}}));
    // A dry run without errors leaves the list as it was; here whole warnings are compared, not
    // just kinds and counts.
    EXPECT_EQ(plan.warningsAfterDryRun(CleanupResult{}, {}, lookup), plan.warnings);

    using Reason = DuplicateApplyRevalidationIssueReason;
    // sizeMismatch and hashFailed both count as stale, giving 2, while the other two reasons have
    // kinds of their own. All four issues name /a, so counting goes by issue and not by path.
    std::vector<DuplicateApplyRevalidationIssue> issues;
    for (const Reason reason :
         {Reason::sizeMismatch, Reason::hashFailed, Reason::missing, Reason::hashMismatch})
        issues.push_back(DuplicateApplyRevalidationIssue::make("/a", reason, "m"));
    // A preview counts what its re-check of the selected files found beside the dry run's errors.
    EXPECT_EQ(counts(plan.warningsAfterDryRun(dryRun, issues, lookup)),
              (std::vector<std::pair<WarningKind, std::int64_t>>{{WarningKind::selected, 1},
                                                                 {WarningKind::stale, 2},
                                                                 {WarningKind::missing, 1},
                                                                 {WarningKind::hashMismatch, 1},
                                                                 {WarningKind::dryRunError, 2}}));
    // The same issues without a dry run give the same list minus its dryRunError entry.
    const auto warnings = plan.warningsAfterRevalidationIssues(issues, lookup);
    EXPECT_EQ(counts(warnings),
              (std::vector<std::pair<WarningKind, std::int64_t>>{{WarningKind::selected, 1},
                                                                 {WarningKind::stale, 2},
                                                                 {WarningKind::missing, 1},
                                                                 {WarningKind::hashMismatch, 1}}));
    EXPECT_EQ(warnings[1].message,
              "2 selected items changed since the scan. Run the scan or Preview Removal again.");
    EXPECT_EQ(plan.warningsAfterRevalidationIssues({}, lookup), plan.warnings);
}

} // namespace
} // namespace kelvane
