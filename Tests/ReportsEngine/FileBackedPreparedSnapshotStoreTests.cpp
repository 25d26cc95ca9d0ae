/*
 * Exercises the store of prepared entry lists through its calls and through the bytes it leaves in
 * its two folders, entries and metadata. Helpers plant records as an earlier run would have left
 * them, and DiskHook refuses a file operation or stops a writer at a chosen step. A second store
 * opened on the same folder then stands for the next process and must work from the disk alone. A
 * store does its cleanup at its first use, so tests that plant files for an open store call status
 * beforehand, while tests of the cleanup open a new store afterwards.
 */
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "ReportsFixtures.h"
#include "Support/FileOperationHook.h"
#include "Support/FileStamp.h"
#include "Support/FileSystemError.h"
#include "Support/JsonWriter.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace kelvane {

// GoogleTest finds this by argument-dependent lookup, so it must stay in kelvane and out of the
// unnamed namespace below. Sorted keys keep the text of a failed comparison the same from run to
// run.
inline void PrintTo(const PreparedSnapshotStatus& status, std::ostream* out) {
    *out << encodeJson(status, {.keyOrder = JsonKeyOrder::sorted});
}

namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::row;
using testing::writeRawFile;
using Entries = std::vector<SnapshotFootprintEntry>;
using Metadata = FileBackedPreparedSnapshotStore::PreparedSnapshotMetadata;
using OperationFilter = std::function<bool(FileOperation, const std::string&)>;

/// What a test throws from the hook to stop a writer dead, as a kill would.
struct Killed {};

/// Installed for its lifetime: fails the operations `refuse` picks with ENOSPC, and kills the
/// writer right after the first operation `killAfter` picks has succeeded.
class DiskHook final : public FileOperationHook {
public:
    // There is one hook at a time: a second DiskHook would replace the first, and the end of
    // either clears the hook instead of restoring the other. Give each its own block, and close
    // the block before files are checked or written normally.
    DiskHook() { setFileOperationHook(this); }
    ~DiskHook() override { setFileOperationHook(nullptr); }
    // The destructor of a copy would remove the hook while the original was still meant to be
    // active.
    DiskHook(const DiskHook&) = delete;
    DiskHook& operator=(const DiskHook&) = delete;

    // The result is an errno value, where 0 lets the operation go ahead. The filter is tested for
    // being empty first, because calling an empty std::function throws.
    int before(FileOperation operation, const std::string& path) override {
        return refuse && refuse(operation, path) ? ENOSPC : 0;
    }
    // The flag is set before the throw so that file operations made while the stack unwinds pass
    // through. A second exception thrown from cleanup code during unwinding could end the whole
    // test program.
    void after(FileOperation operation, const std::string& path) override {
        if (!killed && killAfter && killAfter(operation, path)) {
            killed = true;
            throw Killed{};
        }
    }

    // Either filter may be left empty: then nothing is refused, or nobody is killed.
    OperationFilter refuse;
    OperationFilter killAfter;
    bool killed = false;
};

// A rename is reported with its destination path, so this picks the moment at which a finished
// file takes its final name. The target is captured by value, since the filter outlives the
// argument.
OperationFilter renameTo(const std::string& target) {
    return [target](FileOperation operation, const std::string& path) {
        return operation == FileOperation::rename && path == target;
    };
}

/// As if a process that has since ended had written the file.
void makeOlderThanThisProcess(const std::string& path) {
    // The modification time of the file is what changes here; the updatedAt inside a record stays
    // as written. A day is far more than a test run lasts, so the file surely predates this
    // process.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(24));
}

// Temporary files have names that start with a dot, so an empty set after a failed write means
// that it removed what it had begun.
std::set<std::string> hiddenNames(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : folderEntries(folder))
        if (name.starts_with('.'))
            names.insert(name);
    return names;
}

/// Ids that sort as their numbers do.
UUID numbered(int number) {
    // 36 characters and the closing zero make 37. Twelve zero-padded hex digits make text order
    // equal number order: 100 ends in 000000000064. Note that numbered(10) ends in 00000000000A
    // and so equals the fixture's `id`; a test that needs them distinct must avoid that number.
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012X", number);
    return *UUID::fromString(text);
}

