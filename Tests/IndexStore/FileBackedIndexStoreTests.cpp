/*
 * Drives FileBackedIndexStore through its public calls, then checks the bytes, names and
 * permissions on disk, the answers given from memory and the lines logged. The fixture gives a
 * test one temporary folder and one captured log, and makeStore opens the same root every time, so
 * building a second store stands for a restart. Tests that need damaged state save through a store
 * first, then change files by hand and go on with the same store or a new one. Session order
 * matters throughout: a save puts its session at the end of the list, and the total limit takes
 * sessions from the front.
 */
#include "IndexStore/IndexStore.h"
#include "IndexStoreFixtures.h"
#include "Support/Concurrency/CancellationError.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::sampleNode;
using testing::sampleNodes;
using testing::sampleSession;
using testing::TemporaryFolder;
using testing::visitedSessions;
using testing::writeRawFile;

// Fixed identifiers let the format test spell out file names and JSON as literals.
const UUID sessionUUID = UUID::fromString("11111111-2222-3333-4444-555555555555").value();
const UUID nodeUUID = UUID::fromString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE").value();

// Keeps the log lines of every store in a test. The sink holds a pointer to this object, so the
// log has to outlive the stores that write to it; as a fixture member it outlives those local to a
// test body.
class CapturedLog {
public:
    LogSink sink() {
        return [this](std::string_view line) {
            const std::lock_guard lock(mutex_);
            // The view is copied into a string, because the text it points at need not live longer
            // than the call.
            lines_.emplace_back(line);
        };
    }
    std::vector<std::string> lines() {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // Searches a copy taken through lines(), so the mutex is not held during the search. The text
    // has to lie within one logged line; a match across two lines is not found.
    bool contains(std::string_view text) {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& line) { return line.find(text) != line.npos; });
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Each test gets a new fixture, so neither files nor log lines carry over from one test to the
// next. Within one test, all stores share both.
class FileBackedIndexStoreTests : public ::testing::Test {
protected:
    // The fixture does not create this subfolder, so it exists only once a store has made it or a
    // test has.
    std::string root() const { return folder.path() + "/store"; }

    // With the default of one session per root, a second save of the same root prunes the first.
    // Tests that need several sessions of one root pass a higher maxPerRoot.
    FileBackedIndexStore makeStore(std::int64_t maxSessions = 12, std::int64_t maxPerRoot = 1,
                                   std::int64_t maxLoaded = 2) {
        return FileBackedIndexStore(root(), maxSessions, maxPerRoot, maxLoaded,
                                    HomeDirectory("/home/tester"), log.sink());
    }
    // Names come back as a set, so comparisons do not depend on the order in which the folder is
    // listed.
    std::set<std::string> sessionFiles() const { return folderEntries(root() + "/sessions"); }
    std::set<std::string> nodeFiles() const { return folderEntries(root() + "/nodes"); }

