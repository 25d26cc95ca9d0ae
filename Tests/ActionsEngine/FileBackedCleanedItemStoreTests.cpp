/*
 * Exercises the store that keeps cleaned items on disk, one JSON record per cleanup under
 * `cleanups/`, grouped in answers by session. A fresh store over the same root plays the part of a
 * restart, so what it answers comes from the files and not from memory. The tests follow items
 * from recording through partial or whole forgetting, and check both the answers and the record
 * files. The later ones inject kills and refused file operations, to show that a change lands
 * whole per cleanup and that memory does not run ahead of the disk.
 */
#include "ActionsEngine/FileBackedCleanedItemStore.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::folderEntries;
using ::testing::HasSubstr;
using testing::writeRawFile;
using Cleanup = FileBackedCleanedItemStore::Cleanup;

const UUID sessionA = *UUID::fromString("00000000-0000-4000-8000-00000000000A");
const UUID sessionB = *UUID::fromString("00000000-0000-4000-8000-00000000000B");
const UUID cleanupOne = *UUID::fromString("00000000-0000-4000-8000-000000000001");
const UUID cleanupTwo = *UUID::fromString("00000000-0000-4000-8000-000000000002");
const UUID cleanupThree = *UUID::fromString("00000000-0000-4000-8000-000000000003");

// The sizes and kinds differ so that a comparison of whole items also notices a field lost on the
// way through the file.
const CleanedItem film{"/h/Videos/film.mkv", 300, FileNodeKind::file};
const CleanedItem clip{"/h/Videos/clip.mp4", 120, FileNodeKind::file};
// A name that is not UTF-8 keeps its bytes.
const CleanedItem odd{"/h/caf\xE9", 7, FileNodeKind::directory};
// The one item that belongs to session B in these tests; a change meant for session A must leave
// it alone.
const CleanedItem other{"/elsewhere/x", 1, FileNodeKind::file};

// Gives each test its own empty root inside a temporary folder. The stores log into `lines`, which
// belongs to the fixture and so can still be read after a store is gone.
class CleanedItemStoreTest : public ::testing::Test {
protected:
    std::string root() const { return folder.path() + "/CleanedItems"; }
    // The file name is the cleanup's id, not the session's, so one session can own several
    // records.
    std::string recordPath(const UUID& id) const {
        return root() + "/cleanups/" + id.uuidString() + ".cleanup.json";
    }
    // Each call loads anew from the same root. A test that wants a restart ends the first store's
    // scope and calls this again.
    FileBackedCleanedItemStore makeStore() {
        return FileBackedCleanedItemStore(
            root(), [this](std::string_view line) { lines.emplace_back(line); });
    }
    // Two cleanups of session A, one of session B.
    void recordThree(FileBackedCleanedItemStore& store) {
        // A save outcome is empty on success and holds an error on failure, hence ASSERT_FALSE for
        // a record that must work. The two cleanups of session A surround the one of session B, so
        // answers for A have to be gathered from records that are not adjacent.
        ASSERT_FALSE(store.record({cleanupOne, sessionA, Date(10), {film, odd}}));
        ASSERT_FALSE(store.record({cleanupTwo, sessionB, Date(11), {other}}));
        ASSERT_FALSE(store.record({cleanupThree, sessionA, Date(12), {clip}}));
    }

    testing::TemporaryFolder folder{"kelvane-cleaned"};
    std::vector<std::string> lines;
};

TEST_F(CleanedItemStoreTest, KeepsEachSessionsItemsAcrossARestartInTheCompactForm) {
    {
        FileBackedCleanedItemStore store = makeStore();
        EXPECT_TRUE(store.itemsCleanedFrom(sessionA).empty());
        // A cleanup with no items counts as a success but must not leave a file.
        EXPECT_FALSE(store.record({cleanupOne, sessionA, Date(1), {}})) << "nothing to keep";
        EXPECT_FALSE(std::filesystem::exists(recordPath(cleanupOne)));
        recordThree(store);
    }
    FileBackedCleanedItemStore restarted = makeStore();
    // Items come back in cleanup order, then in their order within the cleanup: film and odd from
    // the first, clip from the third. The byte that is not UTF-8 in odd must survive the JSON for
    // this to hold.
    EXPECT_EQ(restarted.itemsCleanedFrom(sessionA), (std::vector{film, odd, clip}));
    EXPECT_EQ(restarted.itemsCleanedFrom(sessionB), std::vector{other});
    // The exact bytes are pinned: keys in alphabetical order, slashes escaped, no spaces, and no
    // `returnedItems` key when nothing was returned.
    EXPECT_EQ(fileContents(recordPath(cleanupTwo)),
              R"({"cleanedAt":11,"id":"00000000-0000-4000-8000-000000000002",)"
              R"("items":[{"kind":"file","path":"\/elsewhere\/x","sizeInBytes":1}],)"
              R"("sessionID":"00000000-0000-4000-8000-00000000000B"})");
    // Paths of a user's files are private, so the record is readable and writable by its owner
    // alone.
    EXPECT_EQ(testing::filePermissions(recordPath(cleanupTwo)), 0600u);
}