// Gives every test an empty temporary folder, a store with a limit of 12 on a subfolder of it, and
// one fixed session id. Helpers that take a store use it only for its file paths when writing, so
// the records they plant bypass its saving and pruning.
class FileBackedPreparedSnapshotStoreTests : public ::testing::Test {
protected:
    std::string root() const { return folder.path() + "/prepared"; }

    /// A metadata file written as an earlier run would have, with its own date.
    void writeMetadata(const FileBackedPreparedSnapshotStore& target, const UUID& sessionID,
                       PreparedSnapshotStatus status, Date updatedAt) {
        writeMetadataFile(target.metadataFilePath(sessionID), sessionID, std::move(status),
                          updatedAt);
    }

    // Path and session are separate arguments so that a record can be put under the name of a
    // session other than the one it names.
    static void writeMetadataFile(const std::string& path, const UUID& sessionID,
                                  PreparedSnapshotStatus status, Date updatedAt) {
        // The nullopt leaves out the stamp of the entries file. With no stamp to compare, the
        // store believes the recorded count, so the caller has to keep count and rows in step if
        // it wants a consistent record.
        writeRawFile(
            path,
            encodeJson(Metadata{sessionID, std::move(status), updatedAt, std::nullopt},
                       {.keyOrder = JsonKeyOrder::sorted, .dateForm = JsonDateForm::iso8601}));
    }

    /// A ready record of one row, as an earlier run would have left it.
    void writeReady(const FileBackedPreparedSnapshotStore& target, const UUID& sessionID,
                    Date updatedAt) {
        writeMetadata(target, sessionID, PreparedSnapshotStatus::ready(1), updatedAt);
        // A ready record without its entries file reads as unavailable, so both files are needed,
        // and the single row matches the count of 1.
        writeRawFile(target.entriesFilePath(sessionID), R"([{"bytes":1,"path":"/r"}])");
    }

    /// Ready records numbered 1 to `count`, all updated in the same second.
    std::vector<UUID> writeTiedReadyRecords(int count) {
        // The first use creates the folders written to below, and gets its cleanup over while
        // there is nothing to clean.
        store.status(id);
        std::vector<UUID> written;
        for (int number = 1; number <= count; ++number) {
            written.push_back(numbered(number));
            // With one date for all, only the ids can decide which record ranks first.
            writeReady(store, written.back(), Date(800'000'000.0));
        }
        return written;
    }

    /// Those of `sessionIDs` that still read as the ready record writeReady left, in order.
    static std::vector<UUID> keptRecords(FileBackedPreparedSnapshotStore& target,
                                         const std::vector<UUID>& sessionIDs) {
        std::vector<UUID> kept;
        for (const UUID& sessionID : sessionIDs) {
            // Both are asked, because a record can survive while its rows are gone. The first call
            // also triggers the store's first-use cleanup, so on a new store the result is what is
            // left after it.
            if (target.status(sessionID) == PreparedSnapshotStatus::ready(1) &&
                target.loadEntries(sessionID).size() == 1)
                kept.push_back(sessionID);
        }
        return kept;
    }

    static nlohmann::json metadataJson(const FileBackedPreparedSnapshotStore& target,
                                       const UUID& sessionID) {
        return nlohmann::json::parse(fileContents(target.metadataFilePath(sessionID)));
    }

    static nlohmann::json stampJson(const std::string& path) {
        // The file must exist: the result is dereferenced without a check.
        const FileStamp stamp = *FileStamp::ofFile(path);
        // The keys are those of the entriesFile object in a record, so the two can be compared
        // directly.
        return {{"byteCount", stamp.byteCount}, {"fingerprint", stamp.fingerprint}};
    }

    // Must be declared before the store: root() reads it while the store is being constructed, and
    // it has to outlive the store.
    testing::TemporaryFolder folder;
    FileBackedPreparedSnapshotStore store{root(), 12};
    const UUID id = *UUID::fromString("00000000-0000-0000-0000-00000000000A");
};

// Asking about an unknown session is no error, and even a plain status call creates the two
// folders. The final delete has no expectation of its own; it is enough that it does not throw.
TEST_F(FileBackedPreparedSnapshotStoreTests, NothingWrittenIsUnavailable) {
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::unavailable());
    EXPECT_EQ(folderEntries(root()), (std::set<std::string>{"entries", "metadata"}));
    EXPECT_TRUE(store.loadEntries(id).empty());
    EXPECT_EQ(store.entriesFileURL(id), std::nullopt);
    store.deletePrepared(id);
}