    TemporaryFolder folder;
    CapturedLog log;
};

std::string sessionFileName(const ScanSession& session) {
    return session.id.uuidString() + ".session.json";
}
std::string nodeFileName(const ScanSession& session) {
    return session.id.uuidString() + ".nodes.json";
}

// Pins the exact text on disk. A change in key order, slash escaping or date format fails here
// even if the store could still read its own files.
TEST_F(FileBackedIndexStoreTests,
       WritesCompactSortedFilesWithEscapedSlashesAndSessionMilliseconds) {
    FileBackedIndexStore store = makeStore();
    // The date counts seconds from the start of 2001, so 100.75 is written as 00:01:40.750 and the
    // start, ten seconds earlier, as 00:01:30.750.
    ScanSession session = sampleSession("/data/a", 100.75);
    session.id = sessionUUID;
    FileNode node = sampleNode("/data/a/f.txt", 5);
    node.id = nodeUUID;
    // Node dates are written in whole seconds, unlike session dates: 0.5 comes out as 00:00:00Z
    // with no fraction.
    node.modifiedAt = Date(0.5);
    store.save(session, makeNodeList({node}));

    EXPECT_EQ(folderEntries(root()), (std::set<std::string>{"manifest.json", "nodes", "sessions"}));
    EXPECT_EQ(
        fileContents(root() + "/manifest.json"),
        R"({"orderedSessionIDs":["11111111-2222-3333-4444-555555555555"],"schemaVersion":1})");
    EXPECT_EQ(fileContents(root() + "/nodes/11111111-2222-3333-4444-555555555555.nodes.json"),
              R"([{"flags":{"isAccessible":true,"isPackage":false},)"
              R"("id":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE","kind":"file",)"
              R"("modifiedAt":"2001-01-01T00:00:00Z","name":"f.txt","path":"\/data\/a\/f.txt",)"
              R"("sizeInBytes":5}])");
    const std::string sessionText =
        fileContents(root() + "/sessions/11111111-2222-3333-4444-555555555555.session.json");
    // Only the head of the record is compared here; the next checks look for further pieces inside
    // it. The single node of 5 bytes gives the first bucket 5 bytes and 1 item.
    EXPECT_TRUE(sessionText.starts_with(
        R"({"finishedAt":"2001-01-01T00:01:40.750Z","histogramBuckets":[{"bucket":"0-10MB","bytes":5,"items":1})"))
        << sessionText;
    EXPECT_NE(sessionText.find(R"("rootPath":"\/data\/a","startedAt":"2001-01-01T00:01:30.750Z")"),
              std::string::npos);
    // The saved session gets its totals from the node list: f.txt alone makes up the .txt entry.
    EXPECT_NE(
        sessionText.find(R"("topExtensions":[{"bytes":5,"items":1,"key":".txt","risk":"safe"}])"),
        std::string::npos);
    // No value in this record contains a blank or a line break, so finding one would mean that the
    // JSON was written with layout.
    EXPECT_EQ(sessionText.find_first_of(" \n"), std::string::npos);
    // Octal 0600 lets the owner read and write and gives nobody else access. The folder below also
    // needs the execute bit, without which its files could not be opened.
    for (const std::string& path :
         {root() + "/manifest.json", root() + "/sessions/" + sessionFileName(session),
          root() + "/nodes/" + nodeFileName(session)})
        EXPECT_EQ(testing::filePermissions(path), 0600u) << path;
    EXPECT_EQ(testing::filePermissions(root() + "/nodes"), 0700u);
}

// The order of these lines follows the order of work: nodes, then the session, then the manifest,
// and pruning last. A save that stops early thus leaves files the manifest does not list yet, not
// a manifest that names files still to be written.
TEST_F(FileBackedIndexStoreTests, SaveLogsEveryStepInOrder) {
    FileBackedIndexStore store = makeStore();
    store.save(sampleSession("/data/a"), makeNodeList({}));
    // Prefixes that end in a line break fix the whole line; the others stop before a footprint or
    // duration, which differs from run to run.
    const std::vector<std::string> expectedPrefixes = {
        "[IndexStore] save START nodes=0 | footprint=",
        "[IndexStore] ensureLoaded DONE\n",
        "[IndexStore] ensureDirectories DONE\n",
        "[IndexStore] aggregates DONE | footprint=",
        "[IndexStore] persistNodes DONE duration=",
        "[IndexStore] persistSession DONE duration=",
        "[IndexStore] persistManifest DONE duration=",
        "[IndexStore] inMemoryUpdate DONE | footprint=",
        "[IndexStore] prune DONE duration=",
        "[IndexStore] save COMPLETE total=",
    };
    const std::vector<std::string> lines = log.lines();
    // This has to stop the test on a mismatch, since the loop uses the index for both lists.
    ASSERT_EQ(lines.size(), expectedPrefixes.size());
    for (std::size_t index = 0; index < lines.size(); ++index)
        EXPECT_TRUE(lines[index].starts_with(expectedPrefixes[index])) << lines[index];
    EXPECT_TRUE(lines[0].ends_with("MB\n"));
    // An empty node list still gets a file, holding an empty array.
    EXPECT_EQ(fileContents(root() + "/nodes/" + nodeFileName(store.allSessions()[0])), "[]");
}

