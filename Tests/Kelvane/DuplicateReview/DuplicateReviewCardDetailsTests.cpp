/*
 * Checks the texts and small view models behind the duplicate review cards: savings captions,
 * metrics, proof details, menus, the issues section and the preview window. Most tests build a
 * group, snapshot or summary by hand, pass it with a lookup to a function that returns plain
 * strings and flags, and compare those, so no window is needed. Small helpers flatten cells and
 * menu entries into string lists, which makes one comparison cover content, number and order.
 * Several tests change one input object step by step, so the order of their statements matters.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupDetails.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMenus.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMetrics.h"
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewPreviewWindowContent.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSavingsCaptions.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using QueueState = duplicateindex::DuplicateReviewQueueState;
using testing::reviewGroup;
using testing::reviewMember;

class DuplicateReviewCardDetailsTests : public ::testing::Test {
protected:
    // Gives the English sentences without a translation table; the test that needs other languages
    // makes its own lookups.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// Joins title and detail, so that swapped cells or a value under the wrong heading fail the
// comparison.
std::vector<std::string> cellTexts(const std::vector<DuplicateReviewLabel>& cells) {
    std::vector<std::string> texts;
    for (const DuplicateReviewLabel& cell : cells)
        texts.push_back(cell.title + "=" + cell.detail);
    return texts;
}

// "Title" for an enabled entry, "(Title)" for a disabled one, "---" for a separator.
std::vector<std::string> menuTexts(const std::vector<DuplicateReviewMenuEntry>& menu) {
    std::vector<std::string> texts;
    // The separator test comes first, so a separator reads the same whatever its title and enabled
    // flag hold.
    for (const DuplicateReviewMenuEntry& entry : menu)
        texts.push_back(entry.isSeparator ? "---"
                        : entry.isEnabled ? entry.title
                                          : "(" + entry.title + ")");
    return texts;
}

// Fills just the name and the two amounts. An absent physical amount means the estimate is
// unknown, which is different from zero.
DuplicateVolumeSavingsBreakdown volume(std::string name, std::int64_t logical,
                                       std::optional<std::int64_t> physical) {
    DuplicateVolumeSavingsBreakdown entry;
    entry.displayName = std::move(name);
    entry.potentialLogicalSavingsBytes = logical;
    entry.estimatedPhysicalSavingsBytes = physical;
    return entry;
}

// Both texts share the closing sentence about physical savings. The sentence on separate volumes
// appears for multipleVolumes and not for hardLink, and the confidence word opens the text in
// either case.
TEST_F(DuplicateReviewCardDetailsTests, TheCaveatFollowsOnlyTheMultipleVolumesReason) {
    using Reason = DuplicateSavingsUncertaintyReason;
    EXPECT_EQ(duplicateReviewSavingsCaveatText(DuplicateSavingsConfidence::medium,
                                               {Reason::hardLink}, lookup),
              "Medium confidence. Physical savings may be lower on copy-on-write copies "
              "(reflinks), hard links, sparse files or cloud-managed files.");
    EXPECT_EQ(duplicateReviewSavingsCaveatText(DuplicateSavingsConfidence::unknown,
                                               {Reason::multipleVolumes}, lookup),
              "Unknown confidence. Volumes are shown separately; physical savings are not an "
              "exact cross-volume total. Physical savings may be lower on copy-on-write copies "
              "(reflinks), hard links, sparse files or cloud-managed files.");
}

// With no file selected, the groups decide and the least certain one wins: high, low and medium
// give low, and unknown ranks below medium. Once something is selected, the selection's own
// estimate is shown even if a group is less certain, as with medium against a low group.
TEST_F(DuplicateReviewCardDetailsTests,
       TheSelectionNamesTheLeastCertainGroupUntilCopiesAreSelected) {
    using C = DuplicateSavingsConfidence;
    // Sets nothing but the confidence, the one group value these cases vary.
    const auto groupsOf = [](std::vector<C> confidences) {
        std::vector<DuplicateReviewGroupPreview> groups;
        for (const C confidence : confidences) {
            DuplicateReviewGroupPreview group;
            group.savingsEstimate.confidence = confidence;
            groups.push_back(group);
        }
        return groups;
    };
    struct Case {
        std::int64_t selectedFiles;
        C selection;
        std::vector<C> groups;
        C shown;
    };
    // An empty selection's own estimate is always high: nothing in it is uncertain.
    const std::vector<Case> cases = {
        {0, C::high, {C::medium, C::medium}, C::medium},
        {0, C::high, {C::high, C::low, C::medium}, C::low},
        {0, C::high, {C::unknown, C::medium}, C::unknown},
        {0, C::high, {}, C::high},
        {2, C::medium, {C::low}, C::medium},
        {1, C::high, {C::unknown}, C::high},
    };
    for (const Case& test : cases) {
        DuplicateReviewSelectionSummary summary;
        summary.selectedFileCount = test.selectedFiles;
        summary.savingsEstimate.confidence = test.selection;
        // The number of selected files switches between the two sources, so it is printed with a
        // failure.
        EXPECT_EQ(duplicateReviewSelectionConfidence(summary, groupsOf(test.groups)), test.shown)
            << test.selectedFiles << " selected, " << test.groups.size() << " groups";
    }
}

TEST_F(DuplicateReviewCardDetailsTests, PerVolumeSummaryShowsFourVolumesAndCountsTheRest) {
    // A negative amount is shown as zero, so -5 reads Zero KB, while an absent one reads Unknown.
    EXPECT_EQ(duplicateReviewVolumeSavingsLine(volume("Backup", -5, std::nullopt), lookup),
              "Backup: Zero\u00a0KB logical / Unknown physical");
    // Volumes are named V0, V1 and so on, so the expected text also shows that the first ones are
    // kept, in their given order.
    const auto volumes = [](int count) {
        std::vector<DuplicateVolumeSavingsBreakdown> list;
        for (int index = 0; index < count; ++index)
            list.push_back(volume("V" + std::to_string(index), 2'000'000, 1'000'000));
        return list;
    };
    // The escape is a no-break space between number and unit; an ordinary space here would make
    // the comparison fail.
    const std::string line = "V0: 2\u00a0MB logical / 1\u00a0MB physical";
    const std::string four =
        line + " · V1: 2\u00a0MB logical / 1\u00a0MB physical · V2: 2\u00a0MB logical / "
               "1\u00a0MB physical · V3: 2\u00a0MB logical / 1\u00a0MB physical";
    // None or one volume gives no summary, as there is nothing to set apart. Up to four are
    // written out; beyond that the rest is counted, so 5 leaves "1 more volume" and 12 leaves 8.
    const struct {
        int count;
        std::optional<std::string> summary;
    } cases[] = {{0, std::nullopt},
                 {1, std::nullopt},
                 {2, line + " · V1: 2\u00a0MB logical / 1\u00a0MB physical"},
                 {4, four},
                 {5, four + " · 1 more volume"},
                 {12, four + " · 8 more volumes"}};
    for (const auto& entry : cases)
        EXPECT_EQ(duplicateReviewPerVolumeSavingsSummary(volumes(entry.count), lookup),
                  entry.summary)
            << entry.count;
}

TEST_F(DuplicateReviewCardDetailsTests, MetricsShowBothLayoutsAndTheStrip) {
    DuplicateReviewGroupPreview group =
        reviewGroup("g", {reviewMember("/a/x.jpg"), reviewMember("/b/x.jpg")});
    // The group holds two members but claims 1,500, so the Copies cell must come from this field
    // and not from the length of the member list.
    group.memberCount = 1'500;
    group.fileSizeBytes = 4'200'000;
    // A negative saving must read as zero, and the missing physical estimate below as Unknown.
    group.potentialLogicalSavingsBytes = -1;
    group.savingsEstimate.estimatedPhysicalSavingsBytes = std::nullopt;
    // Nothing is selected, so both copies are keepers and the selected size is zero.
    DuplicateReviewGroupSelectionPresentation nothing;
    nothing.keeperCount = 2;

    const DuplicateReviewGroupMetrics metrics =
        DuplicateReviewGroupMetrics::make(group, nothing, lookup);
    EXPECT_EQ(cellTexts(metrics.wide),
              (std::vector<std::string>{"Copies=1,500", "Each=4.2\u00a0MB", "Logical=Zero\u00a0KB",
                                        "Physical est.=Unknown", "Selected=Zero\u00a0KB"}));
    // The compact layout folds the Copies and Each cells into one and leaves out Logical, going
    // from five cells to three.
    EXPECT_EQ(cellTexts(metrics.compact),
              (std::vector<std::string>{"Copies=1,500 · 4.2\u00a0MB each", "Physical est.=Unknown",
                                        "Selected=Zero\u00a0KB"}));
    EXPECT_EQ(metrics.stripTitle, "Your selection");
    EXPECT_EQ(cellTexts(metrics.strip), (std::vector<std::string>{"Selected=0", "Keepers=2"}));

    // The compact copies figure reads in the interface language, its word where the language
    // puts it.
    const struct {
        std::string language;
        std::string copies;
    } languages[] = {{"de", "Kopien=1.500 · je 4,2\u00a0MB"},
                     {"ko", "사본=1,500 · 개당 4.2\u00a0MB"},
                     {"ru", "Копии=1\u00A0500 · по 4,2\u00a0МБ"}};
    for (const auto& language : languages) {
        // Starts in English and is switched afterwards, so wording, digit grouping and decimal
        // sign must all follow the interface language: 4.2 becomes 4,2 in German and Russian but
        // stays in Korean.
        LocalizationLookup translated("en_US");
        translated.applyInterfaceLanguage(language.language);
        EXPECT_EQ(cellTexts(DuplicateReviewGroupMetrics::make(group, nothing, translated).compact)
                      .front(),
                  language.copies)
            << language.language;
    }
}

// Runs the same summary twice, first with a valid proof and keeper, then with both spoiled. Fields
// that are not touched in between, such as the reason text, carry over to the second run.
TEST_F(DuplicateReviewCardDetailsTests, DetailsShowTheProofAndTheRecommendedKeeper) {
    const DuplicateReviewGroupPreview group =
        reviewGroup("g", {reviewMember("/a/keep.jpg"), reviewMember("/b/copy.jpg")});
    DuplicateReviewSmartReviewSummary summary;
    // The proof status is matched as exact text, and this spelling is the accepted one.
    summary.proofStatus = "same_size_full_sha256";
    summary.recommendation.keeperPath = "/a/keep.jpg";
    summary.recommendation.reasonText = "Oldest copy.";
    summary.riskLabel = DuplicateReviewGroupRiskLabel::highRisk;
    // Listed with package first, but shown with Blocked first, so the text does not follow the
    // order given here.
    summary.skippedReasonBuckets = {{"package", 2}, {"blocked", 1}};

    const DuplicateReviewGroupDetails verified =
        DuplicateReviewGroupDetails::make(group, summary, lookup);
    EXPECT_EQ(verified.title, "Verification and recommendation");
    EXPECT_EQ(verified.proofSentence,
              "Verified proof is exact-only: same logical size and full SHA-256.");
    // The keeper is given by its full path and shown by file name only.
    EXPECT_EQ(verified.keeperText, "keep.jpg");
    EXPECT_EQ(verified.reasonText, "Oldest copy.");
    EXPECT_EQ(verified.riskBadge.title, "High Risk");
    EXPECT_EQ(verified.riskBadge.tint, SystemColor::orange);
    EXPECT_EQ(verified.skippedReasonsText, "Blocked: 1 \u00B7 Package: 2");

    // Another letter case is no proof; a keeper that is no member is no recommendation.
    summary.proofStatus = "SAME_SIZE_FULL_SHA256";
    // This path ends in the same file name as the real keeper, so a match by name alone would
    // wrongly accept it.
    summary.recommendation.keeperPath = "/elsewhere/keep.jpg";
    summary.skippedReasonBuckets.clear();
    const DuplicateReviewGroupDetails missing =
        DuplicateReviewGroupDetails::make(group, summary, lookup);
    EXPECT_EQ(missing.proofSentence,
              "Full SHA-256 proof is missing, so presets and apply are blocked.");
    EXPECT_EQ(missing.keeperText, "No keeper recommendation");
    // The reason stays visible although the keeper was turned down.
    EXPECT_EQ(missing.reasonText, "Oldest copy.");
    EXPECT_EQ(missing.skippedReasonsText, "");
}

// The entry leading to the current state is disabled, so an unreviewed group cannot be restored. A
// pinned keeper adds Unpin keeper with a separator of its own ahead of the reset entry.
TEST_F(DuplicateReviewCardDetailsTests, TheQueueMenuDisablesTheCurrentStateOnly) {
    const struct {
        QueueState state;
        bool pinned;
        std::vector<std::string> menu;
    } cases[] = {
        {QueueState::unreviewed,
         false,
         {"Mark reviewed", "Ignore", "(Restore)", "Mark blocked", "---", "Reset saved state"}},
        {QueueState::blocked,
         false,
         {"Mark reviewed", "Ignore", "Restore", "(Mark blocked)", "---", "Reset saved state"}},
        {QueueState::reviewed,
         true,
         {"(Mark reviewed)", "Ignore", "Restore", "Mark blocked", "---", "Unpin keeper", "---",
          "Reset saved state"}},
        {QueueState::ignored,
         true,
         {"Mark reviewed", "(Ignore)", "Restore", "Mark blocked", "---", "Unpin keeper", "---",
          "Reset saved state"}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(menuTexts(duplicateReviewQueueMenu(entry.state, entry.pinned, lookup)),
                  entry.menu)
            << rawValue(entry.state);
    // Every action is named by its raw value, which the card hands back.
    const auto pinned = duplicateReviewQueueMenu(QueueState::unreviewed, true, lookup);
    // Four state actions and a separator fill indexes 0 to 4, so the unpin entry stands at 5;
    // without a pin, that place would hold the reset entry.
    EXPECT_EQ(pinned[5].id, "unpin_keeper");
    EXPECT_EQ(pinned.back().id, "reset");
}

// The lists are compared in full, so adding, renaming or moving a preset means changing the
// expected text here. Both menus end with Clear selection.
TEST_F(DuplicateReviewCardDetailsTests, AutoSelectMenusListThePresetsInOrder) {
    const auto files = duplicateReviewFilePresetMenu(lookup);
    EXPECT_EQ(menuTexts(files),
              (std::vector<std::string>{"Keep newest", "Keep oldest", "Keep in Pictures",
                                        "Keep in Documents", "Select copies in Downloads",
                                        "Select external copies", "Keep local, review cloud copies",
                                        "Clear selection"}));
    // The ID is the preset's own name and not the title, so it does not change with the language.
    EXPECT_EQ(files.back().id, "clearSelection");
    EXPECT_EQ(menuTexts(duplicateFolderReviewPresetMenu(lookup)),
              (std::vector<std::string>{"Select safe-ish only", "Clear selection"}));
}

TEST_F(DuplicateReviewCardDetailsTests, IssuesContentFollowsTheStateInBothModes) {
    // One issue serves both modes below, which shows that the message depends on the mode and not
    // only on the issue.
    DuplicateReviewIssuePresentation unreadable{"inaccessible",
                                                DuplicatePathIssueReason::inaccessible,
                                                1,
                                                {},
                                                DuplicateReviewIssueTone::error,
                                                "lock"};
    DuplicateReviewProgressSnapshot snapshot;
    // Wraps the call so that each step names just the scan state it is about.
    const auto files = [&](DuplicateReviewScanState state) {
        return DuplicateReviewIssuesSection::forFiles(state, lookup);
    };

    // A default state stands for a scan that has not started, and it still gets an explanatory
    // text.
    const auto idle = files({});
    EXPECT_EQ(idle.content, DuplicateReviewIssuesContent::empty);
    EXPECT_EQ(idle.emptyText, "No access or policy issues yet. Package and cloud policies remain "
                              "visible before scanning.");
    // A running scan without issues counts as empty too, so being in progress is not enough to
    // show the issue list.
    EXPECT_EQ(files({DuplicateReviewScanState::Scanning{snapshot}}).content,
              DuplicateReviewIssuesContent::empty);

    snapshot.issues = {unreadable};
    // A cancelled scan keeps showing the issues found up to then.
    const auto one = files({DuplicateReviewScanState::Cancelled{snapshot}});
    ASSERT_EQ(one.content, DuplicateReviewIssuesContent::issues);
    // Stops the test here if the card is missing, since the lines below read it by index.
    ASSERT_EQ(one.cards.size(), 1U);
    EXPECT_EQ(one.cards[0].title, "Inaccessible paths");
    EXPECT_EQ(one.cards[0].countText, "1 path");
    EXPECT_EQ(one.cards[0].tint, SystemColor::red);
    EXPECT_EQ(one.hiddenNote, "");

    // Changes the count in place to reach the plural and the digit grouping: 1 gave "1 path", 2500
    // gives "2,500 paths".
    snapshot.issues[0].count = 2'500;
    // The hidden groups are only a number; the note takes its singular or plural from it, here
    // with 1 and in folder mode with 3.
    snapshot.hiddenIssueCount = 1;
    const auto hidden = files({DuplicateReviewScanState::Completed{snapshot}});
    EXPECT_EQ(hidden.cards[0].countText, "2,500 paths");
    EXPECT_EQ(hidden.hiddenNote, "1 more issue group hidden.");

    // A failed scan has a content kind of its own and leaves the card list empty.
    const auto failed =
        files({DuplicateReviewScanState::Failed{{"Scan failed", "No access", "Grant access"}}});
    EXPECT_EQ(failed.content, DuplicateReviewIssuesContent::failure);
    EXPECT_TRUE(failed.cards.empty());

    DuplicateFolderReviewProgressSnapshot folders;
    folders.issues = {unreadable};
    folders.hiddenIssueCount = 3;
    const auto folderIssues = DuplicateReviewIssuesSection::forFolders(
        {DuplicateFolderReviewScanState::Completed{folders}}, lookup);
    EXPECT_EQ(folderIssues.subtitle, "Folder mode suppresses metadata noise but still reports "
                                     "access, symlink and hash blockers.");
    EXPECT_EQ(folderIssues.hiddenNote, "3 more issue groups hidden.");
    // Access through at throws if there is no card, instead of reading past the end.
    EXPECT_EQ(folderIssues.cards.at(0).message,
              "This path was skipped or blocked while proving exact folder duplicates.");
    EXPECT_EQ(DuplicateReviewIssuesSection::forFolders({}, lookup).emptyText,
              "No folder access or policy issues yet.");
}

// One item is used with three contents, so the path stays the same while kind, metadata and note
// follow the content.
TEST_F(DuplicateReviewCardDetailsTests, ThePreviewWindowShowsWhatTheFileHolds) {
    using Kind = DuplicateReviewQuickLookContent::Kind;
    const DuplicateReviewQuickLookPreviewItem item{"/home/user/beach.jpg", "beach.jpg"};
    DuplicateReviewQuickLookContent image;
    image.kind = Kind::image;
    image.byteCount = 4'200'000;
    // This moment lies in October 2025, far enough from either end of the year that no time zone
    // moves it into another one.
    image.modificationDate = Date::fromSecondsSince1970(1'760'000'000);
    image.imageFormat = "JPEG";
    image.pixelSize = {{4'032, 3'024}};
    const auto shown = DuplicateReviewPreviewWindowContent::make(item, image, lookup);
    EXPECT_EQ(shown.kind, DuplicateReviewPreviewKind::image);
    EXPECT_EQ(shown.path, "/home/user/beach.jpg");
    ASSERT_EQ(shown.metadata.size(), 3U);
    EXPECT_EQ(shown.metadata[0], "Size: 4.2\u00a0MB");
    // Looks only for the year, so the test does not depend on the rest of the date's wording or on
    // the local time zone.
    EXPECT_TRUE(shown.metadata[1].find("2025") != std::string::npos) << shown.metadata[1];
    EXPECT_EQ(shown.metadata[2], "JPEG image, 4,032 × 3,024 pixels");

    DuplicateReviewQuickLookContent text;
    text.kind = Kind::text;
    // The first line is empty on purpose: it must survive as a leading line break, or the text
    // would start one line too early.
    text.textLines = {"", "second", "third"};
    text.isTextTruncated = true;
    const auto lines = DuplicateReviewPreviewWindowContent::make(item, text, lookup);
    EXPECT_EQ(lines.text, "\nsecond\nthird");
    EXPECT_EQ(lines.note, "Only the first lines are shown.");

    // Content left at its defaults falls into the kind other. It has two metadata lines where the
    // image has three, and a note whose wording is left open here.
    const auto other =
        DuplicateReviewPreviewWindowContent::make(item, DuplicateReviewQuickLookContent{}, lookup);
    EXPECT_EQ(other.kind, DuplicateReviewPreviewKind::other);
    EXPECT_EQ(other.metadata.size(), 2U);
    EXPECT_FALSE(other.note.empty());
}

} // namespace
} // namespace kelvane