TEST_F(FileBackedPreparedSnapshotStoreTests, SavedEntriesAreNormalisedAndReady) {
    store.saveEntries(id, {row("/r/b/", 4), row("/r/zero", 0), row("/r/a", 4), row("/r", 9)});
    // Of the four rows the one of 0 bytes goes and "/r/b/" loses its slash. The rest are ordered
    // by size downwards, then by path: 9 first, then the two of 4 with /r/a before /r/b. Hence the
    // count of 3.
    const Entries stored{row("/r", 9), row("/r/a", 4), row("/r/b", 4)};
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(3));
    EXPECT_EQ(store.loadEntries(id), stored);
    EXPECT_EQ(store.entriesFileURL(id), store.entriesFilePath(id));
    const auto metadata = nlohmann::json::parse(fileContents(store.metadataFilePath(id)));
    EXPECT_EQ(metadata["status"], nlohmann::json::parse(R"({"ready":{"entryCount":3}})"));
    EXPECT_EQ(metadata["sourceScanSessionID"], id.uuidString());
    EXPECT_TRUE(Date::fromISO8601(metadata["updatedAt"].get<std::string>()).has_value());
    // Uses value with a default because indexing a const json object with a missing key is
    // undefined; this way a missing stamp is an ordinary failed comparison.
    EXPECT_EQ(metadata.value("entriesFile", nlohmann::json()),
              stampJson(store.entriesFilePath(id)));
    // Looks at the raw text, since parsing would hide the indentation and the space before the
    // colon.
    EXPECT_NE(fileContents(store.metadataFilePath(id)).find("\n  \"status\" : {"),
              std::string::npos);

    // Both rows are dropped for having no positive size. An empty list is still a finished
    // preparation, so the status is ready with 0 and not unavailable.
    store.saveEntries(id, {row("/r", 0), row("/r/x", -2)});
    EXPECT_EQ(fileContents(store.entriesFilePath(id)), "[]");
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(0));
}

// The list is written a stretch at a time; the file must still be the one array of its rows,
// also across the stretches of a list of more than a megabyte.
TEST_F(FileBackedPreparedSnapshotStoreTests, EntriesFileIsTheArrayOfItsRowsWhateverItsLength) {
    Entries many;
    // Each row takes at least 39 bytes, so 40,000 of them pass 1.5 million. The quotes need
    // escaping and é takes two bytes in UTF-8, which would expose a stretch joined wrongly.
    for (int index = 0; index < 40'000; ++index)
        many.push_back(row("/r/folder \"" + std::to_string(index) + "\"/é", index + 1));
    // No row, one row and many rows cover the brackets alone, a row without a comma and rows with
    // commas between stretches.
    const std::vector<Entries> lists{{}, {row("/r/a/b", 7)}, many};
    for (const Entries& entries : lists) {
        const std::string path = folder.path() + "/entries.json";
        reportsStore::writeEntriesFile(path, entries);
        // Encoding the whole list in one go serves as the reference for the piecewise writer.
        EXPECT_EQ(fileContents(path), encodeJson(entries, reportsStore::entriesEncoding))
            << entries.size() << " rows";
        EXPECT_EQ(reportsStore::readEntriesFile(path), entries);
    }
}

// Walks through the combinations of the two files: first a record that decides by itself, then a
// ready record without rows, rows without a record, and last a record that cannot be read.
TEST_F(FileBackedPreparedSnapshotStoreTests, StatusFollowsTheMetadataAndTheEntriesFile) {
    store.markPreparing(id);
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::preparing());
    store.saveEntries(id, {row("/r", 1)});
    store.markFailed(id, "disk full");
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::failed("disk full"));
    store.markPreparing(id);
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::preparing());
    // The rows saved earlier are still there: entriesFileURL goes by the file, whatever the record
    // says about failure or preparation.
    EXPECT_EQ(store.entriesFileURL(id), store.entriesFilePath(id));
    store.markFailed(id, "disk full");

    // A count alone is not enough. The record promises 5 rows, but with the entries file gone the
    // session is unavailable.
    writeMetadata(store, id, PreparedSnapshotStatus::ready(5), Date::now());
    std::filesystem::remove(store.entriesFilePath(id));
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::unavailable());

    std::filesystem::remove(store.metadataFilePath(id));
    // Without a record the rows themselves are counted, 2 here. A file that cannot be decoded
    // counts as 0 rows and still reads as ready.
    writeRawFile(store.entriesFilePath(id), R"([{"bytes":1,"path":"/a"},{"bytes":2,"path":"/b"}])");
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(2));
    writeRawFile(store.entriesFilePath(id), "garbage");
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(0));

    writeRawFile(store.metadataFilePath(id), "{");
    const PreparedSnapshotStatus broken = store.status(id);
    EXPECT_EQ(broken.statusCase(), PreparedSnapshotStatus::Case::failed);
    // Only the presence of a message is checked, so its wording is free to change.
    EXPECT_FALSE(broken.message().empty());
}

