/*
 * Runs the actions engine against a real Freedesktop trash placed in a temporary data home, so
 * moves, descriptions and undo act on actual files. Items go in through `perform`, whose undo
 * records are handed back to `undo`. The trash keeps two sides in step, the item under `files/`
 * and its description under `info/`, and the tests check both after each action. The last test
 * calls the recycler directly to see how a batch reports failures.
 */
#include "ActionsEngine/DefaultActionsEngine.h"
#include "ActionsEngine/FreedesktopTrashRecycler.h"
#include "ActionsEngine/TrashFakes.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using testing::exists;
using testing::fileContents;
using testing::TemporaryFolder;
using testing::writeRawFile;

/// The engine over the real trash of a fixture data home.
class FreedesktopTrashRecyclerTests : public ::testing::Test {
protected:
    // The same recycler object is passed to the engine twice, so both roles act on one trash. The
    // folders are created in the body, after the trash object exists but before a test uses it.
    FreedesktopTrashRecyclerTests()
        : home(fixture.path() + "/home"), dataHome(fixture.path() + "/data"),
          recycler(std::make_shared<FreedesktopTrashRecycler>(
              FreedesktopTrash(dataHome, MountTable(), ::geteuid()))),
          engine({HomeDirectory(home), recycler, recycler,
                  std::make_shared<AdministratorRemoval>(AdministratorRemoval::Settings{})}) {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(dataHome);
    }

    // Members are initialised in this order, and each of the later ones uses earlier ones: the
    // paths need the fixture, the recycler needs the data home, the engine needs both.
    TemporaryFolder fixture;
    std::string home;
    std::string dataHome;
    std::shared_ptr<FreedesktopTrashRecycler> recycler;
    DefaultActionsEngine engine;
};

TEST_F(FreedesktopTrashRecyclerTests, UndoPutsBackWhatTheTrashTookAndRemovesItsDescription) {
    const std::string file = home + "/notes été.txt";
    writeRawFile(file, "12345");
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    // Sizes count allocated blocks in units of 512 bytes, not the file's length. Five bytes may
    // occupy a 4096-byte block, for instance, so the expected value is read from the file system.
    const std::int64_t fileBytes = static_cast<std::int64_t>(info.st_blocks) * 512;
    // Points at nothing, so a check that follows links would take it for missing. It must be moved
    // and restored as a link.
    const std::string link = home + "/dangling";
    std::filesystem::create_symlink(home + "/nowhere", link);

    const CleanupResult moved = engine.perform(CleanupActionKind::moveToTrash, {file, link}, false);
    ASSERT_EQ(moved.undoRecords.size(), 2U) << ::testing::PrintToString(moved.errorMessages());
    const std::string trashedFile = moved.undoRecords[0].trashedPath;
    // The item keeps its name, space and accents included, and the description adds `.trashinfo`
    // to that same name.
    EXPECT_EQ(trashedFile, dataHome + "/Trash/files/notes été.txt");
    EXPECT_TRUE(exists(dataHome + "/Trash/info/notes été.txt.trashinfo"));
    EXPECT_TRUE(std::filesystem::is_symlink(moved.undoRecords[1].trashedPath));

    const CleanupUndoResult restored = engine.undo(moved.undoRecords);

    EXPECT_EQ(restored.restoredPaths, (std::vector<std::string>{file, link}));
    // The link adds nothing to the total, which is the file's blocks alone.
    EXPECT_EQ(restored.restoredBytes, fileBytes);
    EXPECT_EQ(fileContents(file), "12345");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // An undo has to empty both folders; a description left in `info/` would name an item that is
    // no longer there.
    EXPECT_TRUE(testing::folderEntries(dataHome + "/Trash/files").empty());
    EXPECT_TRUE(testing::folderEntries(dataHome + "/Trash/info").empty());
}

// A scan of the home folder lists what its Trash holds. Such an item, the Trash's own folders
// too, is refused by either action: a second move would leave the first description behind
// (pointing at nothing) and free no space, and a removal would leave it behind as well.
TEST_F(FreedesktopTrashRecyclerTests, WhatTheTrashHoldsIsRefusedByEitherAction) {
    const std::string file = home + "/old.bin";
    writeRawFile(file, "12345");
    const CleanupResult first = engine.perform(CleanupActionKind::moveToTrash, {file}, false);
    ASSERT_EQ(first.undoRecords.size(), 1U) << ::testing::PrintToString(first.errorMessages());
    const std::string trashed = first.undoRecords[0].trashedPath;
    const std::string info = dataHome + "/Trash/info/old.bin.trashinfo";
    ASSERT_TRUE(exists(info));

    for (const CleanupActionKind action :
         {CleanupActionKind::moveToTrash, CleanupActionKind::deletePermanently}) {
        // Covers the item, its description, the folder that holds the items and the trash folder
        // itself, each with both actions.
        for (const std::string& path :
             {trashed, info, dataHome + "/Trash/files", dataHome + "/Trash"}) {
            const CleanupResult again = engine.perform(action, {path}, false);
            EXPECT_TRUE(again.successfulPaths.empty()) << path;
            // A refused item must not count as freed space, and it appears as one error, not as a
            // success.
            EXPECT_EQ(again.estimatedFreedBytes, 0) << path;
            ASSERT_EQ(again.itemErrors.size(), 1U) << path;
            EXPECT_EQ(again.itemErrors[0].message,
                      "Already in the Trash: " + path + ". Empty the Trash to free its space.");
        }
    }
    // After eight refused attempts the trash still holds the one item with its content and its one
    // description.
    EXPECT_EQ(fileContents(trashed), "12345");
    EXPECT_TRUE(exists(info));
    EXPECT_EQ(testing::folderEntries(dataHome + "/Trash/files").size(), 1U);
    EXPECT_EQ(testing::folderEntries(dataHome + "/Trash/info").size(), 1U);
}

TEST_F(FreedesktopTrashRecyclerTests, ABatchReportsTheFirstFailure) {
    const std::string present = home + "/present";
    writeRawFile(present, "x");
    // The item that exists stands between two that do not, so the batch has to go on after a
    // failure for it to be moved.
    const WorkspaceRecycler::Report report =
        recycler->recycle({home + "/absent", present, home + "/also-absent"});
    EXPECT_EQ(report.trashedPaths.size(), 1U);
    EXPECT_TRUE(report.trashedPaths.contains(present));
    // The report has room for one error, so a failed batch can still list paths that were moved.
    ASSERT_TRUE(report.error);
    EXPECT_EQ(report.error->code, ENOENT);
}

} // namespace
} // namespace kelvane
