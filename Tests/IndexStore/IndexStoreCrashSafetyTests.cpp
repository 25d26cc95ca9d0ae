/*
 * Interrupts a save at one file operation after another, by a simulated kill, a full disk or a
 * cancellation, and checks that the store holds either the earlier state or the new one, whole.
 * The three loops start at the first operation and move on by one each round until the save is no
 * longer disturbed, so they need no fixed number of operations. Faults act only while a FileFaults
 * object lives; it has to be gone before a new store is opened on the same root to see what a
 * restart would find. The last two tests cover a load that fails once and files that disagree with
 * the manifest.
 */
#include "IndexStore/IndexStore.h"
#include "IndexStoreFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::FileFaults;
using testing::folderEntries;
using testing::sampleNodes;
using testing::sampleSession;
using testing::SimulatedKill;
using testing::writeRawFile;

// A session with the nodes that belong to it, so that a check can tell a whole save from one that
// mixes the record of one save with the nodes of another.
struct SavedSession {
    ScanSession session;
    std::vector<FileNode> nodes;
};

// The ways in which the interrupted save can touch the earlier one: prune it, overwrite its files,
// or stand beside it.
enum class SecondSave { sameRootPrunesTheFirst, sameIDWithOtherNodes, fromFileOfAnotherRoot };

std::string describe(SecondSave kind) {
    switch (kind) {
    case SecondSave::sameRootPrunesTheFirst:
        return "a save of the same root, which prunes the first";
    case SecondSave::sameIDWithOtherNodes:
        return "the same session saved again with other nodes";
    case SecondSave::fromFileOfAnotherRoot:
        return "a session of another root moved in from its node-stream file";
    }
    return {};
}

class IndexStoreCrashSafetyTests : public ::testing::Test {
protected:
    std::string root() const { return folder.path() + "/store"; }

    // One session per root is what makes the second save of the same root prune the first.
    FileBackedIndexStore makeStore() {
        return FileBackedIndexStore(root(), 12, 1, 2, HomeDirectory("/home/tester"),
                                    [](std::string_view) {});
    }

    // Every call makes a new session, so a test has to keep the result and not call this again to
    // compare.
    SavedSession first() const {
        ScanSession session = sampleSession("/data/a", 100);
        return {session, sampleNodes("/data/a", 3)};
    }

    // The finishing times (100 for the first save, then 200, 300 or 400) and the node counts (3,
    // then 5, 7 or 4) all differ, so old and new data cannot be confused.
    SavedSession second(SecondSave kind, const SavedSession& earlier) const {
        switch (kind) {
        case SecondSave::sameRootPrunesTheFirst:
            return {sampleSession("/data/a", 200), sampleNodes("/data/a", 5)};
        case SecondSave::sameIDWithOtherNodes: {
            // Copies the earlier record to keep its identifier. Only the finishing time and the
            // nodes then tell the two saves apart.
            ScanSession session = earlier.session;
            session.finishedAt = Date(300);
            return {session, sampleNodes("/data/a/again", 7)};
        }
        case SecondSave::fromFileOfAnotherRoot:
            return {sampleSession("/data/b", 400), sampleNodes("/data/b", 4)};
        }
        return {};
    }

    void save(FileBackedIndexStore& store, SecondSave kind, const SavedSession& saved,
              std::stop_token stop = {}) {
        if (kind == SecondSave::fromFileOfAnotherRoot) {
            // The stream file lies beside the store folder, not inside it, so the store has to
            // move it in.
            const std::string stream = testing::writeNodeStream(folder.path(), saved.nodes);
            store.saveFromFile(saved.session, stream, stop);
        } else {
            store.save(saved.session, makeNodeList(saved.nodes), stop);
        }
    }

