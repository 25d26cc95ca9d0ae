/*
 * Exercises the JSON file stores for path sizes and footprint hints, with their in-memory
 * counterparts, through real files in a temporary folder. A test usually changes one store, then
 * compares the raw file text or opens a second store on the same path, because the first store's
 * memory alone would not show what reached the disk. Ages are measured against the fixed time
 * fixedNow, so cutoffs are exact. Later tests cover undecodable files, refused writes, a writer
 * stopped part way and a file that cannot be read; there the old contents must survive and the
 * change must stay in memory.
 */
#include "AppUninstaller/FileBackedAppInventoryFootprintHintStore.h"
#include "AppUninstaller/FileBackedInventoryPathSizeStore.h"
#include "AppUninstaller/InMemoryAppInventoryFootprintHintStore.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "FixedNow.h"
#include "Support/FileSystemError.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

namespace kelvane {
namespace {

using testing::fileContents;
using testing::fixedNow;
using testing::folderEntries;
using testing::TemporaryFolder;
using testing::writeRawFile;

// In seconds, as the dates are: 30 * 86,400 = 2,592,000.
constexpr double thirtyDays = 2'592'000;

using PathRecord = PersistedInventoryPathSizeRecord;
using Hint = PersistedAppInventoryFootprintHint;

// Message sink for the stores. What they report through it is dropped, so the tests judge them by
// return values, memory and file contents.
void ignore(std::string_view) {}

class InventoryStoresTest : public ::testing::Test {
protected:
    // Declaration order matters here: each path below is built from the member above it. The
    // temporary folder exists from the start, but dataFolder does not, which lets a test see when
    // a store first creates it.
    TemporaryFolder folder{"kelvane-inventory-stores"};
    std::string dataFolder = folder.path() + "/Kelvane";
    std::string sizesPath = dataFolder + "/app-uninstaller-path-size-cache.json";
    std::string hintsPath = dataFolder + "/app-uninstaller-footprint-hints.json";