TEST_F(FileBackedPreparedSnapshotStoreTests, SavedEntriesFileIsCopiedAsItIs) {
    const std::string source = folder.path() + "/built.json";
    const std::string bytes = R"([{"bytes":3,"path":"/r"},{"bytes":1,"path":"/r/a"}])";
    writeRawFile(source, bytes);
    // The negative count is recorded as 0, while the status below gives 2, the number of rows
    // really in the file. The source is left in place, so the caller still owns it.
    store.saveEntriesFile(id, source, -3);
    EXPECT_EQ(fileContents(store.entriesFilePath(id)), bytes);
    EXPECT_EQ(fileContents(source), bytes);
    EXPECT_NE(fileContents(store.metadataFilePath(id)).find("\"entryCount\" : 0"),
              std::string::npos);
    EXPECT_EQ(metadataJson(store, id)["entriesFile"], stampJson(store.entriesFilePath(id)));
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(2));

    // A failed re-preparation leaves the previous entries ready.
    store.markPreparing(id);
    // The copy fails because its source does not exist. The ready record was never replaced by a
    // preparing one, so nothing has to be restored.
    EXPECT_THROW(store.saveEntriesFile(id, folder.path() + "/missing.json", 4), FileSystemError);
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(2));
    EXPECT_EQ(fileContents(store.entriesFilePath(id)), bytes);

    store.deletePrepared(id);
    EXPECT_TRUE(folderEntries(root() + "/entries").empty());
    EXPECT_TRUE(folderEntries(root() + "/metadata").empty());
}

TEST_F(FileBackedPreparedSnapshotStoreTests, PruneDropsTheOldestBeyondTheLimit) {
    // Without this first use, the cleanup would meet the planted records at markPreparing instead
    // of finding an empty folder.
    store.status(id);
    std::vector<UUID> ids;
    for (int index = 0; index < 12; ++index) {
        ids.push_back(UUID::random());
        // Each record is dated later than the one before, which makes ids[0] the oldest and the
        // first to go.
        writeReady(store, ids.back(), Date(800'000'000.0 + index));
    }
    writeRawFile(root() + "/metadata/.hidden", "");
    const UUID unreadable = UUID::random();
    writeRawFile(store.metadataFilePath(unreadable), "not json");
    // A preparation under way takes no place: 14 visible items, 13 readable, nothing goes.
    store.markPreparing(id);
    EXPECT_EQ(keptRecords(store, ids), ids);
    // Once it is ready it does, and the oldest goes.
    store.saveEntries(id, {row("/r", 1)});
    EXPECT_FALSE(std::filesystem::exists(store.metadataFilePath(ids[0])));
    EXPECT_FALSE(std::filesystem::exists(store.entriesFilePath(ids[0])));
    // Thirteen ready records against a limit of 12 cost one: eleven of the planted ones and the
    // new one remain. The unreadable record and the hidden file take no place and are not removed.
    EXPECT_EQ(keptRecords(store, ids), std::vector(ids.begin() + 1, ids.end()));
    EXPECT_TRUE(std::filesystem::exists(store.metadataFilePath(unreadable)));
    EXPECT_TRUE(std::filesystem::exists(root() + "/metadata/.hidden"));
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(1));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, PreparationsNeverTakeThePlaceOfReadyRecords) {
    // Twelve ready records fill the limit exactly, so any preparation that took a place would push
    // one of them out.
    const std::vector<UUID> ready = writeTiedReadyRecords(12);
    const UUID left = numbered(100);
    const UUID killed = numbered(101);
    store.markPreparing(left);
    {
        DiskHook hook;
        // The kill comes once the preparing record has its final name, so the file is there
        // although markPreparing never returned.
        hook.killAfter = renameTo(store.metadataFilePath(killed));
        EXPECT_THROW(store.markPreparing(killed), Killed);
    }
    EXPECT_EQ(keptRecords(store, ready), ready);

    // The next process settles both preparations and, the folder being full, drops them.
    for (const UUID& interrupted : {left, killed})
        makeOlderThanThisProcess(store.metadataFilePath(interrupted));
    // Opened with the default limit. The twelve records left at the end rely on that default being
    // 12; with a higher one the interrupted preparations would stay as failed.
    FileBackedPreparedSnapshotStore restarted(root());
    EXPECT_EQ(keptRecords(restarted, ready), ready);
    EXPECT_EQ(restarted.status(left), PreparedSnapshotStatus::unavailable());
    EXPECT_EQ(restarted.status(killed), PreparedSnapshotStatus::unavailable());
    EXPECT_EQ(folderEntries(root() + "/metadata").size(), 12U);
}

