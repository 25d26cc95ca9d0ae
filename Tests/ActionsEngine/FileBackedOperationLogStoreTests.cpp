/*
 * Checks a log of cleanup operations kept as one JSON array, newest first, and rewritten as the
 * log changes. Each test changes a store, then reads the file directly or through a second store,
 * so that memory and disk are compared separately. The tests cover the exact format, ordering and
 * limit, replacement and removal by id, and clearing. The last ones cover files that cannot be
 * decoded, which are moved aside before a write, and failed writes, after which memory keeps the
 * change for the next save.
 */
#include "ActionsEngine/FileBackedOperationLogStore.h"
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

// Defaults let a test name only the id and time it cares about; equality still compares the
// remaining fields.
OperationLogEntry entry(const char* id, double timestamp,
                        CleanupActionKind action = CleanupActionKind::moveToTrash,
                        std::int64_t targets = 1, std::int64_t bytes = 10) {
    return {*UUID::fromString(id), Date(timestamp), action, targets, bytes};
}

const char* const idA = "00000000-0000-4000-8000-00000000000A";
const char* const idB = "00000000-0000-4000-8000-00000000000B";
const char* const idC = "00000000-0000-4000-8000-00000000000C";
const char* const idD = "00000000-0000-4000-8000-00000000000D";

// Takes the timestamp as text so that it lands in the JSON exactly as given, without passing
// through the store's own number formatting.
std::string objectText(const char* id, const char* timestamp) {
    return std::string(R"({"id":")") + id + R"(","timestamp":)" + timestamp +
           R"(,"action":"moveToTrash","targetsCount":1,"bytesFreed":10})";
}

class OperationLogStoreTest : public ::testing::Test {
protected:
    // Two folder levels lie below the temporary folder and neither exists at first, so the store
    // has to create them itself.
    std::string logPath() const { return folder.path() + "/data/Kelvane/operation-log.json"; }
    std::string logFolder() const { return folder.path() + "/data/Kelvane"; }

    // Calling this again on the same path reads the file afresh. Messages from all stores of a
    // test collect in one list.
    FileBackedOperationLogStore makeStore(std::int64_t limit = 500) {
        return FileBackedOperationLogStore(
            logPath(), limit, [this](std::string_view message) { messages.emplace_back(message); });
    }
    // Writes the file without the store, which may not have created the folder yet.
    void writeLog(const std::string& bytes) {
        std::filesystem::create_directories(logFolder());
        writeRawFile(logPath(), bytes);
    }
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> names;
        for (const auto& name : folderEntries(logFolder()))
            if (name.starts_with("operation-log.json.corrupt-"))
                names.push_back(name);
        return names;
    }

    testing::TemporaryFolder folder{"kelvane-oplog"};
    std::vector<std::string> messages;
};

