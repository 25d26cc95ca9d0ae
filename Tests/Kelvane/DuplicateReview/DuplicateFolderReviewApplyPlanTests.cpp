/*
 * Checks how selected folders turn into an apply plan: which paths become items, which are blocked
 * and why, and which warnings and signature result. A test fills the snapshot and the selections
 * held by the fixture and then calls build(), which reads both as they stand at that moment. A
 * finished plan is then asked for its warnings after a dry run or a re-check, which are added
 * behind its own.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewApplyPlan.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using FolderRisk = DuplicateFolderRisk;
using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using WarningKind = DuplicateReviewApplyWarningKind;
using testing::folderGroup;
using testing::folderMember;

using KindCounts = std::vector<std::pair<WarningKind, std::int64_t>>;

// Keeps the order of the warnings, so comparing the result also checks their sequence; message and
// severity are dropped and need checks of their own.
KindCounts countsOf(const std::vector<DuplicateReviewApplyWarning>& warnings) {
    KindCounts counts;
    for (const auto& warning : warnings)
        counts.emplace_back(warning.kind, warning.count);
    return counts;
}

std::vector<std::pair<std::string, WarningKind>>
blockedRows(const DuplicateFolderReviewApplyPlan& plan) {
    // Rows stay in the plan's order, so the expected lists below fix that order too.
    std::vector<std::pair<std::string, WarningKind>> rows;
    for (const auto& row : plan.blockedItems)
        rows.emplace_back(row.path, row.kind);
    return rows;
}

class DuplicateFolderReviewApplyPlanTest : public ::testing::Test {
protected:
    DuplicateFolderReviewApplyPlanTest() {
        // Run ID and update time are fixed because the expected signatures are written out as
        // literal digests; another value here would call for new digests.
        snapshot.runID = *UUID::fromString("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
        snapshot.updatedAt = Date::fromSecondsSince1970(1'700'000'000.5);
    }

    void select(const std::string& groupID, std::set<std::string> paths) {
        // A second call for the same group replaces the first. The set drops only identical texts,
        // so "/t/a" and "/t/a/" both stay in it.
        selections[groupID] = {groupID, std::move(paths), std::nullopt, std::nullopt, std::nullopt};
    }

    DuplicateFolderReviewApplyPlan build() {
        return DuplicateFolderReviewApplyPlan::build(snapshot, selections, lookup);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    DuplicateFolderReviewProgressSnapshot snapshot;
    DuplicateFolderReviewSelections selections;
};

TEST_F(DuplicateFolderReviewApplyPlanTest, NoSelectionSignsTheRunAlone) {
    snapshot.groups = {folderGroup("g1", {folderMember("/r/a"), folderMember("/r/b")})};
    const auto plan = build();
    // The digest is pinned, so a change in how the signature is put together shows up here even if
    // the rest of the plan is the same.
    EXPECT_EQ(plan.selectionSignature,
              "c15ecfe31054a244b22e4a5eb932d3b89f661ca0952dc5a5ce66efe9fe0818b1");
    EXPECT_TRUE(plan.selectedItems.empty());
    EXPECT_TRUE(plan.blockedItems.empty());
    EXPECT_TRUE(plan.warnings.empty());
    EXPECT_EQ(plan.selectedLogicalBytes, 0);
    EXPECT_EQ(plan.selectedGroupCount, 0);
}

TEST_F(DuplicateFolderReviewApplyPlanTest, SelectedFolderBecomesAnItemAndEntersTheSignature) {
    // Kept in a local because its proof is compared with the one in the resulting item.
    auto group = folderGroup(
        "g1", {folderMember("/r/a", FolderRisk::highRisk, FolderEligibility::reviewRequired, -7),
               folderMember("/r/b")});
    snapshot.groups = {group};
    // The trailing slash does not stop the match with member "/r/a", and the plan reports the path
    // without it.
    select("g1", {"/r/a/"});
    const auto plan = build();
    EXPECT_EQ(plan.selectionSignature,
              "1a48429936197d5812d7dae984257402b8628f84148221b25681e47252e03e96");
    ASSERT_EQ(plan.selectedItems.size(), 1U);
    // The item keeps the size of -7 as given, while the total below stays at 0: a negative size
    // takes nothing off the sum.
    EXPECT_EQ(
        plan.selectedItems[0],
        (DuplicateFolderReviewApplyItem{"g1", "a", "/r/a", -7, FolderRisk::highRisk, group.proof}));
    EXPECT_EQ(plan.selectedPaths(), std::vector<std::string>{"/r/a"});
    EXPECT_EQ(plan.selectedLogicalBytes, 0);
    EXPECT_EQ(plan.selectedGroupCount, 1);
    // High risk adds a second warning beside the selected count and does not block the folder. Its
    // severity is below error, so hasErrorWarnings() stays false.
    EXPECT_EQ(countsOf(plan.warnings),
              (KindCounts{{WarningKind::selected, 1}, {WarningKind::highRisk, 1}}));
    EXPECT_EQ(plan.warnings[0].message, "1 selected folder is ready for Preview Removal.");
    EXPECT_EQ(plan.warnings[1].severity, DuplicateReviewApplyWarningSeverity::warning);
    EXPECT_FALSE(plan.hasErrorWarnings());
    // The signature follows the run's update time.
    snapshot.updatedAt = Date::fromSecondsSince1970(1'700'000'001.0);
    EXPECT_NE(build().selectionSignature, plan.selectionSignature);
}

TEST_F(DuplicateFolderReviewApplyPlanTest, GroupLeftWithoutACopyBlocksEverySelectedPath) {
    // Both members of a group of two are selected, so no copy would remain. The plan does not pick
    // a keeper by itself: it blocks both paths, counts 2 and leaves the group out of the selected
    // groups.
    snapshot.groups = {folderGroup("g1", {folderMember("/r/a"), folderMember("/r/b")})};
    select("g1", {"/r/a", "/r/b"});
    const auto plan = build();
    EXPECT_EQ(blockedRows(plan), (std::vector<std::pair<std::string, WarningKind>>{
                                     {"/r/a", WarningKind::keeperInvariantViolation},
                                     {"/r/b", WarningKind::keeperInvariantViolation}}));
    EXPECT_EQ(plan.blockedItems[0].message,
              "Every folder duplicate group must keep at least one folder copy.");
    EXPECT_EQ(countsOf(plan.warnings), (KindCounts{{WarningKind::keeperInvariantViolation, 2}}));
    EXPECT_EQ(plan.selectedGroupCount, 0);
    EXPECT_TRUE(plan.hasErrorWarnings());
}

TEST_F(DuplicateFolderReviewApplyPlanTest, EachBlockedRuleWithItsWarningCount) {
    // Three groups have a selection, and each keeps an unselected member, so the keeper rule stays
    // out of the way. g2 has no selection and is there for "/r/a/x", which lies inside the
    // selected "/r/a" of g1.
    snapshot.groups = {
        folderGroup("g1", {folderMember("/r/a"), folderMember("/r/b"), folderMember("/r/c")}),
        folderGroup("g2", {folderMember("/r/a/x"), folderMember("/r/y"), folderMember("/r/z")}),
        folderGroup("g3", {folderMember("/s/a"),
                           folderMember("/s/b", FolderRisk::blocked, FolderEligibility::blocked),
                           folderMember("/s/c")}),
        folderGroup("g4", {folderMember("/t/a"), folderMember("/t/b"), folderMember("/t/c")}),
    };
    select("g1", {"/r/a", "/r/gone"});
    select("g3", {"/s/a", "/s/b"});
    // Two spellings of one folder: the second is the repeat.
    select("g4", {"/t/a", "/t/a/"});
    const auto plan = build();
    EXPECT_EQ(blockedRows(plan),
              (std::vector<std::pair<std::string, WarningKind>>{{"/r/a", WarningKind::blocked},
                                                                {"/r/gone", WarningKind::blocked},
                                                                {"/s/b", WarningKind::blocked},
                                                                {"/t/a", WarningKind::blocked}}));
    // The blocked rows share one kind, so only the message tells which rule applied. For "/s/b" it
    // is the member's own eligibility text.
    std::vector<std::string> messages;
    for (const auto& row : plan.blockedItems)
        messages.push_back(row.message);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Selected folder contains another visible duplicate member that is not "
                  "selected for removal.",
                  "Selected folder is no longer present in the visible duplicate group.",
                  "Folder is stale.", "Selected folder appeared more than once and was blocked."}));
    // "/t/a" is both selected and blocked: its first spelling is accepted and only the repeat is
    // turned down. With "/s/a" that makes two items from two groups, g3 and g4.
    EXPECT_EQ(plan.selectedPaths(), (std::vector<std::string>{"/s/a", "/t/a"}));
    EXPECT_EQ(plan.selectedGroupCount, 2);
    EXPECT_EQ(countsOf(plan.warnings),
              (KindCounts{{WarningKind::selected, 2}, {WarningKind::blocked, 4}}));
}

TEST_F(DuplicateFolderReviewApplyPlanTest, AncestorConflictSpansGroupsAndWinsOverContainsKeeper) {
    // "/r/a" and "/r/a/x" conflict across two groups, "/u/p" and "/u/p/q" within one. Every group
    // still has an unselected member, so the keeper rule plays no part.
    snapshot.groups = {
        folderGroup("g1", {folderMember("/r/a"), folderMember("/r/b"), folderMember("/r/c")}),
        folderGroup("g2", {folderMember("/r/a/x"), folderMember("/r/y"), folderMember("/r/z")}),
        folderGroup("g3", {folderMember("/u/p"), folderMember("/u/p/q"), folderMember("/u/r")}),
    };
    select("g1", {"/r/a"});
    select("g2", {"/r/a/x"});
    select("g3", {"/u/p", "/u/p/q"});
    const auto plan = build();
    EXPECT_EQ(blockedRows(plan),
              (std::vector<std::pair<std::string, WarningKind>>{{"/r/a", WarningKind::blocked},
                                                                {"/r/a/x", WarningKind::blocked},
                                                                {"/u/p", WarningKind::blocked},
                                                                {"/u/p/q", WarningKind::blocked}}));
    // Both ends of a conflict are blocked with the same text, the ancestor as well as the folder
    // inside it.
    for (const auto& row : plan.blockedItems)
        EXPECT_EQ(row.message, "Selected folders include an ancestor/descendant conflict.");
    // No path is left to remove, so there is no selected warning with a count of zero.
    EXPECT_EQ(countsOf(plan.warnings), (KindCounts{{WarningKind::blocked, 4}}));
}

TEST_F(DuplicateFolderReviewApplyPlanTest, WarningsAfterDryRunAndRevalidation) {
    snapshot.groups = {folderGroup("g1", {folderMember("/r/a"), folderMember("/r/b")})};
    select("g1", {"/r/a"});
    const auto plan = build();

    // With nothing to report, the whole warnings must be equal, texts included, not just kinds and
    // counts.
    EXPECT_EQ(plan.warningsAfterDryRun(CleanupResult{}, {}, lookup), plan.warnings);
    EXPECT_EQ(plan.warningsAfterRevalidationIssues({}, lookup), plan.warnings);

    CleanupResult dryRun;
    // Two default errors are enough, since the warning checked here depends on their number.
    dryRun.itemErrors.resize(2);
    const auto afterDryRun = plan.warningsAfterDryRun(dryRun, {}, lookup);
    EXPECT_EQ(countsOf(afterDryRun),
              (KindCounts{{WarningKind::selected, 1}, {WarningKind::dryRunError, 2}}));
    EXPECT_EQ(afterDryRun[1].message, "Preview Removal reported 2 folder errors.");

    using Reason = DuplicateFolderApplyRevalidationIssueReason;
    // Five reasons fold into three kinds, 3 + 1 + 1. The issues all name "/r/a", so it is issues
    // that are counted and not distinct folders.
    std::vector<DuplicateFolderApplyRevalidationIssue> issues;
    for (const Reason reason : {Reason::unreadable, Reason::hashFailed, Reason::symlink,
                                Reason::missing, Reason::fingerprintMismatch})
        issues.push_back({"/r/a", reason, ""});
    EXPECT_EQ(countsOf(plan.warningsAfterRevalidationIssues(issues, lookup)),
              (KindCounts{{WarningKind::selected, 1},
                          {WarningKind::stale, 3},
                          {WarningKind::missing, 1},
                          {WarningKind::hashMismatch, 1}}));
    // A preview counts what its re-check of the selected folders found beside the dry run's errors.
    EXPECT_EQ(countsOf(plan.warningsAfterDryRun(dryRun, issues, lookup)),
              (KindCounts{{WarningKind::selected, 1},
                          {WarningKind::stale, 3},
                          {WarningKind::missing, 1},
                          {WarningKind::hashMismatch, 1},
                          {WarningKind::dryRunError, 2}}));
}

TEST(DuplicateFolderReviewApplyWarningTextTest, FolderTextsWithGroupedCounts) {
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    EXPECT_EQ(localizedFolderWarningMessage(WarningKind::uncertainSavings, 1234, lookup),
              "1,234 folder items have uncertain savings.");
    // This text sums up a count of folders; the blocked row for the same kind carries a different
    // sentence about the group.
    EXPECT_EQ(localizedFolderWarningMessage(WarningKind::keeperInvariantViolation, 2, lookup),
              "2 selected folders would remove every copy from a group.");
}

} // namespace
} // namespace kelvane
