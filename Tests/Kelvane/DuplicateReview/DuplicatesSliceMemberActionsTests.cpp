/*
 * Checks what can be done with a single duplicate copy: showing it in the file manager, previewing
 * it and finding it in the disk map. The fixture writes real files and sets a completed file
 * review without running a scan; tests that need a disk map apply one first. An action returns
 * whether it worked, sets or clears the last status message, and logs its outcome with a path
 * category. The tests also search the log for the fixture home, so that no file path ends up
 * there.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCardPresenter.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQuickLookPreviewController.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::holds;

class DuplicatesSliceMemberActionsTests : public ::testing::Test,
                                          protected testing::DuplicatesSliceFixture {
protected:
    DuplicatesSliceMemberActionsTests() {
        // The files come first, since the snapshot describes the tree under the same root. The
        // paths are kept to address single copies later.
        groups = testing::writeDuplicateFileTree(root());
        DuplicateReviewProgressSnapshot snapshot =
            testing::completedDuplicateFileSnapshot(root(), localization);
        // A category the path alone would never give shows that the copy's own is used.
        for (auto& group : snapshot.groups)
            for (auto& member : group.members)
                member.locationCategory = DuplicateReviewLocationCategory::cloud;
        slice().setDuplicateReviewScanState({DuplicateReviewScanState::Completed{snapshot}});
        // An earlier failure, which a successful action clears.
        slice().setDuplicateReviewLastSelectionStatusMessage("earlier failure");
        // The log is shared under a mutex, so it is cleared under the lock. Dropping the lines of
        // the setup lets the tests count lines from zero.
        const std::lock_guard lock(logMutex);
        logLines.clear();
    }

    std::string root() const { return home.path() + "/Duplicates"; }

    // The kind follows from the children: with some it is a directory, without it is a file. That
    // is read before the children are moved away.
    static DiskMapNode node(const std::string& path, std::vector<DiskMapNode> children = {}) {
        const bool isFolder = !children.empty();
        return DiskMapNode(path, std::filesystem::path(path).filename(), 100,
                           isFolder ? FileNodeKind::directory : FileNodeKind::file, std::nullopt,
                           std::move(children), false, true);
    }

    /// A disk map of the duplicates folder holding the first group's Documents copy.
    void showDiskMapOfDocuments() {
        // Three levels: the root, Documents, and the first copy. Copies elsewhere have no node,
        // which the tests use as the case of a file outside the map.
        viewModel->scan()->applyDiskMapTree(
            std::make_shared<const DiskMapNode>(
                node(root(), {node(root() + "/Documents", {node(documentsCopy())})})),
            nullptr, std::nullopt);
    }

    std::string documentsCopy() const { return groups[0][0]; }

    /// True when no review log line holds the fixture home, so no path reached the log.
    bool logHoldsNoPath() { return reviewLogLines(home.path()).empty(); }

    // The outer index is the group, the inner one the copy. [0][0] is report.pdf in Documents and
    // [1][0] is a photo.jpg.
    std::vector<std::vector<std::string>> groups;
};

TEST_F(DuplicatesSliceMemberActionsTests, TheLogCategoryIsTheCopysOwnElseGuessedFromThePath) {
    DuplicatesSlice& duplicates = slice();
    // The path lies in a plain local folder, so "cloud" can come from nowhere but the member in
    // the snapshot.
    EXPECT_EQ(duplicates.duplicateMemberPathCategory(documentsCopy()), "cloud");
    // "/Volumes" is no mount point here: the path lies on the system volume.
    EXPECT_EQ(duplicates.duplicateMemberPathCategory("/Volumes/Backup/report.pdf"), "unknown");
    // This file sits beside a known copy but belongs to no group, so it gets no category from its
    // neighbour.
    EXPECT_EQ(duplicates.duplicateMemberPathCategory(root() + "/Documents/unique.txt"), "unknown");
    EXPECT_EQ(duplicates.duplicateMemberPathCategory("/Volumes"), "unknown");

    // Without a completed snapshot there is no member to ask, and the same path drops from "cloud"
    // to "unknown".
    duplicates.setDuplicateReviewScanState({});
    EXPECT_EQ(duplicates.duplicateMemberPathCategory(documentsCopy()), "unknown");
}

TEST_F(DuplicatesSliceMemberActionsTests, EveryActionOnAVanishedCopyOnlyReportsIt) {
    DuplicatesSlice& duplicates = slice();
    // The file goes from disk while the snapshot still lists it, so an action has to look at the
    // disk to notice.
    std::filesystem::remove(documentsCopy());
    const SidebarDestination destinationBefore = viewModel->frame()->selectedDestination();
    // With the copy present in the map, the disk map action cannot fail for want of a node; the
    // missing file is the one reason left.
    showDiskMapOfDocuments();

    // Pairs the action name expected in the log with the call that should write it.
    const std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> actions = {
        {"open_in_finder",
         [&](const std::string& p) { return duplicates.revealDuplicateMemberInFinder(p); }},
        {"quick_look",
         [&](const std::string& p) { return duplicates.quickLookDuplicateMember(p); }},
        {"reveal_in_disk_map",
         [&](const std::string& p) { return duplicates.revealDuplicateMemberInDiskMap(p); }},
    };
    for (const auto& [action, perform] : actions) {
        // Cleared on each pass, so the message found afterwards was set by this action and not by
        // the one before.
        duplicates.setDuplicateReviewLastSelectionStatusMessage(std::nullopt);
        EXPECT_FALSE(perform(documentsCopy())) << action;
        EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
                  "The selected file no longer exists at that path.");
        // Lines pile up over the passes, so the last one belongs to the current action. The fatal
        // check guards back() against an empty list.
        const auto failures = reviewLogLines("member action failed because path is missing");
        ASSERT_FALSE(failures.empty());
        EXPECT_TRUE(holds(failures.back(),
                          "warn member action failed because path is missing action=" + action +
                              " pathCategory=cloud"))
            << failures.back();
    }
    // No side effect may remain: nothing revealed, no preview, no map request, the same
    // destination, and no line that says completed.
    EXPECT_TRUE(revealer->revealedPaths.empty());
    EXPECT_EQ(duplicates.duplicateReviewQuickLookPreviewController(), nullptr);
    EXPECT_EQ(duplicates.duplicateReviewOpenDiskMapRequestID(), std::nullopt);
    EXPECT_EQ(viewModel->frame()->selectedDestination(), destinationBefore);
    EXPECT_TRUE(reviewLogLines("member action completed").empty());
    EXPECT_TRUE(logHoldsNoPath());
}

TEST_F(DuplicatesSliceMemberActionsTests, ShowInFileManagerRevealsTheStandardisedPath) {
    DuplicatesSlice& duplicates = slice();
    // The "." is dropped, ".." cancels the Documents before it, and the trailing slash goes, which
    // leaves the plain path of the copy.
    const std::string written = root() + "/Documents/./../Documents/report.pdf/";

    EXPECT_TRUE(duplicates.revealDuplicateMemberInFinder(written));
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{documentsCopy()});
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), std::nullopt);
    const auto requested = reviewLogLines("member action requested");
    ASSERT_EQ(requested.size(), 1U);
    // The category is found although the path was written in a roundabout way, so the lookup must
    // use the standardised path too.
    EXPECT_TRUE(holds(requested[0],
                      "debug member action requested action=open_in_finder pathCategory=cloud"))
        << requested[0];
    const auto completed = reviewLogLines("member action completed");
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_TRUE(
        holds(completed[0], "debug member action completed action=open_in_finder result=success"))
        << completed[0];
    EXPECT_TRUE(logHoldsNoPath());
}

TEST_F(DuplicatesSliceMemberActionsTests, QuickLookKeepsTheLatestPreviewAndDropsItWhenOneFails) {
    DuplicatesSlice& duplicates = slice();

    EXPECT_TRUE(duplicates.quickLookDuplicateMember(documentsCopy()));
    const DuplicateReviewQuickLookPreviewController* first =
        duplicates.duplicateReviewQuickLookPreviewController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->item(), (DuplicateReviewQuickLookPreviewItem{documentsCopy(), "report.pdf"}));
    ASSERT_TRUE(first->content());
    EXPECT_EQ(first->content()->byteCount, 300);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), std::nullopt);

    // A second preview takes the place of the first without a close in between. The controller is
    // asked for again here, since the old pointer may no longer be valid.
    EXPECT_TRUE(duplicates.quickLookDuplicateMember(groups[1][0]));
    ASSERT_NE(duplicates.duplicateReviewQuickLookPreviewController(), nullptr);
    EXPECT_EQ(duplicates.duplicateReviewQuickLookPreviewController()->item().previewItemTitle,
              "photo.jpg");
    // Connected after both previews, so it counts the closes alone. The first close announces a
    // change; the second finds nothing open and stays silent, giving 1.
    int announced = 0;
    QObject::connect(&duplicates,
                     &DuplicatesSlice::duplicateReviewQuickLookPreviewControllerChanged,
                     [&announced] { ++announced; });
    duplicates.closeDuplicateReviewQuickLookPreview();
    duplicates.closeDuplicateReviewQuickLookPreview();
    EXPECT_EQ(duplicates.duplicateReviewQuickLookPreviewController(), nullptr);
    EXPECT_EQ(announced, 1);

    // Something that exists yet is no file to read: a named pipe is never opened for reading.
    const std::string pipe = home.path() + "/pipe";
    // Opening a pipe to read blocks until a writer comes, so a preview that tried it would hang
    // the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The pipe exists, so it passes the check for a missing path and fails at the preview itself,
    // with a different message.
    EXPECT_FALSE(duplicates.quickLookDuplicateMember(pipe));
    EXPECT_EQ(duplicates.duplicateReviewQuickLookPreviewController(), nullptr);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
              "The system could not preview this file.");
    // Two previews worked and the pipe failed, making three lines. A failed preview still logs as
    // completed, with result=failed, whereas a missing path logs no such line.
    const auto completed = reviewLogLines("member action completed");
    ASSERT_EQ(completed.size(), 3U);
    EXPECT_TRUE(holds(completed[0], "action=quick_look result=success")) << completed[0];
    EXPECT_TRUE(holds(completed[2], "action=quick_look result=failed")) << completed[2];
    EXPECT_TRUE(logHoldsNoPath());
}

TEST_F(DuplicatesSliceMemberActionsTests, RevealInDiskMapAsksForTheMapAndSelectsTheCopy) {
    DuplicatesSlice& duplicates = slice();
    showDiskMapOfDocuments();
    // The trailing slash must not hide the copy: the node is looked up, and selected below, by the
    // path without it.
    const std::string written = documentsCopy() + "/";
    EXPECT_TRUE(duplicates.canRevealDuplicateMemberInDiskMap(written));

    EXPECT_TRUE(duplicates.revealDuplicateMemberInDiskMap(written));
    // Kept as a value to compare with the ID of the second request.
    const std::optional<UUID> firstRequest = duplicates.duplicateReviewOpenDiskMapRequestID();
    ASSERT_TRUE(firstRequest);
    // The map opens on the copy's folder, the copy selected in it.
    EXPECT_EQ(viewModel->scan()->diskMapCurrentPath(),
              (std::vector<std::string>{root(), root() + "/Documents"}));
    EXPECT_EQ(viewModel->scan()->diskMapSelectedPath(), documentsCopy());
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(), std::nullopt);

    // The same file again is a new request.
    EXPECT_TRUE(duplicates.revealDuplicateMemberInDiskMap(documentsCopy()));
    // A fresh ID lets an observer notice the request even though the path has not changed.
    EXPECT_NE(duplicates.duplicateReviewOpenDiskMapRequestID(), firstRequest);
    EXPECT_EQ(reviewLogLines("action=reveal_in_disk_map result=success").size(), 2U);
    EXPECT_TRUE(logHoldsNoPath());
}

// A map changes its tree first and its index after: a card that read the copy's place between
// the two kept the new map's answer hidden, as after an undo put the copy back in the map.
TEST_F(DuplicatesSliceMemberActionsTests, ACardOffersRevealOnceTheMapsIndexHoldsTheCopy) {
    // The presenter gets its slices, localization and group once. After that the test changes
    // nothing but the map, so the rows have to follow by themselves.
    DuplicateReviewFileGroupCardPresenter presenter;
    testing::setSlices(presenter, viewModel.get());
    presenter.setLocalization(viewModel->localization());
    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&slice().duplicateReviewScanState().value);
    ASSERT_TRUE(completed);
    presenter.setGroupID(QString::fromStdString(completed->snapshot.groups[0].id));
    // Finds the row by its path and returns its reveal flag. A missing row is reported as a
    // failure, since a bare false would look like a hidden action.
    const auto revealable = [&] {
        const DuplicateReviewFileMemberListModel& rows = *presenter.members();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.data(rows.index(row),
                          static_cast<int>(DuplicateReviewFileMemberListModel::Role::path))
                    .toString()
                    .toStdString() == documentsCopy())
                return rows
                    .data(rows.index(row),
                          static_cast<int>(
                              DuplicateReviewFileMemberListModel::Role::canRevealInDiskMap))
                    .toBool();
        ADD_FAILURE() << "no row for the copy";
        return false;
    };
    // This map has Documents but not the copy, so the first answer is no. It also gives the next
    // map something to replace.
    viewModel->scan()->applyDiskMapTree(
        std::make_shared<const DiskMapNode>(node(root(), {node(root() + "/Documents")})), nullptr,
        std::nullopt);
    EXPECT_FALSE(revealable());

    // The new map holds the copy, and the flag must turn true without the group being set again.
    showDiskMapOfDocuments();
    EXPECT_TRUE(revealable());
}

TEST_F(DuplicatesSliceMemberActionsTests, RevealInDiskMapOfAFileOutsideTheMapChangesNothing) {
    DuplicatesSlice& duplicates = slice();
    const std::string outside = groups[1][0];
    // No map has been applied yet, so even the copy that later has a node cannot be revealed.
    EXPECT_FALSE(duplicates.canRevealDuplicateMemberInDiskMap(documentsCopy()));
    EXPECT_FALSE(duplicates.revealDuplicateMemberInDiskMap(documentsCopy()));

    showDiskMapOfDocuments();
    // A successful reveal would switch to storageCleanup; starting from home makes a wrong switch
    // visible.
    viewModel->frame()->setSelectedDestination(SidebarDestination::home);
    EXPECT_FALSE(duplicates.canRevealDuplicateMemberInDiskMap(outside));
    EXPECT_FALSE(duplicates.revealDuplicateMemberInDiskMap(outside));
    EXPECT_EQ(duplicates.duplicateReviewLastSelectionStatusMessage(),
              "This file is not available in the current Disk Map snapshot.");
    EXPECT_EQ(duplicates.duplicateReviewOpenDiskMapRequestID(), std::nullopt);
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::home);
    // Asking whether a reveal is possible logs nothing, so the two lines come from the two reveal
    // calls: first without a map, then with a map that lacks the file.
    const auto failures = reviewLogLines("disk map node is unavailable");
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_TRUE(holds(failures[1], "warn member action failed because disk map node is "
                                   "unavailable action=reveal_in_disk_map pathCategory=cloud"))
        << failures[1];
}

} // namespace
} // namespace kelvane