    /// The sessions a fresh store lists, each checked to be whole: its record as saved (dates
    /// kept to whole seconds) with its own nodes.
    std::vector<UUID> listedAfterRestart(const std::vector<SavedSession>& candidates) {
        FileBackedIndexStore store = makeStore();
        std::vector<UUID> listed;
        for (const ScanSession& session : store.allSessions()) {
            listed.push_back(session.id);
            // Identifier and finishing time pick the save, then the nodes must be those of that
            // same save. A new record with old nodes, or the reverse, fits no candidate.
            const auto matches = [&](const SavedSession& saved) {
                if (saved.session.id != session.id ||
                    saved.session.finishedAt != session.finishedAt)
                    return false;
                const NodeList nodes = store.nodes(session.id);
                return nodes && *nodes == saved.nodes;
            };
            // A failed check here lets the function go on, since it still has to return the list
            // to its caller.
            EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), matches))
                << "listed session " << session.id.uuidString()
                << " is not one saved, or mixes two saves";
        }
        return listed;
    }

    testing::TemporaryFolder folder;
};

// A kill right after any write, fsync, rename or unlink of a save leaves either the earlier
// state or the new one, whole, and never a manifest that names files already deleted.
TEST_F(IndexStoreCrashSafetyTests, AKillAtAnyFileOperationOfASaveLosesNothingAcknowledged) {
    for (const SecondSave kind :
         {SecondSave::sameRootPrunesTheFirst, SecondSave::sameIDWithOtherNodes,
          SecondSave::fromFileOfAnotherRoot}) {
        // If a save takes N operations, rounds 1 to N are killed and round N + 1 runs through and
        // ends the loop.
        for (std::size_t killAt = 1;; ++killAt) {
            // Every round starts without a store, so that nothing left by the previous kill
            // affects this one.
            std::filesystem::remove_all(root());
            const SavedSession acknowledged = first();
            const SavedSession inFlight = second(kind, acknowledged);
            bool killed = false;
            {
                FileBackedIndexStore store = makeStore();
                store.save(acknowledged.session, makeNodeList(acknowledged.nodes));
                // Created after the first save, so that only the operations of the second are
                // counted.
                FileFaults faults;
                faults.killAfter(killAt);
                try {
                    save(store, kind, inFlight);
                } catch (const SimulatedKill&) {
                    killed = true;
                }
            }
            // The killed store is gone by now and the faults are lifted; the new store sees only
            // what reached the disk.
            const std::vector<UUID> listed = listedAfterRestart({acknowledged, inFlight});
            const std::string context =
                describe(kind) + ", killed after operation " + std::to_string(killAt);
            // A kill may lose the save in flight but never the acknowledged one without a
            // replacement, so an empty list is wrong in all three cases.
            ASSERT_FALSE(listed.empty()) << context;
            // A session of another root does not prune the first, so the first must be listed
            // whatever the moment of the kill.
            if (kind == SecondSave::fromFileOfAnotherRoot) {
                EXPECT_TRUE(std::find(listed.begin(), listed.end(), acknowledged.session.id) !=
                            listed.end())
                    << context;
            }
            if (!killed) {
                // The save went through, so its session has to be the last in the list.
                EXPECT_EQ(listed.back(), inFlight.session.id) << context;
                break;
            }
        }
    }
}

TEST_F(IndexStoreCrashSafetyTests, AFullDiskLeavesMemoryAndDiskAsTheyWereAndReportsIt) {
    for (const SecondSave kind :
         {SecondSave::sameRootPrunesTheFirst, SecondSave::sameIDWithOtherNodes,
          SecondSave::fromFileOfAnotherRoot}) {
        for (std::size_t fullFrom = 1;; ++fullFrom) {
            std::filesystem::remove_all(root());
            const SavedSession acknowledged = first();
            const SavedSession failing = second(kind, acknowledged);
            // Unlike in the kill test, this store lives on after the failure, so its memory is
            // checked as well as the disk.
            FileBackedIndexStore store = makeStore();
            store.save(acknowledged.session, makeNodeList(acknowledged.nodes));
            bool failed = false;
            {
                // A full disk fails writes; renames within a folder need no new space.
                FileFaults faults({FileOperation::write, FileOperation::fsync});
                // Every write and fsync from this one on fails, as on a disk that stays full, so
                // the store cannot rely on a later write to undo its work.
                faults.refuseFrom(fullFrom, ENOSPC);
                try {
                    save(store, kind, failing);
                } catch (const FileSystemError& error) {
                    failed = true;
                    // The caller gets the system's own error number, which is how a full disk can
                    // be told from other failures.
                    EXPECT_EQ(error.errorNumber(), ENOSPC);
                }
            }
            const std::string context =
                describe(kind) + ", disk full from operation " + std::to_string(fullFrom);
            if (!failed) {
                EXPECT_EQ(store.latestSession()->id, failing.session.id) << context;
                break;
            }
            ASSERT_EQ(store.allSessions().size(), 1u) << context;
            // The finishing time is compared because a save of the same session again has the same
            // identifier; only the time shows that the old record is still there.
            EXPECT_EQ(store.latestSession()->finishedAt, acknowledged.session.finishedAt)
                << context;
            EXPECT_EQ(*store.nodes(acknowledged.session.id), acknowledged.nodes) << context;
            // A new store must give the same answer as the one that met the error.
            EXPECT_EQ(listedAfterRestart({acknowledged}),
                      std::vector<UUID>{acknowledged.session.id})
                << context;
        }
    }
}

