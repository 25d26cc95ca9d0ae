/*
 * Runs the audit log store against real files in a temporary folder and compares what it returns
 * from memory with a separate decoding of the JSON array on disk. The file holds entries oldest
 * first while the store answers newest first, so the file is turned round before a comparison.
 * Entries go in through append, which reports whether the write failed, or through enqueue, which
 * leaves the write to a thread that is drained when the store is destroyed. Tests that count
 * queued entries on disk therefore destroy the store before they read the file. Other cases refuse
 * writes, tear the file or kill the writing process, then check what a store opened afterwards
 * still holds.
 */
#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

using testing::folderEntries;
using testing::TemporaryFolder;

// The random id keeps two entries of the same second distinct, so a comparison or a search for the
// id finds exactly one. Callers pass whole seconds, which the ISO 8601 text in the file holds
// without loss; entries can then be compared for equality after a round trip.
MCPAuditLogEntry entryAt(double secondsSince1970, std::string method = "tools/list") {
    return MCPAuditLogEntry{.id = UUID::random(),
                            .timestamp = Date::fromSecondsSince1970(secondsSince1970),
                            .tokenID = "0123456789ab",
                            .method = std::move(method),
                            .status = "ok",
                            .resultBytes = 10,
                            .latencyMS = 1.5};
}

// A file that cannot be opened gives an empty string, because the iterator of a failed stream
// equals the end at once. A missing file and an empty one look the same here.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text is out before a store opens the path. It makes no folders: a test that writes the log
// before any store has run must create the data folder first.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

/// The file's entries, which it holds oldest first, newest first.
std::vector<MCPAuditLogEntry> decodedFile(const std::string& path) {
    auto entries = decodeJson<std::vector<MCPAuditLogEntry>>(readFile(path),
                                                             {.dateForm = JsonDateForm::iso8601});
    std::ranges::reverse(entries);
    return entries;
}

// GoogleTest builds a new fixture for each test, so no test sees another's log. The folder must
// stay declared before the path, whose initialiser reads it.
class FileBackedMCPAuditLogStoreTests : public ::testing::Test {
protected:
    TemporaryFolder folder{"kelvane-audit"};
    // The data folder inside the temporary one is left for the store to create at its first write.
    std::string path = FileBackedMCPAuditLogStore::defaultPath(folder.path() + "/data");
    FileBackedMCPAuditLogStore::Log quiet = [](std::string_view) {};
};

TEST_F(FileBackedMCPAuditLogStoreTests, RetentionLimitHasAFloorOf100) {
    // Zero and negative limits are raised to 100 and do not mean "unlimited"; 100 and 101 pin the
    // edge, since 101 must come back unchanged.
    for (const auto& [argument, expected] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 100}, {-3, 100}, {100, 100}, {101, 101}, {5000, 5000}})
        EXPECT_EQ(FileBackedMCPAuditLogStore(path, argument, quiet).retentionLimit(), expected);
}