TEST_F(OperationLogStoreTest, WritesTheCompactFormAndReadsItBack) {
    auto store = makeStore();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(std::filesystem::exists(logFolder())) << "nothing is written before a change";

    // The byte count is 2^53 + 1, which a double cannot hold: it would come back as
    // 9007199254740992. The test passes only if integers stay integers both ways.
    const auto first = entry("0f6a33c2-5d1b-4c7e-9a3b-2e1d4f5a6b7c", -12.5,
                             CleanupActionKind::deletePermanently, 3, 9'007'199'254'740'993);
    // Has more digits than a double keeps. The file shows 787654321.1234568, which is enough to
    // read the same value back.
    const auto second = entry(idB, 787654321.123456789);
    store.append(first);
    store.append(second);

    // The entry appended last stands first, and the id given in lower case is written in upper
    // case.
    EXPECT_EQ(fileContents(logPath()),
              R"([{"id":"00000000-0000-4000-8000-00000000000B","timestamp":787654321.1234568,)"
              R"("action":"moveToTrash","targetsCount":1,"bytesFreed":10},)"
              R"({"id":"0F6A33C2-5D1B-4C7E-9A3B-2E1D4F5A6B7C","timestamp":-12.5,)"
              R"("action":"deletePermanently","targetsCount":3,"bytesFreed":9007199254740993}])");
    EXPECT_EQ(testing::filePermissions(logPath()), 0600u);
    EXPECT_EQ(makeStore().entries(), (std::vector{second, first}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(OperationLogStoreTest, LoadSortsNewestFirstKeepingTiesAndAppendAppliesTheLimit) {
    // Times 1, 5, 3, 5 load as B, D, C, A. B and D tie at 5 and keep their order in the file, so
    // the sort has to be stable.
    writeLog("[" + objectText(idA, "1") + "," + objectText(idB, "5") + "," + objectText(idC, "3") +
             "," + objectText(idD, "5") + "]");
    // Four entries stay visible under a limit of three, because loading does not trim; the next
    // append does.
    auto store = makeStore(3);
    EXPECT_EQ(store.entries(),
              (std::vector{entry(idB, 5), entry(idD, 5), entry(idC, 3), entry(idA, 1)}))
        << "the limit is not applied at load";

    // Time 0 is older than the rest, yet the append puts it first, and the cut to three then drops
    // C and A from the end.
    const auto older = entry("00000000-0000-4000-8000-0000000000EE", 0);
    store.append(older);
    const std::vector expected{older, entry(idB, 5), entry(idD, 5)};
    EXPECT_EQ(store.entries(), expected) << "an append goes first whatever its time";
    // A reload sorts by time again, so the same three entries come back with the old one last.
    EXPECT_EQ(makeStore(3).entries(), (std::vector{entry(idB, 5), entry(idD, 5), older}));
}

TEST_F(OperationLogStoreTest, AnUndoReplacesOrRemovesItsEntryInTheFile) {
    auto store = makeStore();
    store.append(entry(idA, 1));
    store.append(entry(idB, 2, CleanupActionKind::moveToTrash, 3, 300));
    store.append(entry(idC, 3));

    // Keeps the entry's id and place but lowers its counts from 3 targets and 300 bytes to 1 and
    // 100, as after a partial undo.
    store.replace(entry(idB, 2, CleanupActionKind::moveToTrash, 1, 100));
    store.remove(*UUID::fromString(idC));
    // D was never appended: a replace must not insert it, and the remove after it finds nothing.
    store.replace(entry(idD, 4));
    store.remove(*UUID::fromString(idD));

    const std::vector expected{entry(idB, 2, CleanupActionKind::moveToTrash, 1, 100),
                               entry(idA, 1)};
    EXPECT_EQ(store.entries(), expected) << "an unknown id changes nothing";
    EXPECT_EQ(makeStore().entries(), expected);
}

TEST_F(OperationLogStoreTest, LimitsBelowOneKeepOnlyTheLastAppend) {
    // Zero and negative limits behave like 1. The entry just appended is kept, in memory and in
    // the file.
    for (const std::int64_t limit : {0, -5, 1}) {
        SCOPED_TRACE(limit);
        std::filesystem::remove_all(logFolder());
        auto store = makeStore(limit);
        store.append(entry(idA, 1));
        store.append(entry(idB, 2));
        EXPECT_EQ(store.entries(), (std::vector{entry(idB, 2)}));
        EXPECT_EQ(makeStore(limit).entries(), (std::vector{entry(idB, 2)}));
    }
}

TEST_F(OperationLogStoreTest, ClearWritesAnEmptyArrayCreatingTheFolders) {
    auto store = makeStore();
    // Clearing a log that has no file yet still writes one, so the folders are created on this
    // path too, open to the owner alone.
    store.clear();
    EXPECT_EQ(fileContents(logPath()), "[]");
    EXPECT_EQ(testing::filePermissions(logFolder()), 0700u);

    store.append(entry(idA, 1));
    store.clear();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(fileContents(logPath()), "[]");
}

TEST_F(OperationLogStoreTest, AnUndecodableFileIsSetAsideAtTheNextWriteNeverOverwritten) {
    // From empty text and wrong top-level types to single bad fields. The fourth has one valid
    // entry before one without `bytesFreed`: a single bad entry makes the whole file undecodable,
    // and the valid one is not salvaged.
    const std::vector<std::string> badFiles{
        "",
        "{}",
        "not json",
        "[" + objectText(idA, "1") + R"(,{"id":")" + idB +
            R"(","timestamp":2,"action":"moveToTrash","targetsCount":1}])",
        R"([{"id":"00000000-0000-4000-8000-00000000000A","timestamp":1,"action":"shred","targetsCount":1,"bytesFreed":1}])",
        R"([{"id":"not-a-uuid","timestamp":1,"action":"moveToTrash","targetsCount":1,"bytesFreed":1}])",
        R"([{"id":"00000000-0000-4000-8000-00000000000A","timestamp":1,"action":"moveToTrash","targetsCount":1.5,"bytesFreed":1}])",
    };
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(bad);
        std::filesystem::remove_all(logFolder());
        messages.clear();
        writeLog(bad);

        // Loading reports the problem once and starts with an empty log, but leaves the bytes
        // where they are.
        auto store = makeStore();
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(fileContents(logPath()), bad) << "the load changes nothing";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_THAT(messages[0], HasSubstr("cannot be decoded"));

        // The first write moves the bad file aside unchanged, then saves a log that holds the new
        // entry alone.
        store.append(entry(idC, 3));
        const auto copies = corruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(fileContents(logFolder() + "/" + copies[0]), bad);
        EXPECT_EQ(makeStore().entries(), (std::vector{entry(idC, 3)}));
        // The file is now the store's own, so a further write must not set it aside again.
        store.append(entry(idD, 4));
        EXPECT_EQ(corruptCopies().size(), 1u) << "set aside once";
    }
}