TEST_F(IndexStoreCrashSafetyTests, ACancelledSaveCompletesOrLeavesEverythingAsItWas) {
    for (const SecondSave kind :
         {SecondSave::sameRootPrunesTheFirst, SecondSave::sameIDWithOtherNodes,
          SecondSave::fromFileOfAnotherRoot}) {
        for (std::size_t cancelAt = 1;; ++cancelAt) {
            std::filesystem::remove_all(root());
            const SavedSession acknowledged = first();
            const SavedSession cancelled = second(kind, acknowledged);
            FileBackedIndexStore store = makeStore();
            store.save(acknowledged.session, makeNodeList(acknowledged.nodes));
            std::stop_source stop;
            bool threw = false;
            // Holds the number of the last operation seen, which the end of the loop needs.
            std::size_t operations = 0;
            {
                FileFaults faults;
                faults.afterEach([&](std::size_t count, FileOperation) {
                    operations = count;
                    // The stop is requested right after this one operation, so the save finds it
                    // at its next check, if one follows.
                    if (count == cancelAt)
                        stop.request_stop();
                });
                try {
                    save(store, kind, cancelled, stop.get_token());
                } catch (const CancellationError&) {
                    threw = true;
                }
            }
            const std::string context =
                describe(kind) + ", cancelled after operation " + std::to_string(cancelAt);
            // Both saves are allowed as candidates here; which of them must be present depends on
            // whether the save threw.
            const std::vector<UUID> listed = listedAfterRestart({acknowledged, cancelled});
            std::vector<UUID> inMemory;
            for (const ScanSession& session : store.allSessions())
                inMemory.push_back(session.id);
            // Memory and disk have to agree whether the save was cancelled or completed.
            EXPECT_EQ(listed, inMemory) << context;
            // An exception means that nothing changed; a normal return means that the new session
            // is stored, even if the stop came during the save.
            if (threw) {
                EXPECT_EQ(store.latestSession()->finishedAt, acknowledged.session.finishedAt)
                    << context;
                EXPECT_EQ(listed, std::vector<UUID>{acknowledged.session.id}) << context;
            } else {
                EXPECT_EQ(store.latestSession()->id, cancelled.session.id) << context;
            }
            // A normal return is no reason to end the loop, because a late stop may be ignored.
            // The loop ends once the stop point lies past the last operation counted, when no stop
            // was requested at all.
            if (cancelAt > operations)
                break;
        }
    }
}

// A load that failed must not leave the store marked as loaded and empty, or the next save would
// write a manifest without the earlier session.
TEST_F(IndexStoreCrashSafetyTests, AFailedFirstLoadIsTriedAgainAndForgetsNoSession) {
    const SavedSession earlier = first();
    {
        FileBackedIndexStore store = makeStore();
        store.save(earlier.session, makeNodeList(earlier.nodes));
    }
    writeRawFile(root() + "/manifest.json", "{not json");
    const SavedSession later = second(SecondSave::fromFileOfAnotherRoot, earlier);
    FileBackedIndexStore store = makeStore();
    {
        // The unreadable manifest cannot be set aside: the load fails and must not count.
        FileFaults faults({FileOperation::rename});
        // Setting a file aside is a rename, so refusing renames with a read-only error makes the
        // load fail at that step.
        faults.refuseFrom(1, EROFS);
        EXPECT_TRUE(store.allSessions().empty());
        // The save tries the load again, meets the same error and throws before it stores
        // anything.
        EXPECT_THROW(store.save(later.session, makeNodeList(later.nodes)), FileSystemError);
    }
    // The same store, now without faults: this save loads first, finds the earlier session and
    // adds the new one after it.
    store.save(later.session, makeNodeList(later.nodes));
    EXPECT_EQ(store.allSessions().size(), 2u);
    EXPECT_EQ(listedAfterRestart({earlier, later}),
              (std::vector<UUID>{earlier.session.id, later.session.id}));
}