TEST_F(FileBackedMCPAuditLogStoreTests, WritesNothingUntilTheFirstChangeAndRoundTripsEntries) {
    FileBackedMCPAuditLogStore store(path, 5000, quiet);
    EXPECT_TRUE(store.recentEntries(10).empty());
    // Neither opening nor reading may create the file.
    EXPECT_FALSE(std::ifstream(path).good());

    MCPAuditLogEntry full = entryAt(1'740'830'400, "tools/call");
    full.toolName = "largest_query";
    full.parameters = JSONValue(JSONValue::Object{{"limit", 5}, {"token", "<redacted>"}});
    full.status = "error";
    full.errorCode = "INVALID_JSON";
    full.errorMessage = "Failed to decode JSON";
    const MCPAuditLogEntry bare = entryAt(1'740'830'401);
    store.append(full);
    store.append(bare);

    // These searches look at the raw text, because a decoder would also accept another spacing or
    // date form. They fix the space on both sides of the colon and UTC times in whole seconds.
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\"timestamp\" : \"2025-03-01T12:00:00Z\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"id\" : \"" + full.id.uuidString() + "\""), std::string::npos);
    const std::vector<MCPAuditLogEntry> onDisk = decodedFile(path);
    ASSERT_EQ(onDisk.size(), 2u);
    // The entry appended last comes first, since decodedFile reverses the file's order.
    EXPECT_EQ(onDisk[0], bare);
    EXPECT_EQ(onDisk[1], full);
    // An entry without its optional fields has no keys for them.
    const std::string bareText = encodeJson(bare, {.keyOrder = JsonKeyOrder::sorted});
    for (const char* key : {"toolName", "parameters", "errorCode", "errorMessage"})
        EXPECT_EQ(bareText.find(key), std::string::npos) << key;

    // Opened while the first store still exists, so what it returns can only have come from the
    // file that the appends had already written.
    FileBackedMCPAuditLogStore reopened(path, 5000, quiet);
    EXPECT_EQ(reopened.recentEntries(10), onDisk);
    struct stat status {};
    ::stat(path.c_str(), &status);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(FileBackedMCPAuditLogStoreTests, LoadSortsNewestFirstAndReadsAreClamped) {
    std::vector<MCPAuditLogEntry> entries;
    // 37 and 2100 share no factor, so the products modulo 2100 take each value from 0 to 2099
    // once, out of order: index 56 gives 2072 and index 57 gives 9. The load has to sort, and no
    // two times are equal.
    for (int index = 0; index < 2100; ++index)
        entries.push_back(entryAt(1'700'000'000 + (index * 37 % 2100)));
    ::mkdir((folder.path() + "/data").c_str(), 0700);
    writeFile(path, encodeJson(entries, {.dateForm = JsonDateForm::iso8601}));

    FileBackedMCPAuditLogStore store(path, 5000, quiet);
    const std::vector<MCPAuditLogEntry> recent = store.recentEntries(5000);
    // The store may keep 5000 and the file has 2100, so the 2000 here is the ceiling of a single
    // read, not the retention limit.
    ASSERT_EQ(recent.size(), 2000u);
    for (std::size_t index = 1; index < recent.size(); ++index)
        ASSERT_GE(recent[index - 1].timestamp, recent[index].timestamp);
    // Requests for zero or fewer entries are raised to one.
    EXPECT_EQ(store.recentEntries(0).size(), 1u);
    EXPECT_EQ(store.recentEntries(-4).size(), 1u);
}

// A write appends; the file is written anew, with the newest entries up to the limit, only
// once it would hold more than twice the limit.
TEST_F(FileBackedMCPAuditLogStoreTests, AppendsDropTheOldestBeyondTheLimit) {
    // Held by pointer so that the store can be destroyed before another opens the same path.
    auto store = std::make_unique<FileBackedMCPAuditLogStore>(path, 100, quiet);
    const MCPAuditLogEntry oldest = entryAt(1);
    store->append(oldest);
    // Times 2 to 101 follow the entry at time 1, which makes 101 entries for a limit of 100.
    // Memory drops the oldest at once, while the file keeps all 101.
    for (int index = 0; index < 100; ++index)
        store->append(entryAt(2 + index));
    EXPECT_EQ(store->recentEntries(2000).size(), 100u);
    EXPECT_EQ(decodedFile(path).size(), 101u) << "appended, not rewritten";
    store.reset();
    FileBackedMCPAuditLogStore reopened(path, 100, quiet);
    const std::vector<MCPAuditLogEntry> kept = reopened.recentEntries(2000);
    // Loading applies the limit too: of the 101 entries in the file, the one at time 1 is left
    // out.
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(std::ranges::count(kept, oldest), 0);

    // 101 entries in the file plus these 99 make 200, exactly twice the limit, which is still an
    // append. The next one would make 201, so it rewrites the file with the newest 100.
    for (int index = 0; index < 99; ++index)
        reopened.append(entryAt(200 + index));
    EXPECT_EQ(decodedFile(path).size(), 200u);
    reopened.append(entryAt(300));
    const std::vector<MCPAuditLogEntry> trimmed = decodedFile(path);
    EXPECT_EQ(trimmed, reopened.recentEntries(2000));
    EXPECT_EQ(trimmed.size(), 100u);

    reopened.clear();
    EXPECT_TRUE(reopened.recentEntries(10).empty());
    // After a clear the file still decodes, as an empty array, and the append below has to work
    // from that form, with no earlier element before it.
    EXPECT_TRUE(decodedFile(path).empty());
    const MCPAuditLogEntry afterClear = entryAt(400);
    reopened.append(afterClear);
    EXPECT_EQ(decodedFile(path), std::vector{afterClear});
}

// A file written newest first, as earlier versions did, is read in that order and rewritten
// oldest first by the first write, which then appends to it.
TEST_F(FileBackedMCPAuditLogStoreTests, AFileWrittenNewestFirstIsReadAsSuchAndRewritten) {
    const std::vector<MCPAuditLogEntry> earlier{entryAt(30), entryAt(20), entryAt(10)};
    ::mkdir((folder.path() + "/data").c_str(), 0700);
    writeFile(path, encodeJson(earlier, {.keyOrder = JsonKeyOrder::sorted,
                                         .prettyPrinted = true,
                                         .dateForm = JsonDateForm::iso8601}) +
                        "\n");
    FileBackedMCPAuditLogStore store(path, 100, quiet);
    EXPECT_EQ(store.recentEntries(10), earlier);
    const MCPAuditLogEntry next = entryAt(40);
    store.append(next);
    // Had the new entry just been added behind the newest-first text, the file would read 30, 20,
    // 10, 40 and decode here as 40, 10, 20, 30. The expected 40, 30, 20, 10 proves the rewrite.
    EXPECT_EQ(decodedFile(path), (std::vector{next, earlier[0], earlier[1], earlier[2]}));
}

TEST_F(FileBackedMCPAuditLogStoreTests, AnUndecodableFileIsSetAsideBeforeTheFirstWrite) {
    ::mkdir((folder.path() + "/data").c_str(), 0700);
    // Valid JSON whose one entry has no latency: the decoding fails on a missing field, not on the
    // syntax.
    const std::string withoutLatency = R"([{"id":"0F6A33C2-5D1B-4C7E-9A3B-2E1D4F5A6B7C",
        "timestamp":"2025-03-01T12:00:00Z","tokenID":"t","method":"ping","status":"ok",
        "resultBytes":3}])";
    writeFile(path, withoutLatency);
    std::vector<std::string> messages;
    FileBackedMCPAuditLogStore store(
        path, 100, [&](std::string_view message) { messages.emplace_back(message); });
    EXPECT_TRUE(store.recentEntries(10).empty());
    // Opening alone leaves the undecodable file byte for byte as it was; it is moved only when a
    // write needs its place.
    EXPECT_EQ(readFile(path), withoutLatency);

    store.append(entryAt(5));
    EXPECT_EQ(decodedFile(path).size(), 1u);
    // The name ends in a part the test does not predict, so the file is found by its prefix. Its
    // content must equal the original text, which shows that it was moved and not rewritten.
    std::string asideName;
    for (const std::string& name : folderEntries(folder.path() + "/data"))
        if (name.starts_with("mcp-audit-log.json.corrupt-"))
            asideName = name;
    ASSERT_FALSE(asideName.empty());
    EXPECT_EQ(readFile(folder.path() + "/data/" + asideName), withoutLatency);
    EXPECT_FALSE(messages.empty());
}