TEST_F(OperationLogStoreTest, AnUndecodableFileThatCannotBeSetAsideIsNeverWritten) {
    writeLog("{}");
    auto store = makeStore();
    {
        // Faults apply to renames only, so it is the move aside that fails here.
        testing::FileFaults faults({FileOperation::rename});
        faults.refuseFrom(1, EIO);
        // A true outcome is a failure. The entry stays in memory while the undecodable file keeps
        // its bytes.
        EXPECT_TRUE(store.append(entry(idA, 1)));
    }
    EXPECT_EQ(fileContents(logPath()), "{}");
    EXPECT_EQ(store.entries(), (std::vector{entry(idA, 1)}));
    EXPECT_THAT(messages.back(), HasSubstr("cannot be moved aside"));

    // With renames working again, this one append sets the old file aside and saves both entries,
    // including the one that failed before.
    EXPECT_EQ(store.append(entry(idB, 2)), std::nullopt);
    EXPECT_EQ(corruptCopies().size(), 1u);
    EXPECT_EQ(makeStore().entries(), (std::vector{entry(idB, 2), entry(idA, 1)}));
}

TEST_F(OperationLogStoreTest, AFullDiskIsReportedKeptInMemoryAndWrittenByTheNextChange) {
    auto store = makeStore();
    store.append(entry(idA, 1));
    const std::string before = fileContents(logPath());
    {
        testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, ENOSPC);
        const SaveOutcome failed = store.append(entry(idB, 2));
        ASSERT_TRUE(failed);
        EXPECT_THAT(failed->reason, HasSubstr(systemMessage(ENOSPC)));
        EXPECT_EQ(store.entries(), (std::vector{entry(idB, 2), entry(idA, 1)}));
        // Fails on disk but empties memory, so A is gone from the store while the file still holds
        // it. The append that follows leaves B alone in memory.
        EXPECT_TRUE(store.clear()) << "a disk that stays full fails every change";
        EXPECT_TRUE(store.append(entry(idB, 2)));
    }
    EXPECT_EQ(store.entries(), (std::vector{entry(idB, 2)}));
    // Three failed saves leave the previous file byte for byte as it was.
    EXPECT_EQ(fileContents(logPath()), before);
    ASSERT_EQ(messages.size(), 1u) << "a disk that stays full is logged once";
    EXPECT_THAT(messages[0], HasSubstr("could not be saved"));
    EXPECT_THAT(messages[0], HasSubstr(systemMessage(ENOSPC)));
    EXPECT_EQ(folderEntries(logFolder()), std::set<std::string>{"operation-log.json"})
        << "no temporary sibling is left";

    // The first save that works writes the whole log from memory, so B reaches the disk along with
    // C, and the recovery is logged.
    EXPECT_EQ(store.append(entry(idC, 3)), std::nullopt);
    EXPECT_EQ(messages.back(), "operation log saved again");
    EXPECT_EQ(makeStore().entries(), (std::vector{entry(idC, 3), entry(idB, 2)}));
}

} // namespace
} // namespace kelvane
