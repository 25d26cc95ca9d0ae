/*
 * Checks how undo records bring items back from a trash: where they land, which sizes are reported
 * and what is refused. Items are first moved into a folder-based trash, which yields the records,
 * and `restoreFromTrash` then takes the records with that same trash to find the descriptions. An
 * item that cannot return stays in the trash with an error of its own, while the others are still
 * restored. Further tests cover a destination taken at the last moment, files with several names
 * and a copy between file systems.
 */
#include "ActionsEngine/CleanupPaths.h"
#include "ActionsEngine/DefaultActionsEngine.h"
#include "ActionsEngine/TrashFakes.h"
#include "ActionsEngine/TrashRestore.h"
#include "Support/FileOperationHook.h"
#include "TestSupport/TemporaryFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kelvane {
namespace {

using testing::exists;
using testing::fileContents;
using testing::FolderTrash;
using testing::TemporaryFolder;
using testing::writeRawFile;

// The trash lives inside the fixture folder, so `fixture` must be declared before `trash`, whose
// constructor already creates folders there.
class TrashRestoreTests : public ::testing::Test {
protected:
    TrashRestoreTests() : trash(fixture.path() + "/trash") {}

    /// Moves `path` into the fixture trash and answers its undo record.
    TrashUndoRecord trashed(const std::string& path) {
        // The expectation does not stop the helper, and the next line reads the trashed path, so
        // the move has to succeed: the item must exist and have no failure set.
        const TrashRecycleOutcome outcome = trash.moveToTrash(path);
        EXPECT_FALSE(outcome.error);
        return {path, *outcome.trashedPath};
    }

    TemporaryFolder fixture;
    FolderTrash trash;
};

TEST_F(TrashRestoreTests, RestoresItemsAndRemovesTheirDescriptions) {
    const std::string folder = fixture.path() + "/gone/deeper/folder";
    std::filesystem::create_directories(folder + "/sub");
    writeRawFile(folder + "/a", "123");
    writeRawFile(folder + "/sub/b", "4567");
    std::filesystem::create_symlink("/etc", folder + "/link");
    // Measured before the move, so the size reported on return can be compared with the size at
    // the original place.
    const std::int64_t folderBytes = estimatedItemSize(folder);
    ASSERT_GT(folderBytes, 0);
    const TrashUndoRecord record = trashed(folder);
    // The parents of the folder vanish while it is in the trash, so the restore has to create
    // `gone/deeper` again.
    std::filesystem::remove_all(fixture.path() + "/gone");

    const CleanupUndoResult result = restoreFromTrash({record}, trash);

    EXPECT_EQ(result.attemptedItemsCount, 1);
    EXPECT_EQ(result.restoredItemsCount, 1);
    EXPECT_EQ(result.restoredBytes, folderBytes);
    EXPECT_EQ(result.restoredPaths, std::vector<std::string>{folder});
    EXPECT_EQ(result.restoredSizes, std::vector<std::int64_t>{folderBytes});
    EXPECT_TRUE(result.itemErrors.empty());
    EXPECT_EQ(fileContents(folder + "/sub/b"), "4567");
    EXPECT_FALSE(exists(record.trashedPath));
    // Both halves must go, the trashed item and its description.
    EXPECT_FALSE(exists(*trash.trashInfoPath(record.trashedPath)));
}

TEST_F(TrashRestoreTests, RefusalsLeaveEverythingWhereItIs) {
    const std::string occupied = fixture.path() + "/occupied";
    writeRawFile(occupied, "old");
    const TrashUndoRecord occupiedRecord = trashed(occupied);
    // A new file takes the old name after the move, so the destination is occupied when the undo
    // starts.
    writeRawFile(occupied, "new");

    const std::string vanished = fixture.path() + "/vanished";
    writeRawFile(vanished, "x");
    const TrashUndoRecord vanishedRecord = trashed(vanished);
    // Removes the item behind the trash's back, so this record points at nothing.
    std::filesystem::remove(vanishedRecord.trashedPath);

    const std::string fine = fixture.path() + "/fine";
    writeRawFile(fine, "ok");
    const TrashUndoRecord fineRecord = trashed(fine);

    // The record that works comes last, after two that fail, which shows that a refusal does not
    // end the run. All three count as attempted.
    const CleanupUndoResult result =
        restoreFromTrash({vanishedRecord, occupiedRecord, fineRecord}, trash);

    EXPECT_EQ(result.attemptedItemsCount, 3);
    EXPECT_EQ(result.restoredPaths, std::vector<std::string>{fine});
    // Errors follow the order of the records. Each carries the original path, while the message
    // for a missing item names the place in the trash.
    EXPECT_EQ(result.itemErrors,
              (std::vector<CleanupItemError>{
                  {vanished, CleanupErrorReason::missingPath,
                   "Undo source is missing: " + vanishedRecord.trashedPath, std::nullopt},
                  {occupied, CleanupErrorReason::pathAlreadyExists,
                   "Cannot restore, destination exists: " + occupied, std::nullopt}}));
    // Neither version of the file is lost: the new one stays in place and the old one keeps its
    // description, so it can still be restored later.
    EXPECT_EQ(fileContents(occupied), "new");
    EXPECT_EQ(fileContents(occupiedRecord.trashedPath), "old");
    EXPECT_TRUE(exists(*trash.trashInfoPath(occupiedRecord.trashedPath)));
}

/// Puts a file at the destination of the next rename, as another program might between the
/// check and the move.
class DestinationTaker : public FileOperationHook {
public:
    // Installs itself for its own lifetime. The destructor clears the hook, so later file
    // operations do not call an object that is gone.
    DestinationTaker() { setFileOperationHook(this); }
    ~DestinationTaker() override { setFileOperationHook(nullptr); }