// The previous entries stay ready until the new ones are complete, also for the next process
// when this one stops in between, and a full folder never drops them as a preparation.
TEST_F(FileBackedPreparedSnapshotStoreTests, ARePreparationKeepsThePreviousEntriesReady) {
    FileBackedPreparedSnapshotStore three(root(), 3);
    const Entries previous{row("/r", 2), row("/r/a", 1)};
    three.saveEntries(id, previous);
    const std::string recordBefore = fileContents(three.metadataFilePath(id));
    three.markPreparing(id);
    EXPECT_EQ(three.status(id), PreparedSnapshotStatus::ready(2));
    // Marking a ready session as preparing must not touch its record. If it did, a process stopped
    // before the save would leave good rows under a record that says preparing.
    EXPECT_EQ(fileContents(three.metadataFilePath(id)), recordBefore);
    // Two more sessions bring the folder to its limit of 3, with the record under re-preparation
    // as the oldest and so the one most at risk.
    for (const int other : {1, 2}) {
        three.markPreparing(numbered(other));
        three.saveEntries(numbered(other), {row("/o", 1)});
    }
    {
        DiskHook hook;
        // Stops at the first write, which goes to a temporary file. No rename has happened yet, so
        // both final files still hold the previous preparation.
        hook.killAfter = [](FileOperation operation, const std::string&) {
            return operation == FileOperation::write;
        };
        EXPECT_THROW(three.saveEntries(id, {row("/n", 5)}), Killed);
    }
    FileBackedPreparedSnapshotStore restarted(root(), 3);
    EXPECT_EQ(restarted.status(id), PreparedSnapshotStatus::ready(2));
    EXPECT_EQ(restarted.loadEntries(id), previous);
    EXPECT_EQ(keptRecords(restarted, {numbered(1), numbered(2)}),
              (std::vector{numbered(1), numbered(2)}));
    // The interrupted attempt must not block a later one: the same session can be prepared again
    // and now gives the single new row.
    restarted.markPreparing(id);
    restarted.saveEntries(id, {row("/n", 5)});
    EXPECT_EQ(restarted.status(id), PreparedSnapshotStatus::ready(1));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, EqualTimesAtTheLimitRankByID) {
    const std::vector<UUID> tied = writeTiedReadyRecords(4);
    // As a prune killed before its removals leaves it: the first use trims to the limit.
    FileBackedPreparedSnapshotStore three(root(), 3);
    // Of ids 1 to 4 with equal dates, 1 to 3 stay and 4 goes, during the first status call inside
    // keptRecords.
    EXPECT_EQ(keptRecords(three, tied), std::vector(tied.begin(), tied.begin() + 3));
    // The record just written stays; of the tied others, the last by id goes.
    three.markFailed(numbered(99), "failed");
    // The failed record takes one of the three places, so 3 is dropped and 1 and 2 stay. Its own
    // id, 99, would rank last in a tie, yet it is kept.
    EXPECT_EQ(keptRecords(three, tied), std::vector(tied.begin(), tied.begin() + 2));
    EXPECT_EQ(three.status(numbered(99)), PreparedSnapshotStatus::failed("failed"));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, PruneNeverDropsTheRecordJustWritten) {
    FileBackedPreparedSnapshotStore small(root(), 0);
    // A limit below 1 is raised to 1, since a store that kept nothing would drop each record as it
    // was written.
    EXPECT_EQ(small.retentionLimit(), 1);
    small.status(id);
    // An earlier record dated ahead of this machine's clock would sort first by its date.
    const UUID ahead = UUID::random();
    writeMetadata(small, ahead, PreparedSnapshotStatus::ready(1), Date::now().addingSeconds(3600));
    // One place for two records: the one written by this call keeps it, though the other is dated
    // an hour later.
    small.markFailed(id, "failed");
    EXPECT_EQ(small.status(id), PreparedSnapshotStatus::failed("failed"));
    EXPECT_FALSE(std::filesystem::exists(small.metadataFilePath(ahead)));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, EntriesReplacedAfterTheMetadataAreCounted) {
    const std::string built = folder.path() + "/built.json";
    writeRawFile(built, R"([{"bytes":3,"path":"/n"},{"bytes":1,"path":"/n/a"}])");
    // Both ways of saving put the same two rows in place, so the expectations below hold for
    // either.
    const std::vector<std::pair<const char*, std::function<void()>>> resaves{
        {"saveEntries",
         [&] {
             store.saveEntries(id, {row("/n", 3), row("/n/a", 1)});
         }},
        {"saveEntriesFile", [&] { store.saveEntriesFile(id, built, 2); }},
    };
    for (const auto& [name, resave] : resaves) {
        SCOPED_TRACE(name);
        // Starts each round from a complete record of 3 rows, a count that differs from the 2 rows
        // of the interrupted save.
        store.saveEntries(id, {row("/r", 3), row("/r/a", 2), row("/r/b", 1)});
        {
            DiskHook hook;
            // Leaves the new entries file beside the old record, which still says 3 and carries
            // the stamp of the replaced file.
            hook.killAfter = renameTo(store.entriesFilePath(id));
            EXPECT_THROW(resave(), Killed);
        }
        EXPECT_EQ(store.loadEntries(id).size(), 2U);
        // The stamp no longer fits the file, so the rows are counted and give 2. The new store
        // below repeats this with nothing remembered from the save.
        EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(2));
        EXPECT_EQ(FileBackedPreparedSnapshotStore(root()).status(id),
                  PreparedSnapshotStatus::ready(2));
    }

    // Records written before they named their entries file are taken at their word.
    writeMetadata(store, id, PreparedSnapshotStatus::ready(5), Date::now());
    // The file still holds 2 rows, but this record has no stamp that could contradict its count of
    // 5.
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(5));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, PreparationsOfAnEndedProcessAreSettledAtFirstUse) {
    const UUID complete = UUID::random();
    const UUID nothing = UUID::random();
    const UUID garbled = UUID::random();
    const UUID running = UUID::random();
    store.markPreparing(complete);
    {
        DiskHook hook;
        // The new rows are in place while the record still says preparing: the work was done and
        // only its last step is missing.
        hook.killAfter = renameTo(store.entriesFilePath(complete));
        EXPECT_THROW(store.saveEntries(complete, {row("/r", 2), row("/r/a", 1)}), Killed);
    }
    store.markPreparing(nothing);
    store.markPreparing(garbled);
    // A list cut off in the middle, which cannot be decoded.
    writeRawFile(store.entriesFilePath(garbled), "[{\"bytes\":");
    for (const UUID& ended : {complete, nothing, garbled})
        makeOlderThanThisProcess(store.metadataFilePath(ended));
    // Marked after the others were aged, so its recent modification time tells it apart as work
    // that may still be going on.
    store.markPreparing(running);
    const auto writtenAt = metadataJson(store, complete)["updatedAt"];

    FileBackedPreparedSnapshotStore later(root());
    // Any first call settles the folder, even a question about an unknown session. The record is
    // then read straight from disk, which shows that the outcome was written and not just
    // reported.
    EXPECT_EQ(later.entriesFileURL(UUID::random()), std::nullopt);
    const auto settled = metadataJson(later, complete);
    EXPECT_EQ(settled["status"], nlohmann::json::parse(R"({"ready":{"entryCount":2}})"));
    EXPECT_EQ(settled.value("entriesFile", nlohmann::json()),
              stampJson(later.entriesFilePath(complete)));
    // The old date is kept, so settling a record does not move it ahead of others when a prune
    // ranks them by date.
    EXPECT_EQ(settled["updatedAt"], writtenAt);
    EXPECT_EQ(later.status(complete), PreparedSnapshotStatus::ready(2));
    const auto interrupted =
        PreparedSnapshotStatus::failed("Preparation was interrupted before it finished.");
    // No rows and undecodable rows end the same way. With a preparing record present, garbage is
    // not taken for an empty ready list as it is when there is no record.
    EXPECT_EQ(later.status(nothing), interrupted);
    EXPECT_EQ(later.status(garbled), interrupted);
    EXPECT_EQ(later.status(running), PreparedSnapshotStatus::preparing());
}

