/*
 * Tests the rules that decide which copies of a duplicate group are selected for removal and which
 * one is kept. A selection holds removal paths, an optional explicit keeper and the last reason;
 * toggling, marking a keeper, reconciling and presets change it against a group and return a
 * result with counts and an explanation. Through these calls at least one copy has to stay
 * unselected, so an action may drop a path it was asked to add. The last test reads the current
 * keeper and the savings candidates from states set by hand.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::reviewGroup;
using testing::reviewMember;
using Category = DuplicateReviewLocationCategory;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;
using Preset = DuplicateReviewSelectionPreset;
using PathSet = std::set<std::string>;

class DuplicateReviewGroupSelectionTests : public ::testing::Test {
protected:
    // Writes paths and keeper straight into the fields, so a test can start from states that the
    // actions would not produce, such as a keeper that is also selected. The id "g" matches the id
    // of the groups used in the tests.
    static DuplicateReviewGroupSelection selection(PathSet paths = {},
                                                   std::optional<std::string> keeper = {}) {
        auto selection = DuplicateReviewGroupSelection::empty("g");
        selection.selectedRemovalPaths = std::move(paths);
        selection.explicitKeeperPath = std::move(keeper);
        return selection;
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(DuplicateReviewGroupSelectionTests, OneMemberGroupNeverLosesItsOnlyCopy) {
    const auto group = reviewGroup("g", {reviewMember("/a/x")});
    auto chosen = selection();
    // Selecting the only copy would leave no keeper, so it is taken out again and the result
    // reports no change, 0 selected and 1 kept.
    const auto result = chosen.toggleRemoval("/a/x", group, lookup);
    EXPECT_EQ(result,
              (DuplicateReviewSelectionActionResult{
                  "g", false, "toggle_removal",
                  "Selection updated. At least one keeper remains in the group.", 0, 1, 1}));
    EXPECT_TRUE(chosen.selectedRemovalPaths.empty());
    // The reason is rewritten although the selection stays empty. The request was carried out and
    // then corrected, in contrast to the refusals tested below, which leave the reason alone.
    EXPECT_EQ(chosen.lastReasonID, "toggle_removal");
}

TEST_F(DuplicateReviewGroupSelectionTests, SelectingBothOfTwoCopiesTakesTheDeterministicKeeperOut) {
    // The deterministic keeper is the first copy in review order: lower risk wins over path.
    const struct {
        const char* name;
        // The risks decide who the keeper is, since the paths are the same in both cases.
        DuplicateReviewRisk riskOfA;
        DuplicateReviewRisk riskOfB;
        PathSet expected;
        bool changed;
    } cases[] = {
        {"keeper A flips the selection to B",
         DuplicateReviewRisk::review,
         DuplicateReviewRisk::caution,
         {"/b"},
         true},
        {"keeper B leaves A selected",
         DuplicateReviewRisk::caution,
         DuplicateReviewRisk::review,
         {"/a"},
         false},
    };
    for (const auto& testCase : cases) {
        const auto group = reviewGroup("g", {reviewMember("/a", {.risk = testCase.riskOfA}),
                                             reviewMember("/b", {.risk = testCase.riskOfB})});
        // Copy "/a" is already selected, so toggling "/b" would select both. In the first case
        // keeper "/a" is removed and {"/b"} remains, which is a change. In the second "/b" is
        // removed again, {"/a"} is left as before, and changed is false.
        auto chosen = selection({"/a"});
        const auto result = chosen.toggleRemoval("/b", group, lookup);
        EXPECT_EQ(chosen.selectedRemovalPaths, testCase.expected) << testCase.name;
        EXPECT_EQ(result.changed, testCase.changed) << testCase.name;
        // One of two copies stays selected in either case, so 2 - 1 = 1 is kept.
        EXPECT_EQ(result.keeperCount, 1) << testCase.name;
    }
}

TEST_F(DuplicateReviewGroupSelectionTests, ToggleRefusalsLeaveTheSelectionUntouched) {
    const auto group =
        reviewGroup("g", {reviewMember("/a"), reviewMember("/b"),
                          reviewMember("/c", {.eligibility = Eligibility::blocked}),
                          reviewMember("/d", {.eligibility = Eligibility::reviewRequired})});
    // One path for each ground of refusal: not in the group, blocked, and explicit keeper. Each
    // has its own reason id, so a caller can tell them apart.
    const struct {
        const char* path;
        const char* reasonID;
        const char* explanation;
    } refusals[] = {
        {"/gone", "member_missing",
         "The selected file is no longer present in this duplicate group."},
        {"/c", "reason.blocked", "Explanation blocked"},
        {"/a", "explicit_keeper",
         "This file is marked as keeper and cannot be selected for removal."},
    };
    for (const auto& refusal : refusals) {
        auto chosen = selection({"/b"}, "/a");
        // Gives the selection a known earlier reason before the copy is taken. A refusal has to
        // leave the value equal to that copy, so it reports its reason in the result alone.
        chosen.lastReasonID = "before";
        const auto before = chosen;
        const auto result = chosen.toggleRemoval(refusal.path, group, lookup);
        EXPECT_EQ(chosen, before) << refusal.path;
        // The counts describe the untouched selection: one path is selected, and of the four
        // members 4 - 1 = 3 are kept.
        EXPECT_EQ(result, (DuplicateReviewSelectionActionResult{"g", false, refusal.reasonID,
                                                                refusal.explanation, 1, 3, 3}))
            << refusal.path;
    }
    // With the keeper set every other copy may be selected, a review-required one by hand too.
    auto chosen = selection({"/b"}, "/a");
    EXPECT_TRUE(chosen.toggleRemoval("/d", group, lookup).changed);
    EXPECT_EQ(chosen.selectedRemovalPaths, (PathSet{"/b", "/d"}));
}

TEST_F(DuplicateReviewGroupSelectionTests, TogglingAnIrregularSpellingActsOnTheStandardizedMember) {
    const auto group = reviewGroup("g", {reviewMember("/u/a.txt"), reviewMember("/u/b.txt")});
    // The path is standardised before the member is looked up. Without that step these spellings
    // would be refused as "member_missing". The stored path is the member's own spelling, so one
    // file cannot be in the set twice under two names.
    for (const char* spelling : {"/u/./a.txt", "/u//a.txt", "/u/x/../a.txt", "/u/a.txt/"}) {
        auto chosen = selection();
        EXPECT_TRUE(chosen.toggleRemoval(spelling, group, lookup).changed) << spelling;
        EXPECT_EQ(chosen.selectedRemovalPaths, PathSet{"/u/a.txt"}) << spelling;
    }
}

TEST_F(DuplicateReviewGroupSelectionTests, MarkKeeperUnselectsTheCopyEvenWhenItIsBlocked) {
    const auto group =
        reviewGroup("g", {reviewMember("/a"), reviewMember("/b"),
                          reviewMember("/c", {.eligibility = Eligibility::blocked})});
    auto chosen = selection({"/a"});
    // A path cannot be keeper and selected at once, so marking "/a" also takes it out of the
    // removal set.
    auto result = chosen.markKeeper("/a", group, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.reasonID, "keeper_set");
    EXPECT_TRUE(chosen.selectedRemovalPaths.empty());
    EXPECT_EQ(chosen.explicitKeeperPath, "/a");

    // Being blocked bars a copy from removal, not from being kept. The new keeper replaces "/a",
    // as a selection has one explicit keeper at most.
    result = chosen.markKeeper("/c", group, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(chosen.explicitKeeperPath, "/c");

    // An unknown path is refused as a whole: the earlier keeper "/c" stays and is not cleared.
    const auto before = chosen;
    result = chosen.markKeeper("/gone", group, lookup);
    EXPECT_EQ(result.reasonID, "keeper_missing");
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(chosen, before);
}

TEST_F(DuplicateReviewGroupSelectionTests, ReconcileDropsVanishedBlockedAndKeeperPaths) {
    const auto group =
        reviewGroup("g", {reviewMember("/a"), reviewMember("/b"), reviewMember("/c"),
                          reviewMember("/d", {.eligibility = Eligibility::blocked})});
    // Of the three selected paths "/b" survives, "/d" goes because it is blocked and "/gone"
    // because the group no longer has it. The keeper "/a" still exists and stays.
    auto keeperKept = selection({"/b", "/d", "/gone"}, "/a");
    auto result = keeperKept.reconcile(group, lookup);
    EXPECT_EQ(keeperKept.selectedRemovalPaths, PathSet{"/b"});
    EXPECT_EQ(keeperKept.explicitKeeperPath, "/a");
    EXPECT_EQ(result.reasonID, "reconcile");
    EXPECT_TRUE(result.changed);

    // A keeper that has left the group is cleared and no other copy is made explicit keeper in its
    // place. The removal path "/b" is still valid and is not lost with it.
    auto keeperVanished = selection({"/b"}, "/gone");
    keeperVanished.reconcile(group, lookup);
    EXPECT_EQ(keeperVanished.explicitKeeperPath, std::nullopt);
    EXPECT_EQ(keeperVanished.selectedRemovalPaths, PathSet{"/b"});

    // Reproducing the same paths and keeper is no change, though the reason is rewritten.
    auto settled = selection({"/b"}, "/a");
    EXPECT_FALSE(settled.reconcile(group, lookup).changed);
    EXPECT_EQ(settled.lastReasonID, "reconcile");
}

TEST_F(DuplicateReviewGroupSelectionTests, PresetsSelectKeepAndExplain) {
    // /1 Pictures (newest), /2 Downloads (oldest), /3 external, /4 cloud (review required),
    // /5 Downloads but blocked.
    const auto group = reviewGroup(
        "g",
        {reviewMember("/1", {.category = Category::pictures, .modifiedAtSince1970 = 300}),
         reviewMember("/2", {.category = Category::downloads, .modifiedAtSince1970 = 100}),
         reviewMember("/3", {.category = Category::externalVolume, .modifiedAtSince1970 = 200}),
         reviewMember("/4", {.category = Category::cloud,
                             .eligibility = Eligibility::reviewRequired,
                             .isCloudLocation = true}),
         reviewMember("/5", {.category = Category::downloads,
                             .risk = DuplicateReviewRisk::uncertainSavings,
                             .eligibility = Eligibility::blocked,
                             .modifiedAtSince1970 = 400})});
    // Expected outcome per preset, for a start with "/1" selected and "/3" as explicit keeper.
    // Changing a date, category or eligibility in the group above can shift several rows.
    const struct {
        Preset preset;
        // Presets pick plainly eligible copies. "/4" needs review and is left out here, although a
        // toggle by hand accepts such a copy. Downloads gives just "/2" because "/5" is blocked,
        // and the external preset gives nothing because "/3" is the keeper.
        PathSet selected;
        // A keeper of "/3" means the explicit one was carried over. The date, Pictures and
        // local-copy presets replace it, for example keepOldest with "/2", whose date of 100 is
        // the lowest.
        std::optional<std::string> keeper;
        // The ids follow the preset's name with two exceptions: the added ".fallback" when no copy
        // lies in the preferred location, and "clear_selection".
        const char* reasonID;
        const char* explanation;
    } cases[] = {
        // The keeper rule of keepNewest does not look at eligibility: blocked /5 is the newest.
        {Preset::keepNewest,
         {"/1", "/2", "/3"},
         "/5",
         "keepNewest",
         "Newest modified copy kept; eligible older copies selected for review."},
        {Preset::keepOldest,
         {"/1", "/3"},
         "/2",
         "keepOldest",
         "Oldest modified copy kept; eligible newer copies selected for review."},
        {Preset::keepInPictures,
         {"/2", "/3"},
         "/1",
         "keepInPictures",
         "Pictures copies kept when present; eligible copies outside Pictures selected for "
         "review."},
        // No Documents copy: the current keeper (the explicit /3) stays.
        {Preset::keepInDocuments,
         {"/1", "/2"},
         "/3",
         "keepInDocuments.fallback",
         "No preferred location copy was found; current deterministic keeper was preserved."},
        {Preset::selectCopiesInDownloads,
         {"/2"},
         "/3",
         "selectCopiesInDownloads",
         "Eligible copies in Downloads selected; a deterministic keeper is preserved."},
        {Preset::selectExternalCopies,
         {},
         "/3",
         "selectExternalCopies",
         "Eligible external-volume copies selected; a deterministic keeper is preserved."},
        // Review order: /1 … /3 are all review risk; "downloads" is the smallest category.
        {Preset::keepLocalReviewCloudCopies,
         {"/1", "/3"},
         "/2",
         "keepLocalReviewCloudCopies",
         "Local copy kept when available; cloud-synced copies are left for manual review."},
        {Preset::clearSelection,
         {},
         "/3",
         "clear_selection",
         "Removal selection cleared for this group."},
    };
    for (const auto& testCase : cases) {
        // A fresh start for each preset keeps the cases independent. The "/1" already selected
        // also shows that a preset replaces the earlier removal paths: selectCopiesInDownloads
        // ends with {"/2"}, not {"/1", "/2"}.
        auto chosen = selection({"/1"}, "/3");
        const auto result = chosen.apply(testCase.preset, group, lookup);
        const auto name = rawValue(testCase.preset);
        EXPECT_EQ(chosen.selectedRemovalPaths, testCase.selected) << name;
        EXPECT_EQ(chosen.explicitKeeperPath, testCase.keeper) << name;
        EXPECT_EQ(result.reasonID, testCase.reasonID) << name;
        EXPECT_EQ(result.explanation, testCase.explanation) << name;
        // The explanation is stored in the selection too, so it can still be shown once the result
        // is gone.
        EXPECT_EQ(chosen.lastSelectionExplanation, testCase.explanation) << name;
        EXPECT_EQ(result.selectedCount, std::ssize(testCase.selected)) << name;
        // Kept copies are all five members less the selected ones, including "/4" and "/5". With
        // three selected by keepNewest this is 5 - 3 = 2.
        EXPECT_EQ(result.keeperCount, 5 - std::ssize(testCase.selected)) << name;
    }
}

TEST_F(DuplicateReviewGroupSelectionTests, PresetFallbacksWithoutDatesOrLocalCopies) {
    // Without dates keepNewest falls back to path order, where 2 comes before 10. Comparing by
    // character would keep "/p/a10" instead.
    const auto undated = reviewGroup("g", {reviewMember("/p/a10"), reviewMember("/p/a2")});
    auto newest = selection();
    newest.apply(Preset::keepNewest, undated, lookup);
    EXPECT_EQ(newest.explicitKeeperPath, "/p/a2");
    EXPECT_EQ(newest.selectedRemovalPaths, PathSet{"/p/a10"});

    // Just one copy has a date, and it becomes the keeper. The undated "/a" is not taken for the
    // oldest, even though its path sorts first.
    const auto onlyOneDated =
        reviewGroup("g", {reviewMember("/a"), reviewMember("/b", {.modifiedAtSince1970 = 1})});
    auto dated = selection();
    dated.apply(Preset::keepOldest, onlyOneDated, lookup);
    EXPECT_EQ(dated.explicitKeeperPath, "/b");

    // No local copy exists, so the preset keeps the first cloud copy by path and selects nothing.
    // The result is still a change, because "/c2" was selected before and no keeper was set.
    const auto cloudOnly = reviewGroup(
        "g", {reviewMember("/c2", {.category = Category::cloud, .isCloudLocation = true}),
              reviewMember("/c1", {.category = Category::cloud, .isCloudLocation = true})});
    auto local = selection({"/c2"});
    const auto result = local.apply(Preset::keepLocalReviewCloudCopies, cloudOnly, lookup);
    EXPECT_TRUE(local.selectedRemovalPaths.empty());
    EXPECT_EQ(local.explicitKeeperPath, "/c1");
    EXPECT_TRUE(result.changed);
}

TEST_F(DuplicateReviewGroupSelectionTests, CurrentKeeperAndSavingsCandidates) {
    const auto group = reviewGroup(
        "g", {reviewMember("/a"), reviewMember("/b", {.risk = DuplicateReviewRisk::caution}),
              reviewMember("/c", {.risk = DuplicateReviewRisk::uncertainSavings})});
    // The explicit keeper "/a" is itself selected for removal and so does not count. "/c" is the
    // one unselected copy and becomes the current keeper despite its higher risk.
    auto chosen = selection({"/a", "/b"}, "/a");
    EXPECT_EQ(chosen.currentKeeperPath(group), "/c");
    chosen.explicitKeeperPath = "/c";
    EXPECT_EQ(chosen.currentKeeperPath(group), "/c");

    // Now "/a" is the copy that stays. Both selected members yield a candidate, but "/c", of
    // uncertain savings and still named as explicit keeper, is not reclaimable.
    chosen.selectedRemovalPaths = {"/b", "/c"};
    auto candidates = chosen.savingsCandidates(group);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].record.path, "/b");
    EXPECT_TRUE(candidates[0].isReclaimableDuplicate);
    EXPECT_FALSE(candidates[1].isReclaimableDuplicate);

    // Every member selected (only possible in a hand-made value): nothing counts as reclaimable.
    chosen.selectedRemovalPaths = {"/a", "/b", "/c"};
    EXPECT_EQ(chosen.currentKeeperPath(group), std::nullopt);
    for (const auto& candidate : chosen.savingsCandidates(group))
        EXPECT_FALSE(candidate.isReclaimableDuplicate) << candidate.record.path;
}

} // namespace
} // namespace kelvane