TEST_F(CleanedItemStoreTest, AnUndoForgetsItsItemsAndANewerSessionTheOthersOnDiskToo) {
    {
        FileBackedCleanedItemStore store = makeStore();
        recordThree(store);
        // One call touches two cleanups: the first shrinks from two items to film, the third loses
        // its single item. A path that no cleanup holds is ignored without an error.
        EXPECT_FALSE(store.forgetItems({odd.path, clip.path, "/h/never"}));
        EXPECT_EQ(store.itemsCleanedFrom(sessionA), std::vector{film});
        EXPECT_FALSE(std::filesystem::exists(recordPath(cleanupThree)))
            << "a cleanup left without items goes";
    }
    {
        FileBackedCleanedItemStore store = makeStore();
        EXPECT_EQ(store.itemsCleanedFrom(sessionA), std::vector{film});
        // This store was loaded from disk and did not record the cleanups itself, so the records
        // it deletes are ones it knows from loading.
        EXPECT_FALSE(store.forgetOtherSessions(sessionB));
    }
    FileBackedCleanedItemStore restarted = makeStore();
    EXPECT_TRUE(restarted.itemsCleanedFrom(sessionA).empty());
    EXPECT_EQ(restarted.itemsCleanedFrom(sessionB), std::vector{other});
    // Listing the folder, not just asking the store, proves that session A's files are gone and
    // that no temporary file stays behind.
    EXPECT_EQ(folderEntries(root() + "/cleanups"),
              std::set<std::string>{cleanupTwo.uuidString() + ".cleanup.json"});
}

// An undo that found items grown keeps by how much under their cleanup, also once the cleanup
// has no item left; forgetting the path again, as a new cleanup of it does, takes that out too.
TEST_F(CleanedItemStoreTest, AnUndoKeepsHowMuchItsItemsGrewUntilTheyAreForgottenAgain) {
    using Returned = FileBackedCleanedItemStore::ReturnedItem;
    {
        FileBackedCleanedItemStore store = makeStore();
        recordThree(store);
        // The second argument gives the change in size per path. Film is back 50 bytes larger and
        // clip 20 smaller, both worth keeping; other is back unchanged, so its zero is dropped and
        // its cleanup, now without items, disappears.
        EXPECT_FALSE(store.forgetItems({film.path, clip.path, other.path},
                                       {{film.path, 50}, {clip.path, -20}, {other.path, 0}}));
    }
    {
        FileBackedCleanedItemStore store = makeStore();
        EXPECT_EQ(store.itemsCleanedFrom(sessionA), std::vector{odd});
        EXPECT_EQ(store.itemsReturnedTo(sessionA),
                  (std::vector<Returned>{{film.path, 50}, {clip.path, -20}}));
        EXPECT_TRUE(store.itemsReturnedTo(sessionB).empty());
        EXPECT_FALSE(std::filesystem::exists(recordPath(cleanupTwo)))
            << "an item back at its scanned size leaves nothing";
        // Clip's cleanup has an empty `items` array yet stays on disk, because the returned item
        // still needs a record to carry it.
        EXPECT_EQ(fileContents(recordPath(cleanupThree)),
                  R"({"cleanedAt":12,"id":"00000000-0000-4000-8000-000000000003","items":[],)"
                  R"("returnedItems":[{"grownByBytes":-20,"path":"\/h\/Videos\/clip.mp4"}],)"
                  R"("sessionID":"00000000-0000-4000-8000-00000000000A"})");
        // Clip is no longer a cleaned item here, only a returned one. Forgetting it without a new
        // growth figure removes that last entry and with it the file.
        EXPECT_FALSE(store.forgetItems({clip.path}));
        EXPECT_FALSE(std::filesystem::exists(recordPath(cleanupThree)));
    }
    FileBackedCleanedItemStore restarted = makeStore();
    EXPECT_EQ(restarted.itemsReturnedTo(sessionA), (std::vector<Returned>{{film.path, 50}}));
    EXPECT_EQ(restarted.itemsCleanedFrom(sessionA), std::vector{odd});
}

