/*
 * Checks the display data built for reviewing groups of duplicate folders: the list section, the
 * group card with its rows and chips, and the selection summary. Most tests pass hand-built
 * previews, selections and scan states to builder functions and compare the resulting texts, tints
 * and enabled flags. Group "g" and member paths tie a selection to its group, so a path's spelling
 * decides whether a row counts as selected. The last test instead drives a presenter over a live
 * slice, which must hold its scan state before rows can be read, and checks that row actions write
 * back the exact path bytes.
 */
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCard.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCardPresenter.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupsSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderSelectionSection.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using FolderMemberKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using FolderRiskLevel = DuplicateFolderRisk;
using FolderScanState = DuplicateFolderReviewScanState;
using testing::folderGroup;
using testing::folderMember;

// Reduces labels to their titles, so that one comparison covers wording, order and number of
// labels at once; an empty input gives an empty list.
std::vector<std::string> folderTitles(const std::vector<DuplicateReviewLabel>& labels) {
    std::vector<std::string> result;
    for (const DuplicateReviewLabel& label : labels)
        result.push_back(label.title);
    return result;
}

// The counterpart for the value beside each title. Comparing titles and details separately keeps a
// wrong heading apart from a wrong figure in the failure output.
std::vector<std::string> folderDetails(const std::vector<DuplicateReviewLabel>& labels) {
    std::vector<std::string> result;
    for (const DuplicateReviewLabel& label : labels)
        result.push_back(label.detail);
    return result;
}

/// A group of `count` safe-ish folders /home/u/copyNN, in path order.
DuplicateFolderReviewGroupPreview folderGroupOfCount(int count) {
    std::vector<DuplicateFolderReviewGroupMemberPreview> members;
    // Numbering starts at 10 so that names keep two digits and sort as text in numeric order, up
    // to 90 members. The thirteenth member, index 12, is therefore /home/u/copy22.
    for (int index = 0; index < count; ++index)
        members.push_back(folderMember("/home/u/copy" + std::to_string(10 + index)));
    // The ID "g" must match the one folderSelecting writes, since the selection refers to its
    // group by ID.
    return folderGroup("g", members);
}

// Builds a snapshot whose three figures are independent: nothing here derives confirmed or hidden
// from groups. Callers keep them consistent themselves, as in 20 groups listed, 23 confirmed and 3
// hidden.
DuplicateFolderReviewProgressSnapshot folderSnapshotWith(int groups, std::int64_t confirmed,
                                                         std::int64_t hidden) {
    DuplicateFolderReviewProgressSnapshot snapshot;
    for (int index = 0; index < groups; ++index) {
        // The groups all hold the same two member paths, /home/u/copy10 and /home/u/copy11; only
        // the ID and display name set below tell them apart.
        DuplicateFolderReviewGroupPreview group = folderGroupOfCount(2);
        group.id = "group" + std::to_string(index);
        group.displayName = "Group " + std::to_string(index);
        snapshot.groups.push_back(group);
    }
    snapshot.summary.confirmedGroups = confirmed;
    snapshot.hiddenGroupCount = hidden;
    return snapshot;
}

// Paths are stored exactly as given, without being standardised, so a test can pass a spelling
// that matches no member. Being a set, it drops repeated paths.
DuplicateFolderReviewGroupSelection folderSelecting(std::set<std::string> paths) {
    DuplicateFolderReviewGroupSelection selection;
    selection.groupID = "g";
    selection.selectedRemovalPaths = std::move(paths);
    return selection;
}

