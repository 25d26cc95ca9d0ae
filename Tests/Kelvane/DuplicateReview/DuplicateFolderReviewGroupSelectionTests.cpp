/*
 * Drives a folder group's removal set and its optional explicit keeper through toggles, keeper
 * marks, the safe-ish preset and a reconcile step. A test builds a selection for group "g", runs
 * an action against a group preview, then checks the returned result and the selection the action
 * changed in place. The rule behind these cases is that an action leaves at least one member
 * outside the removal set. Without an explicit keeper, the smallest path left plays that part. The
 * last test calls the free helper functions directly, with no selection object.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupSelection.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using FolderRisk = DuplicateFolderRisk;
using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using PathSet = std::set<std::string>;
using testing::folderGroup;
using testing::folderMember;

class DuplicateFolderReviewGroupSelectionTest : public ::testing::Test {
protected:
    // Sets only the removal set and the explicit keeper. Both are taken as given and not checked
    // here, so a test can start from states the actions would not produce, such as every member
    // selected.
    DuplicateFolderReviewGroupSelection
    selection(PathSet removal = {}, std::optional<std::string> keeper = std::nullopt) {
        return {"g", std::move(removal), std::move(keeper), std::nullopt, std::nullopt};
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    // A safe-ish and a review member.
    DuplicateFolderReviewGroupPreview pair =
        folderGroup("g", {folderMember("/a"), folderMember("/b", FolderRisk::review,
                                                           FolderEligibility::reviewRequired)});
    DuplicateFolderReviewGroupPreview trio =
        folderGroup("g", {folderMember("/a"), folderMember("/b"), folderMember("/k")});
};

// A member that needs review can still be picked by hand; only the preset leaves it out.
TEST_F(DuplicateFolderReviewGroupSelectionTest, ToggleNeverRemovesTheLastCopy) {
    auto chosen = selection();
    auto result = chosen.toggleRemoval("/b", pair, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(chosen.selectedRemovalPaths, PathSet{"/b"});
    // {A, B} would cover the group: the default keeper A is taken out again.
    result = chosen.toggleRemoval("/a", pair, lookup);
    // The call counts as handled, hence the ordinary toggle reason, but the set ends as it began,
    // so changed is false. One of two members is selected, which leaves one keeper.
    EXPECT_EQ(result, (DuplicateFolderReviewSelectionActionResult{
                          "g", false, "toggle_removal",
                          "Folder selection updated. At least one keeper remains.", 1, 1}));
    EXPECT_EQ(chosen.selectedRemovalPaths, PathSet{"/b"});

    // Starting from {/a}, adding /b would cover the group, so /a is taken out and the selection
    // moves from /a to /b. The set differs from before, so changed is true this time.
    auto onlyA = selection({"/a"});
    result = onlyA.toggleRemoval("/b", pair, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(onlyA.selectedRemovalPaths, PathSet{"/b"});
}

TEST_F(DuplicateFolderReviewGroupSelectionTest, RefusalsChangeNothing) {
    auto blockedGroup =
        folderGroup("g", {folderMember("/a"),
                          folderMember("/x", FolderRisk::blocked, FolderEligibility::blocked)});
    auto chosen = selection({"/a"}, "/k");
    // Preset reason and explanation make the later whole-object comparison fail if a refusal
    // overwrites either of them.
    chosen.lastReasonID = "earlier";
    chosen.lastSelectionExplanation = "Earlier.";
    const auto before = chosen;

    // "/k/" has to be standardised to "/k" before it can match the keeper. For "/x" the blocked
    // state gives the reason, although the keeper /k is not a member of that group.
    const struct {
        std::string path;
        const DuplicateFolderReviewGroupPreview* group;
        std::string reasonID;
    } cases[] = {
        {"/gone", &trio, "member_missing"},
        {"/x", &blockedGroup, "stale_or_symlink"},
        {"/k/", &trio, "explicit_keeper"},
    };
    for (const auto& [path, group, reasonID] : cases) {
        SCOPED_TRACE(path);
        const auto result = chosen.toggleRemoval(path, *group, lookup);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.reasonID, reasonID);
        EXPECT_EQ(result.selectedCount, 1);
        EXPECT_EQ(chosen, before);
    }
    const auto missingKeeper = chosen.markKeeper("/gone", trio, lookup);
    EXPECT_EQ(missingKeeper.reasonID, "keeper_missing");
    EXPECT_EQ(missingKeeper.explanation, "The requested keeper folder is no longer present.");
    EXPECT_EQ(chosen, before);
}

// With /k fixed as keeper, /a and /b can both go: three members minus two leaves one, so no
// default keeper is pulled back out. "/b/." is stored as "/b".
TEST_F(DuplicateFolderReviewGroupSelectionTest, ExplicitKeeperAllowsSelectingEveryOtherMember) {
    auto chosen = selection({}, "/k");
    chosen.toggleRemoval("/a", trio, lookup);
    const auto result = chosen.toggleRemoval("/b/.", trio, lookup);
    EXPECT_EQ(chosen.selectedRemovalPaths, (PathSet{"/a", "/b"}));
    EXPECT_EQ(result.keeperCount, 1);
    EXPECT_EQ(chosen.effectiveKeeperPath(trio), "/k");
}

TEST_F(DuplicateFolderReviewGroupSelectionTest,
       MarkKeeperUnselectsAndRecordsTheReasonEvenUnchanged) {
    // A keeper cannot stay in the removal set, so marking /a takes it out and leaves /b. The
    // keeper is stored without its trailing slash.
    auto chosen = selection({"/a", "/b"});
    auto result = chosen.markKeeper("/a/", trio, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(chosen.selectedRemovalPaths, PathSet{"/b"});
    EXPECT_EQ(chosen.explicitKeeperPath, "/a");

    // The second mark alters neither paths nor keeper, so changed is false, yet the reason and
    // explanation are written again.
    chosen.lastReasonID = "other";
    result = chosen.markKeeper("/a", trio, lookup);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(chosen.lastReasonID, "keeper_set");
    EXPECT_EQ(chosen.lastSelectionExplanation, "Keeper folder marked explicitly.");

    // A blocked member may be the keeper.
    auto blockedGroup =
        folderGroup("g", {folderMember("/a"),
                          folderMember("/x", FolderRisk::blocked, FolderEligibility::blocked)});
    auto other = selection();
    EXPECT_TRUE(other.markKeeper("/x", blockedGroup, lookup).changed);
    EXPECT_EQ(other.explicitKeeperPath, "/x");
}

TEST_F(DuplicateFolderReviewGroupSelectionTest, SafeishPresetTakesOnlySelectableMembers) {
    auto chosen = selection({"/b"});
    auto result = chosen.selectSafeishFolders(trio, lookup);
    // All three are selectable; the default keeper /a stays.
    EXPECT_EQ(chosen.selectedRemovalPaths, (PathSet{"/b", "/k"}));
    EXPECT_EQ(result.reasonID, "select_safeish");

    auto mixed = folderGroup(
        "g", {folderMember("/a", FolderRisk::review, FolderEligibility::reviewRequired),
              folderMember("/b", FolderRisk::highRisk, FolderEligibility::reviewRequired)});
    // The preset builds a fresh set instead of adding to the old one. Neither member is selectable
    // here, so the hand-picked /b is dropped and nothing stays selected.
    auto hand = selection({"/b"});
    result = hand.selectSafeishFolders(mixed, lookup);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(hand.selectedRemovalPaths.empty());
}

TEST_F(DuplicateFolderReviewGroupSelectionTest, ReconcileDropsVanishedAndBlockedMembers) {
    auto chosen = selection({"/a", "/b"}, "/k");
    const auto rescanned =
        folderGroup("g", {folderMember("/a", FolderRisk::blocked, FolderEligibility::blocked),
                          folderMember("/c"), folderMember("/d")});
    const auto members = rescanned.membersByPath();
    PathSet kept;
    // The survivors go into a separate set, because the selection must stay unmodified while it is
    // being iterated. /a is now blocked and /b is gone, so nothing is kept.
    for (const std::string& path : chosen.selectedRemovalPaths)
        if (isSelectableForRemoval(path, members, chosen.explicitKeeperPath))
            kept.insert(path);
    const auto result =
        chosen.sanitized(kept, validatedKeeperPath(chosen.explicitKeeperPath, members), rescanned,
                         "reconcile", folderSelectionReconciledExplanation(lookup));
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(chosen.selectedRemovalPaths.empty());
    EXPECT_EQ(chosen.explicitKeeperPath, std::nullopt);
    // All three rescanned members count as keepers, the blocked /a included, since none is
    // selected.
    EXPECT_EQ(result.keeperCount, 3);
}

TEST_F(DuplicateFolderReviewGroupSelectionTest, EffectiveKeeperFallsBackToTheSmallestKeptPath) {
    // The keeper /gone is not a member, so it is ignored. With /a selected, /b and /k remain, and
    // /b sorts first.
    auto chosen = selection({"/a"}, "/gone");
    EXPECT_EQ(chosen.effectiveKeeperPath(trio), "/b");
    EXPECT_EQ(chosen.keeperPaths(trio), (std::vector<std::string>{"/b", "/k"}));
    // A selection built to cover the group is reported as having no keeper; the query does not
    // repair it.
    auto everything = selection({"/a", "/b", "/k"});
    EXPECT_EQ(everything.effectiveKeeperPath(trio), std::nullopt);
}

TEST(DuplicateFolderReviewSelectionHelpersTest, SelectableAndValidatedKeeper) {
    const auto group =
        folderGroup("g", {folderMember("/a"),
                          folderMember("/x", FolderRisk::blocked, FolderEligibility::blocked)});
    // These helpers look paths up exactly as given: "/a/" misses the key "/a", so callers must
    // standardise first. A keeper only has to be present, so the blocked /x passes while /y does
    // not.
    const auto members = group.membersByPath();
    EXPECT_TRUE(isSelectableForRemoval("/a", members, std::nullopt));
    EXPECT_FALSE(isSelectableForRemoval("/a", members, "/a"));
    EXPECT_FALSE(isSelectableForRemoval("/x", members, std::nullopt));
    EXPECT_FALSE(isSelectableForRemoval("/a/", members, std::nullopt));
    EXPECT_FALSE(isSelectableForRemoval("/a", {}, std::nullopt));
    EXPECT_EQ(validatedKeeperPath("/x", members), "/x");
    EXPECT_EQ(validatedKeeperPath("/y", members), std::nullopt);
    EXPECT_EQ(validatedKeeperPath(std::nullopt, members), std::nullopt);
}

} // namespace
} // namespace kelvane