// Whatever instant a writer dies at, a restart reads every cleanup as before the change or after
// it, and never loses one the change did not touch.
TEST_F(CleanedItemStoreTest, AKillAtAnyFileOperationLeavesTheStoreBeforeOrAfterTheChange) {
    using Change = std::function<SaveOutcome(FileBackedCleanedItemStore&)>;
    // One change to interrupt, with what session A must hold once it completes. `between` lists
    // the extra states allowed while a change spans several record files.
    struct Case {
        const char* name;
        Change change;
        std::vector<CleanedItem> after;
        // A change of several cleanups may stop between two of them.
        std::vector<std::vector<CleanedItem>> between = {};
    };
    // Forgetting session A deletes two records in turn. With the first gone and the third still
    // there, only clip remains, so that state is allowed; film and odd without clip would not be.
    const std::vector<Case> cases{
        {"record",
         [](FileBackedCleanedItemStore& store) {
             return store.record({*UUID::fromString("00000000-0000-4000-8000-000000000004"),
                                  sessionA,
                                  Date(13),
                                  {other}});
         },
         {film, odd, clip, other}},
        {"forget part of a cleanup",
         [](FileBackedCleanedItemStore& store) { return store.forgetItems({odd.path}); },
         {film, clip}},
        {"forget a whole cleanup",
         [](FileBackedCleanedItemStore& store) { return store.forgetItems({clip.path}); },
         {film, odd}},
        {"forget other sessions",
         [](FileBackedCleanedItemStore& store) { return store.forgetOtherSessions(sessionB); },
         {},
         {{clip}}},
    };
    const std::vector<CleanedItem> before{film, odd, clip};
    for (const Case& testCase : cases) {
        // Kills after the first operation, then after the second, and so on. The loop has no upper
        // bound: it ends when the change finishes before the kill point is reached, so the number
        // of operations need not be known here.
        for (std::size_t killAt = 1;; ++killAt) {
            SCOPED_TRACE(std::string(testCase.name) + " killed after operation " +
                         std::to_string(killAt));
            // Each round starts from the same three records, since the previous kill may have left
            // the folder half changed.
            std::filesystem::remove_all(root());
            {
                FileBackedCleanedItemStore store = makeStore();
                recordThree(store);
            }
            bool killed = false;
            {
                FileBackedCleanedItemStore store = makeStore();
                ASSERT_EQ(store.itemsCleanedFrom(sessionA), before);
                // Created after the store has loaded, so the setup runs without faults, and
                // destroyed with the store before the folder is read again.
                testing::FileFaults faults;
                faults.killAfter(killAt);
                try {
                    testCase.change(store);
                } catch (const testing::SimulatedKill&) {
                    killed = true;
                }
            }
            const std::vector<CleanedItem> read = makeStore().itemsCleanedFrom(sessionA);
            EXPECT_TRUE(read == before || read == testCase.after ||
                        std::ranges::find(testCase.between, read) != testCase.between.end())
                << read.size() << " items";
            // No case changes session B, so its item must be there at every kill point.
            EXPECT_EQ(makeStore().itemsCleanedFrom(sessionB), std::vector{other});
            // An uninterrupted run must reach the final state; being still at the old one is not
            // enough.
            if (!killed) {
                EXPECT_EQ(read, testCase.after);
                break;
            }
        }
    }
}

TEST_F(CleanedItemStoreTest, AFullDiskIsAnsweredAndAnUnreadableRecordIsSetAsideNotDeleted) {
    {
        FileBackedCleanedItemStore store = makeStore();
        recordThree(store);
        testing::FileFaults faults;
        // Refuses from the first operation on, so the new record cannot reach the disk.
        faults.refuseFrom(1, ENOSPC);
        const SaveOutcome failed = store.record({UUID::random(), sessionA, Date(20), {other}});
        ASSERT_TRUE(failed);
        EXPECT_THAT(failed->reason, HasSubstr(systemMessage(ENOSPC)));
        // The refused cleanup is not added in memory either, so the store answers what a restart
        // would.
        EXPECT_EQ(store.itemsCleanedFrom(sessionA), (std::vector{film, odd, clip}))
            << "memory follows the disk";
    }
    EXPECT_THAT(
        lines, ::testing::Contains(HasSubstr("[CleanedItems] cleaned items could not be saved: ")));

    // Damages the record that holds clip alone. The other records must still load, which leaves
    // film and odd.
    writeRawFile(recordPath(cleanupThree), "{not json");
    EXPECT_EQ(makeStore().itemsCleanedFrom(sessionA), (std::vector{film, odd}));
    // Loading renames the damaged record with a `.corrupt-` suffix. Its ending varies, so names
    // are matched by prefix, and exactly one copy is expected.
    std::size_t setAside = 0;
    for (const std::string& name : folderEntries(root() + "/cleanups"))
        setAside += name.starts_with(cleanupThree.uuidString() + ".cleanup.json.corrupt-") ? 1 : 0;
    EXPECT_EQ(setAside, 1U);
}

} // namespace
} // namespace kelvane