// The leading colons are needed: inside kelvane, plain testing finds kelvane::testing, which holds
// the fixtures, and not GoogleTest's namespace.
class DuplicateReviewFolderScreenTests : public ::testing::Test {
protected:
    // With the empty-handed table function, the expected texts below are the English ones written
    // in the code. GoogleTest constructs the fixture anew for each test, so no lookup state
    // carries over.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(DuplicateReviewFolderScreenTests, TheSectionShowsTheCompactCardTheListOrTheStatesText) {
    // Each case gives a scan state and the expected layout, main text, hidden-groups note and
    // number of cards. The compact text counts confirmed groups and not listed ones: with 20
    // listed, 21 confirmed and 1 hidden it says 21, and the note says 1.
    const struct {
        const char* name;
        FolderScanState state;
        std::string content, text, hidden;
        std::size_t groups;
    } cases[] = {
        {"idle", FolderScanState{}, "empty", "No folder scan results yet.", "", 0},
        {"scanning before a group",
         FolderScanState{FolderScanState::Scanning{folderSnapshotWith(0, 0, 0)}}, "empty",
         "Exact folder groups will appear after tree fingerprint verification.", "", 0},
        // Worded as in the file review, and no card is built while the scan runs.
        {"scanning with groups",
         FolderScanState{FolderScanState::Scanning{folderSnapshotWith(3, 3, 0)}}, "compact",
         "3 duplicate groups confirmed so far. Full review opens when scanning finishes.", "", 0},
        {"scanning past the preview",
         FolderScanState{FolderScanState::Scanning{folderSnapshotWith(20, 21, 1)}}, "compact",
         "21 duplicate groups confirmed so far. Full review opens when scanning finishes.",
         "1 group is already outside the live preview limit.", 0},
        {"completed past the preview",
         FolderScanState{FolderScanState::Completed{folderSnapshotWith(20, 23, 3)}}, "list", "",
         "3 more groups hidden in this preview.", 20},
        {"completed with one hidden",
         FolderScanState{FolderScanState::Completed{folderSnapshotWith(20, 21, 1)}}, "list", "",
         "1 more group hidden in this preview.", 20},
        {"completed without groups",
         FolderScanState{FolderScanState::Completed{folderSnapshotWith(0, 0, 0)}}, "empty",
         "No exact folder duplicate groups were confirmed.", "", 0},
        {"cancelled without groups",
         FolderScanState{FolderScanState::Cancelled{folderSnapshotWith(0, 0, 0)}}, "empty",
         "Folder scan was cancelled before confirmed groups were available.", "", 0},
        {"cancelled with groups",
         FolderScanState{FolderScanState::Cancelled{folderSnapshotWith(2, 2, 0)}}, "list", "", "",
         2},
        {"failed",
         FolderScanState{FolderScanState::Failed{{"Scan failed", "No access", "Grant access"}}},
         "empty", "Fix the scan error before reviewing folder groups.", "", 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto section = DuplicateReviewFolderGroupsSection::make(entry.state, lookup);
        EXPECT_EQ(section.content, entry.content);
        // The main text lives in a different field for each layout. For "list" the empty-state
        // text is the one compared, so those cases expect it to be blank.
        EXPECT_EQ(section.content == "compact" ? section.compactText : section.emptyText,
                  entry.text);
        EXPECT_EQ(section.hiddenText, entry.hidden);
        EXPECT_EQ(section.groups.size(), entry.groups);
    }
    // The list keeps the order in which the engine confirmed the groups.
    const auto listed = DuplicateReviewFolderGroupsSection::make(
        {FolderScanState::Completed{folderSnapshotWith(3, 3, 0)}}, lookup);
    // The titles come from each group's display name, while the ID checked next is what still
    // identifies the group when names coincide.
    EXPECT_EQ(folderTitles(listed.groups),
              (std::vector<std::string>{"Group 0", "Group 1", "Group 2"}));
    EXPECT_EQ(listed.groups[2].id, "group2");
}

TEST_F(DuplicateReviewFolderScreenTests, ACardShowsTwelveRowsAndCountsTheSelectedHiddenOnes) {
    // Twelve members is the largest group shown whole, so this case pins the boundary: all rows
    // present and no note.
    const auto twelve =
        DuplicateReviewFolderGroupCard::make(folderGroupOfCount(12), folderSelecting({}), lookup);
    EXPECT_EQ(twelve.members.size(), 12U);
    EXPECT_FALSE(twelve.hiddenNote.has_value());
    EXPECT_TRUE(twelve.members[10].showsDivider);
    // Dividers separate rows, so the last visible row has none while the one before it does.
    EXPECT_FALSE(twelve.members[11].showsDivider);

    // One member over the limit: 13 members leave 12 rows and 13 − 12 = 1 hidden folder.
    DuplicateFolderReviewGroupPreview thirteen = folderGroupOfCount(13);
    const auto plain = DuplicateReviewFolderGroupCard::make(thirteen, folderSelecting({}), lookup);
    EXPECT_EQ(plain.members.size(), 12U);
    // Stops the test when the note is absent, because dereferencing an empty optional below would
    // be undefined behaviour.
    ASSERT_TRUE(plain.hiddenNote.has_value());
    EXPECT_EQ(plain.hiddenNote->title,
              "1 more folder hidden in this preview to keep review responsive.");

    // The left-out member is spelled with a trailing slash; the selection holds it standardised.
    thirteen.members[12].path = "/home/u/copy22/";
    // A folder that is selected but has no visible row must still be reported, since the user
    // could not otherwise see that it is due for removal. The match succeeds only if the member's
    // path is standardised before it is looked up.
    const auto selected =
        DuplicateReviewFolderGroupCard::make(thirteen, folderSelecting({"/home/u/copy22"}), lookup);
    ASSERT_TRUE(selected.hiddenNote.has_value());
    EXPECT_EQ(selected.hiddenNote->title, "1 more folder hidden in this preview. 1 hidden "
                                          "selected by the current preset.");
    EXPECT_EQ(selected.hiddenNote->tint, SystemColor::orange);
}

TEST_F(DuplicateReviewFolderScreenTests, TheRecommendationIsTheLastExplanationElseTheGroupsAdvice) {
    DuplicateFolderReviewGroupPreview group = folderGroupOfCount(2);
    group.recommendationText = "Keep the copy in Projects.";
    DuplicateFolderReviewGroupSelection selection = folderSelecting({});
    // Before any selection explanation exists, the group's own advice fills the recommendation.
    EXPECT_EQ(DuplicateReviewFolderGroupCard::make(group, selection, lookup).recommendationText,
              "Keep the copy in Projects.");
    // Once set, the explanation replaces the advice and is not appended to it; the title stays the
    // same for both.
    selection.lastSelectionExplanation = "Only safe-ish folders were selected.";
    const auto card = DuplicateReviewFolderGroupCard::make(group, selection, lookup);
    EXPECT_EQ(card.recommendationText, "Only safe-ish folders were selected.");
    EXPECT_EQ(card.recommendationTitle, "Recommendation");
}

TEST_F(DuplicateReviewFolderScreenTests, MetricsCountCopiesTreeFilesAndTheSelectedBytes) {
    std::vector<DuplicateFolderReviewGroupMemberPreview> members{
        folderMember("/home/u/a", FolderRiskLevel::safeish, FolderMemberKind::selectable,
                     1'500'000),
        folderMember("/home/u/b", FolderRiskLevel::safeish, FolderMemberKind::selectable,
                     1'500'000),
        folderMember("/home/u/c", FolderRiskLevel::safeish, FolderMemberKind::selectable,
                     1'500'000)};
    DuplicateFolderReviewGroupPreview group = folderGroup("g", members);
    // Of these figures, 1,204 is the one that reaches the Tree metric, formatted with a thousands
    // separator.
    group.proof = DuplicateFolderProof(
        "exact-folder-tree-v1", "package-policy-v1", DuplicateFolderPackagePolicy::boundary,
        "metadata-noise-v1",
        DuplicateContentHash{"sha256", DuplicateHashScope::full, std::string(64, 'a'), 10}, 100,
        1'204, 0, 1);
    // A negative byte count must be shown as zero and not as a negative size.
    group.logicalReclaimableBytes = -5;
    // The selected size adds up members whose path is in the selection, in decimal units: one
    // folder of 1,500,000 bytes gives 1.5 MB and two give 3 MB. Group-level reclaimable bytes play
    // no part in it, as the Logical figure stays at zero throughout.
    const struct {
        const char* name;
        std::set<std::string> selected;
        std::string selectedText;
    } cases[] = {
        {"nothing selected", {}, "Zero\u00a0KB"},
        {"one member", {"/home/u/b"}, "1.5\u00a0MB"},
        // Spelled as no member is: it adds nothing.
        {"another spelling", {"/home/u/./b/x/.."}, "Zero\u00a0KB"},
        {"two members", {"/home/u/a", "/home/u/c"}, "3\u00a0MB"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto card =
            DuplicateReviewFolderGroupCard::make(group, folderSelecting(entry.selected), lookup);
        EXPECT_EQ(folderTitles(card.wideMetrics),
                  (std::vector<std::string>{"Copies", "Tree", "Logical", "Selected"}));
        EXPECT_EQ(
            folderDetails(card.wideMetrics),
            (std::vector<std::string>{"3", "1,204 files", "Zero\u00a0KB", entry.selectedText}));
        // The narrow layout has room for two labels: the file count joins the copies after a
        // middle dot, and the selected size is dropped.
        EXPECT_EQ(folderTitles(card.narrowMetrics),
                  (std::vector<std::string>{"Copies", "Logical"}));
        EXPECT_EQ(folderDetails(card.narrowMetrics),
                  (std::vector<std::string>{"3 \u00B7 1,204 files", "Zero\u00a0KB"}));
    }
}

TEST_F(DuplicateReviewFolderScreenTests, GroupChipsCountRisksThenFlagOverlapAndSuppression) {
    DuplicateFolderReviewGroupPreview group =
        folderGroup("g", {folderMember("/home/u/a", FolderRiskLevel::safeish),
                          folderMember("/home/u/b", FolderRiskLevel::highRisk),
                          folderMember("/home/u/c", FolderRiskLevel::highRisk)});
    // One chip per risk level that occurs, with its member count; no member has the review level,
    // so no zero chip appears for it. Safe-ish comes before High Risk.
    EXPECT_EQ(folderTitles(duplicateReviewFolderGroupChips(group, lookup)),
              (std::vector<std::string>{"Safe-ish 1", "High Risk 2"}));

    group.overlapKind = DuplicateFolderOverlapKind::partialOverlap;
    // Default-constructed entries are enough here, because the chip shows only how many there are.
    group.suppressedDetails.resize(2);
    const auto flagged = duplicateReviewFolderGroupChips(group, lookup);
    EXPECT_EQ(folderTitles(flagged),
              (std::vector<std::string>{"Safe-ish 1", "High Risk 2", "Partial overlap",
                                        "2 nested suppressed"}));
    // The indexes rely on the order confirmed just above: two risk chips first, then overlap at 2
    // and suppression at 3.
    EXPECT_EQ(flagged[2].tint, SystemColor::red);
    EXPECT_EQ(flagged[3].tint, SystemColor::orange);

    // Nested suppression shows only through its folderDetails.
    DuplicateFolderReviewGroupPreview quiet;
    quiet.overlapKind = DuplicateFolderOverlapKind::nestedSuppressed;
    EXPECT_TRUE(duplicateReviewFolderGroupChips(quiet, lookup).empty());
}

TEST_F(DuplicateReviewFolderScreenTests, RowsLookTheSelectionUpInItsStoredForm) {
    // Member paths as an older snapshot or another caller may spell them.
    DuplicateFolderReviewGroupPreview group = folderGroup(
        "g", {folderMember("/home/u/a/"), folderMember("/home/u/./b"), folderMember("/home/u/c")});
    // With nothing ticked and no explicit keeper, the first member is only a candidate to keep,
    // and no other row carries the mark.
    const auto none = DuplicateReviewFolderGroupCard::make(group, folderSelecting({}), lookup);
    ASSERT_TRUE(none.members[0].keeperMark.has_value());
    EXPECT_EQ(none.members[0].keeperMark->title, "Keeper candidate");
    EXPECT_FALSE(none.members[1].keeperMark.has_value());
    EXPECT_EQ(none.members[0].stateIcon.symbol, "folder");

    // Ticking the first moves the mark to the next unticked folder.
    const auto first =
        DuplicateReviewFolderGroupCard::make(group, folderSelecting({"/home/u/a"}), lookup);
    // Member path /home/u/a/ matches the selected /home/u/a, so the lookup ignores the trailing
    // slash. A folder marked for removal can't be chosen as keeper until it is unticked, hence the
    // disabled keep action.
    EXPECT_TRUE(first.members[0].isMarked);
    EXPECT_FALSE(first.members[0].isKeepEnabled);
    EXPECT_EQ(first.members[0].stateIcon.symbol, "minus.circle.fill");
    EXPECT_EQ(first.members[0].stateIcon.tint, SystemColor::orange);
    EXPECT_FALSE(first.members[0].keeperMark.has_value());
    ASSERT_TRUE(first.members[1].keeperMark.has_value());
    // The row still acts on the member's own path.
    EXPECT_EQ(first.members[0].path, "/home/u/a/");

    // An explicit keeper overrides the automatic candidate: the mark goes to the third folder
    // although the second is the first unticked one.
    DuplicateFolderReviewGroupSelection pinned = folderSelecting({"/home/u/a"});
    pinned.explicitKeeperPath = "/home/u/c";
    const auto keeper = DuplicateReviewFolderGroupCard::make(group, pinned, lookup);
    EXPECT_FALSE(keeper.members[1].keeperMark.has_value());
    ASSERT_TRUE(keeper.members[2].keeperMark.has_value());
    EXPECT_EQ(keeper.members[2].keeperMark->title, "Keeper");
    EXPECT_EQ(keeper.members[2].keeperMark->tint, SystemColor::accent);
    // The chosen keeper can't be ticked for removal, while the other unticked folder still can.
    EXPECT_FALSE(keeper.members[2].isCheckEnabled);
    EXPECT_TRUE(keeper.members[1].isCheckEnabled);
    EXPECT_FALSE(keeper.members[2].showsDivider);
}

TEST_F(DuplicateReviewFolderScreenTests, MemberRowsShowSizeFilesRiskAndOneTrait) {
    DuplicateFolderReviewGroupMemberPreview member =
        folderMember("/home/u/a", FolderRiskLevel::review, FolderMemberKind::blocked, -3);
    member.fileCount = 1'234;
    // Three traits are set at once, but a row names just one: the external volume wins, and
    // package and project are folded into "+2".
    member.flags = {.isPackagePath = true, .isExternalVolume = true, .isProjectFolder = true};
    // Takes a copy of the row, because the card is a temporary that is destroyed at the end of
    // this statement; a reference to its element would dangle.
    const auto row =
        DuplicateReviewFolderGroupCard::make(folderGroup("g", {member, folderMember("/home/u/b")}),
                                             folderSelecting({}), lookup)
            .members[0];
    EXPECT_EQ(row.sizeText, "Zero\u00a0KB");
    EXPECT_EQ(row.fileCountText, "1,234 files");
    // A blocked member can't be ticked, and its tooltip gives the reason.
    EXPECT_FALSE(row.isCheckEnabled);
    EXPECT_EQ(row.checkToolTip, "Folder is stale.");
    EXPECT_EQ(folderTitles(row.chips),
              (std::vector<std::string>{"Review", "External volume", "+2"}));

    // The risk chip is present even without flags. Package ranks above cloud, so a folder with
    // both shows "Package" and "+1", while cloud alone is named directly.
    const struct {
        DuplicateFolderReviewMemberFlags flags;
        std::vector<std::string> chips;
    } cases[] = {
        {{}, {"Safe-ish"}},
        {{.isPackagePath = true, .isCloudLocation = true}, {"Safe-ish", "Package", "+1"}},
        {{.isCloudLocation = true}, {"Safe-ish", "Cloud"}},
        // Library and temp/export markers are not shown.
        {{.isLibraryPath = true, .isTempOrExport = true}, {"Safe-ish"}},
    };
    for (const auto& entry : cases) {
        DuplicateFolderReviewGroupMemberPreview flagged = folderMember("/home/u/c");
        flagged.flags = entry.flags;
        EXPECT_EQ(folderTitles(duplicateReviewFolderMemberChips(flagged, lookup)), entry.chips);
    }
    // The singular must drop the "s", a form the 1,234 case above doesn't reach.
    EXPECT_EQ(duplicateReviewFolderFileCountText(1, lookup), "1 file");
}

TEST_F(DuplicateReviewFolderScreenTests, CountsTakeTheInterfaceLanguagesPlural) {
    // Unlike the fixture's lookup, this one gets no table argument, and the expected texts are
    // Russian.
    LocalizationLookup russian{"ru_RU"};
    EXPECT_EQ(duplicateReviewFolderFileCountText(1, russian), "1 файл");
    EXPECT_EQ(duplicateReviewFolderFileCountText(3, russian), "3 файла");
    // Russian picks the form by the last digits: 1,234 ends in 4 but not in 14, so it takes the
    // same form as 3. The thousands separator is a no-break space.
    EXPECT_EQ(duplicateReviewFolderFileCountText(1'234, russian), "1\u00A0234 файла");
    const auto section = DuplicateReviewFolderGroupsSection::make(
        {FolderScanState::Completed{folderSnapshotWith(1, 6, 5)}}, russian);
    EXPECT_EQ(section.hiddenText, "Ещё 5 групп скрыто в этом предпросмотре.");
    // The removal status lines count checked or moved folders out of the selected ones.
    const std::string failed = "Move to Trash failed: {done, plural, other {#}} / {total, plural, "
                               "=1 {# selected folder} other {# selected folders}} moved.";
    // After "из" Russian needs the genitive, so 3 takes the plural "папок" here, although a plain
    // count of 3 takes the form seen in "3 файла". The total of 1 needs its own singular wording.
    const struct {
        const char* key;
        std::string english;
        std::int64_t total;
        std::string text;
    } statuses[] = {
        {"duplicate_folder_review.apply.status.failed", failed, 1,
         "Не удалось переместить в корзину: перемещено 0 из 1 выбранной папки."},
        {"duplicate_folder_review.apply.status.failed", failed, 3,
         "Не удалось переместить в корзину: перемещено 0 из 3 выбранных папок."},
        {"duplicate_folder_review.apply.status.preview_blocked",
         "Preview Removal found issues: {done, plural, other {#}} / {total, plural, =1 {# folder} "
         "other {# folders}} checked. Resolve errors before Move to Trash.",
         2,
         "Предпросмотр удаления нашёл проблемы: проверено 0 из 2 папок. Устраните ошибки перед "
         "перемещением в корзину."},
    };
    // The done count stays at 0 so that only the total varies; both arguments are passed by the
    // names used in the message pattern.
    for (const auto& status : statuses)
        EXPECT_EQ(
            pluralText(russian, status.key, status.english, {{"done", 0}, {"total", status.total}}),
            status.text);
}

TEST_F(DuplicateReviewFolderScreenTests, SelectionFiguresAndButtonsFollowTheFolderFlowAlone) {
    DuplicateFolderReviewSelectionTotals none;
    // Blocked members exist although no group is selected, which sets up the case where the raw
    // total must not be displayed.
    none.blockedMemberCount = 2;
    const auto empty = DuplicateReviewFolderSelectionSection::make(none, {}, lookup);
    EXPECT_EQ(folderTitles(empty.metrics),
              (std::vector<std::string>{"Groups selected", "Folders selected", "Selected logical",
                                        "High risk selected", "Blocked/review"}));
    // Nothing is selected, so nothing is blocked yet.
    EXPECT_EQ(folderDetails(empty.metrics),
              (std::vector<std::string>{"0", "0", "Zero\u00a0KB", "0", "0"}));
    // The blocked metric keeps its red tint even when its figure is zero.
    EXPECT_EQ(empty.metrics[4].tint, SystemColor::red);
    EXPECT_FALSE(empty.isPreviewEnabled);
    EXPECT_FALSE(empty.isMoveEnabled);
    EXPECT_EQ(empty.caveat, "Folder mode is exact-only but higher risk: it never auto-deletes, and "
                            "final apply recomputes the folder proof.");

    // With a selection present, the blocked count of 1 is shown as it is, in contrast to the empty
    // case above.
    DuplicateFolderReviewSelectionTotals two;
    two.selectedGroupCount = 1;
    two.selectedFolderCount = 2;
    two.selectedLogicalBytes = 2'000'000;
    two.highRiskSelectedCount = 1;
    two.blockedMemberCount = 1;
    // The selection stays fixed and only the flow changes. Preview is off during a scan, a preview
    // or a move; Move to Trash needs the ready flag. The spinner marks a running preview or move,
    // but not a scan.
    const struct {
        const char* name;
        DuplicateReviewApplyFlow flow;
        bool preview, move, spinner;
    } cases[] = {
        {"idle", {}, true, false, false},
        {"scanning", {.isScanRunning = true}, false, false, false},
        {"previewing", {.isPreviewRunning = true}, false, false, true},
        {"moving", {.isApplyRunning = true}, false, false, true},
        {"ready", {.isMoveToTrashReady = true}, true, true, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto section = DuplicateReviewFolderSelectionSection::make(two, entry.flow, lookup);
        EXPECT_EQ(folderDetails(section.metrics),
                  (std::vector<std::string>{"1", "2", "2\u00a0MB", "1", "1"}));
        EXPECT_EQ(section.isPreviewEnabled, entry.preview);
        EXPECT_EQ(section.isMoveEnabled, entry.move);
        EXPECT_EQ(section.showsSpinner, entry.spinner);
    }
}

// Adds the slice fixture by protected inheritance, which lets the test body use its home folder,
// slice, view model and recording revealer directly.
class DuplicateReviewFolderCardPresenterTests : public ::testing::Test,
                                                protected testing::DuplicatesSliceFixture {};

TEST_F(DuplicateReviewFolderCardPresenterTests, RowsActOnTheStoredBytesOfTheirMember) {
    // The lone byte E9 is not valid UTF-8. Turning this path into a QString replaces the byte with
    // U+FFFD, and converting back would give a different path, one that names no folder on disk.
    const std::string odd = home.path() + "/Copies/caf\xe9";
    const std::string plain = home.path() + "/Copies/plain";
    // Only the odd folder is created; the plain one is left out so that the last step can ask for
    // a path that doesn't exist.
    std::filesystem::create_directories(odd);
    DuplicateFolderReviewGroupPreview group =
        folderGroup("g", {folderMember(odd), folderMember(plain)});
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.groups = {group};
    // The slice has to hold the completed scan before the presenter is queried, since the
    // presenter finds its group there by the ID set below.
    slice().setDuplicateFolderReviewScanState({FolderScanState::Completed{snapshot}});

    DuplicateReviewFolderGroupCardPresenter presenter;
    presenter.setDuplicates(&slice());
    presenter.setLocalization(viewModel->localization());
    presenter.setGroupID(QStringLiteral("g"));
    // Two rows must exist before the checks index into the model, so a mismatch ends the test
    // here.
    ASSERT_EQ(presenter.members()->rowCount(), 2);
    EXPECT_TRUE(
        presenter.members()
            ->data(presenter.members()->index(0),
                   static_cast<int>(DuplicateReviewFolderMemberListModel::Role::displayName))
            .toString()
            .contains(QChar(0xFFFD)));

    // Actions take a row number and not a path. The row's original string therefore goes into the
    // selection, instead of the displayed name with its replacement character.
    presenter.toggle(0);
    EXPECT_EQ(slice().duplicateFolderReviewSelection("g").selectedRemovalPaths,
              std::set<std::string>{odd});
    EXPECT_TRUE(presenter.members()
                    ->data(presenter.members()->index(0),
                           static_cast<int>(DuplicateReviewFolderMemberListModel::Role::isMarked))
                    .toBool());
    // Index 3 is the Selected metric in the wide order Copies, Tree, Logical, Selected. It now
    // holds the size of the single ticked folder, so the presenter has refreshed after the toggle.
    EXPECT_EQ(presenter.wideMetrics()->labels()[3].detail, "100\u00a0bytes");

    presenter.keep(1);
    EXPECT_EQ(slice().duplicateFolderReviewSelection("g").explicitKeeperPath, plain);

    presenter.showInFiles(0);
    // The revealer receives the unaltered bytes too, and exactly one request.
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{odd});
    // A folder gone since the scan says so where folder mode shows it.
    presenter.showInFiles(1);
    EXPECT_EQ(slice().duplicateFolderReviewLastSelectionStatusMessage(),
              "The selected file no longer exists at that path.");
}

} // namespace
} // namespace kelvane
