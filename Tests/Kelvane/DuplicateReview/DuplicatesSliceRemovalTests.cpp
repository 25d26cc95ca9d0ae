/*
 * Follows a removal of duplicate copies on real files: select, preview, move to the Trash and
 * undo. The preview is a dry run with a re-check of selected and kept copies against what the scan
 * proved, and a move is possible only while the preview's signature matches the current selection.
 * The move checks again, then updates the review, the cleanup history and the disk scan without a
 * new duplicate scan, and undo puts back what was moved. Preview, move and undo finish in the
 * event loop, so tests wait for their running flags before they look at files or state.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/CleanupPaths.h"
#include "Kelvane/Cleanup/UndoOfferPresenter.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {
namespace {

using testing::reviewGroup;
using testing::reviewMember;
using testing::ReviewMemberTraits;
using testing::writeDuplicateFileTree;
using testing::writeDuplicateFixtureFile;

// Tests change the files directly between the steps to play the part of something else touching
// the disk. The slice learns of such a change only at its next preview or move.
class DuplicatesSliceRemovalTests : public ::testing::Test,
                                    protected testing::DuplicatesSliceFixture {
protected:
    /// The fixture tree: a report in three places, a photo and a song in two each.
    void SetUp() override {
        // Just the files are written here. The view model is not made yet, so a test can still
        // adjust the container before its first use of slice().
        root = home.path() + "/Review";
        const auto groups = writeDuplicateFileTree(root);
        report = groups[0];
        photo = groups[1];
    }

    /// Makes the view model and stores a completed scan of the tree.
    DuplicatesSlice& scanned() {
        // The completed state comes from a fixture helper and not from the file engine, so
        // fileEngine->scanCount() stays at 0 until a test starts a scan itself.
        DuplicatesSlice& review = slice();
        review.setDuplicateReviewScanState(
            testing::completedDuplicateFileScanState(root, localization));
        return review;
    }

    // The reference points into the slice's current scan state, which a preview, move or undo may
    // replace. Read it afresh after each step, and copy whatever has to be compared later. It
    // needs a stored scan, as the optional is dereferenced unchecked.
    const DuplicateReviewProgressSnapshot& snapshot() {
        return *slice().duplicateReviewScanState().snapshot();
    }

    // This looks in the current snapshot, so a test that needs the ID of a group about to vanish
    // must fetch it beforehand. A path in no group fails the test but does not stop it, and gives
    // an empty ID.
    std::string groupIDHolding(const std::string& path) {
        for (const DuplicateReviewGroupPreview& group : snapshot().groups)
            for (const DuplicateReviewGroupMemberPreview& member : group.members)
                if (member.path == path)
                    return group.id;
        ADD_FAILURE() << "no group holds " << path;
        return {};
    }

    /// Selects exactly `paths` for removal, each in its group.
    void select(const std::vector<std::string>& paths) {
        // The map starts empty, so a call replaces the former selection and does not add to it.
        // The first path of a group creates its entry and later ones join it: two report paths
        // give one entry with two paths.
        DuplicateReviewSelectionsByGroupID selections;
        for (const std::string& path : paths) {
            const std::string groupID = groupIDHolding(path);
            selections.try_emplace(groupID, DuplicateReviewGroupSelection::empty(groupID))
                .first->second.selectedRemovalPaths.insert(path);
        }
        slice().setDuplicateReviewSelectionsByGroupID(selections);
    }

    // A true result means only that the preview was started; what it found is known once the
    // running flag drops. A failed ASSERT leaves this helper but not the test that called it.
    void previewAndWait() {
        ASSERT_TRUE(slice().previewDuplicateRemoval());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slice().isDuplicateApplyPreviewRunning(); }));
    }

    // This needs a preview of the same selection first, since the move is otherwise refused and
    // the first ASSERT fails. Success here means that the move ran to its end, not that files were
    // moved.
    void moveAndWait() {
        ASSERT_TRUE(slice().moveSelectedDuplicatesToTrash());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slice().isDuplicateApplyRunning(); }));
    }

    std::string status() { return slice().duplicateApplyStatusMessage().toStdString(); }

    static std::vector<std::string>
    messages(const std::vector<DuplicateReviewApplyWarning>& warnings) {
        std::vector<std::string> texts;
        for (const DuplicateReviewApplyWarning& warning : warnings)
            texts.push_back(warning.message);
        return texts;
    }

    /// Scans the review's folder on disk and loads its Large Files.
    void scanTheDisk() {
        // Waits for the run and its post-processing, as the totals and the map are not settled
        // before both are over. Large Files is loaded separately afterwards, with a wait of its
        // own.
        ScanSlice& disk = *viewModel->scan();
        disk.startScan(root, std::nullopt, HomeLauncherScanSource::custom);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !disk.activeScanRunID() && !disk.isScanPostProcessing(); }, 30'000));
        disk.reloadLargest(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !disk.largestIsLoading(); }));
    }
    // std::get throws if the disk scan is not in its completed state, so call scanTheDisk first.
    std::int64_t diskTotal() {
        return std::get<ScanState::Completed>(viewModel->scan()->scanState().value)
            .session.stats.discoveredBytes;
    }
    // The count must be exactly 1, so a path that were listed twice after an undo would fail just
    // like a missing one.
    bool listed(const std::string& path) {
        return std::ranges::count(testing::pathsOf(viewModel->scan()->largestNodes()->nodes()),
                                  path) == 1;
    }
    bool mapped(const std::string& path) {
        return viewModel->scan()->diskMapIndexByPath()->contains(path);
    }
    // A path that is not on the map gives -1, which no real file size equals, so a comparison with
    // an earlier size fails clearly.
    std::int64_t mapBytes(const std::string& path) {
        const ScanSlice& disk = *viewModel->scan();
        const auto position = disk.diskMapIndexByPath()->find(path);
        return position ? disk.diskMapNode(*position)->sizeInBytes : -1;
    }

    // The Trash under the test's own home folder, in the layout Linux desktops use. The name is
    // the one the file had, which holds here as long as no earlier file of that name is in the
    // Trash.
    std::string trashed(const std::string& name) {
        return home.path() + "/.local/share/Trash/files/" + name;
    }

    std::string root;
    std::vector<std::string> report;
    std::vector<std::string> photo;
};

// Goes through the refusals in turn: no scan, nothing selected, a group without a keeper, and a
// removal already running. Each has to return false and, apart from the busy case, explain itself
// in the status line.
TEST_F(DuplicatesSliceRemovalTests, PreviewIsRefusedUntilThereIsAScanAndAKeptCopyInEveryGroup) {
    DuplicatesSlice& review = slice();
    EXPECT_FALSE(review.previewDuplicateRemoval());
    EXPECT_EQ(status(), "Run Duplicate Review before previewing removal.");
    EXPECT_EQ(reviewLogLines("warn preview removal blocked because scan snapshot").size(), 1u);

    scanned();
    EXPECT_FALSE(review.previewDuplicateRemoval());
    // An empty selection still produces a plan, with no items in it. That sets this refusal apart
    // from the first one, where there was no scan to plan from.
    ASSERT_TRUE(review.duplicateApplyPlan());
    EXPECT_TRUE(review.duplicateApplyPlan()->selectedItems.empty());
    EXPECT_EQ(status(), "Select at least one duplicate copy before Preview Removal.");

    // Every copy of the photo selected: its group would keep none.
    select({photo[0], photo[1], report[1]});
    EXPECT_FALSE(review.previewDuplicateRemoval());
    EXPECT_EQ(status(), "Preview Removal is blocked. Resolve blocked rows and keep at least one "
                        "copy in each group.");
    EXPECT_TRUE(hasErrorWarnings(review.duplicateApplyWarnings()));
    EXPECT_EQ(reviewLogLines("warn preview removal blocked by plan warnings").size(), 1u);
    // Alone, the two photos are still a selection: the refusal, not "select one", is what holds.
    select({photo[0], photo[1]});
    // Runs the same refusal through both entry points, as the move must not offer a way round the
    // rule that each group keeps a copy.
    for (bool (DuplicatesSlice::*action)() : {&DuplicatesSlice::previewDuplicateRemoval,
                                              &DuplicatesSlice::moveSelectedDuplicatesToTrash}) {
        EXPECT_FALSE((review.*action)());
        EXPECT_EQ(status(),
                  "Preview Removal is blocked. Resolve blocked rows and keep at least one "
                  "copy in each group.");
    }

    // A selection that is fine in itself, so the busy flag set on the next line is the one reason
    // left to refuse.
    select({photo[1]});
    review.setIsDuplicateApplyRunning(true);
    EXPECT_FALSE(review.previewDuplicateRemoval());
    // The refused call must not raise the preview's own running flag, since no preview would ever
    // finish and lower it again.
    EXPECT_FALSE(review.isDuplicateApplyPreviewRunning());
    EXPECT_EQ(
        reviewLogLines("debug preview removal ignored because duplicate apply flow is busy").size(),
        1u);
    EXPECT_FALSE(review.moveSelectedDuplicatesToTrash());
}

// Readiness is a comparison and not a switch: the signature stored by the last clean preview has
// to equal the signature of the current selection.
TEST_F(DuplicatesSliceRemovalTests, ACleanPreviewMakesMoveToTrashReadyOnlyForItsSelection) {
    DuplicatesSlice& review = scanned();
    select({report[1], photo[1]});
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    EXPECT_FALSE(review.moveSelectedDuplicatesToTrash());
    EXPECT_EQ(status(), "Run Preview Removal for the current selection before Move to Trash.");

    previewAndWait();

    ASSERT_TRUE(review.duplicateApplyPlan());
    // A preview without errors stores the signature of the very plan it checked, and this is what
    // the move asks for later.
    EXPECT_EQ(review.duplicateApplyPreviewSelectionSignature(),
              review.duplicateApplyPlan()->selectionSignature);
    EXPECT_TRUE(status().starts_with("Preview Removal ready: 2 / 2 copies checked"));
    EXPECT_TRUE(review.duplicateApplyErrorMessages().empty());
    EXPECT_TRUE(review.isDuplicateMoveToTrashReady());
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 1);
    // The preview is a dry run, so the selected file is still in its place.
    EXPECT_TRUE(std::filesystem::exists(report[1]));
    EXPECT_EQ(reviewLogLines("info preview removal completed").size(), 1u);

    // The stored preview no longer matches, before anything clears it.
    select({report[1]});
    // select() goes through the plain setter, which leaves the stored signature alone. It is
    // present but belongs to two copies, while one is selected now, so the move is not ready.
    EXPECT_TRUE(review.duplicateApplyPreviewSelectionSignature());
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
}

// A preview does more than report: a copy found missing leaves its group and the selection, and a
// group left with one copy is dropped. The next preview then works on what remains.
TEST_F(DuplicatesSliceRemovalTests, ACopyGoneBeforeThePreviewIsReportedAndLeavesItsGroup) {
    DuplicatesSlice& review = scanned();
    // The figures and the group ID are read now because the preview replaces the snapshot and the
    // photo group will no longer be in it.
    const std::int64_t groupsBefore = snapshot().summary.confirmedGroups;
    const std::int64_t reclaimableBefore = snapshot().summary.logicalReclaimableBytes;
    const std::string photosID = groupIDHolding(photo[0]);
    select({report[1], photo[1]});
    std::filesystem::remove(photo[1]);

    previewAndWait();

    EXPECT_EQ(status(), "Preview Removal found issues: 1 / 2 copies checked. Resolve errors "
                        "before Move to Trash.");
    EXPECT_EQ(review.duplicateApplyErrorMessages().size(), 1u);
    // One error among two copies is enough to withhold the signature, so the copy that passed
    // cannot be moved on the strength of this preview either.
    EXPECT_FALSE(review.duplicateApplyPreviewSelectionSignature());
    // The row for the dry run's errors comes last, after the rows that describe the plan.
    EXPECT_EQ(review.duplicateApplyWarnings().back().kind,
              DuplicateReviewApplyWarningKind::dryRunError);
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    EXPECT_EQ(reviewLogLines("warn preview removal completed with item errors").size(), 1u);
    // The photo pair is down to one copy: it is no duplicate group any more.
    EXPECT_EQ(std::ranges::count(snapshot().groups, photosID, &DuplicateReviewGroupPreview::id), 0);
    EXPECT_EQ(snapshot().summary.confirmedGroups, groupsBefore - 1);
    EXPECT_LT(snapshot().summary.logicalReclaimableBytes, reclaimableBefore);
    EXPECT_FALSE(review.duplicateReviewSelectionsByGroupID().contains(photosID));

    // The photo's selection went with its group, so this preview covers report[1] alone and
    // succeeds without any action by the user.
    previewAndWait();
    EXPECT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
}

// The dry run finds a path where each selected copy was; only the re-check shows that one is now a
// symbolic link and another holds other bytes of the same size.
TEST_F(DuplicatesSliceRemovalTests, ASelectedCopyNoLongerWhatTheScanProvedIsReportedByThePreview) {
    // A path that exists is not proof enough. The two changes below leave something at each path,
    // so finding the path does not reveal them, and both copies must still fail.
    DuplicatesSlice& review = scanned();
    const std::string photosID = groupIDHolding(photo[0]);
    select({report[1], photo[1]});
    std::filesystem::remove(photo[1]);
    // Following the link leads to photo[0], whose content is identical. The check must therefore
    // look at the link itself, because removing it would free none of the photo's bytes.
    std::filesystem::create_symlink(photo[0], photo[1]);
    // Overwritten with as many bytes as before, so a comparison of sizes alone would let this copy
    // pass.
    writeDuplicateFixtureFile(report[1], std::string(std::filesystem::file_size(report[1]), 'X'));

    previewAndWait();

    // None of the two counts as checked: issues from the re-check are taken off the number the dry
    // run passed.
    EXPECT_EQ(status(), "Preview Removal found issues: 0 / 2 copies checked. Resolve errors "
                        "before Move to Trash.");
    EXPECT_FALSE(review.duplicateApplyPreviewSelectionSignature());
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    const std::vector<std::string> errors = review.duplicateApplyErrorMessages();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& line) {
        return line == photo[1] + ": File is now a symlink and is blocked from duplicate apply.";
    }));
    // For the rewritten report only the start of the line is compared, since both its date and its
    // content may have changed and either can be the reason given.
    EXPECT_TRUE(std::ranges::any_of(
        errors, [&](const std::string& line) { return line.starts_with(report[1] + ": "); }));
    EXPECT_TRUE(hasErrorWarnings(review.duplicateApplyWarnings()));
    // Neither is a copy any more: the photo pair is gone and the report keeps two copies.
    EXPECT_EQ(std::ranges::count(snapshot().groups, photosID, &DuplicateReviewGroupPreview::id), 0);
    for (const DuplicateReviewGroupPreview& group : snapshot().groups)
        EXPECT_EQ(
            std::ranges::count(group.members, report[1], &DuplicateReviewGroupMemberPreview::path),
            0);
    EXPECT_TRUE(std::filesystem::is_symlink(photo[1]));
    EXPECT_TRUE(std::filesystem::exists(report[1]));
}

// The copies a selection keeps are looked at too: one deleted or rewritten since the scan leaves
// its group and the figures, and the preview is asked for again.
constexpr std::string_view keptCopyChanged =
    "A copy this removal keeps has changed or is gone, so its group was updated and nothing was "
    "moved. Run Preview Removal again.";

// Changes the kept copies and not the selected ones. The preview must check these too, because a
// selected copy is a duplicate only as long as a kept one still has the same content.
TEST_F(DuplicatesSliceRemovalTests, AKeptCopyGoneOrChangedSinceTheScanLeavesItsGroup) {
    DuplicatesSlice& review = scanned();
    const std::int64_t groupsBefore = snapshot().summary.confirmedGroups;
    const std::string reportsID = groupIDHolding(report[0]);
    const std::string photosID = groupIDHolding(photo[0]);
    const std::int64_t reportSize =
        static_cast<std::int64_t>(std::filesystem::file_size(report[0]));
    // Each group is left with something to keep: report[0] and report[2] for the report, photo[0]
    // for the photo. The next two lines take away report[2] and alter photo[0].
    select({report[1], photo[1]});
    std::filesystem::remove(report[2]);
    writeDuplicateFixtureFile(photo[0], "a photo that was edited since");

    previewAndWait();

    const auto reports =
        std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    ASSERT_NE(reports, snapshot().groups.end());
    EXPECT_EQ(reports->memberCount, 2);
    EXPECT_EQ(reports->members.size(), 2u);
    // Two copies remain and one of them has to stay, so the group can free (2 - 1) times the size
    // of one report.
    EXPECT_EQ(reports->logicalReclaimableBytes, reportSize);
    // The photo's only other copy changed: no group is left to remove a copy from.
    EXPECT_EQ(std::ranges::count(snapshot().groups, photosID, &DuplicateReviewGroupPreview::id), 0);
    EXPECT_EQ(snapshot().summary.confirmedGroups, groupsBefore - 1);
    // The report's selection is the one left. The photo's had to go along with its group, or
    // photo[1] could be removed as the last copy of its content.
    EXPECT_EQ(review.duplicateReviewSelectionsByGroupID().size(), 1u);
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    // Both selected copies are fine in themselves, so the status speaks of the kept ones and asks
    // for a new preview, although a report copy could still go.
    EXPECT_EQ(status(), keptCopyChanged);

    previewAndWait();
    EXPECT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
    // The original photo now exists at photo[1] alone, so it must be left out of the second
    // preview.
    EXPECT_TRUE(std::filesystem::exists(photo[1]));
}

// A preview that also finds a selected copy changed still says which kept copy changed: the
// group that copy left may have taken a selected copy out of the removal with it.
TEST_F(DuplicatesSliceRemovalTests, AKeptCopyChangedBesideAChangedSelectedCopyIsNamedByThePreview) {
    // Two findings come together: a selected photo was altered and so was a kept report. The
    // status line has room for the first, so the kept copy has to be named among the error lines.
    DuplicatesSlice& review = scanned();
    select({report[1], photo[1]});
    writeDuplicateFixtureFile(photo[1], std::string(std::filesystem::file_size(photo[1]), 'X'));
    writeDuplicateFixtureFile(report[2], "a report that was edited since");

    previewAndWait();

    // One of two passes: photo[1] has other content now, while report[1] still has an unchanged
    // twin in report[0].
    EXPECT_EQ(status(), "Preview Removal found issues: 1 / 2 copies checked. Resolve errors "
                        "before Move to Trash.");
    const std::vector<std::string> errors = review.duplicateApplyErrorMessages();
    EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& line) {
        return line == report[2] + ": This kept copy has changed or is gone since the scan, so "
                                   "its group was updated.";
    })) << ::testing::PrintToString(errors);
    EXPECT_TRUE(std::ranges::any_of(
        errors, [&](const std::string& line) { return line.starts_with(photo[1] + ": "); }));
}

// Between the preview and the move the copy to keep may go: nothing moves then, so the move
// never takes the last copy there is.
TEST_F(DuplicatesSliceRemovalTests, AKeptCopyGoneAfterThePreviewStopsTheMove) {
    // The move does not rely on the preview for the kept copies but looks at them again right
    // before it acts.
    DuplicatesSlice& review = scanned();
    const std::string reportsID = groupIDHolding(report[0]);
    select({report[1]});
    previewAndWait();
    ASSERT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
    // Deleted after a clean preview, at a time when the stored signature still matches the
    // selection. The signature covers the selection and knows nothing of the disk.
    std::filesystem::remove(report[2]);

    moveAndWait();

    // Nothing moves even though report[0] is still an identical copy to keep. The group has
    // changed from what the user saw, so the removal needs a new preview.
    EXPECT_TRUE(std::filesystem::exists(report[1]));
    EXPECT_EQ(status(), keptCopyChanged);
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    const auto reports =
        std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    ASSERT_NE(reports, snapshot().groups.end());
    // The deleted copy has left the group, which now holds report[0] and the still selected
    // report[1].
    EXPECT_EQ(reports->memberCount, 2);
    EXPECT_EQ(
        reviewLogLines("warn move to trash stopped because kept copies are gone or changed").size(),
        1u);

    // The stopped move has withdrawn the readiness, so the preview has to run again. It passes
    // with report[0] as the keeper, and the move then goes through.
    previewAndWait();
    moveAndWait();
    EXPECT_FALSE(std::filesystem::exists(report[1]));
    EXPECT_TRUE(std::filesystem::exists(report[0]));
}

// A kept copy edited in place keeps its size: only its content shows that the group no longer
// has a copy of what the selected one holds, so the selected one must not go.
TEST_F(DuplicatesSliceRemovalTests, AKeptCopyRewrittenToTheSameSizeAfterThePreviewStopsTheMove) {
    // Kept copies of both groups are rewritten without a change of size, so the check right before
    // the move has to compare contents as well.
    DuplicatesSlice& review = scanned();
    const std::string photosID = groupIDHolding(photo[0]);
    const std::string reportsID = groupIDHolding(report[0]);
    select({photo[1], report[1]});
    previewAndWait();
    ASSERT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
    const std::string edited(std::filesystem::file_size(photo[0]), 'q');
    writeDuplicateFixtureFile(photo[0], edited);
    writeDuplicateFixtureFile(report[2], std::string(std::filesystem::file_size(report[2]), 'r'));

    moveAndWait();

    EXPECT_TRUE(std::filesystem::exists(photo[1]));
    EXPECT_TRUE(std::filesystem::exists(report[1]));
    EXPECT_EQ(status(), keptCopyChanged);
    // The photo group had two copies and one is no longer identical. A single copy is no
    // duplicate, so the group goes, and its selection with it.
    EXPECT_EQ(std::ranges::count(snapshot().groups, photosID, &DuplicateReviewGroupPreview::id), 0);
    const auto reports =
        std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    ASSERT_NE(reports, snapshot().groups.end());
    EXPECT_EQ(reports->memberCount, 2);
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());

    previewAndWait();
    // Just report[1] is moved now. The photo at photo[1] is the last one with the original content
    // and has to survive, as the check at the end confirms.
    moveAndWait();
    EXPECT_FALSE(std::filesystem::exists(report[1]));
    EXPECT_TRUE(std::filesystem::exists(report[0]));
    EXPECT_TRUE(std::filesystem::exists(photo[1]));
}

// A kept copy that cannot be read proves nothing: a group none of whose kept copies reads as
// identical moves nothing, at the preview and right before the move, and the user is told which
// copy. As root no permission stops a read, so the copy's folder becomes a file, which fails the
// look-up the same way.
constexpr std::string_view keptCopyUnreadable =
    "A copy this removal keeps could not be read, so nothing was moved. Make it readable or keep "
    "another copy, then run Preview Removal again.";

// An unreadable copy is treated differently from a changed one: it may still be identical, so its
// group keeps it, but it cannot vouch for a selected copy. The test goes through the move, the
// preview, recovery, and a group with a second keeper that can be read.
TEST_F(DuplicatesSliceRemovalTests, AGroupWhoseKeptCopyCannotBeReadMovesNothing) {
    namespace fs = std::filesystem;
    DuplicatesSlice& review = scanned();
    const std::string photosID = groupIDHolding(photo[0]);
    const std::string pictures = root + "/Pictures";
    // The folder is renamed and a plain file takes its name, so the copy's path now leads through
    // something that is not a folder. The real content waits under the ".away" name.
    const auto makeUnreadable = [&](const std::string& folder) {
        fs::rename(folder, folder + ".away");
        writeDuplicateFixtureFile(folder, "not a folder");
    };
    // The reverse, in the reverse order: the plain file has to be gone before the folder can take
    // its name back.
    const auto makeReadable = [&](const std::string& folder) {
        fs::remove(folder);
        fs::rename(folder + ".away", folder);
    };
    const std::string unreadableLine =
        photo[0] + ": This kept copy could not be read, so nothing of its group moves.";
    select({photo[1]});
    previewAndWait();
    ASSERT_TRUE(review.isDuplicateMoveToTrashReady()) << status();

    makeUnreadable(pictures);
    moveAndWait();
    EXPECT_TRUE(fs::exists(photo[1]));
    EXPECT_EQ(status(), keptCopyUnreadable);
    // The whole list is compared, so there is one line, and it names the kept copy that could not
    // be read and not the selected one.
    EXPECT_EQ(review.duplicateApplyErrorMessages(), std::vector<std::string>{unreadableLine});
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    // It may still be a copy: its group stays as it was.
    const auto photos =
        std::ranges::find(snapshot().groups, photosID, &DuplicateReviewGroupPreview::id);
    ASSERT_NE(photos, snapshot().groups.end());
    // Still two copies. Taking the unreadable one out would break up a group that may be intact
    // once the folder is back.
    EXPECT_EQ(photos->memberCount, 2);

    // The preview must reach the same verdict as the move, or the user would be told that the move
    // is ready and then be refused each time.
    previewAndWait();
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
    EXPECT_EQ(status(), keptCopyUnreadable);
    EXPECT_EQ(review.duplicateApplyErrorMessages(), std::vector<std::string>{unreadableLine});

    // Once the folder is back the same selection passes, so nothing about the earlier failure was
    // stored against the copy or its group.
    makeReadable(pictures);
    previewAndWait();
    ASSERT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
    moveAndWait();
    EXPECT_FALSE(fs::exists(photo[1]));
    EXPECT_TRUE(fs::exists(photo[0]));

    // One kept copy read and identical is enough for its group, whatever the other one is.
    select({report[1]});
    makeUnreadable(root + "/Desktop");
    previewAndWait();
    ASSERT_TRUE(review.isDuplicateMoveToTrashReady()) << status();
    moveAndWait();
    EXPECT_FALSE(fs::exists(report[1]));
    EXPECT_TRUE(fs::exists(report[0]));
}

// The rows in the panel describe the current selection, so they are made anew on each toggle and a
// finished preview's "ready" row must not outlive the selection it was for.
TEST_F(DuplicatesSliceRemovalTests, ThePanelRowsFollowEverySelectionChangeAndNameTheNextStep) {
    DuplicatesSlice& review = scanned();
    const std::string reportsID = groupIDHolding(report[0]);
    select({report[1], report[2]});
    previewAndWait();
    EXPECT_EQ(messages(review.duplicateApplyWarnings()),
              std::vector<std::string>{"2 selected copies are ready for Move to Trash."});

    // The preview covered two copies and one is left. The row therefore steps back from "ready for
    // Move to Trash" to "ready for Preview Removal", and the status names the same next step.
    ASSERT_TRUE(review.toggleDuplicateReviewSelection(reportsID, report[2]));
    EXPECT_EQ(messages(review.duplicateApplyWarnings()),
              std::vector<std::string>{"1 selected copy is ready for Preview Removal."});
    EXPECT_EQ(status(), "Run Preview Removal for the current selection before Move to Trash.");

    // With the last copy unselected there is nothing to describe, so no row remains at all.
    ASSERT_TRUE(review.toggleDuplicateReviewSelection(reportsID, report[1]));
    EXPECT_TRUE(review.duplicateApplyWarnings().empty());
}

// Rows come from two sources. Those about the selection change with it, while those about what a
// preview found on disk stay, since unselecting another copy does not undo the finding.
TEST_F(DuplicatesSliceRemovalTests, WhatAPreviewFoundOnDiskOutlastsLaterSelectionChanges) {
    DuplicatesSlice& review = scanned();
    select({report[1], photo[1]});
    std::filesystem::remove(report[1]);
    previewAndWait();
    // The missing copy left the selection, so only the photo is still counted as selected.
    const std::string dryRunRow =
        "Preview Removal reported 1 item error. Resolve it before Move to Trash.";
    EXPECT_EQ(
        messages(review.duplicateApplyWarnings()),
        (std::vector<std::string>{"1 selected copy is ready for Preview Removal.", dryRunRow}));

    // Copied before the toggle, to show that the same error lines are still there after it.
    const std::vector<std::string> errorRows = review.duplicateApplyErrorMessages();
    ASSERT_EQ(errorRows.size(), 1u);

    ASSERT_TRUE(review.toggleDuplicateReviewSelection(groupIDHolding(photo[0]), photo[1]));
    // The row for the selected photo is gone and the dry run's row stands alone.
    EXPECT_EQ(messages(review.duplicateApplyWarnings()), std::vector<std::string>{dryRunRow});
    EXPECT_EQ(review.duplicateApplyErrorMessages(), errorRows);
    EXPECT_TRUE(status().starts_with("Preview Removal found issues"));
}

// The check of the selected copies right before the move is all or nothing: a single copy that no
// longer fits stops the others too, and the preview has to be run again.
TEST_F(DuplicatesSliceRemovalTests, ACopyChangedAfterThePreviewStopsTheWholeMove) {
    DuplicatesSlice& review = scanned();
    select({report[1], photo[1]});
    previewAndWait();
    writeDuplicateFixtureFile(photo[1], std::string(200, 'X'));

    moveAndWait();

    // report[1] is unchanged and could have gone, yet it stays because the photo beside it failed.
    EXPECT_TRUE(std::filesystem::exists(report[1]));
    EXPECT_TRUE(std::filesystem::exists(photo[1]));
    EXPECT_FALSE(std::filesystem::exists(trashed("report.pdf")));
    EXPECT_EQ(status(), "Move to Trash blocked: selected files changed since the scan or no longer "
                        "match the duplicate proof.");
    ASSERT_EQ(review.duplicateApplyErrorMessages().size(), 1u);
    EXPECT_TRUE(review.duplicateApplyErrorMessages()[0].starts_with(photo[1] + ": "));
    // A blocked move leaves no entry in the history, as there is nothing to undo or to count as
    // freed.
    EXPECT_EQ(viewModel->cleanup()->cleanupHistory()->entries().size(), 0u);
    EXPECT_EQ(reviewLogLines("warn move to trash blocked by revalidation").size(), 1u);
    // The changed photo is no copy any more, so its pair leaves the list and the rest of the
    // selection needs a fresh preview.
    EXPECT_EQ(std::ranges::count_if(snapshot().groups,
                                    [&](const DuplicateReviewGroupPreview& group) {
                                        return std::ranges::count(
                                                   group.members, photo[0],
                                                   &DuplicateReviewGroupMemberPreview::path) > 0;
                                    }),
              0);
    EXPECT_FALSE(review.duplicateApplyPreviewSelectionSignature());
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());
}

// The kept photo made another name of the copy to remove after the preview: the copy still
// matches its proof and goes, harmlessly, but its bytes stay on the disk under the kept name.
TEST_F(DuplicatesSliceRemovalTests, ACopyTheKeptOneNowSharesIsMovedWithoutCountingItFreed) {
    // Moving a file frees space only if no other name holds the same data. This copy still passes
    // its check, so it is moved, but the figures must not claim its size.
    DuplicatesSlice& review = scanned();
    select({photo[1]});
    previewAndWait();
    std::filesystem::remove(photo[0]);
    // The kept name becomes a hard link to the selected copy. Both now stand for the same data, so
    // the contents are bound to match.
    std::filesystem::create_hard_link(photo[1], photo[0]);

    moveAndWait();

    EXPECT_TRUE(std::filesystem::exists(trashed("photo.jpg")));
    EXPECT_TRUE(std::filesystem::exists(photo[0]));
    const auto& history = viewModel->cleanup()->cleanupHistory()->entries();
    // The move itself did happen and can be undone, so it has an entry in the history, with 0
    // bytes freed.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].bytesFreed, 0);
    EXPECT_EQ(viewModel->cleanup()->undoMovedBytes(), 0);
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().totalFreedBytes, 0);
    EXPECT_FALSE(review.isDuplicateApplyRunning());
    // The expected text is made with the same formatter and a fixed locale, so the test does not
    // rest on how zero bytes are written.
    const std::string nothing = fileByteCountFormatter(0, InterfaceLocale("en_US"));
    EXPECT_NE(status().find("estimated physical savings: " + nothing + "."), std::string::npos)
        << status();
}

TEST_F(DuplicatesSliceRemovalTests, AnUnchangedSelectionGoesToTheTrashAndTheReviewUpdatesInPlace) {
    // The complete successful case. After the move the review is brought up to date from the list
    // of moved paths, with no new scan, and the history, the usage figures and the undo offer all
    // have to agree on two copies.
    DuplicatesSlice& review = scanned();
    const std::int64_t reclaimableBefore = snapshot().summary.logicalReclaimableBytes;
    select({report[1], photo[1]});
    previewAndWait();
    // Measured now, because the files will no longer be at these paths after the move.
    const std::int64_t movedBytes = estimatedItemSize(report[1]) + estimatedItemSize(photo[1]);

    moveAndWait();

    EXPECT_FALSE(std::filesystem::exists(report[1]));
    EXPECT_FALSE(std::filesystem::exists(photo[1]));
    EXPECT_TRUE(std::filesystem::exists(trashed("report.pdf")));
    EXPECT_TRUE(std::filesystem::exists(trashed("photo.jpg")));
    EXPECT_TRUE(status().starts_with("Moved 2 / 2 selected duplicate copies to Trash."));

    const auto& history = viewModel->cleanup()->cleanupHistory()->entries();
    // One entry for the whole move and not one for each file, so a single undo brings back both
    // copies.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].targetsCount, 2);
    EXPECT_EQ(history[0].bytesFreed, movedBytes);
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().cleanupOperationsCount, 1);
    ASSERT_TRUE(viewModel->cleanup()->undoMoveToast());
    EXPECT_EQ(viewModel->cleanup()->undoMoveToast()->movedItemsCount, 2);

    // The photo pair is gone; the report keeps two copies; nothing was scanned again.
    EXPECT_EQ(fileEngine->scanCount(), 0u);
    // Three groups become two: the photo pair falls to one copy and is dropped, while the report
    // goes from three copies to two.
    ASSERT_EQ(snapshot().groups.size(), 2u);
    EXPECT_EQ(snapshot().summary.confirmedGroups, 2);
    // A report has 300 bytes and a photo 200. The report group goes from (3 - 1) x 300 = 600 down
    // to 300, and the photo group from 200 to nothing, which makes 500 less.
    EXPECT_EQ(snapshot().summary.logicalReclaimableBytes, reclaimableBefore - 500);
    EXPECT_EQ(snapshot().statusMessage.english, "Duplicate review updated after Move to Trash.");
    const std::string reportsID = groupIDHolding(report[0]);
    const DuplicateReviewGroupPreview& reports =
        *std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    EXPECT_EQ(reports.memberCount, 2);
    EXPECT_EQ(reports.logicalReclaimableBytes, 300);
    EXPECT_TRUE(review.duplicateReviewSelectionsByGroupID().empty());
    // The plan belonged to the selection that has just been carried out, so it is dropped, and a
    // new move needs a new selection and preview.
    EXPECT_FALSE(review.duplicateApplyPlan());
    EXPECT_FALSE(review.isDuplicateMoveToTrashReady());

    // Undo works in the background as well. The files can be back before the cleanup has finished,
    // so the history is read only after the second wait.
    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(report[1]) && std::filesystem::exists(photo[1]); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));
    EXPECT_TRUE(viewModel->cleanup()->cleanupHistory()->entries().empty())
        << "the undone move no longer counts as freed";
}

TEST_F(DuplicatesSliceRemovalTests, UndoPutsTheRestoredCopiesBackIntoTheirGroups) {
    // Undo has to give back the review as it was before the move, including the order of the
    // groups and the totals, without undoing what the user selected in the meantime.
    DuplicatesSlice& review = scanned();
    // A copy, because the move replaces the snapshot that the reference from snapshot() points
    // into.
    const DuplicateReviewProgressSnapshot before = snapshot();
    const std::string photosID = groupIDHolding(photo[0]);
    select({report[1], photo[1]});
    previewAndWait();
    moveAndWait();
    ASSERT_EQ(snapshot().groups.size(), 2u);
    // A selection made between the move and its undo stays where its group stays.
    select({report[2]});

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));

    EXPECT_TRUE(std::filesystem::exists(report[1]));
    ASSERT_EQ(snapshot().groups.size(), before.groups.size());
    // Compared index by index, so a group that returns at the end of the list and not in its old
    // place would fail.
    for (std::size_t index = 0; index < before.groups.size(); ++index) {
        EXPECT_EQ(snapshot().groups[index].id, before.groups[index].id);
        EXPECT_EQ(snapshot().groups[index].memberCount, before.groups[index].memberCount);
        EXPECT_EQ(snapshot().groups[index].logicalReclaimableBytes,
                  before.groups[index].logicalReclaimableBytes);
    }
    EXPECT_EQ(snapshot().summary.confirmedGroups, before.summary.confirmedGroups);
    EXPECT_EQ(snapshot().summary.logicalReclaimableBytes, before.summary.logicalReclaimableBytes);
    EXPECT_EQ(snapshot().summary.savingsEstimate, before.summary.savingsEstimate);
    EXPECT_EQ(snapshot().statusMessage.english, "Duplicate review updated after Undo.");
    // The panel no longer tells of a move whose copies are back.
    EXPECT_EQ(status(), "Duplicate review updated after Undo.");
    EXPECT_FALSE(review.duplicateReviewSelectionsByGroupID().contains(photosID))
        << "the pair that had vanished comes back unselected";
    // Just the later choice, report[2], is selected. The restored report[1] comes back unselected
    // although it was selected when it was moved.
    EXPECT_EQ(review.duplicateReviewSelectionsByGroupID()
                  .at(groupIDHolding(report[0]))
                  .selectedRemovalPaths,
              std::set<std::string>{report[2]});
}

// A copy moved from the review leaves the disk scan's Large Files, map and total at once, as a
// cleanup from those screens does, and its undo brings it back to them.
TEST_F(DuplicatesSliceRemovalTests, AMovedCopyLeavesTheDiskScanAndItsUndoBringsItBack) {
    scanned();
    // The duplicate review and the disk scan are separate, so both have to be loaded before the
    // move can be seen to carry over from one to the other.
    scanTheDisk();
    ScanSlice& disk = *viewModel->scan();
    ASSERT_TRUE(listed(report[1]));
    ASSERT_TRUE(mapped(report[1]));
    const std::int64_t before = diskTotal();
    // Read while the copy is still on the map; afterwards mapBytes would give -1.
    const std::int64_t reportBytes = mapBytes(report[1]);
    select({report[1]});
    previewAndWait();

    moveAndWait();

    EXPECT_FALSE(listed(report[1]));
    // The total falls at once by what the map showed for the copy. The map itself may take a
    // moment longer, hence the wait on the next line.
    EXPECT_EQ(diskTotal(), before - reportBytes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mapped(report[1]); }));
    EXPECT_TRUE(listed(report[0])) << "what the review keeps stays listed";

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));
    // The undo can leave Large Files loading after the cleanup has ended, so the list is checked
    // only when that is over as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !disk.largestIsLoading(); }));
    EXPECT_TRUE(listed(report[1]));
    EXPECT_EQ(diskTotal(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(report[1]); }));
}

// A moved copy that has another name outside the review takes nothing off the disk: the disk
// scan's total keeps its bytes, which the map shows at the name that stays until the undo.
TEST_F(DuplicatesSliceRemovalTests, AMovedCopyWithANameElsewhereKeepsItsBytesInTheDiskScan) {
    scanned();
    // Deeper than the copy, so that the disk scan counts the file under the copy's name.
    const std::string alias = root + "/Archive/old/report.pdf";
    std::filesystem::create_directories(root + "/Archive/old");
    // Linked before the disk scan, so that the scan meets both names of the one file. The review
    // does not know of the second name.
    std::filesystem::create_hard_link(report[1], alias);
    scanTheDisk();
    ASSERT_TRUE(mapped(report[1]));
    // Secures the starting point: the scan counts the file once, under the copy's name. Were the
    // other name on the map already, the later checks would prove nothing.
    ASSERT_FALSE(mapped(alias));
    const std::int64_t before = diskTotal();
    const std::int64_t reportBytes = mapBytes(report[1]);
    select({report[1]});
    previewAndWait();

    moveAndWait();

    ASSERT_FALSE(std::filesystem::exists(report[1]));
    // The total is unchanged, as the data is still on the disk under the other name.
    EXPECT_EQ(diskTotal(), before);
    // The bytes pass to the remaining name with the same size, so the map and the total keep
    // agreeing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(alias) && mapBytes(alias) == reportBytes; }));
    EXPECT_TRUE(listed(alias)) << "Large Files lists the name that stays";

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));
    EXPECT_EQ(diskTotal(), before);
    // After the undo the copy's name stands for the file again and the other name is taken off, or
    // the same bytes would be shown twice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(report[1]) && !mapped(alias); }));
    EXPECT_FALSE(listed(alias));
}

TEST_F(DuplicatesSliceRemovalTests, UndoBringsBackOnlyWhatItMovedNotACopyFoundGoneSince) {
    // Between the move and its undo another copy is lost in a different way. Undo must work from
    // the paths it restored and not bring back the group as it was before the move.
    scanned();
    const std::string reportsID = groupIDHolding(report[0]);
    select({report[1]});
    previewAndWait();
    moveAndWait();
    // Deleted directly, so it is not in the Trash and no undo can restore it. Selecting it and
    // running the preview is how the review finds out.
    std::filesystem::remove(report[2]);
    select({report[2]});
    previewAndWait();
    // Of three copies one was moved and one deleted. With report[0] alone the group has gone from
    // the list, and the undo has to create it again.
    ASSERT_EQ(std::ranges::count(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id),
              0);

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));

    const auto reports =
        std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    ASSERT_NE(reports, snapshot().groups.end());
    std::vector<std::string> paths;
    for (const DuplicateReviewGroupMemberPreview& member : reports->members)
        paths.push_back(member.path);
    // The group returns with the kept and the restored copy. report[2] was in it at the time of
    // the move but no longer exists, so listing it would offer a file that is not there.
    EXPECT_EQ(paths, (std::vector<std::string>{report[0], report[1]}));
    EXPECT_EQ(reports->memberCount, 2);
}

TEST_F(DuplicatesSliceRemovalTests, ACopyWhoseRestoreFailsStaysOutOfItsGroup) {
    // An undo can succeed for one copy and fail for another, so the review has to follow the
    // result for each path and not take the whole move as reversed.
    scanned();
    const std::int64_t reclaimableBefore = snapshot().summary.logicalReclaimableBytes;
    const std::string reportsID = groupIDHolding(report[0]);
    select({report[1], photo[1]});
    previewAndWait();
    moveAndWait();
    // With its file gone from the Trash, the report cannot be restored, while the photo still can.
    std::filesystem::remove(trashed("report.pdf"));

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));

    ASSERT_TRUE(std::filesystem::exists(photo[1]));
    ASSERT_EQ(snapshot().groups.size(), 3u) << "the photo pair is back";
    const DuplicateReviewGroupPreview& reports =
        *std::ranges::find(snapshot().groups, reportsID, &DuplicateReviewGroupPreview::id);
    EXPECT_EQ(reports.memberCount, 2);
    EXPECT_TRUE(std::ranges::none_of(reports.members,
                                     [&](const auto& member) { return member.path == report[1]; }));
    // The photo's savings are back in full. The report group has two copies where it had three, so
    // the total stays one report below its old value, 300 bytes less.
    EXPECT_EQ(snapshot().summary.logicalReclaimableBytes,
              reclaimableBefore - reports.fileSizeBytes);
}

// An undo that left a copy in the Trash says so under the selection, with its error line and
// Open Trash; the next offer takes the place of that line.
TEST_F(DuplicatesSliceRemovalTests, AFailedUndoIsReportedOnTheReviewScreen) {
    // The presenter shows either the offer to undo or, after an undo that failed in part, a
    // fallback with the error lines. The test follows it from one to the other and back.
    scanned();
    UndoOfferPresenter offer;
    // The origin ties this presenter to moves made from the duplicate review, and it is set
    // together with the cleanup and localization objects before the first move.
    offer.setOrigin(QStringLiteral("duplicates"));
    offer.setCleanup(viewModel->cleanup());
    offer.setLocalization(viewModel->localization());
    select({report[1], photo[1]});
    previewAndWait();
    moveAndWait();
    ASSERT_TRUE(offer.isShown());
    EXPECT_FALSE(offer.showsFallback());
    // Without a failed undo there is no list at all, so the pointer is null and not a pointer to
    // an empty list.
    EXPECT_EQ(offer.fallbackErrorLines(), nullptr);
    std::filesystem::remove(trashed("report.pdf"));

    offer.undo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));

    EXPECT_FALSE(offer.isShown());
    ASSERT_TRUE(offer.showsFallback());
    EXPECT_EQ(offer.fallbackText(), "Undo could not fully restore items.");
    EXPECT_EQ(offer.openTrashTitle(), "Open Trash");
    ASSERT_NE(offer.fallbackErrorLines(), nullptr);
    // The photo was restored, so the one line is about the report, with the place in the Trash
    // where it was looked for.
    ASSERT_EQ(offer.fallbackErrorLines()->texts().size(), 1U);
    EXPECT_EQ(offer.fallbackErrorLines()->texts()[0].toStdString(),
              "Undo source is missing: " + trashed("report.pdf"));

    // The photo is back in its group and can be selected again. Its move makes a new offer, which
    // has to take the fallback off the screen.
    select({photo[1]});
    previewAndWait();
    moveAndWait();
    EXPECT_TRUE(offer.isShown());
    EXPECT_FALSE(offer.showsFallback());
}

TEST_F(DuplicatesSliceRemovalTests, ANewScanDropsTheGroupsKeptForUndo) {
    // Groups remembered from before a move belong to the scan they came from. After a new scan the
    // undo still restores the file, but must not mix old groups into the new result.
    DuplicatesSlice& review = scanned();
    select({photo[1]});
    previewAndWait();
    moveAndWait();
    ASSERT_TRUE(review.startDuplicateReviewScan());
    // Waits until the engine has received the scan; finish() on the next line then lets it
    // complete.
    ASSERT_TRUE(fileEngine->waitForScans(1));
    fileEngine->finish();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::holds_alternative<DuplicateReviewScanState::Completed>(
            review.duplicateReviewScanState().value);
    }));
    // Both values are copied now, after the new scan and before the undo, to show that the undo
    // changes neither.
    const KeyedText scannedStatus = snapshot().statusMessage;
    const std::size_t scannedGroups = snapshot().groups.size();
    // The new scan does not withdraw the offer to undo, which is what makes this order of events
    // possible.
    ASSERT_TRUE(viewModel->cleanup()->undoMoveToast());

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(photo[1]); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));

    EXPECT_EQ(snapshot().groups.size(), scannedGroups);
    EXPECT_EQ(snapshot().statusMessage, scannedStatus);
}

// The selection's status line and the "ready for Preview Removal" row go with the copies they
// speak of, and stay gone when those come back unselected.
TEST_F(DuplicatesSliceRemovalTests, TheSelectionLinesGoWithTheMovedCopies) {
    DuplicatesSlice& review = scanned();
    ASSERT_TRUE(review.toggleDuplicateReviewSelection(groupIDHolding(photo[1]), photo[1]));
    previewAndWait();
    // The row and the status line must be there first, or finding them gone after the move would
    // prove nothing.
    ASSERT_EQ(review.duplicateApplyWarnings().size(), 1U);
    ASSERT_TRUE(review.duplicateReviewLastSelectionStatusMessage());

    moveAndWait();
    EXPECT_TRUE(review.duplicateApplyWarnings().empty());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(), std::nullopt);

    viewModel->cleanup()->undoLastMoveToTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }));
    // The file is back before the lines are checked again, so their absence is due to the copy
    // being unselected and not to an undo that failed.
    ASSERT_TRUE(std::filesystem::exists(photo[1]));
    EXPECT_TRUE(review.duplicateApplyWarnings().empty());
    EXPECT_EQ(review.duplicateReviewLastSelectionStatusMessage(), std::nullopt);
}

TEST_F(DuplicatesSliceRemovalTests, ACopyChangedJustBeforeItsMoveStaysWhileTheOthersMove) {
    // The present hook is kept and called first inside the new one, so the engines the fixture
    // installs are still in place. This has to happen before scanned(), as the container is used
    // when the view model is made.
    const auto scanEngines = adjustContainer;
    adjustContainer = [this, scanEngines](AppContainer& container) {
        scanEngines(container);
        // The wrapper keeps the real actions and is handed a callback that rewrites the photo. The
        // path is captured by value, so the callback does not depend on the test's members.
        container.actions = std::make_shared<const testing::InterceptingActionsEngine>(
            container.actions,
            [path = photo[1]] { writeDuplicateFixtureFile(path, std::string(200, 'X')); });
    };
    DuplicatesSlice& review = scanned();
    select({report[1], photo[1]});
    previewAndWait();

    moveAndWait();

    EXPECT_FALSE(std::filesystem::exists(report[1]));
    EXPECT_TRUE(std::filesystem::exists(photo[1]));
    // The change comes too late for the check that stops a whole move, so each copy is judged on
    // its own: the report goes, the photo stays and is reported.
    EXPECT_TRUE(status().starts_with("Moved 1 / 2 selected duplicate copies to Trash."));
    ASSERT_EQ(review.duplicateApplyErrorMessages().size(), 1u);
    EXPECT_TRUE(review.duplicateApplyErrorMessages()[0].starts_with(photo[1] + ": "));
    EXPECT_EQ(viewModel->cleanup()->cleanupHistory()->entries().size(), 1u);
    EXPECT_EQ(reviewLogLines("warn move to trash completed with partial success").size(), 1u);
    // The unmoved copy stays selected in its group, which stays listed.
    EXPECT_EQ(review.duplicateReviewSelectionsByGroupID()
                  .at(groupIDHolding(photo[1]))
                  .selectedRemovalPaths,
              std::set<std::string>{photo[1]});
}

// Calls the static function directly, without files. It takes the moved members out of a group and
// reports the bytes that are no longer reclaimable; with fewer than two members left it returns no
// group.
TEST_F(DuplicatesSliceRemovalTests, MovedMembersLeaveTheirGroupsAndOnlyReclaimableOnesCount) {
    const ReviewMemberTraits uncertain{.risk = DuplicateReviewRisk::uncertainSavings};
    const ReviewMemberTraits blocked{.risk = DuplicateReviewRisk::blocked};
    struct Case {
        const char* name;
        std::vector<DuplicateReviewGroupMemberPreview> members;
        std::set<std::string> moved;
        std::optional<std::int64_t> remainingMembers;
        std::int64_t removedBytes;
    };
    // Members count 10 bytes each. One of two moved leaves a single copy, so no group and 10
    // bytes. In the last case an uncertain and a blocked copy go; neither was counted as
    // reclaimable, so 0 bytes are taken off.
    const std::vector<Case> cases = {
        {"one of two moved", {reviewMember("/d/a"), reviewMember("/d/b")}, {"/d/b"}, {}, 10},
        {"one of three moved",
         {reviewMember("/d/a"), reviewMember("/d/b"), reviewMember("/d/c")},
         {"/d/c"},
         2,
         10},
        {"uncertain and blocked moved",
         {reviewMember("/d/a"), reviewMember("/d/b"), reviewMember("/d/c", uncertain),
          reviewMember("/d/d", blocked)},
         {"/d/c", "/d/d"},
         2,
         0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::int64_t removed = 0;
        const auto group = DuplicatesSlice::duplicateReviewGroupRemovingMovedMembers(
            reviewGroup("g", testCase.members), testCase.moved, removed);
        EXPECT_EQ(removed, testCase.removedBytes);
        // An ASSERT, because the code after it reads both optionals when a group was returned.
        ASSERT_EQ(group.has_value(), testCase.remainingMembers.has_value());
        if (!group)
            continue;
        EXPECT_EQ(group->memberCount, *testCase.remainingMembers);
        EXPECT_EQ(group->members.size(), static_cast<std::size_t>(*testCase.remainingMembers));
        // One of the remaining copies has to stay, so two copies make 10 bytes and not 20.
        EXPECT_EQ(group->logicalReclaimableBytes, (*testCase.remainingMembers - 1) * 10);
        EXPECT_EQ(group->selectableMemberCount, *testCase.remainingMembers);
    }
}

TEST_F(DuplicatesSliceRemovalTests, AGroupWhoseFirstCopyWentIsEstimatedAndNamedByTheCopiesLeft) {
    // One copy of a group, here the first, is marked as the one that does not count as
    // reclaimable. When it is moved, another has to take its place, or the group would promise the
    // size of all its copies.
    std::vector<DuplicateReviewGroupMemberPreview> members = {
        reviewMember("/d/a"), reviewMember("/d/b"), reviewMember("/d/c"), reviewMember("/d/d")};
    members.front().isReclaimableDuplicate = false;
    // Moving a leaves b, c and d, so 20 bytes; without a new uncounted copy it would be 30. Moving
    // a and c leaves 10. Moving d leaves the marked copy in place and gives 20 again.
    for (const std::set<std::string>& moved :
         {std::set<std::string>{"/d/a"}, std::set<std::string>{"/d/a", "/d/c"},
          std::set<std::string>{"/d/d"}}) {
        SCOPED_TRACE(*moved.begin() + " and " + std::to_string(moved.size() - 1) + " more");
        std::int64_t removed = 0;
        const auto group = DuplicatesSlice::duplicateReviewGroupRemovingMovedMembers(
            reviewGroup("g", members), moved, removed);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->logicalReclaimableBytes, (group->memberCount - 1) * 10);
        EXPECT_EQ(group->savingsEstimate.estimatedPhysicalSavingsBytes,
                  group->logicalReclaimableBytes);
        // The group is named after its first copy, so the name has to change when that copy goes,
        // and stays the same in the case where d is moved.
        EXPECT_EQ(group->displayName, group->members.front().displayName);
    }
}

// The list may show fewer groups than the scan found. The totals then include groups whose members
// are not at hand, so the refresh has to subtract from the old figure and cannot add up the list
// again.
TEST_F(DuplicatesSliceRemovalTests, ARefreshWithHiddenGroupsKeepsTheSummaryFigureAsUnknown) {
    DuplicatesSlice& review = slice();
    DuplicateReviewProgressSnapshot hidden;
    hidden.groups = {
        reviewGroup("g1", {reviewMember("/d/a"), reviewMember("/d/b"), reviewMember("/d/c")}),
        reviewGroup("g2", {reviewMember("/e/a"), reviewMember("/e/b")})};
    // Three groups count in the summary without being listed, and the 1000 bytes below are meant
    // to include their share, as the two listed groups come to just 30.
    hidden.hiddenGroupCount = 3;
    hidden.summary.logicalReclaimableBytes = 1000;
    review.setDuplicateReviewScanState({DuplicateReviewScanState::Completed{hidden}});
    review.setDuplicateReviewSelectionsByGroupID(
        {{"g1", {"g1", {"/d/b", "/d/c"}, std::nullopt, std::nullopt, std::nullopt}},
         {"g2", {"g2", {"/e/b"}, std::nullopt, std::nullopt, std::nullopt}}});

    // The refresh is called directly with the moved paths; no file needs to exist for it.
    review.refreshDuplicateReviewAfterMoveToTrash({"/d/c", "/e/b"});

    EXPECT_EQ(snapshot().groups.size(), 1u);
    // One listed group remains, as g2 is down to a single copy. With the three hidden ones that
    // makes 4.
    EXPECT_EQ(snapshot().summary.confirmedGroups, 4);
    // Two moved copies of 10 bytes each are taken from 1000. Adding up the list instead would give
    // 10.
    EXPECT_EQ(snapshot().summary.logicalReclaimableBytes, 980);
    const DuplicateSavingsEstimate& estimate = snapshot().summary.savingsEstimate;
    EXPECT_EQ(estimate.potentialLogicalSavingsBytes, 980);
    // The physical savings of the hidden groups cannot be worked out from the list, so the
    // estimate is given as unknown, with its reason, and not as a figure that covers just part of
    // the groups.
    EXPECT_FALSE(estimate.estimatedPhysicalSavingsBytes);
    EXPECT_EQ(estimate.confidence, DuplicateSavingsConfidence::unknown);
    EXPECT_EQ(estimate.uncertaintyReasons,
              DuplicateSavingsUncertaintyReasons{
                  DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable});
    EXPECT_EQ(review.duplicateReviewSelectionsByGroupID().size(), 1u);
    // The moved path /d/c leaves the selection of g1, while /d/b was not moved and stays selected.
    EXPECT_EQ(review.duplicateReviewSelectionsByGroupID().at("g1").selectedRemovalPaths,
              std::set<std::string>{"/d/b"});
}

// Checks the helpers on their own: how a cleanup result is summed up in one word, how many error
// lines are shown, and what the log says about savings.
TEST(DuplicateRemovalSupportTests, OutcomesErrorLinesAndSavingsMetadata) {
    struct Case {
        std::int64_t attempted, successful;
        std::size_t errors;
        const char* value;
    };
    // An error outweighs the count: with 2 of 2 successful and one error the result is still
    // "partial". With nothing attempted it is "empty", not "success".
    for (const Case& testCase : std::vector<Case>{{0, 0, 0, "empty"},
                                                  {2, 0, 2, "failed"},
                                                  {2, 1, 1, "partial"},
                                                  {2, 2, 1, "partial"},
                                                  {2, 2, 0, "success"}}) {
        CleanupResult result;
        result.attemptedItemsCount = testCase.attempted;
        result.successfulItemsCount = testCase.successful;
        result.itemErrors.resize(testCase.errors);
        EXPECT_EQ(duplicateApplyResultValue(result), testCase.value);
    }

    CleanupResult failures;
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    for (int index = 0; index < 10; ++index)
        failures.itemErrors.push_back(
            {"/p", CleanupErrorReason::unknown, "error " + std::to_string(index), std::nullopt});
    // The helper returns a function that makes the lines, and the last pair of brackets calls it.
    // Of the ten errors the first eight are kept, in their order.
    const std::vector<std::string> lines = duplicateApplyErrorMessagesFrom(failures, lookup)();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "error 0");
    EXPECT_EQ(lines.back(), "error 7");

    const DuplicateSavingsEstimate unknown(150 * 1024 * 1024, std::nullopt,
                                           DuplicateSavingsConfidence::low, {}, {});
    // An entry the caller passes under the same key wins, so "confidence" keeps its own text and
    // not the estimate's low. The 150 MB fall into the bucket from 100 MB to 1 GB, and a missing
    // physical figure is written as "unknown".
    EXPECT_EQ(duplicateSavingsLogMetadata(unknown, {{"confidence", "event's own"}}),
              (LogMetadata{{"confidence", "event's own"},
                           {"logicalBytesBucket", "100mb_to_1gb"},
                           {"physicalEstimateBucket", "unknown"},
                           {"uncertaintyReasonBuckets", "none"},
                           {"volumeCountBucket", "zero"}}));
}

// A preview's re-check finds an issue a dry run cannot, or two for one copy (date and content):
// the copies it counts as checked are those the dry run found less those with any issue.
TEST(DuplicateRemovalSupportTests, APreviewCountsEachCopyWithIssuesOnceAndNamesAGoneOneOnce) {
    using Reason = DuplicateApplyRevalidationIssueReason;
    // One copy has two issues and another is reported by both checks, the two ways in which simple
    // counting would go wrong.
    DuplicateApplyRevalidationResult recheck;
    recheck.issues = {DuplicateApplyRevalidationIssue::make("/r/a", Reason::modifiedAtMismatch, ""),
                      DuplicateApplyRevalidationIssue::make("/r/a", Reason::hashMismatch, ""),
                      DuplicateApplyRevalidationIssue::make("/r/gone", Reason::missing, "")};
    CleanupResult dryRun;
    // The dry run passed two copies, /r/a being one of them, and failed /r/gone, which is
    // therefore not part of this number.
    dryRun.successfulItemsCount = 2;
    dryRun.itemErrors.push_back(
        {"/r/gone", CleanupErrorReason::missingPath, "missing", std::nullopt});

    const auto besides =
        duplicateIssuesBesidesDryRunErrors(recheck, dryRun, &standardizedReviewPath);
    // Both issues of /r/a remain, as each is worth a line of its own. The one for /r/gone is left
    // out because the dry run has reported it already.
    EXPECT_EQ(besides.size(), 2u);
    EXPECT_TRUE(
        std::ranges::none_of(besides, [](const auto& issue) { return issue.path == "/r/gone"; }));
    // The two issues belong to one path, so 2 - 1 = 1 copy passes both checks. Taking off each
    // issue would give 0 here, and -1 in the next line, where 1 - 1 = 0 is right.
    EXPECT_EQ(duplicateItemsPassingBoth(dryRun.successfulItemsCount, besides), 1);
    EXPECT_EQ(duplicateItemsPassingBoth(1, besides), 0);
}

} // namespace
} // namespace kelvane