    // Returning 0 lets the rename go ahead, now against a path that has just been filled.
    int before(FileOperation operation, const std::string& path) override {
        if (operation == FileOperation::rename)
            writeRawFile(path, "arrived meanwhile");
        return 0;
    }
    void after(FileOperation, const std::string&) override {}
};

TEST_F(TrashRestoreTests, WhatAppearsAtTheDestinationMeanwhileIsNeverReplaced) {
    const std::string path = fixture.path() + "/item";
    writeRawFile(path, "trashed");
    const TrashUndoRecord record = trashed(path);

    // The lambda limits the hook to the restore, so the file reads and checks below run without
    // it.
    const CleanupUndoResult result = [&] {
        const DestinationTaker taker;
        return restoreFromTrash({record}, trash);
    }();

    ASSERT_EQ(result.itemErrors.size(), 1U);
    // The check before the move saw a free path, so the refusal has to come from the move itself.
    // A plain `rename` would replace the file silently.
    EXPECT_EQ(result.itemErrors[0].reason, CleanupErrorReason::pathAlreadyExists);
    EXPECT_EQ(result.itemErrors[0].diagnostics->operation, "undoMoveToTrash");
    EXPECT_EQ(result.itemErrors[0].diagnostics->removalStrategy, "undoMove");
    EXPECT_EQ(fileContents(path), "arrived meanwhile");
    // The trashed item must still be in place after the failed move.
    EXPECT_EQ(fileContents(record.trashedPath), "trashed");
}

// Its move freed nothing while the file kept a name outside the Trash, so its return takes
// nothing back; the item itself still measures what it holds.
TEST_F(TrashRestoreTests, AFileThatKeptANameElsewhereRestoresNoBytes) {
    const std::string twoNames = fixture.path() + "/twoNames";
    const std::string oneName = fixture.path() + "/oneName";
    writeRawFile(twoNames, std::string(40'000, 'c'));
    writeRawFile(oneName, std::string(5'000, 's'));
    // Gives the large file a second name that stays outside the trash, so its blocks are in use
    // the whole time.
    std::filesystem::create_hard_link(twoNames, fixture.path() + "/twoNames-link");
    const std::int64_t twoNamesBytes = estimatedItemSize(twoNames);
    const std::int64_t oneNameBytes = estimatedItemSize(oneName);

    const CleanupUndoResult result = restoreFromTrash({trashed(twoNames), trashed(oneName)}, trash);

    EXPECT_EQ(result.restoredItemsCount, 2);
    // The total counts only the file with one name, while the sizes per item below list both in
    // full.
    EXPECT_EQ(result.restoredBytes, oneNameBytes);
    EXPECT_EQ(result.restoredSizes, (std::vector<std::int64_t>{twoNamesBytes, oneNameBytes}));
    ASSERT_EQ(result.restoredFootprints.size(), 2U);
    ASSERT_EQ(result.restoredFootprints[0].linkedFiles.size(), 1U);
    EXPECT_EQ(result.restoredFootprints[0].linkedFiles.begin()->second.namesHeld,
              std::set<std::string>{twoNames})
        << "the name it holds is where it is back, not in the Trash";
}

TEST_F(TrashRestoreTests, RecordsAreStandardisedAndTakenOncePerTrashedPath) {
    // Dot segments are resolved first, which makes `/t/files/x` and `/t/files/x/.` the same
    // trashed path. The first record for it wins, so `/b/x` is dropped and `/a/x` stays.
    EXPECT_EQ(
        normalizedUndoRecords(
            {{"/a/./x", "/t/files/x"}, {"/b/x", "/t/files/x/."}, {"/c/../c/y", "/t/files/y"}}),
        (std::vector<TrashUndoRecord>{{"/a/x", "/t/files/x"}, {"/c/y", "/t/files/y"}}));
    EXPECT_EQ(restoreFromTrash({}, trash).attemptedItemsCount, 0);
}

TEST_F(TrashRestoreTests, AnItemOnAnotherFileSystemIsCopiedBackWhole) {
    // `/dev/shm` is usually a separate memory-backed file system. `mkdtemp` replaces the six X's
    // in the string's own buffer.
    std::string pattern = "/dev/shm/kelvane-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        GTEST_SKIP() << "no /dev/shm here";
    const std::string otherFileSystem = pattern;
    struct stat here {
    }, there{};
    ::stat(fixture.path().c_str(), &here);
    ::stat(otherFileSystem.c_str(), &there);
    // Equal device numbers mean that a rename would work and the copy would not be tried, so the
    // test is skipped. The folder is outside the fixture and has to be removed first.
    if (here.st_dev == there.st_dev) {
        std::filesystem::remove_all(otherFileSystem);
        GTEST_SKIP() << "/dev/shm is on the same file system as /tmp here";
    }
    // This trash sits on the same file system as the item, because its move is a plain rename,
    // which cannot cross to another one.
    FolderTrash otherTrash(otherFileSystem + "/trash");
    const std::string item = otherFileSystem + "/item";
    std::filesystem::create_directories(item + "/sub");
    writeRawFile(item + "/sub/file", "payload");
    ::chmod((item + "/sub/file").c_str(), 0640);
    // A relative target works only if the link is copied as a link and its text is kept.
    std::filesystem::create_symlink("sub/file", item + "/link");
    const TrashRecycleOutcome outcome = otherTrash.moveToTrash(item);
    const std::string destination = fixture.path() + "/restored";

    // The record is written by hand with a destination in the fixture folder, which forces the way
    // back to cross file systems.
    const CleanupUndoResult result =
        restoreFromTrash({{destination, *outcome.trashedPath}}, otherTrash);

    EXPECT_EQ(result.restoredPaths, std::vector<std::string>{destination});
    EXPECT_EQ(fileContents(destination + "/sub/file"), "payload");
    // The mode 0640 is set explicitly above, so a copy that used default permissions would
    // normally show here.
    EXPECT_EQ(testing::filePermissions(destination + "/sub/file"), 0640U);
    EXPECT_EQ(std::filesystem::read_symlink(destination + "/link"), "sub/file");
    EXPECT_FALSE(exists(*outcome.trashedPath));
    // Just the restored item and the fixture's own trash are there, so the copy left no partial or
    // temporary entry beside the destination.
    EXPECT_EQ(testing::folderEntries(fixture.path()), (std::set<std::string>{"restored", "trash"}));
    std::filesystem::remove_all(otherFileSystem);
}

} // namespace
} // namespace kelvane
