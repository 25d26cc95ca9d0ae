/*
 * Checks the rules and view data of the duplicate review screen without drawing anything. Scan
 * states, selection summaries and group previews go into plain functions and make() or for...()
 * factories, and the tests compare the titles, symbols, tints and enabled flags that come out.
 * Only the scan setup disclosure keeps state between calls, so the order of calls matters in its
 * test. Most expected texts are English; two tests build a Portuguese or Russian lookup to check
 * that wording agrees with a count.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileSelectionSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewProgressSection.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewDisplayPath.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using Mode = DuplicateReviewMode;

// The empty braces give the state a default snapshot, which is enough for rules that ask only
// whether a scan runs or has results.
DuplicateReviewScanState fileScanning() {
    return {DuplicateReviewScanState::Scanning{}};
}
DuplicateReviewScanState fileCompleted() {
    return {DuplicateReviewScanState::Completed{}};
}
DuplicateReviewScanState fileFailed() {
    return {DuplicateReviewScanState::Failed{{"Scan failed", "No access", "Grant access"}}};
}
DuplicateFolderReviewScanState folderCompleted() {
    return {DuplicateFolderReviewScanState::Completed{}};
}

// Keeps the order of the labels, so comparing the result checks the sequence as well as the
// wording.
std::vector<std::string> titles(const std::vector<DuplicateReviewLabel>& labels) {
    std::vector<std::string> result;
    for (const DuplicateReviewLabel& label : labels)
        result.push_back(label.title);
    return result;
}

// GoogleTest builds a new fixture for each test, so no test sees a lookup used by another.
class DuplicateReviewScreenTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// One disclosure goes through the whole sequence, so each step starts from what the step before
// left behind. The expected return values match whether the call changed isExpanded(): true when
// it opened or collapsed the setup, false when it stayed as it was. Moving or removing a step
// therefore changes what the later ones must return.
TEST_F(DuplicateReviewScreenTests, TheScanSetupFollowsItsDisclosureRules) {
    const DuplicateReviewScanState idle;
    const DuplicateFolderReviewScanState folderIdle;
    const DuplicateReviewScanState scanning = fileScanning();
    const DuplicateReviewScanState completed = fileCompleted();
    const DuplicateReviewScanState failed = fileFailed();
    const DuplicateFolderReviewScanState folderDone = folderCompleted();

    DuplicateReviewScanSetupDisclosure disclosure;
    EXPECT_TRUE(disclosure.isExpanded());
    // Progress of a running scan keeps the setup open; its end collapses it.
    EXPECT_FALSE(disclosure.scanStateChanged({scanning, folderIdle}, Mode::exactFiles));
    EXPECT_TRUE(disclosure.isExpanded());
    EXPECT_TRUE(disclosure.scanStateChanged({completed, folderIdle}, Mode::exactFiles));
    EXPECT_FALSE(disclosure.isExpanded());
    // Appearing with a snapshot keeps it collapsed; Scan settings opens it.
    EXPECT_FALSE(disclosure.screenAppeared({completed, folderIdle}, Mode::exactFiles));
    EXPECT_TRUE(disclosure.showScanSettings());
    EXPECT_TRUE(disclosure.isExpanded());
    // A failure collapses only while the other mode holds a snapshot.
    EXPECT_FALSE(disclosure.scanStateChanged({failed, folderIdle}, Mode::exactFiles));
    // The setup was opened by showScanSettings() and left open by the failure before this one, so
    // this call really collapses it and returns true. The only difference between the two calls is
    // the completed folder scan.
    EXPECT_TRUE(disclosure.scanStateChanged({failed, folderDone}, Mode::exactFiles));
    // A running scan of the active mode keeps it as it is.
    disclosure.setExpanded(true);
    EXPECT_FALSE(disclosure.scanStateChanged({scanning, folderDone}, Mode::exactFiles));
    // Appearing with nothing scanned reopens it.
    disclosure.setExpanded(false);
    EXPECT_TRUE(disclosure.screenAppeared({idle, folderIdle}, Mode::exactFiles));
    // Switching to a mode that has scanned nothing yet opens it at that mode's Start Scan; one
    // with its own results leaves it as it is.
    disclosure.setExpanded(false);
    EXPECT_FALSE(disclosure.modeSelected({completed, folderDone}, Mode::exactFolders));
    EXPECT_FALSE(disclosure.isExpanded());
    EXPECT_TRUE(disclosure.modeSelected({completed, folderIdle}, Mode::exactFolders));
    EXPECT_TRUE(disclosure.isExpanded());
    // File mode has scanned nothing either, but the setup is already open from the switch above,
    // so there is nothing to change and the result is false.
    EXPECT_FALSE(disclosure.modeSelected({idle, folderIdle}, Mode::exactFiles));
}

TEST_F(DuplicateReviewScreenTests, RunningScansDecideTheSectionsAndTheModeSelector) {
    const DuplicateReviewScanState scanning = fileScanning();
    const DuplicateFolderReviewScanState folderIdle;
    // The pair always names the file state first and the folder state second. A scan in one mode
    // is enough to lock the mode selector, while isActiveScanRunning answers for the given mode
    // alone.
    const DuplicateReviewScanStates states{scanning, folderIdle};
    EXPECT_TRUE(states.isActiveScanRunning(Mode::exactFiles));
    EXPECT_FALSE(states.isActiveScanRunning(Mode::exactFolders));
    EXPECT_FALSE(states.isModeSelectorEnabled());
    // The folder mode shows progress too, for the file snapshot.
    EXPECT_TRUE(states.showsProgressSection(Mode::exactFolders));
    // Default-constructed states are idle and hold no snapshot, so neither mode has progress to
    // show and the selector is free again.
    const DuplicateReviewScanState idle;
    EXPECT_FALSE(
        (DuplicateReviewScanStates{idle, folderIdle}).showsProgressSection(Mode::exactFiles));
    EXPECT_TRUE((DuplicateReviewScanStates{idle, folderIdle}).isModeSelectorEnabled());
}

TEST_F(DuplicateReviewScreenTests, StartIsBlockedOnlyByUnacknowledgedCloudFilesInFileMode) {
    DuplicateReviewOptions cloud;
    cloud.cloudHandling = DuplicateReviewCloudHandling::includeCloudOnlyWithWarning;
    // The rows change one input at a time from the first, which is the blocked case: acknowledging
    // the warning, switching to folder mode, or going back to the default options each lifts the
    // block.
    const struct {
        Mode mode;
        DuplicateReviewOptions options;
        bool acknowledged;
        bool blocked;
    } cases[] = {
        {Mode::exactFiles, cloud, false, true},
        {Mode::exactFiles, cloud, true, false},
        {Mode::exactFolders, cloud, false, false},
        {Mode::exactFiles, DuplicateReviewOptions{}, false, false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(
            isStartBlockedByCloudAcknowledgement(entry.mode, entry.options, entry.acknowledged),
            entry.blocked);
}

TEST_F(DuplicateReviewScreenTests, TheAlertSaysWhatMovesInEachMode) {
    DuplicateReviewSelectionSummary files;
    // Both summaries are filled with different numbers, so a message that read from the wrong
    // mode's summary would show the wrong count. The physical savings are left at their default,
    // which the file message reports as Unknown.
    files.selectedFileCount = 1'234;
    files.selectedGroupCount = 1;
    files.logicalRemovableBytes = 1'500'000;
    DuplicateFolderReviewSelectionTotals folders;
    folders.selectedFolderCount = 1;
    folders.selectedGroupCount = 2;
    // A negative total must not reach the user: -5 bytes is shown as Zero KB. The file total above
    // shows that units are decimal, 1,500,000 bytes being 1.5 MB. Number and unit are joined by a
    // no-break space, which the expected text has to contain too.
    folders.selectedLogicalBytes = -5;
    EXPECT_EQ(moveToTrashConfirmationMessage(Mode::exactFiles, files, folders, lookup),
              "1,234 selected copies from 1 group will be moved to Trash after a final "
              "revalidation. Logical selected: 1.5\u00a0MB. Estimated physical savings: Unknown. "
              "Physical savings may be lower on copy-on-write copies (reflinks), hard links, "
              "sparse files or cloud-managed files.");
    EXPECT_EQ(moveToTrashConfirmationMessage(Mode::exactFolders, files, folders, lookup),
              "1 selected folder from 2 groups will be moved to Trash after exact tree "
              "revalidation. Logical selected: Zero\u00a0KB.");
    // No names gives an empty line instead of a sentence with a gap in it. Up to three names are
    // listed in full; beyond that the first three stay and the rest are counted, so five names end
    // in "and 2 more".
    EXPECT_EQ(moveToTrashNamesLine({}, lookup), "");
    EXPECT_EQ(moveToTrashNamesLine({"a.pdf", "b.jpg", "c.txt"}, lookup),
              "Moves a.pdf, b.jpg, c.txt.");
    EXPECT_EQ(moveToTrashNamesLine({"a.pdf", "b.jpg", "c.txt", "d.txt", "e.txt"}, lookup),
              "Moves a.pdf, b.jpg, c.txt and 2 more.");
    EXPECT_EQ(movedToTrashNamesLine({"a/x", "b/x", "c", "d"}, lookup),
              "Moved a/x, b/x, c and 1 more.");
}

TEST_F(DuplicateReviewScreenTests, TheAlertsVerbAgreesWithWhatMoves) {
    // Brazilian Portuguese puts the verb after the count, so it takes the count's number.
    LocalizationLookup portuguese{"pt_BR"};
    // Sets the same count in the file and the folder summary, so the mode alone decides which noun
    // is used. The group count stays at 1 to keep that part of the sentence fixed.
    const auto message = [&](Mode mode, std::int64_t count) {
        DuplicateReviewSelectionSummary files;
        files.selectedFileCount = count;
        files.selectedGroupCount = 1;
        DuplicateFolderReviewSelectionTotals folders;
        folders.selectedFolderCount = count;
        folders.selectedGroupCount = 1;
        return moveToTrashConfirmationMessage(mode, files, folders, portuguese);
    };
    const struct {
        Mode mode;
        std::int64_t count;
        std::string says;
    } cases[] = {
        {Mode::exactFiles, 1, "1 cópia selecionada de 1 grupo será movida para a Lixeira."},
        {Mode::exactFiles, 2, "2 cópias selecionadas de 1 grupo serão movidas para a Lixeira."},
        {Mode::exactFolders, 1, "1 pasta selecionada de 1 grupo será movida para a Lixeira."},
        {Mode::exactFolders, 3, "3 pastas selecionadas de 1 grupo serão movidas para a Lixeira."},
    };
    // Looks for the sentence inside the message instead of comparing the whole text, because the
    // message also goes on to other details that this test leaves open.
    for (const auto& entry : cases)
        EXPECT_NE(message(entry.mode, entry.count).find(entry.says), std::string::npos)
            << message(entry.mode, entry.count);
}

TEST(DuplicateReviewDisplayPathTest, BelowTheScannedRootWithTheHomeAsTilde) {
    struct Case {
        const char* path;
        const char* root;
        const char* expected;
    };
    // The rows are path, scanned root and expected text, with /home/kv as the home. A path below
    // the root loses the root, so /media/kv/USB/Backup/... starts at Backup. When the root is the
    // home itself, or the path is the root, the tilde form is used instead. A path outside the
    // root, or a root of "/", leaves the full path, and an empty root still gives the tilde.
    // Trailing slashes make no difference.
    const std::vector<Case> cases = {
        {"/home/kv/Music/album", "/home/kv", "~/Music/album"},
        {"/home/kv/Music/album/", "/home/kv/", "~/Music/album"},
        {"/media/kv/USB/Backup/client-05 copy", "/media/kv/USB", "Backup/client-05 copy"},
        {"/home/kv/Downloads/a/x.zip", "/home/kv/Downloads", "a/x.zip"},
        {"/home/kv/Downloads", "/home/kv/Downloads", "~/Downloads"},
        {"/srv/x", "/media/kv/USB", "/srv/x"},
        {"/home/kv/x", "", "~/x"},
        {"/data/x", "/", "/data/x"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(duplicateReviewDisplayPath(item.path, item.root, "/home/kv"), item.expected)
            << item.path << " in " << item.root;
}

TEST_F(DuplicateReviewScreenTests, StageRowsShowStatusBarAndCounters) {
    DuplicateReviewProgressSnapshot snapshot;
    snapshot.statusMessage = {"", "Hashing"};
    // The initialisers are positional, so the order of the fields matters: stage, status, optional
    // fraction, then four counters. The first counter comes out as "scanned" (1,200) and the last
    // as "filtered" (3).
    snapshot.stages = {
        {DuplicateReviewProgressStage::metadataScan, DuplicateReviewStageStatus::completed,
         std::nullopt, 0, 0, 0, 3},
        {DuplicateReviewProgressStage::candidateGrouping, DuplicateReviewStageStatus::active, 0.5,
         1'200, 0, 0, 0},
        {DuplicateReviewProgressStage::partialHashing, DuplicateReviewStageStatus::waiting,
         std::nullopt, 0, 0, 0, 0},
    };
    // The two estimates fail in different ways: a negative size is known but shown as Zero KB,
    // while an absent one is shown as Unknown.
    snapshot.summary.savingsEstimate.potentialLogicalSavingsBytes = -1;
    snapshot.summary.savingsEstimate.estimatedPhysicalSavingsBytes = std::nullopt;
    const DuplicateReviewProgressSection section = DuplicateReviewProgressSection::forFiles(
        {DuplicateReviewScanState::Scanning{snapshot}}, lookup);
    ASSERT_EQ(section.content, DuplicateReviewProgressContent::snapshot);
    EXPECT_EQ(section.subtitle, "Hashing");
    // Stops the test on a wrong size, since the loop below indexes three rows.
    ASSERT_EQ(section.stages.size(), 3U);
    // Without a fraction the bar follows the status: a completed stage is full at 1.0 and a
    // waiting one is empty at 0.0. The active stage shows its own 0.5.
    const struct {
        std::string symbol, status, detail;
        double fraction;
    } expected[] = {
        {"checkmark.circle.fill", "Done", "0 scanned · 0 eligible · 3 filtered", 1.0},
        {"arrow.triangle.2.circlepath", "Running", "1,200 scanned", 0.5},
        {"number", "Waiting", "Not started", 0.0},
    };
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(section.stages[index].symbol, expected[index].symbol);
        EXPECT_EQ(section.stages[index].status, expected[index].status);
        EXPECT_EQ(section.stages[index].detail, expected[index].detail);
        EXPECT_DOUBLE_EQ(section.stages[index].fraction, expected[index].fraction);
    }
    // Fixes the order of the metrics, which the two index lookups below rely on.
    EXPECT_EQ(titles(section.metrics),
              (std::vector<std::string>{"Groups", "Potential logical savings",
                                        "Estimated physical savings", "Eligible files", "Issues"}));
    EXPECT_EQ(section.metrics[1].detail, "Zero\u00a0KB");
    EXPECT_EQ(section.metrics[2].detail, "Unknown");
}

TEST_F(DuplicateReviewScreenTests, ProgressContentFollowsTheState) {
    const auto failed = DuplicateReviewProgressSection::forFiles(fileFailed(), lookup);
    EXPECT_EQ(failed.content, DuplicateReviewProgressContent::failure);
    EXPECT_EQ(failed.failure.title, "Scan failed");
    // A failed state carries no snapshot and so no status message, which is why the subtitle falls
    // back to the general hint.
    EXPECT_EQ(failed.subtitle, "Configure a scope and start a scan.");
    const auto ready = DuplicateReviewProgressSection::forFolders({}, lookup);
    EXPECT_EQ(ready.content, DuplicateReviewProgressContent::ready);
    EXPECT_EQ(ready.readySymbol, "folder.badge.gearshape");
}

TEST_F(DuplicateReviewScreenTests, WorkflowStepsAndButtonsFollowTheFlow) {
    DuplicateReviewSelectionSummary none;
    const auto empty = DuplicateReviewFileSelectionSection::make(none, {}, lookup);
    // A filled number marks the step the user is on and an outlined one a step still ahead. With
    // nothing selected that is step 1, and both buttons stay off.
    EXPECT_EQ(empty.steps[0].symbol, "1.circle.fill");
    EXPECT_EQ(empty.steps[1].symbol, "2.circle");
    EXPECT_EQ(empty.steps[2].tint, SystemColor::secondaryLabel);
    EXPECT_FALSE(empty.isPreviewEnabled);
    EXPECT_FALSE(empty.isMoveEnabled);

    DuplicateReviewSelectionSummary one;
    one.selectedFileCount = 1;
    // Blocked and uncertain members are added together in the fifth metric: 2 + 3 gives the "5"
    // expected below.
    one.blockedMemberCount = 2;
    one.uncertainSavingsMemberCount = 3;
    const auto selected = DuplicateReviewFileSelectionSection::make(one, {}, lookup);
    EXPECT_EQ(selected.steps[0].detail, "1 copy selected.");
    EXPECT_EQ(selected.steps[1].symbol, "2.circle.fill");
    EXPECT_TRUE(selected.isPreviewEnabled);
    EXPECT_EQ(selected.metrics[4].detail, "5");

    // The flags are positional: the first stands for a running scan, the second for a running
    // preview and the fourth for a finished one. Either of the first two turns the preview button
    // off even though a copy is selected.
    const auto scanning = DuplicateReviewFileSelectionSection::make(one, {true}, lookup);
    EXPECT_FALSE(scanning.isPreviewEnabled);
    const auto previewing = DuplicateReviewFileSelectionSection::make(one, {false, true}, lookup);
    EXPECT_FALSE(previewing.isPreviewEnabled);
    EXPECT_TRUE(previewing.showsSpinner);

    // Moving becomes possible only in this case, where the preview is ready: step 2 changes to a
    // checkmark and step 3 becomes the current one.
    const auto ready =
        DuplicateReviewFileSelectionSection::make(one, {false, false, false, true}, lookup);
    EXPECT_EQ(ready.steps[1].symbol, "checkmark.circle.fill");
    EXPECT_EQ(ready.steps[2].symbol, "3.circle.fill");
    EXPECT_TRUE(ready.isMoveEnabled);
}

TEST_F(DuplicateReviewScreenTests, SelectedCopiesTakeThePluralOfTheInterfaceLanguage) {
    LocalizationLookup russian{"ru_RU"};
    // The counts 1, 3 and 5 hit the three Russian plural forms for whole numbers, and the
    // participle changes along with the noun. English needs just 1 and 2. The lookup is held by
    // reference, so the rows of one language share one object.
    const struct {
        LocalizationLookup& language;
        std::int64_t count;
        std::string step;
        std::string warning;
    } cases[] = {
        {russian, 1, "Выбрана 1 копия.", "1 выбранная копия готова к предпросмотру удаления."},
        {russian, 3, "Выбраны 3 копии.", "3 выбранные копии готовы к предпросмотру удаления."},
        {russian, 5, "Выбрано 5 копий.", "5 выбранных копий готовы к предпросмотру удаления."},
        {lookup, 1, "1 copy selected.", "1 selected copy is ready for Preview Removal."},
        {lookup, 2, "2 copies selected.", "2 selected copies are ready for Preview Removal."},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(duplicateReviewWorkflowSteps(true, entry.count, false, entry.language)[0].detail,
                  entry.step);
        EXPECT_EQ(DuplicateReviewApplyWarning::localizedMessage(
                      DuplicateReviewApplyWarningKind::selected, entry.count, entry.language),
                  entry.warning);
    }
}

TEST_F(DuplicateReviewScreenTests, StatusRowsKeepEveryWarningAndEachErrorApart) {
    const std::vector<DuplicateReviewApplyWarning> warnings = {
        {DuplicateReviewApplyWarningKind::selected, DuplicateReviewApplyWarningSeverity::info, 1,
         "One"},
        {DuplicateReviewApplyWarningKind::blocked, DuplicateReviewApplyWarningSeverity::error, 1,
         "Two"},
    };
    // Warnings come first and errors after them, so two of each make four rows, with the errors at
    // 2 and 3. Both errors have the same text, yet their ids must differ, so an id built from the
    // text alone would fail here.
    const auto rows = duplicateReviewApplyStatusRows(warnings, {"Gone", "Gone"});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].symbol, "checkmark.circle");
    EXPECT_EQ(rows[1].tint, SystemColor::red);
    EXPECT_NE(rows[2].id, rows[3].id);
}

TEST_F(DuplicateReviewScreenTests, DecisionBadgePrecedence) {
    // Each row drops the flag that won in the row before: removal beats keeping, and keeping beats
    // availability. The second row is marked keep though it is not available, and the badge still
    // says Keep.
    const struct {
        bool remove, keep, available;
        std::string title;
    } cases[] = {
        {true, true, true, "To Trash"},
        {false, true, false, "Keep"},
        {false, false, true, "Available"},
        {false, false, false, "Blocked"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(
            duplicateReviewDecisionBadge(entry.remove, entry.keep, entry.available, lookup).title,
            entry.title);
}

TEST_F(DuplicateReviewScreenTests, FlagChipsShowOneTraitAndCountTheRest) {
    // This member has no extra traits, so its chips are the base that the copies below build on:
    // the location, then Review.
    DuplicateReviewGroupMemberPreview plain = testing::reviewMember("/home/u/a.txt");
    plain.locationCategory = DuplicateReviewLocationCategory::local;
    EXPECT_EQ(titles(duplicateReviewMemberFlagChips(plain, lookup)),
              (std::vector<std::string>{"This computer", "Review"}));
    // Two traits are set, but only Package gets a chip of its own; the hard links are counted in
    // "+1".
    DuplicateReviewGroupMemberPreview package = plain;
    package.flags.isPackagePath = true;
    package.flags.hasHardLinks = true;
    EXPECT_EQ(titles(duplicateReviewMemberFlagChips(package, lookup)),
              (std::vector<std::string>{"This computer", "Review", "Package", "+1"}));
    DuplicateReviewGroupMemberPreview cloud = plain;
    // The locality is stored on the member and again in its flags, and the test keeps the two
    // equal before asking for the chips.
    cloud.cloudLocality = DuplicateCloudLocality{};
    cloud.flags.cloudLocality = cloud.cloudLocality;
    EXPECT_EQ(titles(duplicateReviewMemberFlagChips(cloud, lookup)),
              (std::vector<std::string>{"This computer", "Review", "Cloud", "+1"}));
}

TEST_F(DuplicateReviewScreenTests, CardRowsShowTheStoredSelectionAndHideBeyondTwelve) {
    std::vector<DuplicateReviewGroupMemberPreview> members;
    // Thirteen members are one more than the card shows. Numbering from 10 keeps the names at two
    // digits, so sorting them as text gives the same order as counting.
    for (int index = 0; index < 13; ++index)
        members.push_back(testing::reviewMember("/home/u/copy" + std::to_string(index + 10)));
    const DuplicateReviewGroupPreview group = testing::reviewGroup("g", members);
    DuplicateReviewGroupSelection selection = DuplicateReviewGroupSelection::empty("g");
    // The selected path has to be given twice, in the stored selection and in the presentation,
    // and the counts must fit the group: 1 selected and 12 kept out of 13.
    selection.selectedRemovalPaths = {members[0].path};
    DuplicateReviewGroupSelectionPresentation presentation;
    presentation.selectedCount = 1;
    presentation.keeperCount = 12;
    presentation.visibleSelectedPaths = {members[0].path};
    const DuplicateReviewFileGroupCard card = DuplicateReviewFileGroupCard::make(
        group, selection, presentation, duplicateindex::DuplicateReviewQueueState::unreviewed,
        DuplicateReviewGroupRiskLabel::review, lookup);
    // Twelve rows are built, so index 11 is the last visible one and gets no divider, although a
    // thirteenth member exists.
    ASSERT_EQ(card.members.size(), 12U);
    EXPECT_TRUE(card.members[0].isChecked);
    EXPECT_FALSE(card.members[0].isKeepEnabled);
    EXPECT_FALSE(card.members[1].isChecked);
    EXPECT_TRUE(card.members[0].showsDivider);
    EXPECT_FALSE(card.members[11].showsDivider);
    EXPECT_EQ(card.workflow.title, "1 selected for Trash. 12 copies stay.");
    // Checked before use, because the note is optional and reading an empty one is undefined
    // behaviour.
    ASSERT_TRUE(card.hiddenNote.has_value());
    EXPECT_EQ(card.hiddenNote->title,
              "1 more copy hidden in this preview to keep review responsive.");
    // Same group and selection as before, with only the queue state and risk label changed, so the
    // new symbol and the disabled auto-select come from those two alone.
    const DuplicateReviewFileGroupCard blocked = DuplicateReviewFileGroupCard::make(
        group, selection, presentation, duplicateindex::DuplicateReviewQueueState::blocked,
        DuplicateReviewGroupRiskLabel::blocked, lookup);
    EXPECT_EQ(blocked.workflow.symbol, "nosign");
    EXPECT_FALSE(blocked.isAutoSelectEnabled);
}

} // namespace
} // namespace kelvane