TEST_F(FileBackedMCPAuditLogStoreTests, AFolderThatCannotBeMadeKeepsEntriesInMemory) {
    // A regular file in the place of the parent folder makes creating the log impossible for any
    // user, whereas missing permissions would not stop root.
    writeFile(folder.path() + "/blocker", "a file where the folder should be");
    FileBackedMCPAuditLogStore store(folder.path() + "/blocker/mcp-audit-log.json", 100, quiet);
    const MCPAuditLogEntry entry = entryAt(7);
    store.append(entry);
    EXPECT_EQ(store.recentEntries(10), std::vector<MCPAuditLogEntry>{entry});
}

TEST_F(FileBackedMCPAuditLogStoreTests, AFullDiskIsReportedKeepsTheFileAndTheNextWriteHasAll) {
    std::vector<std::string> messages;
    FileBackedMCPAuditLogStore store(
        path, 100, [&](std::string_view message) { messages.emplace_back(message); });
    std::vector<bool> heardFailures;
    // An outcome with a value is a failure and an empty one a success, so true in this list means
    // that the write failed.
    store.setSaveListener(
        [&](const SaveOutcome& outcome) { heardFailures.push_back(outcome.has_value()); });
    const MCPAuditLogEntry first = entryAt(1);
    const MCPAuditLogEntry second = entryAt(2);
    const MCPAuditLogEntry third = entryAt(3);
    store.append(first);
    const std::string before = readFile(path);
    {
        // The faults last as long as this object. Both appends in the block meet a full disk, and
        // the one after it writes normally.
        testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, ENOSPC);
        const SaveOutcome failed = store.append(second);
        ASSERT_TRUE(failed);
        EXPECT_NE(failed->reason.find(systemMessage(ENOSPC)), std::string::npos);
        EXPECT_TRUE(store.append(third));
    }
    // The failed writes must not have changed a byte, not even at the end of the array, where an
    // append starts.
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(store.latestSaveFailure()) << "kept for the diagnostics";
    // Two failures in a row give one message, so a disk that stays full does not fill the log.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("could not be saved"), std::string::npos);

    const MCPAuditLogEntry fourth = entryAt(4);
    EXPECT_EQ(store.append(fourth), std::nullopt);
    EXPECT_EQ(store.latestSaveFailure(), std::nullopt);
    // The second and third entries stayed in memory when their writes failed, and the fourth
    // append writes them along with its own, in order.
    EXPECT_EQ(decodedFile(path), (std::vector{fourth, third, second, first}));
    // The diagnostics hear every write, the failed ones and the one that ends them.
    EXPECT_EQ(heardFailures, (std::vector{false, true, true, false}));
}

