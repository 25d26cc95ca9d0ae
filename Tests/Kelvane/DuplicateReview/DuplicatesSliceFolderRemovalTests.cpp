/*
 * Runs the removal of duplicate folders end to end: a scan result goes into the slice, some of its
 * folders are selected, a preview checks them, a move sends them to the Trash, and an undo through
 * the cleanup slice brings them back. After each step the tests compare the status line, error
 * lines, warnings, log lines, selections and listed groups with what is on disk. Preview and move
 * finish asynchronously, so helpers run the event loop until the slice's running flag drops.
 * Selecting needs a completed scan, and moving needs a preview made for the current selection. The
 * last tests skip the disk and give the group and selection bookkeeping hand-made paths.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/DuplicateReview/DuplicateFolderReviewFixtures.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <variant>

namespace kelvane {
namespace {

using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility::Kind;
using WarningKind = DuplicateReviewApplyWarningKind;

// Holds the folder tree and the short steps the tests are built from. The expected order is
// completeScan, select, previewAndWait, moveAndWait: select and completedSnapshot both read the
// snapshot that completeScan puts in the slice, and `other` has no paths before it.
class DuplicatesSliceFolderRemovalTests : public ::testing::Test,
                                          protected testing::DuplicatesSliceFixture {
protected:
    // The tree has to be on disk before completeScan runs on it. Element 0 of what the writer
    // returns is the summer pair, and both of its paths are used by index from here on.
    DuplicatesSliceFolderRemovalTests() {
        root = home.path() + "/Duplicates";
        summer = testing::writeDuplicateFolderTree(root)[0];
    }

    /// Completes a folder scan of the fixture tree and takes the members of the group besides
    /// the summer pair as `other` (the engine may group the parents of a nested pair instead).
    void completeScan() {
        // The finished state is set on the slice directly, so startDuplicateFolderReviewScan plays
        // no part here and there is nothing to wait for.
        slice().setDuplicateFolderReviewScanState(
            testing::completedDuplicateFolderScanState(root, localization));
        // The first group without summer[0] fills `other`; the empty() test then skips later
        // groups. A test that scans twice has to clear `other` first, or it keeps the paths of the
        // earlier scan.
        for (const DuplicateFolderReviewGroupPreview& group : completedSnapshot().groups)
            if (other.empty() && std::ranges::none_of(group.members, [&](const auto& member) {
                    return member.path == summer[0];
                }))
                for (const auto& member : group.members)
                    other.push_back(member.path);
        // ASSERT_EQ can stand only in a function returning void, and its failure ends this helper,
        // not the test that called it. Tests index other[0] and other[1], so the group must have
        // exactly two members.
        ASSERT_EQ(other.size(), 2U);
    }

    /// The first file found in `folder`.
    static std::string fileIn(const std::string& folder) {
        // Directory iteration has no fixed order, so callers may rely on getting some file, not a
        // particular one. A folder without files, or one that is gone, ends in an exception, which
        // makes the calling test fail instead of working on an empty path.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                return entry.path().string();
        throw std::logic_error("no file in " + folder);
    }

    // Replaces the whole selection: each path is filed under the group that lists it, and a path
    // no group lists is dropped silently. {summer[0], summer[1], other[0]} gives two entries, one
    // with two paths and one with a single path, while an empty list clears the selection. It uses
    // the plain setter, not the toggle, so the signature of an earlier preview stays stored.
    void select(const std::vector<std::string>& paths) {
        DuplicateFolderReviewSelectionsByGroupID selections;
        const auto snapshot = slice().duplicateFolderReviewScanState().snapshot();
        for (const std::string& path : paths)
            for (const DuplicateFolderReviewGroupPreview& group : snapshot->groups)
                if (std::ranges::any_of(group.members,
                                        [&](const auto& member) { return member.path == path; })) {
                    // operator[] creates the entry for the first path of a group, and further
                    // paths of that group join the same set. The id is stored in the value as well
                    // as in the key.
                    selections[group.id].groupID = group.id;
                    selections[group.id].selectedRemovalPaths.insert(path);
                }
        slice().setDuplicateFolderReviewSelectionsByGroupID(selections);
    }

    // Returns whether the preview was started, not how it ended: a preview that finds issues still
    // gives true. qWaitFor keeps processing Qt events for up to ten seconds, which lets the
    // asynchronous result arrive; a timeout is recorded as a failure and the test goes on.
    bool previewAndWait() {
        const bool started = slice().previewDuplicateFolderRemoval();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !slice().isDuplicateFolderApplyPreviewRunning(); },
                                    10000));
        return started;
    }

    // Works like previewAndWait. True means that the move got past its first refusals; the folders
    // are checked again during the run, so it can return true with nothing moved.
    bool moveAndWait() {
        const bool started = slice().moveSelectedDuplicateFoldersToTrash();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !slice().isDuplicateFolderApplyRunning(); }, 10000));
        return started;
    }

    std::string status() { return slice().duplicateFolderApplyStatusMessage().toStdString(); }

    std::vector<WarningKind> warningKinds() {
        std::vector<WarningKind> kinds;
        for (const DuplicateReviewApplyWarning& warning : slice().duplicateFolderApplyWarnings())
            kinds.push_back(warning.kind);
        return kinds;
    }

    // The reference points into the state held by the slice, which a preview, move or undo may
    // change. Fetch it again after such a step, and copy the snapshot if the earlier figures are
    // needed later. Any state other than Completed throws, so that no test reads through a null
    // pointer.
    const DuplicateFolderReviewProgressSnapshot& completedSnapshot() {
        const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
            &slice().duplicateFolderReviewScanState().value);
        if (!completed)
            throw std::logic_error("the folder scan is not completed");
        return completed->snapshot;
    }

    // Path of a trashed folder in the freedesktop layout below the fixture's home. It holds while
    // no other item of the same name is in that Trash, since a second one could not be stored
    // under the same path.
    std::string trashedFolder(const std::string& name) const {
        return home.path() + "/.local/share/Trash/files/" + name;
    }

    // Scanned folder. The messages about kept folders name them relative to it, as in
    // Albums/Summer.
    std::string root;
    // The matching pair written by the constructor. Most scenarios keep summer[0] and select
    // summer[1] for removal.
    std::vector<std::string> summer;
    // Members of a second, independent group, empty until completeScan has run. It shows whether
    // trouble in the summer group spreads to a group that has none.
    std::vector<std::string> other;
};

bool contains(const std::vector<WarningKind>& kinds, WarningKind kind) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

// Compares whole paths, so a listed parent or subfolder of `path` does not count. Only the groups
// in the snapshot are searched, not those it merely counts as hidden.
bool listsFolder(const DuplicateFolderReviewProgressSnapshot& snapshot, const std::string& path) {
    return std::ranges::any_of(
        snapshot.groups, [&](const DuplicateFolderReviewGroupPreview& group) {
            return std::ranges::any_of(group.members,
                                       [&](const auto& member) { return member.path == path; });
        });
}

// Goes through the refusals in turn: busy, no completed scan, nothing selected, and a selection
// that leaves no copy. Each is decided before any asynchronous work starts, so the preview is
// called directly with no wait after it.
TEST_F(DuplicatesSliceFolderRemovalTests, PreviewRefusalsChangeOnlyWhatTheyOwn) {
    DuplicatesSlice& duplicates = slice();

    // The flag is raised by hand to stand for a running move. The refusal leaves the status empty
    // and shows only in the log.
    duplicates.setIsDuplicateFolderApplyRunning(true);
    EXPECT_FALSE(duplicates.previewDuplicateFolderRemoval());
    EXPECT_EQ(status(), "");
    EXPECT_EQ(reviewLogLines("folder preview removal ignored because apply flow is busy mode="
                             "exact_folder")
                  .size(),
              1U);
    duplicates.setIsDuplicateFolderApplyRunning(false);

    // No completed scan: the plan stored earlier stays as it was.
    DuplicateFolderReviewApplyPlan earlier;
    // The made-up signature marks this plan. While the plan still equals `earlier`, nothing was
    // rebuilt; once a real selection has been planned, the signature differs.
    earlier.selectionSignature = "earlier";
    duplicates.setDuplicateFolderApplyPlan(earlier);
    duplicates.setDuplicateFolderApplyErrorMessages({"old error"});
    EXPECT_FALSE(duplicates.previewDuplicateFolderRemoval());
    EXPECT_EQ(status(), "Run Exact Folders before previewing removal.");
    // This refusal still clears the old error lines, although it leaves the plan alone.
    EXPECT_TRUE(duplicates.duplicateFolderApplyErrorMessages().empty());
    EXPECT_EQ(duplicates.duplicateFolderApplyPlan(), earlier);

    // Nothing selected: the plan is stored and the earlier preview forgotten.
    completeScan();
    select({});
    // A signature and a dry-run result are planted so that their absence after the refusal shows
    // they were cleared, not that they were never set.
    duplicates.setDuplicateFolderApplyPreviewSelectionSignature("earlier");
    duplicates.setDuplicateFolderApplyDryRunResult(CleanupResult{});
    EXPECT_FALSE(duplicates.previewDuplicateFolderRemoval());
    EXPECT_EQ(status(), "Select at least one duplicate folder before Preview Removal.");
    ASSERT_TRUE(duplicates.duplicateFolderApplyPlan());
    EXPECT_NE(duplicates.duplicateFolderApplyPlan()->selectionSignature, "earlier");
    EXPECT_FALSE(duplicates.duplicateFolderApplyPreviewSelectionSignature());
    EXPECT_FALSE(duplicates.duplicateFolderApplyDryRunResult());

    // Both folders of one group selected leave it no copy: beside a valid selection in the
    // other group, that error warning blocks the preview.
    select({summer[0], summer[1], other[0]});
    // The first group has both members selected and the second only one. A check that stopped at
    // "something valid is selected" would let this through.
    EXPECT_FALSE(duplicates.previewDuplicateFolderRemoval());
    EXPECT_EQ(status(),
              "Preview Removal is blocked. Keep at least one folder copy and resolve conflicts.");
    const auto blocked = reviewLogLines("folder preview removal blocked by plan warnings");
    ASSERT_EQ(blocked.size(), 1U);
    EXPECT_NE(blocked[0].find("blockedCountBucket="), std::string::npos) << blocked[0];
    EXPECT_NE(blocked[0].find("mode=exact_folder"), std::string::npos) << blocked[0];

    // Alone, those two are still a selection: the refusal, not "select one", is what holds.
    select({summer[0], summer[1]});
    // Both actions run through the same checks by way of a member pointer. No preview has
    // succeeded at this point, yet the move reports the blocked selection and not the missing
    // preview, so the plan's own warnings are looked at first.
    for (bool (DuplicatesSlice::*action)() :
         {&DuplicatesSlice::previewDuplicateFolderRemoval,
          &DuplicatesSlice::moveSelectedDuplicateFoldersToTrash}) {
        EXPECT_FALSE((duplicates.*action)());
        EXPECT_EQ(
            status(),
            "Preview Removal is blocked. Keep at least one folder copy and resolve conflicts.");
    }
    // The counter stands for dry runs that took place, and none of the refusals above got that
    // far.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 0);
}

TEST_F(DuplicatesSliceFolderRemovalTests, ACleanPreviewIsReadyUntilTheSelectionChanges) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1]});
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());

    EXPECT_TRUE(previewAndWait());
    // rfind with position 0 matches only at the start, so a result of 0 means the status begins
    // with this text. The size that follows depends on the fixture files and is left out of the
    // comparison.
    EXPECT_EQ(status().rfind("Preview Removal ready: 1 / 1 folder checked · logical selected ", 0),
              0U)
        << status();
    ASSERT_TRUE(duplicates.duplicateFolderApplyPlan());
    // Readiness rests on this match: the preview stores the signature of the plan it checked, and
    // a later selection with another signature is no longer covered by it.
    EXPECT_EQ(duplicates.duplicateFolderApplyPreviewSelectionSignature(),
              duplicates.duplicateFolderApplyPlan()->selectionSignature);
    EXPECT_TRUE(duplicates.isDuplicateFolderMoveToTrashReady());
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 1);
    EXPECT_EQ(reviewLogLines("folder preview removal completed").size(), 1U);

    // Stale at once, before anything clears the preview.
    select({summer[1], other[1]});
    // The stored signature still belongs to summer[1] alone, while the selection now has two
    // folders. Readiness is therefore worked out from the current selection and not from the mere
    // presence of a signature.
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    EXPECT_TRUE(duplicates.duplicateFolderApplyPreviewSelectionSignature());

    // Called twice on purpose: the first call drops the preview and logs the reason, the second
    // finds nothing to drop and must not log again.
    duplicates.invalidateDuplicateFolderApplyPreview("selection_changed");
    duplicates.invalidateDuplicateFolderApplyPreview("selection_changed");
    const auto invalidated = reviewLogLines("duplicate folder apply preview invalidated");
    ASSERT_EQ(invalidated.size(), 1U);
    EXPECT_NE(invalidated[0].find("reason=selection_changed"), std::string::npos);
    EXPECT_FALSE(duplicates.duplicateFolderApplyPlan());
}

TEST_F(DuplicatesSliceFolderRemovalTests, ADryRunMissingAFolderFindsIssuesAndItsGroupLeaves) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    // Taken by value before the preview, because the preview itself changes the summary.
    const std::int64_t groupsBefore = completedSnapshot().summary.confirmedGroups;
    select({summer[1], other[1]});
    std::filesystem::remove_all(other[1]);

    EXPECT_TRUE(previewAndWait());
    EXPECT_EQ(status(), "Preview Removal found issues: 1 / 2 folders checked. Resolve errors "
                        "before Move to Trash.");
    // One of the two selected folders is gone, so one error line stands beside "1 / 2 folders
    // checked". A single error is enough to withhold the signature, and with it the readiness of
    // the whole selection.
    EXPECT_EQ(duplicates.duplicateFolderApplyErrorMessages().size(), 1U);
    EXPECT_TRUE(contains(warningKinds(), WarningKind::dryRunError));
    EXPECT_FALSE(duplicates.duplicateFolderApplyPreviewSelectionSignature());
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    // A dry run that ends with errors is counted like one that passes.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 1);
    // Its pair is down to one folder and leaves the list and its figures.
    EXPECT_FALSE(listsFolder(completedSnapshot(), other[0]));
    EXPECT_TRUE(listsFolder(completedSnapshot(), summer[1]));
    EXPECT_EQ(completedSnapshot().summary.confirmedGroups, groupsBefore - 1);
    // The entry of the group that left goes with it; the summer entry is kept.
    EXPECT_EQ(duplicates.duplicateFolderReviewSelectionsByGroupID().size(), 1U);

    // Without a clean preview Move to Trash refuses.
    EXPECT_FALSE(duplicates.moveSelectedDuplicateFoldersToTrash());
    // The refusal comes before any work starts, so no wait is needed. summer[1] still being on
    // disk afterwards confirms that nothing was sent to the Trash.
    EXPECT_EQ(status(),
              "Run Preview Removal for the current folder selection before Move to Trash.");
    EXPECT_EQ(
        reviewLogLines("folder move to trash blocked because preview is missing or stale").size(),
        1U);
    EXPECT_TRUE(std::filesystem::exists(summer[1]));
}

// The dry run finds a path where the selected folder was; only the re-check of its tree shows that
// it is now a symbolic link to the copy it was to leave.
TEST_F(DuplicatesSliceFolderRemovalTests, AFolderReplacedByALinkBeforeThePreviewIsReportedByIt) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    std::filesystem::remove_all(summer[1]);
    // The link takes the exact path of the removed folder and resolves to summer[0]. A plain
    // existence check succeeds on it, and moving by path would treat the link as if it were the
    // second copy.
    std::filesystem::create_directory_symlink(summer[0], summer[1]);

    EXPECT_TRUE(previewAndWait());
    EXPECT_EQ(status(), "Preview Removal found issues: 1 / 2 folders checked. Resolve errors "
                        "before Move to Trash.");
    EXPECT_EQ(
        duplicates.duplicateFolderApplyErrorMessages(),
        std::vector<std::string>{summer[1] + ": Folder path is now a symlink and is blocked."});
    EXPECT_TRUE(contains(warningKinds(), WarningKind::stale));
    EXPECT_FALSE(duplicates.duplicateFolderApplyPreviewSelectionSignature());
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    // The link is no copy: its pair leaves the list, the other group stays selected.
    EXPECT_FALSE(listsFolder(completedSnapshot(), summer[0]));
    EXPECT_TRUE(listsFolder(completedSnapshot(), other[1]));
    // is_symlink looks at the link itself and does not follow it, so this shows that the preview
    // left the link in place. The next check shows that the kept folder behind it was not touched
    // either.
    EXPECT_TRUE(std::filesystem::is_symlink(summer[1]));
    EXPECT_TRUE(std::filesystem::exists(summer[0] + "/beach.jpg"));
}

// Both kept folders become useless in different ways while the selected ones stay intact. Removing
// a selected folder would then delete the last copy, so each group has to leave the selection even
// though its selected folder is unchanged.
TEST_F(DuplicatesSliceFolderRemovalTests, AKeptFolderGoneOrNoLongerAFolderLeavesItsGroup) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    const std::int64_t groupsBefore = completedSnapshot().summary.confirmedGroups;
    select({summer[1], other[1]});
    std::filesystem::remove_all(summer[0]);
    std::filesystem::remove_all(other[0]);
    // The path exists again but is a regular file, which is why the message for this group says
    // "changed" and the one for the summer group says "gone".
    testing::writeDuplicateFixtureFile(other[0], "a file where the folder was");

    EXPECT_TRUE(previewAndWait());
    EXPECT_FALSE(listsFolder(completedSnapshot(), summer[1]));
    EXPECT_FALSE(listsFolder(completedSnapshot(), other[1]));
    // Two groups were selected and both lost the folder they keep, so the count falls by two and
    // no selection remains.
    EXPECT_EQ(completedSnapshot().summary.confirmedGroups, groupsBefore - 2);
    EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().empty());
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    EXPECT_EQ(status(), "2 groups left the selection: none of the folders they keep could be "
                        "shown to still hold their content. Nothing was moved.");
    // Each group says why, its kept folder named below the scanned root.
    EXPECT_EQ(duplicates.duplicateFolderApplyErrorMessages(),
              (std::vector<std::string>{
                  "“Summer” left the selection: its kept folder Albums/Summer is gone. Nothing of "
                  "this group moves.",
                  "“Notes” left the selection: its kept folder Archive/Notes changed since the "
                  "scan. Nothing of this group moves."}));
    EXPECT_TRUE(std::filesystem::exists(summer[1]));
    // The preview counts as a dry run even though no folder was left to be ready for the move.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 1);
}

// A changed kept folder costs only its own group. The other group is previewed in the same run and
// can be moved straight away.
TEST_F(DuplicatesSliceFolderRemovalTests, AKeptFolderChangedBeforeThePreviewTakesOnlyItsGroupOut) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    // Same size, new content: the kept copy is no copy any more.
    std::ofstream(summer[0] + "/note.txt", std::ios::trunc) << "winter";

    EXPECT_TRUE(previewAndWait());
    // The count is 1 / 1 and not 1 / 2, because the summer group left the selection before the
    // folders were counted.
    EXPECT_EQ(status().rfind("Preview Removal ready: 1 / 1 folder checked · logical selected ", 0),
              0U)
        << status();
    EXPECT_EQ(duplicates.duplicateFolderApplyErrorMessages(),
              std::vector<std::string>{"“Summer” left the selection: its kept folder "
                                       "Albums/Summer changed since the scan. Nothing of this "
                                       "group moves."});
    EXPECT_FALSE(listsFolder(completedSnapshot(), summer[1]));
    // The stored signature has to belong to the reduced selection; otherwise dropping the summer
    // group would itself make the preview stale and the move below would be refused.
    ASSERT_TRUE(duplicates.isDuplicateFolderMoveToTrashReady());

    EXPECT_TRUE(moveAndWait());
    EXPECT_TRUE(std::filesystem::exists(summer[1] + "/note.txt"));
    EXPECT_FALSE(std::filesystem::exists(other[1]));
}

// The kept folder is checked again when the move runs, not only at the preview. Both ways of
// losing it are tried after a preview that reported the selection ready.
TEST_F(DuplicatesSliceFolderRemovalTests, AKeptFolderGoneOrChangedAfterThePreviewStopsItsGroup) {
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "gone" : "changed");
        // Both rounds use the same slice and root, so the second needs a freshly written tree, an
        // empty `other` for completeScan to fill, and a new scan state in place of the one the
        // first round reduced.
        std::filesystem::remove_all(root);
        summer = testing::writeDuplicateFolderTree(root)[0];
        other.clear();
        DuplicatesSlice& duplicates = slice();
        completeScan();
        select({summer[1]});
        EXPECT_TRUE(previewAndWait());
        ASSERT_TRUE(duplicates.isDuplicateFolderMoveToTrashReady()) << status();
        if (gone)
            std::filesystem::remove_all(summer[0]);
        else
            std::ofstream(summer[0] + "/note.txt", std::ios::app) << "x";

        // True although nothing moves: the move starts, finds the kept folder unusable and takes
        // the group out of the selection during the run.
        EXPECT_TRUE(moveAndWait());
        EXPECT_TRUE(std::filesystem::exists(summer[1] + "/note.txt"));
        EXPECT_FALSE(listsFolder(completedSnapshot(), summer[1]));
        EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().empty());
        EXPECT_EQ(status(), "1 group left the selection: none of the folders it keeps could be "
                            "shown to still hold its content. Nothing was moved.");
        EXPECT_EQ(duplicates.duplicateFolderApplyErrorMessages(),
                  std::vector<std::string>{
                      gone ? "“Summer” left the selection: its kept folder Albums/Summer is gone. "
                             "Nothing of this group moves."
                           : "“Summer” left the selection: its kept folder Albums/Summer changed "
                             "since the scan. Nothing of this group moves."});
        // A run that moved nothing leaves no history entry, so there is nothing to offer for undo.
        // The check holds across both rounds because the history belongs to the same view model.
        EXPECT_TRUE(viewModel->cleanup()->cleanupHistory()->entries().empty());
    }
}

// A change in a selected folder is treated more strictly than one in a kept folder: it stops the
// move for the other group too, because the selection is no longer the one that was previewed.
TEST_F(DuplicatesSliceFolderRemovalTests, AFolderChangedAfterThePreviewStopsTheWholeMove) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    ASSERT_TRUE(previewAndWait());
    ASSERT_TRUE(duplicates.isDuplicateFolderMoveToTrashReady());
    // Truncating and rewriting happens after the preview, so only the check made at the start of
    // the move can notice it.
    std::ofstream(summer[1] + "/note.txt", std::ios::trunc) << "winter";

    EXPECT_TRUE(moveAndWait());
    EXPECT_TRUE(std::filesystem::exists(summer[1] + "/beach.jpg"));
    // fileIn throws when the folder is gone, so this also shows that other[1], which had not
    // changed, was not moved.
    EXPECT_TRUE(std::filesystem::exists(fileIn(other[1])));
    EXPECT_EQ(status(), "Move to Trash blocked: selected folders changed or no longer match the "
                        "exact tree proof.");
    EXPECT_TRUE(contains(warningKinds(), WarningKind::hashMismatch));
    // The line names the changed folder.
    EXPECT_EQ(
        duplicates.duplicateFolderApplyErrorMessages(),
        std::vector<std::string>{
            summer[1] + ": Folder tree fingerprint no longer matches the duplicate scan proof."});
    // The changed folder is no copy any more: its pair leaves, and the rest of the selection
    // needs a fresh preview.
    EXPECT_FALSE(listsFolder(completedSnapshot(), summer[0]));
    EXPECT_TRUE(listsFolder(completedSnapshot(), other[1]));
    // Dropping the signature forces another preview before the remaining group can move.
    EXPECT_FALSE(duplicates.duplicateFolderApplyPreviewSelectionSignature());
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    EXPECT_EQ(reviewLogLines("folder move to trash blocked by revalidation").size(), 1U);
    EXPECT_TRUE(viewModel->cleanup()->cleanupHistory()->entries().empty());
}

// Covers two more changes made between preview and move: a folder replaced by a link is reported
// as stale, and a deleted one as missing. Each gets its own error line in the same run.
TEST_F(DuplicatesSliceFolderRemovalTests, ALinkedOrDeletedFolderIsStaleOrMissing) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    ASSERT_TRUE(previewAndWait());
    std::filesystem::remove_all(summer[1]);
    std::filesystem::create_directory_symlink(summer[0], summer[1]);
    std::filesystem::remove_all(other[1]);

    EXPECT_TRUE(moveAndWait());
    const std::vector<WarningKind> kinds = warningKinds();
    EXPECT_TRUE(contains(kinds, WarningKind::stale));
    EXPECT_TRUE(contains(kinds, WarningKind::missing));
    const std::vector<std::string>& errors = duplicates.duplicateFolderApplyErrorMessages();
    // The lines are searched for one by one, so the test does not depend on the order in which
    // they are reported.
    EXPECT_NE(
        std::ranges::find(errors, summer[1] + ": Folder path is now a symlink and is blocked."),
        errors.end());
    EXPECT_NE(std::ranges::find(errors, other[1] + ": Folder is missing at apply time."),
              errors.end());
    EXPECT_TRUE(std::filesystem::exists(summer[0] + "/beach.jpg"));
}

// Follows one folder all the way: preview, move, the list updated without a new scan, the history
// entry, and an undo that restores both the folder and its group.
TEST_F(DuplicatesSliceFolderRemovalTests, AnUnchangedFolderGoesToTheTrashAndItsGroupLeaves) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1]});
    const std::int64_t reclaimableBefore = completedSnapshot().summary.logicalReclaimableBytes;
    // Kept to show that the savings estimate is carried over unchanged by the move, while the
    // reclaimable bytes go down.
    const auto estimateBefore = completedSnapshot().summary.savingsEstimate;
    const std::size_t groupsBefore = completedSnapshot().groups.size();
    // A full copy, not a reference: it has to outlive the move, since the groups after the undo
    // are compared with it.
    const DuplicateFolderReviewProgressSnapshot snapshotBefore = completedSnapshot();
    ASSERT_TRUE(previewAndWait());

    EXPECT_TRUE(moveAndWait());
    EXPECT_FALSE(std::filesystem::exists(summer[1]));
    EXPECT_TRUE(std::filesystem::exists(trashedFolder("Summer") + "/beach.jpg"));
    EXPECT_EQ(status().rfind("Moved 1 / 1 selected duplicate folder to Trash. Logical "
                             "selected: ",
                             0),
              0U)
        << status();
    EXPECT_TRUE(duplicates.duplicateFolderApplyErrorMessages().empty());
    // A successful move uses up its preview. Plan and signature are cleared, so the same selection
    // cannot be moved a second time.
    EXPECT_FALSE(duplicates.duplicateFolderApplyPlan());
    EXPECT_FALSE(duplicates.duplicateFolderApplyPreviewSelectionSignature());
    EXPECT_FALSE(duplicates.isDuplicateFolderMoveToTrashReady());
    const auto completed = reviewLogLines("folder move to trash completed");
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_NE(completed[0].find("result=success"), std::string::npos) << completed[0];

    // Updated in place: the pair left the review, the other group stays.
    const DuplicateFolderReviewProgressSnapshot& snapshot = completedSnapshot();
    ASSERT_EQ(snapshot.groups.size(), groupsBefore - 1);
    // The summary counts listed and hidden groups together, so the total has to stay equal to the
    // listed ones plus hiddenGroupCount after a group leaves.
    EXPECT_EQ(snapshot.summary.confirmedGroups,
              static_cast<std::int64_t>(snapshot.groups.size()) + snapshot.hiddenGroupCount);
    EXPECT_LT(snapshot.summary.logicalReclaimableBytes, reclaimableBefore);
    EXPECT_EQ(snapshot.summary.savingsEstimate, estimateBefore);
    EXPECT_EQ(snapshot.statusMessage.english, "Exact folder review updated after Move to Trash.");
    EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().empty());

    // Recorded and undoable.
    CleanupSlice& cleanup = *viewModel->cleanup();
    ASSERT_EQ(cleanup.cleanupHistory()->entries().size(), 1U);
    EXPECT_EQ(cleanup.cleanupHistory()->entries()[0].targetsCount, 1);
    ASSERT_TRUE(cleanup.undoMoveToast());
    cleanup.undoLastMoveToTrash();
    // The undo runs asynchronously through the cleanup slice, so its own running flag is the one
    // to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }, 5000));
    EXPECT_TRUE(std::filesystem::exists(summer[1] + "/beach.jpg"));

    // The pair is back as the scan found it, unselected.
    const DuplicateFolderReviewProgressSnapshot& undone = completedSnapshot();
    ASSERT_EQ(undone.groups.size(), groupsBefore);
    // Comparing index by index checks the order as well: the returning group takes its old
    // position and is not appended at the end.
    for (std::size_t index = 0; index < groupsBefore; ++index) {
        EXPECT_EQ(undone.groups[index].id, snapshotBefore.groups[index].id);
        EXPECT_EQ(undone.groups[index].memberCount, snapshotBefore.groups[index].memberCount);
    }
    EXPECT_EQ(undone.summary.confirmedGroups, snapshotBefore.summary.confirmedGroups);
    EXPECT_EQ(undone.summary.logicalReclaimableBytes, reclaimableBefore);
    EXPECT_EQ(undone.statusMessage.english, "Exact folder review updated after Undo.");
    EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().empty());
}

// The file list and the folder list are two views of the same disk. A move made in one of them
// must take out of the other what went with it, and an undo must bring that back.
TEST_F(DuplicatesSliceFolderRemovalTests, AMoveInOneModeTakesWhatWentWithItOutOfTheOther) {
    using testing::reviewGroup;
    using testing::reviewMember;
    DuplicatesSlice& duplicates = slice();
    completeScan();
    // The file review lists the beach photo of both summer folders, and two unrelated copies.
    DuplicateReviewProgressSnapshot files;
    // The beach group points at real files inside the summer folders, so moving summer[1] leaves
    // it one member. The second group lies outside both folders and must stay through every step.
    files.groups = {reviewGroup("beach", {reviewMember(summer[0] + "/beach.jpg"),
                                          reviewMember(summer[1] + "/beach.jpg", {}, 2)}),
                    reviewGroup("other", {reviewMember(root + "/x.bin", {}, 3),
                                          reviewMember(root + "/y.bin", {}, 4)})};
    duplicates.setDuplicateReviewScanState({DuplicateReviewScanState::Completed{files}});
    // Reads the slice's state anew on each call, so the same lambda serves before and after the
    // undo.
    const auto fileGroupIDs = [&] {
        std::vector<std::string> ids;
        for (const auto& group : duplicates.duplicateReviewScanState().snapshot()->groups)
            ids.push_back(group.id);
        return ids;
    };

    // A folder moved to the Trash takes its copies out of the file groups; its undo brings
    // them back.
    select({summer[1]});
    ASSERT_TRUE(previewAndWait());
    ASSERT_TRUE(moveAndWait());
    EXPECT_EQ(fileGroupIDs(), std::vector<std::string>{"other"});
    CleanupSlice& cleanup = *viewModel->cleanup();
    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }, 5000));
    EXPECT_EQ(fileGroupIDs(), (std::vector<std::string>{"beach", "other"}));

    // A copy moved out of a folder leaves that folder's group; the other mode's snapshot of
    // before comes back for the undo only when the move changed it.
    ASSERT_TRUE(listsFolder(completedSnapshot(), summer[0]));
    // The result tells whether the list changed. No listed folder contains x.bin, so this is
    // false; the photo lies inside summer[1], so the next call is true and the summer pair, down
    // to one folder, leaves.
    EXPECT_FALSE(duplicates.dropDuplicateFolderReviewMembersAroundMovedCopies({root + "/x.bin"}));
    EXPECT_TRUE(
        duplicates.dropDuplicateFolderReviewMembersAroundMovedCopies({summer[1] + "/beach.jpg"}));
    EXPECT_FALSE(listsFolder(completedSnapshot(), summer[0]));
    // The opposite direction with a folder that holds none of the listed files: nothing changes
    // and the result is false.
    EXPECT_FALSE(duplicates.dropDuplicateReviewMembersInsideMovedFolders({root + "/Winter"}));
}

// Between the move and its undo, a second preview finds another folder missing. Putting back the
// whole snapshot from before the move would list that folder again, so the undo may return only
// what the move took.
TEST_F(DuplicatesSliceFolderRemovalTests, UndoBringsBackOnlyTheMovedFolderNotOneFoundGoneSince) {
    completeScan();
    select({summer[1]});
    ASSERT_TRUE(previewAndWait());
    ASSERT_TRUE(moveAndWait());
    // Deleted outright and not through the slice, so the undo has nothing to restore for this
    // folder.
    std::filesystem::remove_all(other[1]);
    select({other[1]});
    ASSERT_TRUE(previewAndWait());
    ASSERT_FALSE(listsFolder(completedSnapshot(), other[0]));

    CleanupSlice& cleanup = *viewModel->cleanup();
    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }, 5000));

    EXPECT_TRUE(listsFolder(completedSnapshot(), summer[0]));
    EXPECT_TRUE(listsFolder(completedSnapshot(), summer[1]));
    EXPECT_FALSE(listsFolder(completedSnapshot(), other[1]));
    EXPECT_FALSE(listsFolder(completedSnapshot(), other[0])) << "one folder is no group";
    // Checks that the total was worked out for the current list and not copied from the snapshot
    // of before the move.
    EXPECT_EQ(completedSnapshot().summary.confirmedGroups,
              static_cast<std::int64_t>(completedSnapshot().groups.size()));
    // The panel no longer tells of a move whose folder is back.
    EXPECT_EQ(status(), "Exact folder review updated after Undo.");
}

// The selection's status line and the "ready for Preview Removal" row speak of a selection: once
// its folders have moved, have come back unselected or a new scan has begun, neither stays.
TEST_F(DuplicatesSliceFolderRemovalTests, TheSelectionLinesGoWithTheSelection) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    std::string groupID;
    // Either member may come first in its group, so both positions are compared. The id is needed
    // because the toggle takes a group and a path.
    for (const DuplicateFolderReviewGroupPreview& group : completedSnapshot().groups)
        if (group.members[0].path == summer[0] || group.members[1].path == summer[0])
            groupID = group.id;
    ASSERT_TRUE(duplicates.toggleDuplicateFolderReviewSelection(groupID, summer[1]));
    ASSERT_TRUE(previewAndWait());
    // Both lines have to be present before the move; otherwise their absence afterwards would
    // prove nothing.
    ASSERT_TRUE(contains(warningKinds(), WarningKind::selected));
    ASSERT_TRUE(duplicates.duplicateFolderReviewLastSelectionStatusMessage());

    // `after` names the step that has just run, which tells the three uses apart when one of them
    // fails.
    const auto showsNoSelectionLines = [&](const char* after) {
        EXPECT_FALSE(contains(warningKinds(), WarningKind::selected)) << after;
        EXPECT_EQ(duplicates.duplicateFolderReviewLastSelectionStatusMessage(), std::nullopt)
            << after;
    };
    ASSERT_TRUE(moveAndWait());
    EXPECT_EQ(status().rfind("Moved 1 / 1", 0), 0U) << status();
    showsNoSelectionLines("the move");

    CleanupSlice& cleanup = *viewModel->cleanup();
    cleanup.undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isCleanupRunning(); }, 5000));
    ASSERT_TRUE(std::filesystem::exists(summer[1]));
    showsNoSelectionLines("the undo");

    // A selection made after the undo leaves its lines until the next scan starts.
    ASSERT_TRUE(duplicates.toggleDuplicateFolderReviewSelection(groupID, summer[1]));
    ASSERT_TRUE(previewAndWait());
    ASSERT_TRUE(contains(warningKinds(), WarningKind::selected));
    // The path and the scope are set before the start, so the new scan runs on the test tree.
    duplicates.setDuplicateReviewCustomFolderPath(root);
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::customFolder);
    ASSERT_TRUE(duplicates.startDuplicateFolderReviewScan());
    // Checked right after the start, without waiting for the scan to finish: the lines must go
    // when it begins.
    showsNoSelectionLines("a new scan");
}

TEST_F(DuplicatesSliceFolderRemovalTests, ACleanPreviewNamesMoveToTrashUntilTheSelectionChanges) {
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    ASSERT_TRUE(previewAndWait());
    ASSERT_FALSE(duplicates.duplicateFolderApplyWarnings().empty());
    // The first warning row names the next step. With a valid preview that is Move to Trash, and
    // the count decides between "folders are" and "folder is".
    EXPECT_EQ(duplicates.duplicateFolderApplyWarnings()[0].message,
              "2 selected folders are ready for Move to Trash.");

    std::string groupID;
    for (const DuplicateFolderReviewGroupPreview& group : completedSnapshot().groups)
        if (group.members[0].path == other[1] || group.members[1].path == other[1])
            groupID = group.id;
    // other[1] is already selected, so the toggle takes it out. One folder remains, the preview no
    // longer fits, and the first row goes back to asking for Preview Removal.
    ASSERT_TRUE(duplicates.toggleDuplicateFolderReviewSelection(groupID, other[1]));
    ASSERT_FALSE(duplicates.duplicateFolderApplyWarnings().empty());
    EXPECT_EQ(duplicates.duplicateFolderApplyWarnings()[0].message,
              "1 selected folder is ready for Preview Removal.");
    EXPECT_EQ(status(),
              "Run Preview Removal for the current folder selection before Move to Trash.");
}

// Covers a change that comes after the check of the whole selection but before the folder's own
// turn. Only that folder is held back; a change noticed earlier would have stopped the move for
// both.
TEST_F(DuplicatesSliceFolderRemovalTests, AFolderChangedJustBeforeItsMoveStaysInPlace) {
    // Set before slice() is first called, so that the slice is built on the adjusted container.
    adjustContainer = [this](AppContainer& container) {
        container.duplicateEngine = fileEngine;
        container.duplicateFolderEngine = folderEngine;
        // The current engine is read as a constructor argument before the assignment replaces it,
        // so the wrapper receives the real one and does not end up wrapping itself.
        container.actions =
            std::make_shared<testing::InterceptingActionsEngine>(container.actions, [this] {
                // `other` is still empty when this lambda is made. It is read through `this` when
                // the callback runs, by which time completeScan has filled it.
                std::ofstream(fileIn(other[1]), std::ios::app) << "more";
            });
    };
    DuplicatesSlice& duplicates = slice();
    completeScan();
    select({summer[1], other[1]});
    ASSERT_TRUE(previewAndWait());

    EXPECT_TRUE(moveAndWait());
    EXPECT_FALSE(std::filesystem::exists(summer[1]));
    EXPECT_TRUE(std::filesystem::exists(fileIn(other[1])));
    // One folder moved and one was held back, so the status gives 1 / 2 and asks for another
    // preview.
    EXPECT_EQ(status(), "Moved 1 / 2 selected duplicate folders to Trash. Review unresolved "
                        "rows and run Preview Removal again.");
    EXPECT_EQ(
        duplicates.duplicateFolderApplyErrorMessages(),
        std::vector<std::string>{
            other[1] + ": Folder tree fingerprint no longer matches the duplicate scan proof."});
    const auto partial = reviewLogLines("folder move to trash completed with partial success");
    ASSERT_EQ(partial.size(), 1U);
    EXPECT_NE(partial[0].find("itemErrorCount=1"), std::string::npos) << partial[0];
    // The bucket covers both targets of the move, not just the one that succeeded: 2 falls in
    // 2_to_5.
    EXPECT_NE(partial[0].find("targetCountBucket=2_to_5"), std::string::npos) << partial[0];
    // The moved folder is recorded and left the review; the unmoved one stays selected.
    EXPECT_EQ(viewModel->cleanup()->cleanupHistory()->entries().size(), 1U);
    EXPECT_TRUE(std::ranges::none_of(completedSnapshot().groups, [&](const auto& group) {
        return group.members.front().path == summer[0];
    }));
}

// Calls the static helper alone, with no slice and nothing on disk. It returns the reduced group,
// or nothing when too little is left, and adds the reclaimable bytes that were lost to `removed`.
TEST(DuplicatesSliceFolderGroupRemovalTests, MovedMembersShrinkOrDropTheirGroup) {
    using testing::folderMember;
    auto group = testing::folderGroup(
        "g",
        {folderMember("/v/a", DuplicateFolderRisk::safeish, FolderEligibility::selectable, 100),
         folderMember("/v/b", DuplicateFolderRisk::safeish, FolderEligibility::selectable, 100),
         folderMember("/v/c", DuplicateFolderRisk::highRisk, FolderEligibility::blocked, 100)});
    // Three copies of 100 bytes with one to keep leave 2 × 100 = 200 reclaimable.
    group.logicalReclaimableBytes = 200;

    std::int64_t removed = 0;
    const auto shrunk =
        DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers(group, {"/v/a"}, removed);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(removed, 100);
    EXPECT_EQ(shrunk->memberCount, 2);
    // Two folders are left, one of which is kept, so a single copy's size remains reclaimable.
    EXPECT_EQ(shrunk->logicalReclaimableBytes, group.proof.logicalSizeInBytes);
    EXPECT_EQ(shrunk->selectableMemberCount, 1);
    EXPECT_EQ(shrunk->blockedMemberCount, 1);
    EXPECT_EQ(shrunk->displayName, shrunk->members.front().displayName)
        << "named after the first folder left";
    // The risk chips count the folders that are left.
    EXPECT_EQ(shrunk->riskSummary,
              (std::vector<DuplicateFolderReviewRiskSummary>{{DuplicateFolderRisk::safeish, 1},
                                                             {DuplicateFolderRisk::highRisk, 1}}));

    // Every moved member counts, blocked ones too; fewer than two left drops the group.
    EXPECT_FALSE(DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers(group, {"/v/a", "/v/c"},
                                                                           removed));
    // The helper adds to `removed` and does not reset it. The first call left 100, and this one
    // starts again from the full group and takes away its whole 200, which makes 300.
    EXPECT_EQ(removed, 300);

    // Hard-linked members are one folder: with one real copy left the group goes, and only the
    // copy it loses counts.
    auto mixed = testing::folderGroup(
        "m", {folderMember("/v/a"), folderMember("/v/b"), folderMember("/v/c")});
    // Members that share the same hardLinkedFolderPath count as one folder, so b and c are one
    // copy and a is the other. Three members thus make two real copies, and only 100 bytes are
    // reclaimable.
    mixed.members[2].hardLinkedFolderPath = "/v/b";
    mixed.members[1].hardLinkedFolderPath = "/v/b";
    mixed.logicalReclaimableBytes = 100;
    removed = 0;
    const auto linkedLeft =
        DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers(mixed, {"/v/c"}, removed);
    ASSERT_TRUE(linkedLeft);
    EXPECT_EQ(linkedLeft->logicalReclaimableBytes, 100);
    // Moving c frees nothing, because b still holds the same data; a and b remain as two real
    // copies. Moving a instead leaves b and c, one real copy, so the group goes and its 100 bytes
    // count.
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(
        DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers(mixed, {"/v/a"}, removed));
    EXPECT_EQ(removed, 100);
}

TEST_F(DuplicatesSliceFolderRemovalTests, AMoveTakesOutTheFoldersInsideAndAroundTheMovedOne) {
    // "/p/copy/assets" is one of three copies of an assets folder and sits inside "/p/copy", one
    // of a pair of project copies; "/p/copy-old" only shares the name's start.
    using testing::folderMember;
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.groups = {
        testing::folderGroup("projects", {folderMember("/p/main"), folderMember("/p/copy")}),
        testing::folderGroup("assets",
                             {folderMember("/b/old/assets"), folderMember("/p/copy/assets"),
                              folderMember("/p/main/assets")}),
        testing::folderGroup(
            "fonts", {folderMember("/p/copy/assets/fonts"), folderMember("/p/main/assets/fonts")}),
        testing::folderGroup("near", {folderMember("/p/copy-old"), folderMember("/b/near")})};
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Completed{snapshot}});
    duplicates.setDuplicateFolderReviewSelectionsByGroupID(
        {{"projects", {"projects", {"/p/copy"}, std::nullopt, std::nullopt, std::nullopt}},
         {"near", {"near", {"/p/copy-old"}, std::nullopt, std::nullopt, std::nullopt}}});

    // The moved path is compared in three ways: equal to a member, above it or below it. "/p/copy"
    // contains it, "/p/copy/assets/fonts" lies inside it, and "/p/copy-old" must not match because
    // the comparison has to end at a path separator.
    duplicates.refreshDuplicateFolderReviewAfterMoveToTrash({"/p/copy/assets"});

    // The project pair no longer matches, the fonts copy went with the assets, the assets trio
    // keeps two copies, and the folder of a like name stays with its selection.
    std::vector<std::string> left;
    for (const DuplicateFolderReviewGroupPreview& group : completedSnapshot().groups)
        for (const auto& member : group.members)
            left.push_back(group.id + ":" + member.path);
    // The groups and members that remain keep their original order. "projects" and "fonts" fell to
    // one folder each and are gone.
    EXPECT_EQ(left, (std::vector<std::string>{"assets:/b/old/assets", "assets:/p/main/assets",
                                              "near:/p/copy-old", "near:/b/near"}));
    // The selection of "projects" goes with its group, although "/p/copy" itself was not the
    // folder that moved.
    EXPECT_EQ(duplicates.duplicateFolderReviewSelectionsByGroupID().size(), 1U);
    EXPECT_TRUE(duplicates.duplicateFolderReviewSelectionsByGroupID().contains("near"));
}

TEST_F(DuplicatesSliceFolderRemovalTests, TheRefreshKeepsHiddenGroupsAndNeverGoesBelowZero) {
    using testing::folderMember;
    DuplicateFolderReviewProgressSnapshot snapshot;
    snapshot.groups = {testing::folderGroup("pair", {folderMember("/v/a"), folderMember("/v/b")}),
                       testing::folderGroup("trio", {folderMember("/v/c"), folderMember("/v/d"),
                                                     folderMember("/v/e")})};
    // The listed groups add up to 100 + 200 = 300 bytes, more than the 150 in the summary below,
    // so plain subtraction would give -150.
    snapshot.groups[0].logicalReclaimableBytes = 100;
    snapshot.groups[1].logicalReclaimableBytes = 200;
    snapshot.hiddenGroupCount = 3;
    snapshot.summary.confirmedGroups = 5;
    snapshot.summary.logicalReclaimableBytes = 150;
    snapshot.summary.savingsEstimate = DuplicateSavingsEstimate{};
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Completed{snapshot}});
    duplicates.setDuplicateFolderReviewSelectionsByGroupID(
        {{"pair", {"pair", {"/v/a"}, std::nullopt, std::nullopt, std::nullopt}},
         {"trio", {"trio", {"/v/c", "/v/d"}, std::nullopt, std::nullopt, std::nullopt}}});

    // "/v/a/" has a trailing slash and must still match "/v/a". The pair is left with b and the
    // trio with d, so both groups go.
    duplicates.refreshDuplicateFolderReviewAfterMoveToTrash({"/v/a/", "/v/c", "/v/e"});

    const DuplicateFolderReviewProgressSnapshot& refreshed = completedSnapshot();
    EXPECT_TRUE(refreshed.groups.empty());
    // Five confirmed groups less the two that left make 3, which is exactly the number of hidden
    // groups.
    EXPECT_EQ(refreshed.summary.confirmedGroups, 3);
    // The result is held at zero and does not become negative.
    EXPECT_EQ(refreshed.summary.logicalReclaimableBytes, 0);
    EXPECT_EQ(refreshed.summary.savingsEstimate, snapshot.summary.savingsEstimate);
    EXPECT_EQ(refreshed.statusMessage.english, "Exact folder review updated after Move to Trash.");
}

// With no completed scan there are no groups to consult, so the moved paths are taken out of the
// selections alone and the state stays Idle.
TEST_F(DuplicatesSliceFolderRemovalTests, MovedPathsLeaveTheSelectionsWithoutACompletedScan) {
    DuplicatesSlice& duplicates = slice();
    // Builds a selection that holds only an id and paths; the three optional fields stay unset, so
    // whole entries can be compared at the end.
    const auto entry = [](std::string id, std::set<std::string> paths) {
        return DuplicateFolderReviewGroupSelection{id, std::move(paths), std::nullopt, std::nullopt,
                                                   std::nullopt};
    };
    duplicates.setDuplicateFolderReviewSelectionsByGroupID(
        {{"moved", entry("moved", {"/v/a"})},
         {"partly", entry("partly", {"/v/c", "/v/d"})},
         {"empty", entry("empty", {})}});

    duplicates.refreshDuplicateFolderReviewAfterMoveToTrash({"/v/a/", "/v/c"});

    // "moved" loses its only path and goes, "partly" keeps d, and "empty" is removed too although
    // no moved path belonged to it. The trailing slash on "/v/a/" makes no difference here either.
    EXPECT_EQ(duplicates.duplicateFolderReviewSelectionsByGroupID(),
              (DuplicateFolderReviewSelectionsByGroupID{{"partly", entry("partly", {"/v/d"})}}));
    EXPECT_TRUE(std::holds_alternative<DuplicateFolderReviewScanState::Idle>(
        duplicates.duplicateFolderReviewScanState().value));
}

} // namespace
} // namespace kelvane