TEST_F(FileBackedIndexStoreTests, ASecondStoreReadsBackWhatTheFirstSaved) {
    ScanSession first = sampleSession("/data/a", 100.25);
    const ScanSession second = sampleSession("/data/b", 200);
    const std::vector<FileNode> nodes = sampleNodes("/data/a", 20000);
    {
        // This store is gone at the end of the block, so everything read afterwards has to come
        // from disk.
        FileBackedIndexStore store = makeStore();
        store.save(first, makeNodeList(nodes));
        store.save(second, makeNodeList({}));
    }
    FileBackedIndexStore reloaded = makeStore();
    const std::vector<ScanSession> sessions = reloaded.allSessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].finishedAt, Date(100.25))
        << "milliseconds are kept, so that a restored scan's duration reads as before";
    EXPECT_EQ(sessions[0].id, first.id);
    EXPECT_EQ(sessions[1].id, second.id);
    // A new store whose first call is the visit, so nothing else can have loaded it before.
    FileBackedIndexStore visitedFirst = makeStore();
    EXPECT_EQ(visitedSessions(visitedFirst), sessions) << "a visit loads the store first";
    EXPECT_EQ(reloaded.latestSession()->id, second.id);
    EXPECT_EQ(*reloaded.nodes(first.id), nodes);
    // Two calls return the same list object, which shows that the second one neither read the file
    // again nor copied the list.
    EXPECT_EQ(reloaded.nodes(first.id).get(), reloaded.nodes(first.id).get()) << "shared";
    EXPECT_EQ(reloaded.nodesFileURL(first.id), root() + "/nodes/" + nodeFileName(first));
    EXPECT_EQ(reloaded.nodesFileURLNonisolated(UUID::random()), std::nullopt);
}

// Saves write schema version 1. A manifest that says 7 is still accepted, and its session is
// listed.
TEST_F(FileBackedIndexStoreTests, AManifestOfAnotherSchemaVersionLoads) {
    const ScanSession session = sampleSession("/data/a");
    makeStore().save(session, nullptr);
    writeRawFile(root() + "/manifest.json", R"({"orderedSessionIDs":[")" + session.id.uuidString() +
                                                R"("],"schemaVersion":7})");
    EXPECT_EQ(makeStore().allSessions().size(), 1u);
}

// Roots are compared after tidying the path: "/Users/a/./x/" counts as "/Users/a/x", so the second
// save prunes the first. Letter case is kept, so "/Users/A/x" is another root with its own
// allowance.
TEST_F(FileBackedIndexStoreTests, OneSessionPerRootPrunesTheEarlierOneWithItsFiles) {
    FileBackedIndexStore store = makeStore();
    const ScanSession first = sampleSession("/Users/a/x");
    const ScanSession sameRoot = sampleSession("/Users/a/./x/");
    const ScanSession otherCase = sampleSession("/Users/A/x");
    store.save(first, makeNodeList(sampleNodes("/Users/a/x", 2)));
    store.save(sameRoot, nullptr);
    store.save(otherCase, nullptr);

    const std::vector<ScanSession> sessions = store.allSessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].id, sameRoot.id);
    EXPECT_EQ(sessions[1].id, otherCase.id);
    EXPECT_FALSE(sessionFiles().contains(sessionFileName(first)));
    EXPECT_FALSE(nodeFiles().contains(nodeFileName(first)));
    // Asking for a pruned session gives an empty list, not null.
    EXPECT_TRUE(store.nodes(first.id)->empty());
    // Logged by the second save, which found two sessions for one root and kept one.
    EXPECT_TRUE(
        log.contains("[IndexStore] retention pruned=1 kept=1 maxSessions=12 maxPerRoot=1\n"));
}

// Every session here has a root of its own, so the limit of one per root never applies and only
// the total of three decides.
TEST_F(FileBackedIndexStoreTests, TheTotalLimitDropsTheSessionSavedLongestAgo) {
    FileBackedIndexStore store = makeStore(3);
    std::vector<ScanSession> sessions;
    for (int index = 0; index < 3; ++index) {
        sessions.push_back(sampleSession("/root" + std::to_string(index)));
        store.save(sessions.back(), nullptr);
    }
    // Saving the oldest again makes it the most recent, so the second goes instead.
    store.save(sessions[0], nullptr);
    // The order before this save is root1, root2, root0. The fourth session exceeds the limit of
    // three, root1 leaves from the front, and root2, root0, root3 remain.
    store.save(sampleSession("/root3"), nullptr);

    std::vector<UUID> kept;
    for (const ScanSession& session : store.allSessions())
        kept.push_back(session.id);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], sessions[2].id);
    EXPECT_EQ(kept[1], sessions[0].id);
    EXPECT_EQ(sessionFiles().size(), 3u);
    // All of these sessions were saved with a null list, and each still has a node file.
    EXPECT_EQ(nodeFiles().size(), 3u);
}

// Zero and negative limits are raised to one, so a save always keeps at least the session it has
// just stored.
TEST_F(FileBackedIndexStoreTests, LimitsBelowOneActAsOne) {
    FileBackedIndexStore store = makeStore(0, -4, 0);
    EXPECT_EQ(store.maxPersistedSessions(), 1);
    EXPECT_EQ(store.maxPersistedSessionsPerRoot(), 1);
    EXPECT_EQ(store.maxLoadedNodeSessions(), 1);
    store.save(sampleSession("/a"), nullptr);
    store.save(sampleSession("/b"), nullptr);
    // The roots differ, so it is the total limit of one that removes the first session.
    EXPECT_EQ(store.allSessions().size(), 1u);
}

