/*
 * Exercises the store that keeps saved snapshots as a record file and an entries file each, with a
 * manifest that holds their order. Tests save, copy, delete and list, then compare the result with
 * the exact files on disk. Calling makeStore again on the same folder stands for a restart, since
 * the new store must rebuild its list from the files. Damage is done by hand, with broken text,
 * removed files, blocked paths or changed modification times, to see what the next listing keeps,
 * sets aside or removes.
 */
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsFixtures.h"
#include "Support/AtomicFile.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::row;
using testing::snapshot;
using testing::writeRawFile;
using Entries = std::vector<SnapshotFootprintEntry>;

// Each test gets a temporary folder and a list that collects the store's log lines. All stores
// made by one test share both, so a later store sees the files of an earlier one and its lines are
// added to the same list.
class FileBackedSnapshotStoreTests : public ::testing::Test {
protected:
    std::string root() const { return folder.path() + "/ReportsStore"; }

    FileBackedSnapshotStore makeStore(std::int64_t limit = 48) {
        // The logger refers to this fixture, so a store must not outlive the test that made it.
        return FileBackedSnapshotStore(root(), limit,
                                       [this](std::string_view line) { lines.emplace_back(line); });
    }

    std::vector<UUID> listedIDs(FileBackedSnapshotStore& store) {
        std::vector<UUID> ids;
        for (const SnapshotSession& each : store.listSnapshots())
            ids.push_back(each.id);
        return ids;
    }

    /// The list a store started afresh on the folder gives.
    std::vector<UUID> freshlyListedIDs(std::int64_t limit = 48) {
        // Nothing is carried over from other stores, so a difference from their list would mean
        // that memory and disk disagree.
        FileBackedSnapshotStore store = makeStore(limit);
        return listedIDs(store);
    }

    testing::TemporaryFolder folder;
    std::vector<std::string> lines;
};

TEST_F(FileBackedSnapshotStoreTests, FirstListCreatesTheFoldersAndNoManifest) {
    FileBackedSnapshotStore store = makeStore();
    EXPECT_TRUE(store.listSnapshots().empty());
    // Listing creates both folders but no manifest.json, which would show up here beside them.
    EXPECT_EQ(folderEntries(root()), (std::set<std::string>{"entries", "snapshots"}));
    EXPECT_EQ(testing::filePermissions(root()), 0700u);
}

