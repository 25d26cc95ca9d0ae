/*
 * Runs the actions engine on real files in a temporary folder, with fakes in place of the trash
 * and the workspace recycler. The fakes record their calls and can be told to fail, so a test sees
 * both the result and the route an item took: the engine's own move, the workspace, or direct
 * deletion. Sizes are compared with disk blocks taken before the run, since afterwards the item
 * may be gone. The last test leaves the disk alone and uses a small counting engine to check the
 * precheck procedure that engines inherit.
 */
#include "ActionsEngine/DefaultActionsEngine.h"
#include "ActionsEngine/TrashFakes.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

namespace kelvane {
namespace {

using testing::exists;
using testing::FakeWorkspace;
using testing::FolderTrash;
using testing::TemporaryFolder;
using testing::writeRawFile;

// Each test gets a new instance, so failures set on a fake do not leak into the next test. The
// fakes are shared with the engine through the same pointers, which lets a test program them
// before a run and read their calls afterwards.
class DefaultActionsEngineTests : public ::testing::Test {
protected:
    DefaultActionsEngineTests()
        : home(fixture.path() + "/home"),
          trash(std::make_shared<FolderTrash>(fixture.path() + "/trash")),
          workspace(std::make_shared<FakeWorkspace>(fixture.path() + "/workspace-trash")),
          engine({HomeDirectory(home), trash, workspace,
                  std::make_shared<AdministratorRemoval>(AdministratorRemoval::Settings{})}) {
        // Also creates the home itself on the way, so files can be written straight into it.
        std::filesystem::create_directories(home + "/Applications");
    }

    std::string file(const std::string& name, std::size_t size) {
        const std::string path = home + "/" + name;
        writeRawFile(path, std::string(size, 'x'));
        return path;
    }

    /// The bytes a file occupies on disk, the measure of the engine's sizes.
    static std::int64_t onDisk(const std::string& path) {
        // Must run while the item is still in place: once it has been moved or deleted, lstat
        // fails, the test is marked as failed and the zeroed struct gives 0.
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return static_cast<std::int64_t>(info.st_blocks) * 512;
    }

    // The smallest bundle that serves: one file of four bytes, so the bundle's size is that file's
    // blocks. Its place below the home's Applications folder is what makes the engine treat it as
    // an application.
    std::string bundle(const std::string& name) {
        const std::string path = home + "/Applications/" + name;
        std::filesystem::create_directories(path + "/Contents");
        writeRawFile(path + "/Contents/binary", "1234");
        return path;
    }