// Puts three kinds of stray session file beside a good one and expects three treatments: list it,
// set it aside, or sweep it.
TEST_F(IndexStoreCrashSafetyTests, TheFilesOnDiskDecideWhatTheManifestLists) {
    const SavedSession kept = first();
    const SavedSession unlisted = second(SecondSave::fromFileOfAnotherRoot, kept);
    {
        FileBackedIndexStore store = makeStore();
        store.save(kept.session, makeNodeList(kept.nodes));
        store.save(unlisted.session, makeNodeList(unlisted.nodes));
    }
    const std::string sessions = root() + "/sessions/";
    const std::string nodes = root() + "/nodes/";
    // A save killed before its manifest: complete files that the manifest does not list,
    // written after it.
    writeRawFile(root() + "/manifest.json", R"({"orderedSessionIDs":[")" +
                                                kept.session.id.uuidString() +
                                                R"("],"schemaVersion":1})");
    const std::string unlistedFile = sessions + unlisted.session.id.uuidString() + ".session.json";
    // The first entry leaves the access time as it is; the second sets the modification time a
    // minute ahead, so the file is clearly newer than the manifest even where file times are
    // coarse.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, unlistedFile.c_str(), later, 0), 0);
    // A session file that names another session than its file name.
    const UUID impostor = UUID::random();
    // The content names the kept session. Trusting it would list that session twice, so the
    // identifier inside has to match the file name.
    writeRawFile(sessions + impostor.uuidString() + ".session.json",
                 fileContents(sessions + kept.session.id.uuidString() + ".session.json"));
    // A session file whose save was killed before its node file.
    ScanSession halfSaved = sampleSession("/data/c", 50);
    {
        // A second store in its own folder produces a valid session file. Only that file is copied
        // over, which leaves the session without its node file.
        FileBackedIndexStore other(folder.path() + "/other", 12, 1, 2,
                                   HomeDirectory("/home/tester"), [](std::string_view) {});
        other.save(halfSaved, makeNodeList({}));
    }
    writeRawFile(sessions + halfSaved.id.uuidString() + ".session.json",
                 fileContents(folder.path() + "/other/sessions/" + halfSaved.id.uuidString() +
                              ".session.json"));

    // This load does the repair, so it has to come before the checks of the folder and the
    // manifest.
    EXPECT_EQ(listedAfterRestart({kept, unlisted}),
              (std::vector<UUID>{kept.session.id, unlisted.session.id}));
    const std::set<std::string> sessionFiles = folderEntries(sessions);
    // The three are the kept session, the unlisted one now taken in, and the impostor under its
    // new name.
    EXPECT_EQ(sessionFiles.size(), 3u);
    EXPECT_TRUE(sessionFiles.contains(unlisted.session.id.uuidString() + ".session.json"));
    EXPECT_FALSE(sessionFiles.contains(halfSaved.id.uuidString() + ".session.json"))
        << "a session without its node file is what a killed save left: swept";
    EXPECT_TRUE(std::any_of(sessionFiles.begin(), sessionFiles.end(), [&](const std::string& name) {
        return name.starts_with(impostor.uuidString() + ".session.json.corrupt-");
    })) << "set aside, never listed twice";
    // The load also writes the manifest again, so the session taken in is listed there from now
    // on.
    EXPECT_NE(fileContents(root() + "/manifest.json").find(unlisted.session.id.uuidString()),
              std::string::npos);
}

} // namespace
} // namespace kelvane