TEST_F(FileBackedPreparedSnapshotStoreTests, LeftoversOfKilledWritesGoAtFirstUse) {
    store.status(id);
    std::vector<std::string> stale;
    std::vector<std::string> fresh;
    // Temporary files can be left in the root as well as in both subfolders, so each gets an old
    // and a recent one.
    for (const std::string& where : {root(), root() + "/entries", root() + "/metadata"}) {
        stale.push_back(where + "/.old.prepared.json.0123456789AB.tmp");
        fresh.push_back(where + "/.new.prepared.json.0123456789AB.tmp");
        writeRawFile(stale.back(), "{");
        writeRawFile(fresh.back(), "{");
        // Only these are aged. A recent temporary file may belong to a writer that is still at
        // work, and removing it would break that write.
        makeOlderThanThisProcess(stale.back());
    }
    FileBackedPreparedSnapshotStore later(root());
    EXPECT_EQ(later.status(id), PreparedSnapshotStatus::unavailable());
    for (const std::string& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : fresh)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(FileBackedPreparedSnapshotStoreTests, ARecordUnderAnotherSessionsNameIsSetAside) {
    const std::string metadataFolder = root() + "/metadata";
    const auto setAside = [&](const UUID& named) {
        // A file set aside keeps its full name and gains a suffix, so it can be counted by the
        // session it was filed under.
        const std::string prefix = named.uuidString() + ".prepared.json.corrupt-";
        return std::ranges::count_if(folderEntries(metadataFolder), [&](const std::string& name) {
            return name.starts_with(prefix);
        });
    };

    // Found at the first use of the folder: it would have pruned the entries of the session it
    // names.
    const UUID kept = UUID::random();
    const UUID misnamed = UUID::random();
    store.saveEntries(kept, {row("/r", 1)});
    // The file is named after one session while its content names the other, with an old date that
    // would make it the first to be pruned.
    writeMetadataFile(store.metadataFilePath(misnamed), kept, PreparedSnapshotStatus::ready(1),
                      Date(800'000'000.0));
    FileBackedPreparedSnapshotStore pair(root(), 2);
    pair.markFailed(id, "failed");
    EXPECT_EQ(pair.status(kept), PreparedSnapshotStatus::ready(1));
    EXPECT_EQ(setAside(misnamed), 1);

    // Found by a prune: it would have kept itself in place of the record just written.
    FileBackedPreparedSnapshotStore single(root(), 1);
    // The first use comes before the bad record is planted, which leaves it for the prune to find.
    single.status(id);
    const UUID ahead = UUID::random();
    writeRawFile(single.entriesFilePath(ahead), "[]");
    writeMetadataFile(single.metadataFilePath(ahead), id, PreparedSnapshotStatus::ready(1),
                      Date::now().addingSeconds(3600));
    EXPECT_EQ(single.status(ahead).statusCase(), PreparedSnapshotStatus::Case::failed);
    single.markFailed(id, "failed again");
    EXPECT_EQ(single.status(id), PreparedSnapshotStatus::failed("failed again"));
    EXPECT_EQ(setAside(ahead), 1);
    // Only the record is moved aside; the rows filed under that session stay where they are.
    EXPECT_TRUE(std::filesystem::exists(single.entriesFilePath(ahead)));
}

TEST_F(FileBackedPreparedSnapshotStoreTests, ARemovalKilledHalfwayLeavesNothingReady) {
    const UUID older = UUID::random();
    for (const bool byPrune : {true, false}) {
        SCOPED_TRACE(byPrune ? "prune" : "delete");
        // A folder for each round, so the second does not start with what the first left half
        // removed.
        testing::TemporaryFolder own;
        FileBackedPreparedSnapshotStore single(own.path(), 1);
        single.saveEntries(older, {row("/r", 1)});
        {
            DiskHook hook;
            // Stops after the first of the two files of `older` is gone. Saving another session
            // under a limit of 1 gets there by pruning, deletePrepared directly.
            hook.killAfter = [](FileOperation operation, const std::string&) {
                return operation == FileOperation::unlink;
            };
            if (byPrune)
                EXPECT_THROW(single.saveEntries(id, {row("/s", 1)}), Killed);
            else
                EXPECT_THROW(single.deletePrepared(older), Killed);
        }
        // Shows that the rows must go before the record. Rows without a record read as ready, so
        // the opposite order would bring a deleted session back.
        EXPECT_EQ(single.status(older), PreparedSnapshotStatus::unavailable());

        // The next process to open the folder finishes the removal.
        FileBackedPreparedSnapshotStore restarted(own.path(), 1);
        EXPECT_EQ(restarted.status(older), PreparedSnapshotStatus::unavailable());
        EXPECT_FALSE(std::filesystem::exists(single.metadataFilePath(older)));
    }
}

TEST_F(FileBackedPreparedSnapshotStoreTests, AFullDiskLeavesTheEarlierFilesAsTheyWere) {
    const std::string built = folder.path() + "/built.json";
    writeRawFile(built, R"([{"bytes":5,"path":"/n"}])");
    // Covers the three calls that replace files of a session that is already ready.
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"saveEntries", [&] { store.saveEntries(id, {row("/n", 5)}); }},
        {"saveEntriesFile", [&] { store.saveEntriesFile(id, built, 1); }},
        {"markFailed", [&] { store.markFailed(id, "failed"); }},
    };
    for (const FileOperation refused : {FileOperation::write, FileOperation::fsync}) {
        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(std::string(name) +
                         (refused == FileOperation::write ? " write" : " fsync"));
            // Restores the same starting files each round; it has to run before the hook is
            // installed.
            store.saveEntries(id, {row("/r", 2), row("/r/a", 1)});
            const std::string entries = fileContents(store.entriesFilePath(id));
            const std::string metadata = fileContents(store.metadataFilePath(id));
            {
                DiskHook hook;
                hook.refuse = [refused](FileOperation operation, const std::string& path) {
                    // New content first goes to a .tmp file, so a refusal there comes before the
                    // rename that would replace the earlier file.
                    return operation == refused && path.ends_with(".tmp");
                };
                EXPECT_THROW(write(), FileSystemError);
            }
            EXPECT_EQ(fileContents(store.entriesFilePath(id)), entries);
            EXPECT_EQ(fileContents(store.metadataFilePath(id)), metadata);
            EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(2));
            for (const std::string& where : {root(), root() + "/entries", root() + "/metadata"})
                EXPECT_EQ(hiddenNames(where), std::set<std::string>{}) << where;
        }
    }

    // Full only once the entries are written: the status tells the rows that are there.
    {
        DiskHook hook;
        // The temporary file of a record lies in the metadata folder too, so this lets the entries
        // through and refuses only the record.
        hook.refuse = [&](FileOperation operation, const std::string& path) {
            return operation == FileOperation::write && path.starts_with(root() + "/metadata/");
        };
        EXPECT_THROW(store.saveEntries(id, {row("/n", 5)}), FileSystemError);
    }
    // The old record says 2, but its stamp does not fit the replaced file, so the one new row is
    // counted.
    EXPECT_EQ(store.status(id), PreparedSnapshotStatus::ready(1));
    EXPECT_EQ(hiddenNames(root() + "/metadata"), std::set<std::string>{});
}

} // namespace
} // namespace kelvane