TEST_F(FileBackedMCPAuditLogStoreTests, ConcurrentAppendsAreEachOnDiskWhenTheyReturn) {
    FileBackedMCPAuditLogStore store(path, 5000, quiet);
    constexpr int threads = 8;
    constexpr int appendsPerThread = 40;
    // Each worker counts in its own element, so no lock is needed. The elements are int because
    // those of a vector<bool> share bytes, and writing them from several threads would be a race.
    std::vector<int> missing(threads, 0);
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back([&, thread] {
            for (int index = 0; index < appendsPerThread; ++index) {
                const MCPAuditLogEntry entry = entryAt(thread * 1000 + index);
                store.append(entry);
                // Looks for the id in the raw text instead of decoding it: another thread's append
                // may be halfway over the closing bracket at this moment, and the array would not
                // parse.
                if (readFile(path).find(entry.id.uuidString()) == std::string::npos)
                    ++missing[thread];
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(missing, std::vector<int>(threads, 0));
    EXPECT_EQ(decodedFile(path).size(), std::size_t{threads * appendsPerThread});
}

// The endpoint queues its entries from the I/O threads: none of them may wait for a write in
// progress, and destroying the store (a clean stop) writes every entry still queued.
TEST_F(FileBackedMCPAuditLogStoreTests, QueuedEntriesWaitForNoWriteAndTheStopWritesThemAll) {
    auto store = std::make_unique<FileBackedMCPAuditLogStore>(path, 5000, quiet);
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding = false;
    testing::FileFaults faults({FileOperation::write});
    // The hook holds up the first write until the test releases it, which stands for a slow disk.
    // Later writes pass straight through.
    faults.afterEach([&](std::size_t operation, FileOperation) {
        if (operation == 1) {
            holding = true;
            released.wait();
        }
    });
    store->enqueue(entryAt(0));
    // Without this wait the entries below could be queued before the first write had begun, and
    // the test would not show that enqueue returns during a write.
    while (!holding)
        std::this_thread::yield();
    for (int index = 1; index <= 50; ++index)
        store->enqueue(entryAt(index));
    EXPECT_EQ(store->recentEntries(100).size(), 51u) << "every entry is in memory at once";
    // Must come before the reset: destroying the store waits for the queue to be written, and the
    // writer is still held in the hook, so the other order would never finish.
    release.set_value();
    store.reset();
    EXPECT_EQ(decodedFile(path).size(), 51u);
}

// Several I/O threads queue at once: the file ends with every entry, each thread's entries in
// the order that thread queued them.
TEST_F(FileBackedMCPAuditLogStoreTests, ConcurrentlyQueuedEntriesAreAllWrittenInTheirOrder) {
    auto store = std::make_unique<FileBackedMCPAuditLogStore>(path, 5000, quiet);
    constexpr int threads = 8;
    constexpr int entriesPerThread = 200;
    // Sized before the threads start, so the outer vector never moves while each thread adds to
    // its own inner one.
    std::vector<std::vector<UUID>> queued(threads);
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread)
        workers.emplace_back([&, thread] {
            for (int index = 0; index < entriesPerThread; ++index) {
                // The method carries the thread's number into the file, as in "thread-3". The
                // times cannot tell threads apart, since every thread uses the same 200.
                const MCPAuditLogEntry entry = entryAt(index, "thread-" + std::to_string(thread));
                store->enqueue(entry);
                queued[static_cast<std::size_t>(thread)].push_back(entry.id);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    store.reset();

    std::vector<std::vector<UUID>> written(threads);
    // Reversing the decoded entries again restores the file's own order, the one under test.
    // Dropping the seven characters of "thread-" leaves the number that selects the list.
    for (const MCPAuditLogEntry& entry : decodedFile(path) | std::views::reverse)
        written[static_cast<std::size_t>(std::stoi(entry.method.substr(7)))].push_back(entry.id);
    EXPECT_EQ(written, queued);
}

// An append writes over the array's closing bracket: a kill may leave the file anywhere between
// the old text and the new one. Every such file gives back each entry written before, is never
// set aside, and is whole again after the next write.
TEST_F(FileBackedMCPAuditLogStoreTests, AFileTornByAKilledAppendKeepsEveryEarlierEntry) {
    std::vector<MCPAuditLogEntry> earlier;
    {
        FileBackedMCPAuditLogStore store(path, 100, quiet);
        for (int index = 0; index < 3; ++index) {
            // Added at the front, so the list is newest first like the store's answers.
            earlier.insert(earlier.begin(), entryAt(10 + index));
            store.append(earlier.front());
        }
    }
    const std::string before = readFile(path);
    {
        FileBackedMCPAuditLogStore store(path, 100, quiet);
        store.append(entryAt(20, "tools/call"));
    }
    const std::string after = readFile(path);
    // Only the last three bytes of the old text, where the array closes, may be overwritten; all
    // before them must be identical.
    ASSERT_EQ(after.substr(0, before.size() - 3), before.substr(0, before.size() - 3))
        << "the earlier entries stay where they were";
    // The first cut gives the old file unchanged, and each further one adds a byte of the new
    // text, up to one byte short of the complete new file.
    for (std::size_t cut = before.size() - 3; cut < after.size(); ++cut) {
        std::string torn = after.substr(0, cut);
        // A cut inside the old length leaves the old bytes after it in place; beyond that the file
        // just ends. If the old text had 300 bytes, a cut at 298 would give 298 new bytes and 2
        // old ones, and a cut at 350 only 350 new ones.
        if (cut < before.size())
            torn += before.substr(cut);
        writeFile(path, torn);
        FileBackedMCPAuditLogStore store(path, 100, quiet);
        std::vector<MCPAuditLogEntry> read = store.recentEntries(10);
        // Three or four entries are right, depending on whether the cut left the new one whole.
        // The three earlier ones must be the last, as they are the oldest.
        ASSERT_GE(read.size(), 3u) << "cut at " << cut;
        ASSERT_EQ(std::vector(read.end() - 3, read.end()), earlier) << "cut at " << cut;
        const MCPAuditLogEntry next = entryAt(30);
        store.append(next);
        read.insert(read.begin(), next);
        ASSERT_EQ(decodedFile(path), read) << "cut at " << cut;
        ASSERT_EQ(folderEntries(folder.path() + "/data").size(), 1u) << "nothing set aside";
    }
}

// A process killed at any instant of its appends loses none it was told were written.
TEST_F(FileBackedMCPAuditLogStoreTests, AKilledWriterLosesNoAcknowledgedEntry) {
    std::vector<std::string> acknowledged;
    for (int round = 0; round < 4; ++round) {
        // The parent has to close its copy of the write end after the fork. Otherwise the reading
        // loop that follows the kill would never see the end of the pipe and would block.
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // Made after the fork because a child process inherits only the thread that called
            // fork; a writer thread started earlier would not exist in it.
            FileBackedMCPAuditLogStore store(path, 5000, quiet);
            for (int index = 0;; ++index) {
                MCPAuditLogEntry entry = entryAt(1'700'000'000 + round * 1000 + index);
                // The long text makes every append a larger write, so there is more of it for the
                // kill to interrupt.
                entry.parameters = JSONValue(JSONValue::Object{{"text", std::string(600, 'x')}});
                // A failed append ends the child through _exit, which skips the destructors and
                // test reporting copied from the parent. The parent then sees a normal exit, not a
                // signal, and fails the round.
                if (store.append(entry))
                    ::_exit(1);
                const std::string id = entry.id.uuidString();
                // The id is sent only once append has reported success, which is what counts as
                // acknowledged. A pipe write this short is atomic, so the kill cannot leave part
                // of an id.
                if (::write(channel[1], id.data(), id.size()) != static_cast<ssize_t>(id.size()))
                    ::_exit(1);
            }
        }
        ::close(channel[1]);
        std::string id(36, '\0');
        // Rounds read 150, 190, 230 and 270 ids before the kill, and each starts from the file the
        // one before left behind.
        for (int count = 0; count < 150 + 40 * round; ++count) {
            ASSERT_EQ(::read(channel[0], id.data(), id.size()), 36);
            acknowledged.push_back(id);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // What the child wrote before it died was acknowledged too, though not yet read here.
        while (::read(channel[0], id.data(), id.size()) == 36)
            acknowledged.push_back(id);
        ::close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";
    }
    const FileBackedMCPAuditLogStore reopened(path, 5000, quiet);
    std::set<std::string> kept;
    for (const MCPAuditLogEntry& entry : reopened.recentEntries(2000))
        kept.insert(entry.id.uuidString());
    for (const std::string& id : acknowledged)
        EXPECT_TRUE(kept.contains(id)) << id;
    EXPECT_EQ(folderEntries(folder.path() + "/data").size(), 1u) << "nothing set aside";
}

// Goes through the threads of this process as Linux lists them. Names there hold at most 15
// characters, so a longer one would never match. Gives nullopt when no thread has the name.
std::optional<int> nicenessOfThreadNamed(std::string_view name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string comm = readFile(task.path().string() + "/comm");
        if (!comm.empty() && comm.back() == '\n')
            comm.pop_back();
        if (comm != name)
            continue;
        // The niceness is the 19th field; the name in parentheses before it may hold spaces.
        const std::string stat = readFile(task.path().string() + "/stat");
        // Skips the last closing parenthesis and the space after it, so that reading starts at the
        // third field. In "42 (a b) S 1" that is the S, whatever the name contains.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        // The body is empty because the condition does the reading; after the pass for index 19,
        // the string holds the niceness.
        for (int index = 3; index <= 19 && fields >> field; ++index) {
        }
        return std::stoi(field);
    }
    return std::nullopt;
}

// Writing the file is the heaviest work of a busy endpoint; it must not take processor
// time from the threads that answer.
TEST_F(FileBackedMCPAuditLogStoreTests, TheWriterThreadRunsBelowTheAnsweringThreads) {
    // Also when the process itself runs under `nice`: the writer goes below it, not to a fixed
    // niceness that may be above it.
    const int process = ::getpriority(PRIO_PROCESS, 0);
    // Linux stops at 19: a process at 0 expects 10, one at 12 expects 19 and not 22.
    const int expected = std::min(process + 10, 19);
    FileBackedMCPAuditLogStore store(path, 5000, quiet);
    store.enqueue(entryAt(0));
    std::optional<int> niceness;
    // The thread starts, takes its name and lowers its priority in its own time, so the test looks
    // again for about a second before it judges.
    for (int attempt = 0; attempt < 500 && niceness != expected; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        niceness = nicenessOfThreadNamed("kelvane.audit");
    }
    ASSERT_TRUE(niceness.has_value()) << "no writer thread";
    EXPECT_EQ(*niceness, expected);
    // A process already at 19 has nothing below it, so only then may the two be equal.
    if (process < 19) {
        EXPECT_GT(*niceness, process);
    }
}

TEST(MCPAuditLogEntryTests, ClampingMakesNegativeSizesAndBadLatenciesZero) {
    // NaN compares false with every number, so a plain "less than zero" check would let it
    // through.
    const MCPAuditLogEntry clamped = MCPAuditLogEntry::clamped(
        {.resultBytes = -4, .latencyMS = std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(clamped.resultBytes, 0);
    EXPECT_EQ(clamped.latencyMS, 0);
    EXPECT_EQ(MCPAuditLogEntry::clamped({.latencyMS = -1}).latencyMS, 0);
    EXPECT_EQ(MCPAuditLogEntry::clamped({.resultBytes = 9, .latencyMS = 2.5}).latencyMS, 2.5);
}

} // namespace
} // namespace kelvane