    // Each call opens a new store on the same file, so the tests also use it to read back what was
    // saved. Opening is not always passive: records older than maxAge are cut at construction, and
    // the file is then rewritten.
    FileBackedInventoryPathSizeStore sizeStore(double maxAge = thirtyDays) const {
        return FileBackedInventoryPathSizeStore(sizesPath, fixedNow, maxAge, ignore);
    }
    // Takes no maximum age, unlike the size store, so a hint dated distantPast survives reopening
    // and leaves only through prune.
    FileBackedAppInventoryFootprintHintStore hintStore() const {
        return FileBackedAppInventoryFootprintHintStore(hintsPath, ignore);
    }
    // Puts text in place before a store is opened. The folder must be made by hand because no
    // store has written yet; if it already exists, mkdir fails harmlessly and its result is
    // ignored.
    void writeSizes(const std::string& text) const {
        ::mkdir(dataFolder.c_str(), 0700);
        writeRawFile(sizesPath, text);
    }
};

TEST_F(InventoryStoresTest, FilesHoldCompactSortedArraysWithEscapedSlashesAndReferenceDates) {
    {
        auto store = sizeStore();
        // Given out of order, with a trailing slash, a "." component and a negative size. The
        // expected file has them sorted, with standardised paths and -5 raised to 0. The
        // distantPast record is still written, as upsert applies no age limit.
        store.upsert({PathRecord("/Applications/Zed.app/", 8192, Date(799'999'000.5)),
                      PathRecord("/Applications/./Étude.app", -5, distantPast),
                      PathRecord("/Applications/Alpha.app", 4096, Date(799'999'999))});
    }
    // Compared byte for byte, so key order, spacing, escaped slashes and number format are all
    // fixed: a whole date has no decimal point, while 799999000.5 keeps its fraction. Étude comes
    // after Zed, as its first UTF-8 byte is above any ASCII letter.
    EXPECT_EQ(fileContents(sizesPath),
              R"([{"path":"\/Applications\/Alpha.app","bytes":4096,"updatedAt":799999999},)"
              R"({"path":"\/Applications\/Zed.app","bytes":8192,"updatedAt":799999000.5},)"
              R"({"path":"\/Applications\/Étude.app","bytes":0,"updatedAt":-63114076800}])");

    {
        auto store = hintStore();
        store.upsert({Hint("/Applications/Notes.app", "com.example.notes", 9000, Date(1.25)),
                      Hint("/Applications/Bare.app", std::nullopt, -1, Date(2))});
    }
    // A hint without a bundle identifier leaves the bundleID key out rather than writing null, and
    // its -1 bytes become 0.
    EXPECT_EQ(fileContents(hintsPath),
              R"([{"bundlePath":"\/Applications\/Bare.app","hintBytes":0,"updatedAt":2},)"
              R"({"bundlePath":"\/Applications\/Notes.app","bundleID":"com.example.notes",)"
              R"("hintBytes":9000,"updatedAt":1.25}])");
    EXPECT_EQ(hintStore().hintsByBundlePath().size(), 2u);
}

TEST_F(InventoryStoresTest, NothingIsCreatedUntilTheFirstNonEmptyUpsert) {
    // Opening a store on a missing file must succeed and read as empty, without creating the file
    // or its folder. Empty upserts and prunes that remove nothing must leave the disk alone too.
    auto sizes = sizeStore();
    auto hints = hintStore();
    EXPECT_TRUE(sizes.recordsByPath().empty());
    sizes.upsert({});
    hints.upsert({});
    sizes.prune(fixedNow);
    hints.prune({}, fixedNow);
    EXPECT_TRUE(folderEntries(folder.path()).empty());

    sizes.upsert({PathRecord("/a", 1, fixedNow)});
    // Only the size file appears, since the hint store still has nothing to save.
    EXPECT_EQ(folderEntries(dataFolder),
              std::set<std::string>{"app-uninstaller-path-size-cache.json"});
}

TEST_F(InventoryStoresTest, FirstRecordOfAFileWinsAndLastRecordOfAnUpsertWins) {
    // Duplicates and an unknown key, as a file from elsewhere could hold them. The first "/a" is
    // kept, the extra key is ignored, and -7 stays -7 because the raising to zero seen for
    // upserted records is not applied on reading.
    writeSizes(R"([{"path":"/a","bytes":1,"updatedAt":799999999},)"
               R"({"path":"/a","bytes":2,"updatedAt":799999999},)"
               R"({"path":"/n","bytes":-7,"updatedAt":799999999,"extra":true}])");
    auto store = sizeStore();
    EXPECT_EQ(store.recordsByPath().at("/a").bytes, 1);
    EXPECT_EQ(store.recordsByPath().at("/n").bytes, -7) << "a file's records are taken as written";

    // Within one upsert the later record replaces the earlier, and both replace the stored one: 1,
    // then 3, then 4. The reopened store below shows that 4 was also saved.
    store.upsert({PathRecord("/a", 3, fixedNow), PathRecord("/a", 4, fixedNow)});
    EXPECT_EQ(store.recordsByPath().at("/a").bytes, 4);
    EXPECT_EQ(sizeStore().recordsByPath().at("/a").bytes, 4);

    // The in-memory store must follow the same two rules, first wins for initial records and last
    // wins for an upsert, or tests that use it in place of the file store would mislead.
    InMemoryInventoryPathSizeStore memory(
        {PathRecord("/b", 1, fixedNow), PathRecord("/b", 2, fixedNow)});
    memory.upsert({PathRecord("/c", 5, fixedNow), PathRecord("/c", 6, fixedNow)});
    EXPECT_EQ(memory.recordsByPath().at("/b").bytes, 1);
    EXPECT_EQ(memory.recordsByPath().at("/c").bytes, 6);
}

TEST_F(InventoryStoresTest, AgeCutAtConstructionRewritesOnlyWhenItDroppedSomething) {
    // Exactly thirty days before fixedNow: 800,000,000 - 2,592,000 = 797,408,000. The limit is
    // inclusive, so this record stays.
    const std::string atCutoff = R"({"path":"/kept","bytes":1,"updatedAt":797408000})";
    // The extra spaces are the detector. A store writes compact JSON, so any rewrite, even of the
    // same record, would change this text.
    const std::string kept = " [ " + atCutoff + " ] ";
    writeSizes(kept);
    EXPECT_EQ(sizeStore().recordsByPath().size(), 1u);
    EXPECT_EQ(fileContents(sizesPath), kept) << "nothing dropped, nothing written";

    // The second record is a tenth of a second past the limit. Dropping it makes the constructor
    // save at once, and the surviving record comes back in the store's own format with escaped
    // slashes.
    writeSizes("[" + atCutoff + R"(,{"path":"/old","bytes":1,"updatedAt":797407999.9}])");
    auto store = sizeStore();
    EXPECT_EQ(store.recordsByPath().size(), 1u);
    EXPECT_EQ(fileContents(sizesPath), R"([{"path":"\/kept","bytes":1,"updatedAt":797408000}])");

    // A cutoff one second after the last record's date removes it. The file then holds an empty
    // array; it is not deleted.
    store.prune(Date(797'408'001));
    EXPECT_EQ(fileContents(sizesPath), "[]");
}

TEST_F(InventoryStoresTest, HintPruneKeepsListedBundlesAndRecentHints) {
    auto store = hintStore();
    // One hint per case: very old, dated exactly at the cutoff used below, and one second before
    // it. A hint goes only if it is both absent from the keep set and older than the cutoff.
    store.upsert(
        {Hint("/Apps/Listed.app", std::nullopt, 1, distantPast),
         Hint("/Apps/Recent.app", std::nullopt, 1, fixedNow),
         Hint("/Apps/Old.app", std::nullopt, 1, Date(fixedNow.secondsSinceReferenceDate() - 1))});
    const std::string beforePrune = fileContents(hintsPath);
    // Listed and Old are saved by the keep set, Recent by its date, which equals the cutoff.
    store.prune({"/Apps/Listed.app", "/Apps/Old.app"}, fixedNow);
    EXPECT_EQ(fileContents(hintsPath), beforePrune) << "nothing removed, nothing written";

    // The trailing slash keeps this entry from matching the stored key "/Apps/Listed.app", so
    // Listed goes along with Old and only Recent is left. Callers must pass paths already in
    // standard form.
    store.prune({"/Apps/Listed.app/"}, fixedNow);
    EXPECT_EQ(store.hintsByBundlePath().size(), 1u) << "the keep set is not standardised";
    EXPECT_TRUE(hintStore().hintsByBundlePath().contains("/Apps/Recent.app"));

    InMemoryAppInventoryFootprintHintStore memory(
        {Hint("/Apps/Listed.app", std::nullopt, 1, distantPast),
         Hint("/Apps/Gone.app", std::nullopt, 1, distantPast)});
    memory.prune({"/Apps/Listed.app"}, fixedNow);
    EXPECT_EQ(memory.hintsByBundlePath().size(), 1u);
}

TEST_F(InventoryStoresTest, HintsAreLookedUpAndKeyedByStandardisedBundlePaths) {
    auto store = hintStore();
    store.upsert({Hint("/Apps/Notes.app", "id", 5, fixedNow)});
    // Lookup, unlike the keep set of prune, standardises its arguments. Two spellings of one
    // bundle therefore give a single entry under the standard path, and a bundle without a hint is
    // left out of the result.
    const auto found = store.hints({"/Apps/Notes.app/", "/Apps/./Notes.app", "/Apps/Missing.app"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.at("/Apps/Notes.app").hintBytes, 5);

    ::mkdir(dataFolder.c_str(), 0700);
    // Written behind the open store's back, so the check below uses a new one. An explicit null
    // must read the same as a missing bundleID key, although the store itself writes only the
    // latter form.
    writeRawFile(hintsPath,
                 R"([{"bundlePath":"/x.app","bundleID":null,"hintBytes":3,"updatedAt":1}])");
    EXPECT_EQ(hintStore().hintsByBundlePath().at("/x.app").bundleID, std::nullopt);
}

TEST_F(InventoryStoresTest, UndecodableFileReadsAsEmptyAndIsMovedAsideBeforeTheFirstWrite) {
    // One fault each: not JSON, a fractional size, a missing size beside a good record, 2^63 (one
    // above the largest signed 64-bit value), a size given as a string, and an object where an
    // array belongs. One bad record condemns the whole file, so the good "/a" in the third is not
    // salvaged.
    const std::vector<std::string> badFiles = {
        "not json",
        R"([{"path":"/a","bytes":1.5,"updatedAt":1}])",
        R"([{"path":"/a","bytes":1,"updatedAt":1},{"path":"/b","updatedAt":1}])",
        R"([{"path":"/a","bytes":9223372036854775808,"updatedAt":1}])",
        R"([{"path":"/a","bytes":"1","updatedAt":1}])",
        R"({"path":"/a","bytes":1,"updatedAt":1})",
    };
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(bad);
        // Clears the file set aside in the previous round, which the search below could otherwise
        // pick up.
        std::filesystem::remove_all(dataFolder);
        writeSizes(bad);
        auto store = sizeStore();
        EXPECT_TRUE(store.recordsByPath().empty());
        EXPECT_EQ(fileContents(sizesPath), bad) << "untouched until the first write";

        store.upsert({PathRecord("/c", 2, fixedNow)});
        std::string aside;
        // Only the prefix of the set-aside name is fixed here, so the file is found by listing the
        // folder.
        for (const std::string& name : folderEntries(dataFolder))
            if (name.starts_with("app-uninstaller-path-size-cache.json.corrupt-"))
                aside = dataFolder + "/" + name;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(fileContents(aside), bad);
        EXPECT_EQ(sizeStore().recordsByPath().size(), 1u);
    }
}

// A file of zero length holds nothing worth keeping, so it is overwritten without a ".corrupt-"
// copy; the folder ends with one entry.
TEST_F(InventoryStoresTest, EmptyFileReadsAsEmptyAndIsSimplyReplaced) {
    writeSizes("");
    auto store = sizeStore();
    EXPECT_TRUE(store.recordsByPath().empty());
    store.upsert({PathRecord("/c", 2, fixedNow)});
    EXPECT_EQ(folderEntries(dataFolder).size(), 1u);
}

TEST_F(InventoryStoresTest, FailedWriteIsReportedKeepsMemoryAndTheNextWriteCarriesEverything) {
    auto hints = hintStore();
    auto sizes = sizeStore();
    // Saved before the faults begin, so both files have earlier contents that a failed write could
    // damage.
    hints.upsert({Hint("/Apps/Old.app", std::nullopt, 1, fixedNow)});
    sizes.upsert({PathRecord("/old", 1, fixedNow)});
    const std::string hintsBefore = fileContents(hintsPath);
    const std::string sizesBefore = fileContents(sizesPath);
    {
        // Refuses every write from the first on with "no space left", until the scope ends. A set
        // SaveOutcome means failure and carries the reason; std::nullopt means the save succeeded.
        testing::FileFaults faults({FileOperation::write});
        faults.refuseFrom(1, ENOSPC);
        const SaveOutcome failed = hints.upsert({Hint("/Apps/A.app", std::nullopt, 1, fixedNow)});
        ASSERT_TRUE(failed);
        EXPECT_NE(failed->reason.find(systemMessage(ENOSPC)), std::string::npos);
        EXPECT_TRUE(sizes.upsert({PathRecord("/new", 2, fixedNow)}));
        // Both size records are dated fixedNow, so a cutoff one second later empties the memory
        // although the file still holds "/old".
        EXPECT_TRUE(sizes.prune(fixedNow.addingSeconds(1)));
    }
    EXPECT_EQ(hints.hintsByBundlePath().size(), 2u);
    EXPECT_TRUE(sizes.recordsByPath().empty());
    EXPECT_EQ(fileContents(hintsPath), hintsBefore);
    EXPECT_EQ(fileContents(sizesPath), sizesBefore);
    EXPECT_EQ(folderEntries(dataFolder).size(), 2u) << "no temporary file left behind";

    // Nothing retries on its own; the next change saves the whole memory. Old, the earlier refused
    // A and the new B make three hints. For sizes, the refused prune takes effect on disk too,
    // leaving only "/newest".
    EXPECT_EQ(hints.upsert({Hint("/Apps/B.app", std::nullopt, 1, fixedNow)}), std::nullopt);
    EXPECT_EQ(hintStore().hintsByBundlePath().size(), 3u);
    EXPECT_EQ(sizes.upsert({PathRecord("/newest", 3, fixedNow.addingSeconds(2))}), std::nullopt);
    EXPECT_EQ(sizeStore().recordsByPath().size(), 1u) << "the pruning is written along";
}

TEST_F(InventoryStoresTest, WriterKilledAtAnyStepLeavesTheOldOrTheNewFile) {
    sizeStore().upsert({PathRecord("/old", 1, fixedNow)});
    const std::string oldFile = fileContents(sizesPath);
    // Stops the writer one file operation later in each round. The loop needs no fixed number of
    // steps: it ends in the first round where the upsert completes before the kill point is
    // reached.
    for (std::size_t step = 1;; ++step) {
        SCOPED_TRACE(step);
        // Each round starts from the old file, since an earlier round may already have put the new
        // one in place.
        writeRawFile(sizesPath, oldFile);
        testing::FileFaults faults;
        faults.killAfter(step);
        try {
            sizeStore().upsert({PathRecord("/new", 2, fixedNow)});
        } catch (const testing::SimulatedKill&) {
        }
        // Fewer operations than step means the kill never happened. This must be read before the
        // faults are reset.
        const bool finished = faults.count() < step;
        faults.reset();
        setFileOperationHook(nullptr);
        const auto records = sizeStore().recordsByPath();
        // The new file also contains "/old", so this holds whichever version is found. A
        // half-written file would read as empty and fail here.
        EXPECT_TRUE(records.contains("/old"));
        if (finished) {
            EXPECT_TRUE(records.contains("/new"));
            break;
        }
    }
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

// Serves as both the user and the group number of an unprivileged account.
constexpr uid_t nobody = 65534;

TEST(InventoryStoresUnreadableTest, FileItCannotReadIsNeverWrittenOver) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the file to another user";
    // Opened to everyone so that the other user could replace the file through its folder. Only
    // the file itself, mode 0600 and owned by root, is closed, so its survival depends on the
    // store choosing not to write.
    TemporaryFolder folder{"kelvane-inventory-unreadable"};
    ::chmod(folder.path().c_str(), 0777);
    const std::string path = folder.path() + "/app-uninstaller-footprint-hints.json";
    const std::string contents = R"([{"bundlePath":"/a.app","hintBytes":1,"updatedAt":1}])";
    writeRawFile(path, contents);
    ::chmod(path.c_str(), 0600);

    // Runs in a child process because dropping root cannot be undone, and the parent still needs
    // it to read the file back.
    const auto lines = testing::linesFromChild([&] {
        // The group must change first: after setuid the process no longer has the right to call
        // setgid.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            return std::vector<std::string>{"cannot drop privileges"};
        FileBackedAppInventoryFootprintHintStore store(path, ignore);
        store.upsert({Hint("/b.app", std::nullopt, 2, fixedNow)});
        // Counts just "/b.app", since the hint in the file could not be read.
        return std::vector<std::string>{std::to_string(store.hintsByBundlePath().size())};
    });
    EXPECT_EQ(lines, std::vector<std::string>{"1"}) << "the change is kept in memory";
    EXPECT_EQ(fileContents(path), contents);
}

} // namespace
} // namespace kelvane