// The sweep runs as part of a save. It deletes a file only if the name has the form the store
// itself writes and belongs to no listed session, or if it is a leftover .tmp file; other names
// are left alone.
TEST_F(FileBackedIndexStoreTests, TheSweepRemovesLeftoversAndUnknownRecordsOnly) {
    FileBackedIndexStore store = makeStore();
    const ScanSession kept = sampleSession("/data/a");
    store.save(kept, nullptr);
    const std::string unknown = UUID::random().uuidString();
    // Each name misses the store's pattern in one way: no known suffix, no identifier before the
    // suffix, or a dot in front of an otherwise fitting name.
    const std::set<std::string> survivors = {"notes.txt", "not-a-uuid.session.json",
                                             "." + unknown + ".session.json"};
    for (const std::string& name : survivors)
        writeRawFile(root() + "/sessions/" + name, "x");
    // The store has already loaded, so these files are met by the sweep of the next save. A load
    // would set an unreadable session file aside instead of deleting it.
    writeRawFile(root() + "/sessions/" + unknown + ".session.json", "x");
    writeRawFile(root() + "/nodes/" + unknown + ".nodes.json", "[]");
    // A .tmp file goes even if the identifier in its name is that of a kept session, and even if
    // the name holds no identifier at all.
    writeRawFile(root() + "/nodes/" + kept.id.uuidString() + ".nodes.json.tmp", "[");
    writeRawFile(root() + "/nodes/whatever.nodes.json.tmp", "[");
    writeRawFile(root() + "/nodes/readme", "x");

    store.save(sampleSession("/data/b"), nullptr);

    std::set<std::string> expectedSessions = survivors;
    for (const ScanSession& session : store.allSessions())
        expectedSessions.insert(sessionFileName(session));
    EXPECT_EQ(sessionFiles(), expectedSessions);
    std::set<std::string> expectedNodes = {"readme"};
    for (const ScanSession& session : store.allSessions())
        expectedNodes.insert(nodeFileName(session));
    EXPECT_EQ(nodeFiles(), expectedNodes);
}

// Without a usable manifest the list is rebuilt from the session files, ordered by finishing time
// because the order of saving is lost.
TEST_F(FileBackedIndexStoreTests, ACorruptManifestIsSetAsideAndTheSessionsPresentListedAgain) {
    const ScanSession older = sampleSession("/data/a", 100);
    const ScanSession newer = sampleSession("/data/b", 200);
    {
        FileBackedIndexStore store = makeStore();
        // Saved in the reverse of finishing order, so that a rebuilt list can be told from the
        // saved one: the manifest had newer, older, and the rebuild gives older, newer.
        store.save(newer, makeNodeList(sampleNodes("/data/b", 2)));
        store.save(older, makeNodeList(sampleNodes("/data/a", 3)));
    }
    // The first text is valid JSON without a schema version, the second is no JSON at all. Both
    // count as corrupt.
    for (const std::string broken : {R"({"orderedSessionIDs":[]})", "not json"}) {
        writeRawFile(root() + "/manifest.json", broken);
        FileBackedIndexStore store = makeStore();
        const std::vector<ScanSession> sessions = store.allSessions();
        ASSERT_EQ(sessions.size(), 2u) << broken;
        EXPECT_EQ(sessions[0].id, older.id) << "rebuilt oldest finished first";
        EXPECT_EQ(sessions[1].id, newer.id);
        EXPECT_EQ(store.nodes(older.id)->size(), 3u);
        EXPECT_TRUE(log.contains("[IndexStore] unreadable file moved aside path=" + root() +
                                 "/manifest.json to=" + root() + "/manifest.json.corrupt-"));
        // Loading already writes the rebuilt manifest; no save is needed for it.
        EXPECT_NE(fileContents(root() + "/manifest.json").find(newer.id.uuidString()),
                  std::string::npos);
    }
    // Two rounds leave two copies, so setting a manifest aside does not overwrite the one set
    // aside before.
    const auto entries = folderEntries(root());
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const std::string& name) {
                                return name.starts_with("manifest.json.corrupt-");
                            }),
              2);
}

