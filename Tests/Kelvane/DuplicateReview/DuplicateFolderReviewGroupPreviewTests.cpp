/*
 * Checks how an engine group of duplicate folders becomes a preview for review, and what is worked
 * out from it: row order, risk, recommendation, default keeper and the bytes a selection frees.
 * Tests that depend on the state of the disk create folders under the fixture's root and go
 * through make(), while tests of a single rule build their rows directly. Selections are kept
 * apart from the previews and matched to them by group ID and path when totals are computed. Scan
 * states, modes and titles are checked at the end without the fixture.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCard.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewMode.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using FolderRisk = DuplicateFolderRisk;
using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using testing::folderGroup;
using testing::folderMember;

// The test framework makes a new fixture for each test, so every test starts with an empty root
// that is removed when it ends.
class DuplicateFolderReviewGroupPreviewTest : public ::testing::Test {
protected:
    DuplicateFolderReviewGroupPreview make(const DuplicateFolderGroup& group) {
        return DuplicateFolderReviewGroupPreview::make(group, lookup);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    testing::NeutralFolder root;
};

TEST_F(DuplicateFolderReviewGroupPreviewTest, RowsInPathOrderWithTheirClassification) {
    const std::string b = root.folder("b/Downloads/copy");
    const std::string a = root.folder("a/Downloads/copy");
    // Not created on purpose: this path becomes the blocked row with the reason
    // "stale_or_symlink".
    const std::string gone = root.path() + "/c/Downloads/copy";
    // Passed in the order b, gone, a, so the sorted rows below cannot come from the input order.
    auto engine = testing::engineFolderGroup("g1", {b + "/", gone, a},
                                             DuplicateFolderOverlapKind::none, 4096);
    // Index 0 is folder b in engine order; after sorting it is row 1. Its path loses the trailing
    // slash there, while the display name keeps it.
    engine.members[0].record.name = "";
    engine.members[0].record.path = b + "/";

    const DuplicateFolderReviewGroupPreview preview = make(engine);
    ASSERT_EQ(preview.members.size(), 3U);
    EXPECT_EQ(preview.members[0].path, a);
    EXPECT_EQ(preview.members[1].path, b);
    EXPECT_EQ(preview.members[1].fullPath, b);
    // An empty name shows the engine's own path text.
    EXPECT_EQ(preview.members[1].displayName, b + "/");
    EXPECT_EQ(preview.members[2].path, gone);
    EXPECT_EQ(preview.displayName, "copy");
    EXPECT_EQ(preview.memberCount, 3);
    // Taken over from the engine group, since two spare copies of 100 bytes would give 200.
    EXPECT_EQ(preview.logicalReclaimableBytes, 4096);
    EXPECT_EQ(preview.proofLabel, "Exact tree fingerprint + SHA-256 file hashes");
    EXPECT_EQ(preview.riskSummary, (std::vector<DuplicateFolderReviewRiskSummary>{
                                       {FolderRisk::safeish, 2}, {FolderRisk::blocked, 1}}));
    // The highest risk among the members decides for the group, so one blocked folder outweighs
    // two safe-ish ones.
    EXPECT_EQ(preview.overallRisk(), FolderRisk::blocked);
    EXPECT_EQ(preview.selectableMemberCount, 2);
    EXPECT_EQ(preview.blockedMemberCount, 1);
    EXPECT_EQ(preview.recommendationText,
              "Review exact folder duplicates manually. Proof covers tree paths, file sizes and "
              "full SHA-256 hashes.");
    EXPECT_EQ(preview.members[2].selectionEligibility.reasonID, "stale_or_symlink");
}

TEST_F(DuplicateFolderReviewGroupPreviewTest, GroupWithoutMembers) {
    // Without members the name and the overall risk use fallback values, no keeper is offered, and
    // the recommendation ends at the safe-ish text because no member calls for a stronger one.
    const DuplicateFolderReviewGroupPreview preview = make(testing::engineFolderGroup("empty", {}));
    EXPECT_EQ(preview.displayName, "Duplicate folder group");
    EXPECT_TRUE(preview.riskSummary.empty());
    EXPECT_EQ(preview.overallRisk(), FolderRisk::review);
    EXPECT_EQ(preview.defaultKeeperPath(), std::nullopt);
    EXPECT_EQ(preview.recommendationText,
              "Safe-ish only means ordinary temp/export-like folders; verify the keeper before "
              "moving anything.");
}

TEST_F(DuplicateFolderReviewGroupPreviewTest, RecommendationRulesInOrder) {
    using Members = std::vector<DuplicateFolderReviewGroupMemberPreview>;
    const Members highRisk{
        folderMember("/a", FolderRisk::highRisk, FolderEligibility::reviewRequired)};
    const Members review{folderMember("/a", FolderRisk::review, FolderEligibility::reviewRequired),
                         folderMember("/b", FolderRisk::safeish)};
    const Members safeish{folderMember("/a"), folderMember("/b")};
    const auto text = [this](const Members& members, DuplicateFolderOverlapKind overlap) {
        return DuplicateFolderReviewGroupPreview::makeRecommendationText(members, overlap, lookup);
    };
    // The members are high risk as well, so this shows that partial overlap is decided first. Only
    // the start of each text is compared, here its first 24 characters.
    EXPECT_EQ(text(highRisk, DuplicateFolderOverlapKind::partialOverlap).substr(0, 24),
              "Partial overlap detected");
    EXPECT_EQ(text(highRisk, DuplicateFolderOverlapKind::none).substr(0, 40),
              "Folder removal has higher blast radius. ");
    // Suppressed nesting does not count as partial overlap, and one member at review level is
    // enough to rule out the safe-ish text.
    EXPECT_EQ(text(review, DuplicateFolderOverlapKind::nestedSuppressed).substr(0, 39),
              "Review exact folder duplicates manually");
    EXPECT_EQ(text(safeish, DuplicateFolderOverlapKind::none).substr(0, 9), "Safe-ish ");
}

TEST_F(DuplicateFolderReviewGroupPreviewTest, DefaultKeeperPrefersLowerRiskThenSmallerPath) {
    // "/a" is the smallest path but has the higher risk, so the choice is between "/z" and "/c",
    // and the smaller path wins.
    const auto group = folderGroup(
        "g", {folderMember("/a", FolderRisk::review, FolderEligibility::reviewRequired),
              folderMember("/z", FolderRisk::safeish), folderMember("/c", FolderRisk::safeish)});
    EXPECT_EQ(group.defaultKeeperPath(), "/c");
    const auto reviewOnly = folderGroup(
        "g", {folderMember("/b", FolderRisk::review, FolderEligibility::reviewRequired),
              folderMember("/a", FolderRisk::review, FolderEligibility::reviewRequired)});
    // With equal risk the path alone decides, even though "/b" comes first in the group.
    EXPECT_EQ(reviewOnly.defaultKeeperPath(), "/a");
}

TEST_F(DuplicateFolderReviewGroupPreviewTest, SelectionTotalsCountOnlyCurrentMembers) {
    const auto first = folderGroup(
        "g1", {folderMember("/a", FolderRisk::highRisk, FolderEligibility::reviewRequired, 300),
               folderMember("/b", FolderRisk::safeish, FolderEligibility::selectable, -5),
               folderMember("/c", FolderRisk::blocked, FolderEligibility::blocked)});
    const auto second = folderGroup("g2", {folderMember("/d"), folderMember("/e")});
    const auto third =
        folderGroup("g3", {folderMember("/f"),
                           folderMember("/g", FolderRisk::blocked, FolderEligibility::blocked)});
    DuplicateFolderReviewSelections selections;
    // "/gone" is not a member and is skipped. "/a" adds 300 bytes and "/b", with a size of -5,
    // adds none, which gives two folders and 300 bytes.
    selections["g1"] = {"g1", {"/a", "/b", "/gone"}, std::nullopt, std::nullopt, std::nullopt};
    // Paths of another group add nothing but the group's blocked count.
    selections["g2"] = {"g2", {"/a"}, std::nullopt, std::nullopt, std::nullopt};
    // One group counts as selected, because the path chosen in g2 belongs to g1. The two blocked
    // members are "/c" and "/g", the latter from a group with no selection at all.
    EXPECT_EQ(folderSelectionTotals({first, second, third}, selections),
              (DuplicateFolderReviewSelectionTotals{1, 2, 300, 2, 1}));
    // The blocked member of g1 is counted even when nothing is selected.
    EXPECT_EQ(folderSelectionTotals({first}, {}),
              (DuplicateFolderReviewSelectionTotals{0, 0, 0, 1, 0}));
}

TEST_F(DuplicateFolderReviewGroupPreviewTest, HardLinkedMembersAreOneFolderInRowsAndFigures) {
    const std::string album = root.folder("album");
    const std::string copy = root.folder("copy");
    const std::string linked = root.folder("linked");
    DuplicateFolderGroup group = testing::engineFolderGroup("folder-a", {album, copy, linked});
    // Members of one linked folder share the same path in this field, and the folder it names
    // carries it too. "copy" has none, so three rows stand for two real copies.
    group.members[0].hardLinkedFolderPath = album;
    group.members[2].hardLinkedFolderPath = album;
    const DuplicateFolderReviewGroupPreview preview = make(group);
    // Path order equals the order given here, so index 2 is the linked folder in both lists; the
    // checks below rely on that.
    ASSERT_EQ(preview.members[2].path, linked);
    EXPECT_TRUE(preview.members[0].flags.hasHardLinks);
    EXPECT_FALSE(preview.members[1].flags.hasHardLinks);
    const std::vector<DuplicateReviewLabel> chips =
        duplicateReviewFolderMemberChips(preview.members[2], lookup);
    ASSERT_EQ(chips.size(), 2U);
    EXPECT_EQ(chips[1].title, "Hard link");
    EXPECT_EQ(DuplicateFolderReviewGroupPreview::realCopyCount(preview.members), 2);

    // A linked folder frees its bytes only when every name of it goes, and then once.
    const std::vector<std::pair<std::set<std::string>, std::int64_t>> cases = {
        {{linked}, 0},
        {{album, linked}, 100},
        {{copy}, 100},
        {{copy, linked}, 100},
    };
    // Selecting "album" and "linked" frees 100 bytes and not 200. With "copy" and "linked" the 100
    // come from "copy" alone, because "album" still holds the shared data. The failure text reads
    // the last path of the set, so a case must name at least one.
    for (const auto& [selected, bytes] : cases)
        EXPECT_EQ(preview.selectedLogicalBytes(selected), bytes) << *selected.rbegin();
    DuplicateFolderReviewSelections selections;
    selections["folder-a"].groupID = "folder-a";
    selections["folder-a"].selectedRemovalPaths = {album, linked};
    // The totals must follow the same rule as the preview and not add up the sizes of the selected
    // rows.
    EXPECT_EQ(folderSelectionTotals({preview}, selections).selectedLogicalBytes, 100);
}

TEST(DuplicateFolderReviewModelTest, ScanStateSnapshotModeAndTitles) {
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.rootDisplayName = "Home";
    using State = DuplicateFolderReviewScanState;
    EXPECT_EQ(State{State::Idle{}}.snapshot(), std::nullopt);
    const DuplicateReviewFailurePresentation failure{"t", "m", "r"};
    EXPECT_EQ(State{State::Failed{failure}}.snapshot(), std::nullopt);
    EXPECT_EQ(State{State::Scanning{snapshot}}.snapshot(), snapshot);
    // A cancelled scan still hands out its snapshot, as a running or completed one does; idle and
    // failed states have none.
    EXPECT_EQ(State{State::Cancelled{snapshot}}.snapshot(), snapshot);
    EXPECT_EQ(State{State::Completed{snapshot}}.snapshot(), snapshot);

    EXPECT_EQ(fromRawValue<DuplicateReviewMode>("exactFolders"), DuplicateReviewMode::exactFolders);
    // An unknown raw value gives no mode at all instead of falling back to a default one.
    EXPECT_EQ(fromRawValue<DuplicateReviewMode>("folders"), std::nullopt);

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    EXPECT_EQ(title(DuplicateFolderReviewProgressStage::fullHashing, lookup), "File hash reuse");
    EXPECT_EQ(reviewTitle(FolderRisk::highRisk, lookup), "High Risk");

    DuplicateFolderReviewGroupSelection one{"g", {}, std::nullopt, std::nullopt, "a"};
    DuplicateFolderReviewGroupSelection other = one;
    // Only the last reason differs, so equality has to take that field into account.
    other.lastReasonID = "b";
    EXPECT_NE(one, other);
}

} // namespace
} // namespace kelvane