    // Declared first because the home and both fakes take their paths from it, and members are
    // initialised in order of declaration. It is also destroyed last, after the engine and the
    // fakes.
    TemporaryFolder fixture;
    std::string home;
    std::shared_ptr<FolderTrash> trash;
    std::shared_ptr<FakeWorkspace> workspace;
    DefaultActionsEngine engine;
};

TEST_F(DefaultActionsEngineTests, AMixedBatchReportsEveryItemInThePartsOrder) {
    const std::string moved = file("moved", 10);
    const std::string missing = home + "/missing";
    const std::string busy = file("busy", 20);
    const std::string app = bundle("Sample.app");
    // A busy item is a final failure: unlike a refusal for lack of rights, it is not passed on to
    // the workspace.
    trash->failWith(busy, EBUSY);
    const std::int64_t movedBytes = onDisk(moved) + onDisk(app + "/Contents/binary");
    const std::int64_t busyBytes = onDisk(busy);

    // The last path is another spelling of the first, so six entries become five attempted items:
    // moved, missing, busy, "/" and the bundle.
    const CleanupResult result = engine.perform(
        CleanupActionKind::moveToTrash, {moved, missing, busy, "/", app, moved + "/."}, false);

    EXPECT_EQ(result.attemptedItemsCount, 5);
    EXPECT_EQ(result.successfulItemsCount, 2);
    // The estimate covers the items that passed validation, including the busy one that later
    // fails. The missing path and "/" add nothing to it.
    EXPECT_EQ(result.estimatedFreedBytes, movedBytes + busyBytes);
    EXPECT_EQ(result.successfulFreedBytes, movedBytes);
    // The bundle comes first although it was requested later, because items sent to the workspace
    // are reported ahead of those the engine moves itself. The undo records follow the same order.
    EXPECT_EQ(result.successfulPaths, (std::vector<std::string>{app, moved}));
    EXPECT_EQ(result.undoRecords,
              (std::vector<TrashUndoRecord>{{app, fixture.path() + "/workspace-trash/Sample.app"},
                                            {moved, fixture.path() + "/trash/files/moved"}}));
    // Errors found by validation come first, in the order of the request, followed by the failed
    // move. The assertion stops the test before the indexed reads below if the count is wrong.
    ASSERT_EQ(result.itemErrors.size(), 3U);
    EXPECT_EQ(result.itemErrors[0], (CleanupItemError{missing, CleanupErrorReason::missingPath,
                                                      "Missing path: " + missing, std::nullopt}));
    EXPECT_EQ(result.itemErrors[1].path, "/");
    EXPECT_EQ(result.itemErrors[1].reason, CleanupErrorReason::permissionDenied);
    // A refusal by the engine's own rules has no system error behind it and so carries no
    // diagnostics.
    EXPECT_EQ(result.itemErrors[1].diagnostics, std::nullopt);
    const CleanupItemError& busyError = result.itemErrors[2];
    EXPECT_EQ(busyError.reason, CleanupErrorReason::resourceBusy);
    EXPECT_EQ(busyError.message, busy + ": Device or resource busy");
    ASSERT_TRUE(busyError.diagnostics);
    EXPECT_EQ(busyError.diagnostics->operation, "moveToTrash");
    EXPECT_EQ(busyError.diagnostics->removalStrategy, "fileManagerTrash");
    EXPECT_EQ(busyError.diagnostics->code, EBUSY);
    EXPECT_TRUE(exists(busy));
    // The bundle went only to the workspace, and the trash saw neither it nor the two items that
    // validation turned down.
    EXPECT_EQ(workspace->calls, (std::vector<std::vector<std::string>>{{app}}));
    EXPECT_EQ(trash->calls, (std::vector<std::string>{moved, busy}));
}

TEST_F(DefaultActionsEngineTests, ADryRunMeasuresAndTouchesNothing) {
    const std::string one = file("one", 3);
    const std::string two = file("two", 4);
    const std::string app = bundle("A.app");
    int prechecks = 0;
    // Asks for permanent deletion, so a dry run that removed anything would leave visible damage.
    const CleanupResult result =
        engine.performWithPrecheck(CleanupActionKind::deletePermanently,
                                   {one, two, home + "/gone", app}, true, [&](const std::string&) {
                                       ++prechecks;
                                       return std::optional<CleanupItemError>();
                                   });
    // Three of the four count as successful although nothing was removed: a dry run reports what
    // would happen, and the absent path is still an error.
    EXPECT_EQ(result.successfulItemsCount, 3);
    EXPECT_EQ(result.successfulFreedBytes, result.estimatedFreedBytes);
    EXPECT_EQ(result.estimatedFreedBytes,
              onDisk(one) + onDisk(two) + onDisk(app + "/Contents/binary"));
    ASSERT_EQ(result.itemErrors.size(), 1U);
    EXPECT_EQ(result.itemErrors[0].reason, CleanupErrorReason::missingPath);
    EXPECT_TRUE(result.undoRecords.empty());
    // Prechecks guard an actual removal, so a dry run does not call them.
    EXPECT_EQ(prechecks, 0);
    EXPECT_TRUE(exists(one) && exists(two));
    EXPECT_TRUE(trash->calls.empty() && workspace->calls.empty());
}

// A name moved away while another name of the file stays behind frees nothing: the blocks are
// still on the disk. The figures only count a file whose every name went.
TEST_F(DefaultActionsEngineTests, AFileThatKeepsANameBehindIsNotFreed) {
    const std::string clip = file("clip.mkv", 40'000);
    const std::string kept = home + "/clip-link.mkv";
    std::filesystem::create_hard_link(clip, kept);
    const std::string notes = file("notes", 5'000);
    const std::int64_t clipBytes = onDisk(clip);
    const std::int64_t notesBytes = onDisk(notes);
    // Has no effect on the first run, which does not ask for this name; it makes the second run
    // fail halfway.
    trash->failWith(kept, EBUSY);

    const CleanupResult oneName =
        engine.perform(CleanupActionKind::moveToTrash, {clip, notes}, false);
    // Both moves succeed, yet only the notes count as freed, as the clip's blocks are still held
    // by its other name.
    EXPECT_EQ(oneName.successfulItemsCount, 2);
    EXPECT_EQ(oneName.estimatedFreedBytes, notesBytes);
    EXPECT_EQ(oneName.successfulFreedBytes, notesBytes);
    // The result keeps a record of the file that stayed allocated, with the names this run took
    // from it.
    ASSERT_EQ(oneName.linkedFilesLeftBehind.size(), 1U);
    EXPECT_EQ(oneName.linkedFilesLeftBehind[0].namesTaken, std::set<std::string>{clip});

    // Back in place, both names asked for: counted once, and only if both went.
    ASSERT_EQ(std::rename((fixture.path() + "/trash/files/clip.mkv").c_str(), clip.c_str()), 0);
    // With both names requested the estimate includes the clip once. The second name is then
    // refused as busy, so one move succeeds and the freed total stays 0.
    const CleanupResult onlyOneWent =
        engine.perform(CleanupActionKind::moveToTrash, {clip, kept}, false);
    EXPECT_EQ(onlyOneWent.successfulItemsCount, 1);
    EXPECT_EQ(onlyOneWent.estimatedFreedBytes, clipBytes);
    EXPECT_EQ(onlyOneWent.successfulFreedBytes, 0);

    // The clip's remaining names now lie in the trash and in the home. Deletion does not use the
    // fake trash, so the failure set there no longer applies and both names go, which frees the
    // blocks once.
    const CleanupResult deleted =
        engine.perform(CleanupActionKind::deletePermanently,
                       {fixture.path() + "/trash/files/clip.mkv", kept}, false);
    EXPECT_EQ(deleted.successfulItemsCount, 2);
    EXPECT_EQ(deleted.successfulFreedBytes, clipBytes);
    EXPECT_TRUE(deleted.linkedFilesLeftBehind.empty());
}

TEST_F(DefaultActionsEngineTests, AnEmptyRequestDoesNothing) {
    const CleanupResult result =
        engine.perform(CleanupActionKind::moveToTrash, {"", "  ", "\n"}, false);
    // Blank entries are dropped before counting, so they are neither attempted items nor errors.
    EXPECT_EQ(result.attemptedItemsCount, 0);
    EXPECT_TRUE(result.successfulPaths.empty() && result.itemErrors.empty());
    EXPECT_TRUE(trash->calls.empty() && workspace->calls.empty());
}

TEST_F(DefaultActionsEngineTests, HighRiskRootsAreRefusedWithoutTouchingThem) {
    // Covers every kind of action, as the refusal must not depend on whether items would be moved
    // or deleted.
    for (const auto action : allCases<CleanupActionKind>()) {
        // The Library folder was not created in this home, yet it is refused as a root and not
        // reported as missing, so the rule about roots is applied before the check for existence.
        const CleanupResult result =
            engine.perform(action, {home, home + "/Library", "/usr", "/"}, false);
        EXPECT_EQ(result.attemptedItemsCount, 4);
        EXPECT_EQ(result.successfulItemsCount, 0);
        // Refused roots are left out of the estimate, so /usr or / do not inflate it.
        EXPECT_EQ(result.estimatedFreedBytes, 0);
        ASSERT_EQ(result.itemErrors.size(), 4U);
        for (const CleanupItemError& error : result.itemErrors) {
            EXPECT_EQ(error.reason, CleanupErrorReason::permissionDenied);
            EXPECT_EQ(error.message, "Refused high-risk root: " + error.path);
        }
    }
    EXPECT_TRUE(exists(home));
    EXPECT_TRUE(trash->calls.empty() && workspace->calls.empty());
}

TEST_F(DefaultActionsEngineTests, NamesThatAreNotUtf8KeepTheirBytes) {
    // Neither 0xe9 before a space nor 0xff is valid UTF-8, so any conversion to text on the way
    // would change the name.
    const std::string odd = file("caf\xe9 \xff", 6);
    // Trimming the outer whitespace makes the first entry equal to the second, which leaves one
    // item. The space inside the name has to survive.
    const CleanupResult result =
        engine.perform(CleanupActionKind::moveToTrash, {" " + odd + "\n", odd}, false);
    EXPECT_EQ(result.attemptedItemsCount, 1);
    EXPECT_EQ(result.undoRecords,
              (std::vector<TrashUndoRecord>{{odd, fixture.path() + "/trash/files/caf\xe9 \xff"}}));
    // The undo finds the item by the recorded bytes, so a single altered byte would keep it from
    // returning.
    EXPECT_EQ(engine.undo(result.undoRecords).restoredPaths, std::vector<std::string>{odd});
    EXPECT_EQ(testing::fileContents(odd), std::string(6, 'x'));
}

TEST_F(DefaultActionsEngineTests, ADanglingLinkIsAnItemOfItsOwn) {
    const std::string link = home + "/dangling";
    // The target does not exist, so an existence check that followed the link would wrongly report
    // the item as missing.
    std::filesystem::create_symlink(home + "/nowhere", link);
    const CleanupResult trashed = engine.perform(CleanupActionKind::moveToTrash, {link}, false);
    EXPECT_EQ(trashed.successfulPaths, std::vector<std::string>{link});
    EXPECT_TRUE(std::filesystem::is_symlink(fixture.path() + "/trash/files/dangling"));

    // The first run took the link away into the trash, so it is created again for the deletion.
    std::filesystem::create_symlink(home + "/nowhere", link);
    const CleanupResult deleted =
        engine.perform(CleanupActionKind::deletePermanently, {link}, false);
    EXPECT_EQ(deleted.successfulPaths, std::vector<std::string>{link});
    EXPECT_FALSE(exists(link));
}

TEST_F(DefaultActionsEngineTests, PermanentDeletionNeverReachesThroughLinks) {
    const std::string outside = fixture.path() + "/outside";
    std::filesystem::create_directories(outside + "/keep");
    writeRawFile(outside + "/keep/file", "precious");
    const std::string folder = home + "/folder";
    std::filesystem::create_directories(folder + "/a/b");
    writeRawFile(folder + "/a/b/data", std::string(100, 'x'));
    writeRawFile(folder + "/top", std::string(5, 'x'));
    // One link leads to a folder and one to a file, both outside the tree; a recursive delete that
    // followed either would destroy the precious file.
    std::filesystem::create_directory_symlink(outside, folder + "/a/to-outside");
    std::filesystem::create_symlink(outside + "/keep/file", folder + "/to-file");
    // Only the two regular files count, as the links contribute nothing to the size.
    const std::int64_t folderBytes = onDisk(folder + "/a/b/data") + onDisk(folder + "/top");

    const CleanupResult result =
        engine.perform(CleanupActionKind::deletePermanently, {folder}, false);

    EXPECT_EQ(result.successfulPaths, std::vector<std::string>{folder});
    EXPECT_EQ(result.estimatedFreedBytes, folderBytes);
    EXPECT_EQ(result.successfulFreedBytes, folderBytes);
    EXPECT_FALSE(exists(folder));
    EXPECT_EQ(testing::fileContents(outside + "/keep/file"), "precious");
    EXPECT_TRUE(workspace->calls.empty() && trash->calls.empty());
}

TEST_F(DefaultActionsEngineTests, AFailedDeletionReportsItsFirstErrno) {
    const std::string folder = home + "/folder";
    std::filesystem::create_directories(folder + "/sub");
    writeRawFile(folder + "/sub/file", "x");
    // An immutable file refuses removal even for root; without the right to set the flag the
    // test cannot make a deletion fail.
    const std::string pinned = folder + "/sub/file";
    // chattr returns a non-zero status when the flag cannot be set, and the test is then skipped
    // because the deletion would simply succeed.
    if (std::system(("chattr +i '" + pinned + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make a file immutable here";
    const CleanupResult result =
        engine.perform(CleanupActionKind::deletePermanently, {folder}, false);
    // Runs before any assertion, since a failed ASSERT leaves the function at once and the
    // immutable file would then block removal of the temporary folder.
    std::system(("chattr -i '" + pinned + "'").c_str());

    // The pinned file also keeps both folders above it from being removed, because they are not
    // empty. Still there is one error for the requested item, and its reason comes from the
    // refusal at the file, not from the folders.
    ASSERT_EQ(result.itemErrors.size(), 1U);
    EXPECT_EQ(result.itemErrors[0].reason, CleanupErrorReason::permissionDenied);
    EXPECT_EQ(result.itemErrors[0].diagnostics->removalStrategy, "fileManagerRemoveItem");
    EXPECT_EQ(result.itemErrors[0].diagnostics->operation, "deletePermanently");
    EXPECT_EQ(result.successfulItemsCount, 0);
}

TEST_F(DefaultActionsEngineTests, ARefusedMoveFallsBackToTheWorkspaceAfterASecondPrecheck) {
    const std::string refused = file("refused", 7);
    // A lack of rights is a failure the engine answers with a second attempt through the
    // workspace, unlike the busy item in the mixed batch.
    trash->failWith(refused, EACCES);
    std::vector<std::string> prechecked;
    const auto precheck = [&](const std::string& path) {
        prechecked.push_back(path);
        return std::optional<CleanupItemError>();
    };

    const CleanupResult result =
        engine.performWithPrecheck(CleanupActionKind::moveToTrash, {refused}, false, precheck);
    // The same path is checked twice, before the engine's own move and again before the workspace
    // gets it, so a change between the two attempts can still stop the second.
    EXPECT_EQ(prechecked, (std::vector<std::string>{refused, refused}));
    // The refusal of the first attempt is dropped once the fallback succeeds, and the undo record
    // points to the workspace's destination.
    EXPECT_TRUE(result.itemErrors.empty());
    EXPECT_EQ(result.undoRecords, (std::vector<TrashUndoRecord>{
                                      {refused, fixture.path() + "/workspace-trash/refused"}}));

    const std::string again = file("again", 7);
    trash->failWith(again, EPERM);
    // Replaces the fake's normal behaviour: the report lists no moved item and carries an error,
    // so the fallback fails as well.
    workspace->answer = [&](const std::vector<std::string>&) {
        return WorkspaceRecycler::Report{{}, PlatformError::fromErrno(EROFS, again)};
    };
    const CleanupResult failed = engine.perform(CleanupActionKind::moveToTrash, {again}, false);
    ASSERT_EQ(failed.itemErrors.size(), 1U);
    // The error reported is the one from the last attempt, EROFS and not the earlier EPERM, while
    // the strategy names both steps.
    EXPECT_EQ(failed.itemErrors[0].diagnostics->code, EROFS);
    EXPECT_EQ(failed.itemErrors[0].diagnostics->removalStrategy,
              "fileManagerTrashThenNSWorkspaceRecycle");
    EXPECT_EQ(failed.itemErrors[0].reason, CleanupErrorReason::unknown);
}

TEST_F(DefaultActionsEngineTests, ABatchKeepsWhatTheWorkspaceMovedAndFailsTheRest) {
    const std::string first = bundle("First.app");
    const std::string second = bundle("Second.app");
    const std::string third = bundle("Third.app");
    // Reports one of three bundles as moved and adds an error for the batch, a partial success.
    workspace->answer = [&](const std::vector<std::string>&) {
        return WorkspaceRecycler::Report{{{second, "/trash/Second.app"}},
                                         PlatformError::fromErrno(EIO)};
    };
    const CleanupResult result =
        engine.perform(CleanupActionKind::moveToTrash, {first, second, third}, false);
    EXPECT_EQ(result.successfulPaths, std::vector<std::string>{second});
    EXPECT_EQ(result.undoRecords, (std::vector<TrashUndoRecord>{{second, "/trash/Second.app"}}));
    ASSERT_EQ(result.itemErrors.size(), 2U);
    // The workspace gives one error for the whole call, so each item missing from its list of
    // moved ones receives that same error.
    for (const CleanupItemError& error : result.itemErrors) {
        EXPECT_EQ(error.diagnostics->removalStrategy, "nsWorkspaceRecycle");
        EXPECT_EQ(error.diagnostics->code, EIO);
    }

    // The first bundle is still in place, as the earlier answer moved nothing. An empty report
    // without an error counts as success, but with no known destination there is nothing to record
    // for an undo.
    workspace->answer = [](const std::vector<std::string>&) { return WorkspaceRecycler::Report{}; };
    const CleanupResult silent = engine.perform(CleanupActionKind::moveToTrash, {first}, false);
    EXPECT_EQ(silent.successfulPaths, std::vector<std::string>{first});
    EXPECT_TRUE(silent.undoRecords.empty());
}

TEST_F(DefaultActionsEngineTests, BundlesGoThroughTheOwnMoveWhenPrecheckedOrDeleted) {
    const std::string app = bundle("Checked.app");
    // Even a precheck that accepts everything changes the route: the bundle goes through the
    // engine's own move and not to the workspace in a batch, so each check can stand directly
    // before its removal.
    engine.performWithPrecheck(
        CleanupActionKind::moveToTrash, {app}, false,
        [](const std::string&) { return std::optional<CleanupItemError>(); });
    EXPECT_EQ(trash->calls, std::vector<std::string>{app});

    const std::string deleted = bundle("Deleted.app");
    // Deletion bypasses the workspace too, which only recycles.
    engine.perform(CleanupActionKind::deletePermanently, {deleted}, false);
    EXPECT_FALSE(exists(deleted));
    EXPECT_TRUE(workspace->calls.empty());
}

TEST_F(DefaultActionsEngineTests, AVetoIsReportedAsBuiltAndTheItemStays) {
    const std::string kept = file("kept", 9);
    // The error is returned exactly as the precheck built it, with no path added to the message
    // and no diagnostics attached.
    const CleanupItemError veto{kept, CleanupErrorReason::unknown, "changed since the scan",
                                std::nullopt};
    const CleanupResult result = engine.performWithPrecheck(
        CleanupActionKind::moveToTrash, {kept}, false,
        [&](const std::string&) { return std::optional<CleanupItemError>(veto); });
    EXPECT_EQ(result.itemErrors, std::vector<CleanupItemError>{veto});
    // The estimate is taken before the prechecks run, so a vetoed item remains in it.
    EXPECT_EQ(result.estimatedFreedBytes, onDisk(kept));
    EXPECT_TRUE(exists(kept));
}

TEST_F(DefaultActionsEngineTests, AnItemReplacedAfterValidationIsLeftAlone) {
    const std::string path = file("swapped", 4);
    // The old item stays alive elsewhere, so the new one cannot take over its inode.
    const auto swapBeforeRemoval = [&](const std::string&) {
        // Runs as the precheck, after the item was validated, and puts a different file under the
        // same name.
        std::filesystem::rename(path, path + ".old");
        writeRawFile(path, "new content");
        return std::optional<CleanupItemError>();
    };
    for (const auto action : allCases<CleanupActionKind>()) {
        const CleanupResult result =
            engine.performWithPrecheck(action, {path}, false, swapBeforeRemoval);
        // The path exists again, but it is no longer the item that was validated, so it is
        // reported as missing and the new content stays untouched.
        ASSERT_EQ(result.itemErrors.size(), 1U);
        EXPECT_EQ(result.itemErrors[0], (CleanupItemError{path, CleanupErrorReason::missingPath,
                                                          "Missing path: " + path, std::nullopt}));
        EXPECT_EQ(testing::fileContents(path), "new content");
        EXPECT_EQ(testing::fileContents(path + ".old"), std::string(4, 'x'));
        // Moves the original back over the replacement, so the next kind of action starts from the
        // same state.
        std::filesystem::rename(path + ".old", path);
    }
    // The replacement is noticed before the trash is asked to move anything.
    EXPECT_TRUE(trash->calls.empty());
}

/// An engine that only counts what reaches it, for the default precheck procedure.
class CountingEngine : public ActionsEngineType {
public:
    // Claims success for all it receives and adds one error of its own, which lets a test see how
    // the inherited procedure merges the engine's result with the rejections.
    CleanupResult perform(CleanupActionKind, const std::vector<std::string>& paths,
                          bool) const override {
        received.push_back(paths);
        CleanupResult result;
        result.attemptedItemsCount = static_cast<std::int64_t>(paths.size());
        result.successfulItemsCount = result.attemptedItemsCount;
        result.successfulPaths = paths;
        result.itemErrors.push_back({"/engine", CleanupErrorReason::unknown, "own", std::nullopt});
        return result;
    }
    CleanupUndoResult undo(const std::vector<TrashUndoRecord>&) const override { return {}; }
    // There is no remover to return a reference to, so a call ends the test program at once.
    const ElevatedRemoving& elevatedRemover() const override { std::abort(); }

    // Mutable because perform is const. It holds one entry per call, so its size also tells how
    // often the engine was reached.
    mutable std::vector<std::vector<std::string>> received;
};

TEST(DefaultPrecheckTests, RejectionsComeFirstAndTheEngineSeesOnlyAcceptedItems) {
    const CountingEngine engine;
    const auto rejectB = [](const std::string& path) -> std::optional<CleanupItemError> {
        if (path == "/b")
            return CleanupItemError{path, CleanupErrorReason::unknown, "rejected", std::nullopt};
        return std::nullopt;
    };
    // The third entry is /a again once trimmed, which leaves three items: /b is rejected, and /a
    // and /c go on together in a single call.
    const CleanupResult result = engine.performWithPrecheck(
        CleanupActionKind::moveToTrash, {"/a", "/b", " /a ", "/c"}, false, rejectB);
    EXPECT_EQ(engine.received, (std::vector<std::vector<std::string>>{{"/a", "/c"}}));
    // Two items attempted by the engine plus one rejected before it; leaving out the rejections
    // would give 2.
    EXPECT_EQ(result.attemptedItemsCount, 3);
    // The rejection stands before the engine's own error, although the engine's result is complete
    // in itself.
    EXPECT_EQ(result.errorMessages(), (std::vector<std::string>{"rejected", "own"}));

    const auto rejectAll = [](const std::string& path) {
        return std::optional<CleanupItemError>(
            CleanupItemError{path, CleanupErrorReason::unknown, "no", std::nullopt});
    };
    const CleanupResult none =
        engine.performWithPrecheck(CleanupActionKind::moveToTrash, {"/a", "/b"}, false, rejectAll);
    // Still only the call from the first run: with every item rejected the engine is not called at
    // all, so its own error is absent from the two below.
    EXPECT_EQ(engine.received.size(), 1U);
    EXPECT_EQ(none.attemptedItemsCount, 2);
    EXPECT_EQ(none.itemErrors.size(), 2U);

    int calls = 0;
    // The inherited procedure skips the precheck in a dry run, just as the real engine does.
    engine.performWithPrecheck(CleanupActionKind::moveToTrash, {"/a"}, true,
                               [&](const std::string&) {
                                   ++calls;
                                   return std::optional<CleanupItemError>();
                               });
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace kelvane