// A broken session record takes its node file along under a .corrupt- name. Left under its usual
// name, the node file would belong to no listed session and the next sweep would delete it.
TEST_F(FileBackedIndexStoreTests, AnUnreadableSessionFileIsSetAsideAndItsNodesKept) {
    const ScanSession broken = sampleSession("/data/a");
    const ScanSession fine = sampleSession("/data/b");
    {
        FileBackedIndexStore store = makeStore();
        store.save(broken, makeNodeList(sampleNodes("/data/a", 1)));
        store.save(fine, nullptr);
    }
    writeRawFile(root() + "/sessions/" + sessionFileName(broken), "{");
    FileBackedIndexStore store = makeStore();
    EXPECT_EQ(store.allSessions().size(), 1u);
    // This save runs the sweep, which must pass over the files set aside.
    store.save(sampleSession("/data/c"), nullptr);
    const auto isSetAside = [](const std::set<std::string>& names, const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& entry) {
            return entry.starts_with(name + ".corrupt-");
        });
    };
    EXPECT_TRUE(isSetAside(sessionFiles(), sessionFileName(broken)));
    EXPECT_TRUE(isSetAside(nodeFiles(), nodeFileName(broken)));
    // A later start keeps them too.
    makeStore().save(sampleSession("/data/d"), nullptr);
    EXPECT_TRUE(isSetAside(nodeFiles(), nodeFileName(broken)));
}

// A load that fails must not be taken for an empty store. A save that went on from an empty list
// would write a manifest with only the new session, and its sweep would delete the earlier files
// as unknown.
TEST_F(FileBackedIndexStoreTests, AFailedLoadDeletesNothing) {
    const ScanSession earlier = sampleSession("/data/a");
    makeStore().save(earlier, makeNodeList({}));
    // A file in the place of the nodes folder fails the load.
    std::filesystem::rename(root() + "/nodes", root() + "/nodes-aside");
    writeRawFile(root() + "/nodes", "x");

    FileBackedIndexStore store = makeStore();
    // Reading calls hide the failed load behind an empty answer, while save reports it by
    // throwing.
    EXPECT_TRUE(store.allSessions().empty());
    EXPECT_EQ(store.latestSession(), std::nullopt);
    EXPECT_ANY_THROW(store.save(sampleSession("/data/b"), nullptr));
    EXPECT_EQ(sessionFiles(), std::set<std::string>{sessionFileName(earlier)});
    EXPECT_TRUE(std::filesystem::exists(root() + "/manifest.json"));
}

// The scan's own file becomes the node file: it leaves the source folder and keeps its bytes, so
// the nodes are not encoded a second time.
TEST_F(FileBackedIndexStoreTests, SaveFromFileMovesTheNodeFileInAndCountsIt) {
    FileBackedIndexStore store = makeStore(12, 5);
    TemporaryFolder scans;
    const std::vector<FileNode> nodes = sampleNodes("/data/a", 10000);
    const std::string source = testing::writeNodeStream(scans.path(), nodes);
    const std::string sourceBytes = fileContents(source);
    ScanSession session = sampleSession("/data/a");
    store.save(session, makeNodeList({sampleNode("/data/a/old", 1)}));
    // Asks for the old one-node list first, so that the check after saveFromFile shows that a list
    // in memory gives way to the moved file.
    ASSERT_EQ(store.nodes(session.id)->size(), 1u);

    store.saveFromFile(session, source);
    EXPECT_TRUE(folderEntries(scans.path()).empty());
    EXPECT_EQ(fileContents(root() + "/nodes/" + nodeFileName(session)), sourceBytes);
    EXPECT_EQ(*store.nodes(session.id), nodes) << "the replaced list is not served";
    // The totals are counted from the file. Node sizes run 0, 100, 200 and so on, so 10000 nodes
    // add up to 100 * (9999 * 10000 / 2) = 4999500000 bytes, more than 32 bits can hold.
    EXPECT_EQ(store.latestSession()->topExtensions,
              (std::vector<AggregatedItem>{AggregatedItem{".txt", 4999500000, 10000, "safe"}}));
    EXPECT_TRUE(log.contains("[IndexStore] saveFromFile moveFile DONE | footprint="));

    ScanSession precomputed = sampleSession("/data/b");
    // The file moved in below has no nodes, so this owner entry can only survive if the
    // precomputed call stores the record as given.
    precomputed.topOwners = {AggregatedItem{"user", 1, 1, "safe"}};
    const std::string second = testing::writeNodeStream(scans.path(), {});
    store.saveFromFilePrecomputed(precomputed, second);
    EXPECT_EQ(store.latestSession(), precomputed);
    EXPECT_TRUE(log.contains("[IndexStore] saveFromFilePrecomputed COMPLETE total="));

    // A missing source throws and leaves the two earlier sessions as the whole list.
    EXPECT_ANY_THROW(store.saveFromFile(sampleSession("/data/c"), scans.path() + "/missing"));
    EXPECT_EQ(store.allSessions().size(), 2u);
}