TEST_F(FileBackedSnapshotStoreTests, SaveNormalisesTheRecordAndItsEntries) {
    FileBackedSnapshotStore store = makeStore();
    // Each field is off on purpose: the path has a "." part and a closing slash, the time has a
    // fraction, and the count of 99 matches no list.
    SnapshotSession session = snapshot("/a/./b/", 1'000'000'000.75);
    session.footprintEntriesCount = 99;
    store.save(session, {row("/a/b/z", 10), row("/a/b/zero", 0), row("/a/b/neg", -5),
                         row("/a/b/y/", 10), row("/a/b", 30)});

    SnapshotSession expected = session;
    expected.rootPath = "/a/b";
    expected.capturedAt = Date(1'000'000'000);
    // Five rows go in; the ones of 0 and -5 bytes are dropped, which leaves 3 and replaces the 99
    // given by the caller.
    expected.footprintEntriesCount = 3;
    EXPECT_EQ(store.listSnapshots(), std::vector{expected});
    EXPECT_EQ(makeStore().listSnapshots(), std::vector{expected})
        << "the file keeps whole seconds, so a restart lists the same record";
    // Larger rows come first and equal ones go by path, so 30 leads and y comes before z.
    const Entries stored{row("/a/b", 30), row("/a/b/y", 10), row("/a/b/z", 10)};
    EXPECT_EQ(*store.entries(session.id), stored);
    EXPECT_EQ(*makeStore().entries(session.id), stored);
    // Compares the text itself, because key order and escaped slashes would be lost in parsing.
    EXPECT_EQ(fileContents(store.entriesFilePath(session.id)),
              R"([{"bytes":30,"kind":"directory","path":"\/a\/b"},)"
              R"({"bytes":10,"kind":"directory","path":"\/a\/b\/y"},)"
              R"({"bytes":10,"kind":"directory","path":"\/a\/b\/z"}])");
    EXPECT_EQ(testing::filePermissions(store.entriesFilePath(session.id)), 0600u);
}

TEST_F(FileBackedSnapshotStoreTests, WritesIndentedRecordsWithSortedKeys) {
    FileBackedSnapshotStore store = makeStore();
    // Fixed ids, time and rows make the whole file predictable, so it can be compared as text. The
    // .7 of a second is dropped on writing.
    const SnapshotSession session{*UUID::fromString("00000000-0000-0000-0000-0000000000AB"),
                                  *UUID::fromString("00000000-0000-0000-0000-0000000000CD"),
                                  "/home/ann",
                                  "Monday",
                                  Date::fromSecondsSince1970(1'772'366'400.7),
                                  12,
                                  4096,
                                  0};
    // An empty list is stored as two brackets, which is the byteCount of 2 below. Changing how
    // entries are encoded can change this stamp too.
    store.save(session, {});
    EXPECT_EQ(fileContents(store.snapshotFilePath(session.id)), R"({
  "capturedAt" : "2026-03-01T12:00:00Z",
  "discoveredBytes" : 4096,
  "entriesFile" : {
    "byteCount" : 2,
    "fingerprint" : "4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945"
  },
  "footprintEntriesCount" : 0,
  "id" : "00000000-0000-0000-0000-0000000000AB",
  "label" : "Monday",
  "rootPath" : "\/home\/ann",
  "scannedItemsCount" : 12,
  "sourceScanSessionID" : "00000000-0000-0000-0000-0000000000CD"
})");
    EXPECT_EQ(fileContents(store.manifestPath()), R"({
  "orderedSnapshotIDs" : [
    "00000000-0000-0000-0000-0000000000AB"
  ],
  "schemaVersion" : 1
})");
}

TEST_F(FileBackedSnapshotStoreTests, OrderAndRetention) {
    const SnapshotSession a = snapshot("/r", 1), b = snapshot("/r", 2), c = snapshot("/r", 3);
    {
        // With a limit of 2 the third save pushes out the first snapshot, and both of its files
        // must go with it.
        FileBackedSnapshotStore store = makeStore(2);
        store.save(a, {row("/r", 1)});
        store.save(b, {row("/r", 1)});
        store.save(c, {row("/r", 1)});
        EXPECT_EQ(listedIDs(store), (std::vector{b.id, c.id}));
        EXPECT_FALSE(std::filesystem::exists(store.snapshotFilePath(a.id)));
        EXPECT_FALSE(std::filesystem::exists(store.entriesFilePath(a.id)));
    }
    std::filesystem::remove_all(root());
    FileBackedSnapshotStore store = makeStore(2);
    store.save(a, {});
    store.save(b, {});
    // Saving a known snapshot again moves it to the newest end: a, b becomes b, a. The save of c
    // then drops b, although a has the earlier capture time, so the order is that of saving.
    store.save(a, {});
    store.save(c, {});
    EXPECT_EQ(listedIDs(store), (std::vector{a.id, c.id}));
    EXPECT_EQ(freshlyListedIDs(2), (std::vector{a.id, c.id}));

    // A limit of 0 is raised to 1. The folder still holds two snapshots from before, and the next
    // save brings it down to the one just written.
    FileBackedSnapshotStore single = makeStore(0);
    EXPECT_EQ(single.retentionLimit(), 1);
    single.save(b, {});
    EXPECT_EQ(listedIDs(single), std::vector{b.id});
}

TEST_F(FileBackedSnapshotStoreTests, DeleteRemovesFilesAndUnknownIDsSucceed) {
    FileBackedSnapshotStore store = makeStore();
    const SnapshotSession a = snapshot("/r", 1);
    store.save(a, {row("/r", 4)});
    store.deleteSnapshot(a.id);
    EXPECT_TRUE(store.listSnapshots().empty());
    EXPECT_TRUE(folderEntries(root() + "/snapshots").empty());
    EXPECT_TRUE(folderEntries(root() + "/entries").empty());
    // Removing the manifest first shows that deleting an unknown id succeeds and also writes the
    // manifest again.
    std::filesystem::remove(store.manifestPath());
    store.deleteSnapshot(UUID::random());
    EXPECT_TRUE(std::filesystem::exists(store.manifestPath()));
}

TEST_F(FileBackedSnapshotStoreTests, CopyingSaveTakesTheFileOverAsItIs) {
    const std::string source = folder.path() + "/prepared.json";
    // Rows that an ordinary save would change: a closing slash, a negative size, and one row
    // without a kind.
    const std::string bytes =
        R"([{"bytes":5,"path":"/r/"},{"bytes":-1,"kind":"directFiles","path":"/r/x"}])";
    writeRawFile(source, bytes);
    FileBackedSnapshotStore store = makeStore();
    const SnapshotSession a = snapshot("/r/", 1);
    store.save(a, {row("/old", 9)});
    // Reads the old rows before they are replaced, so a list remembered from this call would be
    // noticed below.
    EXPECT_EQ(store.entries(a.id)->size(), 1u);
    store.saveCopyingEntriesFile(a, source);

    EXPECT_EQ(fileContents(store.entriesFilePath(a.id)), bytes);
    EXPECT_EQ(fileContents(source), bytes);
    // The file keeps its bytes, and reading leaves the path as it is but turns -1 into 0. Neither
    // row is dropped, so the count is 2, while the record's own root path is still normalised.
    EXPECT_EQ(*store.entries(a.id), (Entries{row("/r/", 5), testing::directFilesRow("/r/x", 0)}));
    EXPECT_EQ(store.listSnapshots().at(0).footprintEntriesCount, 2);
    EXPECT_EQ(store.listSnapshots().at(0).rootPath, "/r");
}

// Two paths with the same inode on one volume are the same file. lstat does not follow a symbolic
// link, so a link counts as itself. The result is 0 on failure, so two missing files would compare
// as equal.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A prepared file (private to this user, replaced whole when it changes) is shared rather than
// copied; any other source is copied into a private file.
TEST_F(FileBackedSnapshotStoreTests, CopyingSaveSharesAPreparedFileAndCopiesAnyOther) {
    const std::string bytes = R"([{"bytes":5,"path":"/r"},{"bytes":3,"path":"/r/a"}])";
    const std::string prepared = folder.path() + "/prepared.json";
    const std::string open = folder.path() + "/open.json";
    const std::string linked = folder.path() + "/linked.json";
    // The two files hold the same bytes and differ in their permissions: 0600 allows sharing, 0644
    // does not.
    writeFileAtomically(prepared, bytes, 0600);
    writeFileAtomically(open, bytes, 0644);
    // Leads to the private file, but a source reached through a symbolic link is copied all the
    // same.
    std::filesystem::create_symlink(prepared, linked);
    FileBackedSnapshotStore store = makeStore();
    const SnapshotSession shared = snapshot("/r", 1), copied = snapshot("/r", 2),
                          throughLink = snapshot("/r", 3);
    store.saveCopyingEntriesFile(shared, prepared);
    store.saveCopyingEntriesFile(copied, open);
    store.saveCopyingEntriesFile(throughLink, linked);

    EXPECT_EQ(inodeOf(store.entriesFilePath(shared.id)), inodeOf(prepared));
    EXPECT_NE(inodeOf(store.entriesFilePath(copied.id)), inodeOf(open));
    EXPECT_NE(inodeOf(store.entriesFilePath(throughLink.id)), inodeOf(prepared));
    for (const SnapshotSession& each : {shared, copied, throughLink}) {
        EXPECT_EQ(fileContents(store.entriesFilePath(each.id)), bytes);
        // The copy of the open file must not inherit its 0644: every entries file ends up readable
        // by its owner alone.
        EXPECT_EQ(testing::filePermissions(store.entriesFilePath(each.id)), 0600);
    }
    EXPECT_EQ(folderEntries(root() + "/entries").size(), 3u);

    // The prepared store replaces its file whole: the snapshot keeps the rows it took.
    writeFileAtomically(prepared, R"([{"bytes":1,"path":"/r"}])", 0600);
    FileBackedSnapshotStore restarted = makeStore();
    ASSERT_EQ(restarted.listSnapshots().size(), 3u);
    for (const SnapshotSession& each : restarted.listSnapshots())
        EXPECT_EQ(each.footprintEntriesCount, 2);
    EXPECT_EQ(*restarted.entries(shared.id), (Entries{row("/r", 5), row("/r/a", 3)}));
}

TEST_F(FileBackedSnapshotStoreTests, ASharedSourceThatIsNoEntriesFileChangesNothing) {
    FileBackedSnapshotStore store = makeStore();
    const SnapshotSession kept = snapshot("/r", 1);
    store.save(kept, {row("/r", 3)});
    const std::string bad = folder.path() + "/bad.json";
    // Mode 0600 makes this a candidate for sharing, so the content has to be checked on that path
    // too, before it is taken over.
    writeFileAtomically(bad, "[{]", 0600);
    EXPECT_THROW(store.saveCopyingEntriesFile(snapshot("/r", 2), bad), JsonDecodingError);
    // The same failure for a snapshot that already exists must leave its earlier rows in place.
    EXPECT_THROW(store.saveCopyingEntriesFile(kept, bad), JsonDecodingError);
    EXPECT_EQ(listedIDs(store), std::vector{kept.id});
    // Exactly one name may remain, so neither the refused file nor a temporary one was left in the
    // folder.
    EXPECT_EQ(
        folderEntries(root() + "/entries"),
        std::set<std::string>{std::string(lastPathComponent(store.entriesFilePath(kept.id)))});
    EXPECT_EQ(*makeStore().entries(kept.id), Entries{row("/r", 3)});
}

TEST_F(FileBackedSnapshotStoreTests, CopyingSaveOfAnUnusableSourceChangesNothing) {
    FileBackedSnapshotStore store = makeStore();
    const SnapshotSession a = snapshot("/r", 1);
    // A source that exists but cannot be decoded and one that is missing fail with different
    // exceptions, and neither may leave a record behind.
    writeRawFile(folder.path() + "/bad.json", "[{]");
    EXPECT_THROW(store.saveCopyingEntriesFile(a, folder.path() + "/bad.json"), JsonDecodingError);
    EXPECT_THROW(store.saveCopyingEntriesFile(a, folder.path() + "/missing.json"), FileSystemError);
    EXPECT_TRUE(store.listSnapshots().empty());
    EXPECT_TRUE(folderEntries(root() + "/snapshots").empty());
}

TEST_F(FileBackedSnapshotStoreTests, AFailedCopyLeavesNoSnapshotBehind) {
    FileBackedSnapshotStore store = makeStore();
    const std::string source = folder.path() + "/prepared.json";
    writeRawFile(source, R"([{"bytes":5,"path":"/r"}])");
    const SnapshotSession kept = snapshot("/r", 1);
    store.save(kept, {row("/r", 3)});
    const SnapshotSession fresh = snapshot("/r", 2);
    // A folder where the entries file should go makes the copy fail at its last step.
    std::filesystem::create_directories(store.entriesFilePath(fresh.id) + "/in-the-way");
    std::filesystem::create_directories(store.entriesFilePath(kept.id) + ".blocked");
    EXPECT_THROW(store.saveCopyingEntriesFile(fresh, source), FileSystemError);
    EXPECT_FALSE(std::filesystem::exists(store.snapshotFilePath(fresh.id)));
    EXPECT_EQ(listedIDs(store), std::vector{kept.id});

    std::filesystem::remove(store.entriesFilePath(kept.id));
    // The same obstacle for a snapshot that is already listed: its entries file is swapped for a
    // folder.
    std::filesystem::create_directories(store.entriesFilePath(kept.id) + "/in-the-way");
    SnapshotSession renamed = kept;
    renamed.label = "renamed";
    EXPECT_THROW(store.saveCopyingEntriesFile(renamed, source), FileSystemError);
    // The old label must hold both in the running store and after a restart, so the failed save
    // changed neither the list in memory nor the record on disk.
    EXPECT_EQ(store.listSnapshots().at(0).label, kept.label);
    EXPECT_EQ(makeStore().listSnapshots().at(0).label, kept.label);
}

TEST_F(FileBackedSnapshotStoreTests, EntriesOfUnknownOrUnreadableFiles) {
    FileBackedSnapshotStore store = makeStore();
    const UUID unknown = UUID::random();
    EXPECT_TRUE(store.entries(unknown)->empty());
    writeRawFile(store.entriesFilePath(unknown), R"([{"bytes":5,"path":"/r"}])");
    // The empty answer for a missing file stands even after one appears under its name.
    EXPECT_TRUE(store.entries(unknown)->empty());

    const UUID broken = UUID::random();
    writeRawFile(store.entriesFilePath(broken), "not json");
    EXPECT_TRUE(store.entries(broken)->empty());
    writeRawFile(store.entriesFilePath(broken), R"([{"bytes":5,"path":"/r"}])");
    // An unreadable file is treated differently: its empty answer is not final, and the rows are
    // read once the file is good.
    EXPECT_EQ(store.entries(broken)->size(), 1u);
}

TEST_F(FileBackedSnapshotStoreTests, ManifestEntriesWithoutTheirFileAreDropped) {
    const SnapshotSession a = snapshot("/r", 1), b = snapshot("/r", 2);
    {
        FileBackedSnapshotStore store = makeStore();
        store.save(a, {});
        store.save(b, {});
    }
    const std::string untouched = fileContents(root() + "/manifest.json");
    EXPECT_EQ(freshlyListedIDs(), (std::vector{a.id, b.id}));
    // When every listed snapshot has its record, listing leaves the manifest byte for byte as it
    // was.
    EXPECT_EQ(fileContents(root() + "/manifest.json"), untouched);

    // The new store is made only to work out the path. The next listing drops the id and writes
    // the shorter manifest back.
    std::filesystem::remove(makeStore().snapshotFilePath(a.id));
    EXPECT_EQ(freshlyListedIDs(), std::vector{b.id});
    EXPECT_EQ(fileContents(root() + "/manifest.json").find(a.id.uuidString()), std::string::npos);
}

TEST_F(FileBackedSnapshotStoreTests, AnUnreadableManifestIsSetAsideAndTheListRebuilt) {
    const SnapshotSession older = snapshot("/r", 5), newer = snapshot("/r", 9);
    {
        FileBackedSnapshotStore store = makeStore();
        // Saved in the opposite order to their capture times, 9 before 5, so the rebuilt list
        // shows which of the two it is sorted by.
        store.save(newer, {row("/r", 2)});
        store.save(older, {row("/r", 1)});
    }
    // One text is not JSON at all; the other is valid JSON but lacks the list of ids. Both count
    // as unreadable.
    for (const std::string& manifest :
         {std::string("{not json"), std::string(R"({"schemaVersion":1})")}) {
        writeRawFile(root() + "/manifest.json", manifest);
        lines.clear();
        FileBackedSnapshotStore store = makeStore();
        EXPECT_EQ(listedIDs(store), (std::vector{older.id, newer.id}));
        EXPECT_EQ(store.entries(newer.id)->size(), 1u);
        // Lines are cleared in each round, so one line here means one report for each manifest
        // moved aside.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with(
            "[SnapshotStore] unreadable file moved aside path=" + root() + "/manifest.json to="));
        // The rebuilt order is written back, so the next start finds a readable manifest.
        EXPECT_NE(fileContents(root() + "/manifest.json").find(newer.id.uuidString()),
                  std::string::npos);
    }
    std::size_t asideCount = 0;
    for (const std::string& name : folderEntries(root()))
        asideCount += name.starts_with("manifest.json.corrupt-") ? 1 : 0;
    // Both broken manifests are still there, so the second did not overwrite the first.
    EXPECT_EQ(asideCount, 2u);

    // A complete snapshot the manifest leaves out, written after it, is what a save killed
    // before its manifest left: it is taken back as the newest, whatever its capture time.
    writeRawFile(root() + "/manifest.json",
                 R"({"schemaVersion":7,"orderedSnapshotIDs":[")" + newer.id.uuidString() + "\"]}");
    const std::string olderFile = root() + "/snapshots/" + older.id.uuidString() + ".snapshot.json";
    // UTIME_OMIT leaves the access time alone. The modification time is set a minute ahead, so the
    // record is clearly newer than the manifest even where file times are coarse.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, olderFile.c_str(), later, 0), 0);
    // The capture times are 9 and 5, so sorting by them would put the recovered snapshot first; it
    // comes last instead.
    EXPECT_EQ(freshlyListedIDs(), (std::vector{newer.id, older.id}));

    // One written before the manifest is what a prune left: it stays out and its files go.
    writeRawFile(root() + "/manifest.json",
                 R"({"schemaVersion":1,"orderedSnapshotIDs":[")" + older.id.uuidString() + "\"]}");
    const std::string newerFile = root() + "/snapshots/" + newer.id.uuidString() + ".snapshot.json";
    // A minute back puts the record before the manifest written just above, which is the only
    // difference from the case before.
    const timespec earlier[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, newerFile.c_str(), earlier, 0), 0);
    EXPECT_EQ(freshlyListedIDs(), (std::vector{older.id}));
    EXPECT_FALSE(
        std::filesystem::exists(root() + "/snapshots/" + newer.id.uuidString() + ".snapshot.json"));
    EXPECT_FALSE(
        std::filesystem::exists(root() + "/entries/" + newer.id.uuidString() + ".entries.json"));
}

TEST_F(FileBackedSnapshotStoreTests, AnUndecodableSnapshotFileIsSetAsideWithItsEntries) {
    const SnapshotSession a = snapshot("/r", 1), b = snapshot("/r", 2);
    {
        FileBackedSnapshotStore store = makeStore();
        store.save(a, {row("/r", 1)});
        store.save(b, {row("/r", 1)});
    }
    FileBackedSnapshotStore store = makeStore();
    // Valid JSON whose id is no UUID, so it parses but cannot become a record. The store has not
    // listed anything yet, so it meets the damage on its first read.
    writeRawFile(store.snapshotFilePath(a.id), R"({"id":"broken"})");
    EXPECT_EQ(listedIDs(store), std::vector{b.id});
    // Still two files in each folder: the damaged record and its entries were renamed, not
    // deleted, and only their usual names are free again.
    EXPECT_EQ(folderEntries(root() + "/snapshots").size(), 2u);
    EXPECT_EQ(folderEntries(root() + "/entries").size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(store.snapshotFilePath(a.id)));
    EXPECT_FALSE(std::filesystem::exists(store.entriesFilePath(a.id)));
}

} // namespace
} // namespace kelvane