// The limit is two lists in memory. Saving three sessions pushes out the list of the first; its
// file stays.
TEST_F(FileBackedIndexStoreTests, KeepsAtMostTheLimitOfLoadedNodeLists) {
    FileBackedIndexStore store = makeStore(12, 5, 2);
    std::vector<ScanSession> sessions;
    for (int index = 0; index < 3; ++index) {
        sessions.push_back(sampleSession("/data/a"));
        store.save(sessions.back(), makeNodeList(sampleNodes("/data/a", 1)));
    }
    EXPECT_TRUE(log.contains(
        "[IndexStore] evicted nodes for session=" + sessions[0].id.uuidString() + "\n"));
    // The empty answer for an unknown identifier takes a place among the loaded lists too, which
    // pushes out the second session's list.
    EXPECT_TRUE(store.nodes(UUID::random())->empty());
    EXPECT_TRUE(log.contains(
        "[IndexStore] evicted nodes for session=" + sessions[1].id.uuidString() + "\n"));
    // Read again from its file.
    EXPECT_EQ(store.nodes(sessions[0].id)->size(), 1u);

    store.evictNodes(sessions[0].id);
    EXPECT_TRUE(log.contains("[IndexStore] evictNodes session=" + sessions[0].id.uuidString()));
}

// Runs through the four outcomes: done, no such session, no node file, and a node file that cannot
// be parsed. The call does not throw in any of them, so the log is where they can be told apart.
TEST_F(FileBackedIndexStoreTests, RefreshAggregatesRereadsTheNodeFileOrSaysWhyNot) {
    FileBackedIndexStore store = makeStore(12, 5);
    ScanSession session = sampleSession("/data/a");
    store.save(session, makeNodeList(sampleNodes("/data/a", 2)));
    const std::string nodesPath = root() + "/nodes/" + nodeFileName(session);
    store.refreshAggregates(session.id);
    EXPECT_TRUE(log.contains(
        "[IndexStore] refreshAggregates DONE session=" + session.id.uuidString() + " duration="));

    const UUID unknown = UUID::random();
    store.refreshAggregates(unknown);
    EXPECT_TRUE(log.contains(
        "[IndexStore] refreshAggregates SKIP no session session=" + unknown.uuidString() + "\n"));
    std::filesystem::remove(nodesPath);
    store.refreshAggregates(session.id);
    EXPECT_TRUE(log.contains("[IndexStore] refreshAggregates SKIP no nodes file session=" +
                             session.id.uuidString() + "\n"));
    writeRawFile(nodesPath, "[{]");
    store.refreshAggregates(session.id);
    EXPECT_TRUE(log.contains(
        "[IndexStore] refreshAggregates FAILED session=" + session.id.uuidString() + " error="));
}

// An update writes the session file without adding the session to the list. The next save's sweep
// then finds a file that belongs to no listed session and removes it.
TEST_F(FileBackedIndexStoreTests, UpdateOfAnUnlistedSessionIsWrittenThenSwept) {
    FileBackedIndexStore store = makeStore(12, 5);
    const ScanSession stranger = sampleSession("/data/x");
    store.updateSession(stranger);
    EXPECT_TRUE(sessionFiles().contains(sessionFileName(stranger)));
    EXPECT_TRUE(store.allSessions().empty());
    EXPECT_TRUE(visitedSessions(store).empty());
    store.save(sampleSession("/data/a"), nullptr);
    EXPECT_FALSE(sessionFiles().contains(sessionFileName(stranger)));
}

// The stop is requested before the save begins, so the save has to notice it by itself and throw,
// not return quietly.
TEST_F(FileBackedIndexStoreTests, ACancelledSaveStoresNothing) {
    FileBackedIndexStore store = makeStore();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(store.save(sampleSession("/data/a"), nullptr, stop.get_token()),
                 CancellationError);
    EXPECT_TRUE(store.allSessions().empty());
}

} // namespace
} // namespace kelvane
