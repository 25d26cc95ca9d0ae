/*
 * Stops or refuses the snapshot store's file operations one by one and checks what a store opened
 * afterwards finds. A snapshot is first saved undisturbed, then a second change runs while
 * `FileFaults` counts its operations and throws a simulated kill or reports a full disk. The two
 * sweeps raise the operation number until the change gets through untouched, so they need no
 * knowledge of how many operations it takes. The remaining tests stop at a chosen rename or plant
 * a misnamed record. Stores here keep a single snapshot, which makes a save under a new ID also a
 * prune.
 */
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "ReportsFixtures.h"
#include "Support/FileSystemError.h"
#include "TestSupport/FileFaults.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kelvane {
namespace {

using testing::FileFaults;
using testing::row;
using testing::SimulatedKill;
using testing::snapshot;
using testing::writeRawFile;
using Entries = std::vector<SnapshotFootprintEntry>;

// A record together with the entries saved with it. The pair is compared as a whole, so that a
// record from one save beside entries from another is noticed.
struct SavedSnapshot {
    SnapshotSession record;
    Entries entries;
};

enum class Change { newSnapshotPrunesTheOldest, sameIDWithOtherEntries, copiedEntries, deletion };

std::string describe(Change change) {
    switch (change) {
    case Change::newSnapshotPrunesTheOldest:
        return "a new snapshot beyond the retention limit";
    case Change::sameIDWithOtherEntries:
        return "the same snapshot saved again with other entries";
    case Change::copiedEntries:
        return "a snapshot saved by copying a prepared entries file";
    case Change::deletion:
        return "the deletion of the snapshot";
    }
    return {};
}

// The sweeps run over this list, not over the enum: a new `Change` has to be added here as well or
// it is never tried.
constexpr Change allChanges[] = {Change::newSnapshotPrunesTheOldest, Change::sameIDWithOtherEntries,
                                 Change::copiedEntries, Change::deletion};

class SnapshotStoreCrashSafetyTests : public ::testing::Test {
protected:
    // One level below the temporary folder, so that a test can wipe the store with `remove_all`
    // and keep other files, such as the prepared entries, beside it.
    std::string root() const { return folder.path() + "/ReportsStore"; }

    // The limit of 1 is what the expected counts below rest on. Each call gives a new store over
    // the same files, so calling it again stands for a restart.
    FileBackedSnapshotStore makeStore() {
        return FileBackedSnapshotStore(root(), 1, [](std::string_view) {});
    }

    static SavedSnapshot first() {
        const SnapshotSession record = snapshot("/r", 100);
        return {record, {row("/r", 30), row("/r/a", 20), row("/r/b", 10)}};
    }

    /// What the change stores; for a deletion, nothing.
    static std::optional<SavedSnapshot> changed(Change change, const SavedSnapshot& earlier) {
        switch (change) {
        case Change::newSnapshotPrunesTheOldest:
            // Captured at 200 against 100 for the earlier snapshot, which is therefore the one to
            // go under the limit of 1.
            return SavedSnapshot{snapshot("/r", 200), {row("/r", 50), row("/r/c", 40)}};
        case Change::sameIDWithOtherEntries: {
            // The copy keeps the ID, while the label and the entries differ, so any mixture of the
            // two saves matches neither of them.
            SavedSnapshot again = earlier;
            again.record.label = "again";
            again.entries = {row("/r", 31), row("/r/a", 21), row("/r/d", 9)};
            return again;
        }
        case Change::copiedEntries:
            return SavedSnapshot{snapshot("/s", 300), {row("/s", 7), row("/s/x", 5)}};
        case Change::deletion:
            return std::nullopt;
        }
        return std::nullopt;
    }

    // The record as the store lists it: the entry count is filled in from the entries, as the one
    // given to `save` need not carry it. The argument is a copy, so the caller's record stays as
    // it was.
    static SnapshotSession stored(SavedSnapshot saved) {
        saved.record.footprintEntriesCount = static_cast<std::int64_t>(saved.entries.size());
        return saved.record;
    }

    // `next` must hold a value for every change but the deletion, which reads only the ID of
    // `earlier`.
    void apply(FileBackedSnapshotStore& store, Change change, const SavedSnapshot& earlier,
               const std::optional<SavedSnapshot>& next) {
        switch (change) {
        case Change::copiedEntries: {
            const std::string prepared = folder.path() + "/prepared.json";
            writeRawFile(prepared, encodeJson(next->entries, reportsStore::entriesEncoding));
            store.saveCopyingEntriesFile(next->record, prepared);
            break;
        }
        case Change::deletion:
            store.deleteSnapshot(earlier.record.id);
            break;
        // Both remaining changes are plain saves and differ only in whether `next` has a new ID.
        default:
            store.save(next->record, next->entries);
        }
    }

    /// The snapshots a fresh store lists, each checked to be one whole save.
    std::vector<UUID> listedAfterRestart(const std::vector<SavedSnapshot>& candidates) {
        FileBackedSnapshotStore store = makeStore();
        std::vector<UUID> listed;
        for (const SnapshotSession& record : store.listSnapshots()) {
            listed.push_back(record.id);
            const Entries entries = *store.entries(record.id);
            // Record and entries have to match the same candidate. Checked separately, a new
            // record beside old entries would pass.
            EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(),
                                    [&](const SavedSnapshot& saved) {
                                        return stored(saved) == record && saved.entries == entries;
                                    }))
                << "listed snapshot " << record.id.uuidString()
                << " is not one saved, or mixes two saves";
        }
        return listed;
    }

    testing::TemporaryFolder folder;
};

TEST_F(SnapshotStoreCrashSafetyTests, AKillAtAnyFileOperationLosesNothingAcknowledged) {
    for (const Change change : allChanges) {
        // There is no upper bound: the loop ends in the first round in which the change finishes
        // without being killed. Each round starts from an empty store folder.
        for (std::size_t killAt = 1;; ++killAt) {
            std::filesystem::remove_all(root());
            const SavedSnapshot acknowledged = first();
            const std::optional<SavedSnapshot> inFlight = changed(change, acknowledged);
            bool killed = false;
            {
                FileBackedSnapshotStore store = makeStore();
                store.save(acknowledged.record, acknowledged.entries);
                // Created after the first save, so operation 1 is the first one of the change
                // itself. It goes out of scope before the restart below reads the files.
                FileFaults faults;
                faults.killAfter(killAt);
                try {
                    apply(store, change, acknowledged, inFlight);
                } catch (const SimulatedKill&) {
                    killed = true;
                }
            }
            // After a kill either save may be the one found, but it has to be whole.
            std::vector<SavedSnapshot> candidates{acknowledged};
            if (inFlight)
                candidates.push_back(*inFlight);
            const std::vector<UUID> listed = listedAfterRestart(candidates);
            const std::string context =
                describe(change) + ", killed after operation " + std::to_string(killAt);
            // A killed deletion may or may not have taken effect, so none or one is right. A
            // killed save must still leave exactly one: an empty list would mean that the
            // acknowledged snapshot was lost.
            if (change == Change::deletion) {
                EXPECT_LE(listed.size(), 1u) << context;
            } else {
                ASSERT_EQ(listed.size(), 1u) << context << ": retention keeps one";
            }
            // Without a kill the change was completed, so only its own result may be listed.
            // Higher numbers would not reach any operation either, which ends the sweep.
            if (!killed) {
                if (inFlight)
                    EXPECT_EQ(listed, std::vector<UUID>{inFlight->record.id}) << context;
                else
                    EXPECT_TRUE(listed.empty()) << context;
                break;
            }
        }
    }
}

TEST_F(SnapshotStoreCrashSafetyTests, AFullDiskLeavesTheSnapshotsAsTheyWereAndReportsIt) {
    for (const Change change : allChanges) {
        for (std::size_t fullFrom = 1;; ++fullFrom) {
            std::filesystem::remove_all(root());
            const SavedSnapshot acknowledged = first();
            const std::optional<SavedSnapshot> failing = changed(change, acknowledged);
            FileBackedSnapshotStore store = makeStore();
            store.save(acknowledged.record, acknowledged.entries);
            bool failed = false;
            {
                // Only writes and syncs are refused, as on a full disk; renames and removals still
                // work, so the store can clean up.
                FileFaults faults({FileOperation::write, FileOperation::fsync});
                // Every matching operation from this one on fails, not just one, so the store
                // cannot count on a later write succeeding.
                faults.refuseFrom(fullFrom, ENOSPC);
                try {
                    apply(store, change, acknowledged, failing);
                } catch (const FileSystemError& error) {
                    failed = true;
                    EXPECT_EQ(error.errorNumber(), ENOSPC);
                }
            }
            const std::string context =
                describe(change) + ", disk full from operation " + std::to_string(fullFrom);
            // No error means that the change had fewer such operations than `fullFrom`, so all of
            // them have been tried.
            if (!failed)
                break;
            if (change == Change::deletion) {
                // The snapshot file went first: the deletion took effect, only its manifest
                // could not be written.
                EXPECT_TRUE(store.listSnapshots().empty()) << context;
                // With no candidates given, any snapshot listed after the restart would fail the
                // check inside as well.
                EXPECT_TRUE(listedAfterRestart({}).empty()) << context;
                continue;
            }
            // The store that met the error must still answer with the old snapshot, and so must a
            // fresh one that knows only the files.
            EXPECT_EQ(store.listSnapshots(), std::vector{stored(acknowledged)}) << context;
            EXPECT_EQ(*store.entries(acknowledged.record.id), acknowledged.entries) << context;
            EXPECT_EQ(listedAfterRestart({acknowledged}), std::vector{acknowledged.record.id})
                << context;
        }
    }
}

TEST_F(SnapshotStoreCrashSafetyTests, ASaveTakenBackAtTheLoadLeavesTheStoreWithinItsLimit) {
    const SavedSnapshot older = first();
    const SavedSnapshot killed = *changed(Change::newSnapshotPrunesTheOldest, older);
    // Used only to ask for file paths; saving and listing go through other store objects.
    const FileBackedSnapshotStore paths = makeStore();
    {
        FileBackedSnapshotStore store = makeStore();
        store.save(older.record, older.entries);
        // Taken back only when written after the manifest, on file times that may be kept to a
        // scheduler tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The entries and the snapshot file are in place, the manifest is not.
        FileFaults faults({FileOperation::rename});
        // Only renames are counted, so the kill comes after the second one, with the third, the
        // manifest's, still to come.
        faults.killAfter(2);
        EXPECT_THROW(store.save(killed.record, killed.entries), SimulatedKill);
    }
    // The load takes the newer snapshot back, which makes two where one is allowed, so it must
    // also drop the older one, rewrite the manifest and remove the older files.
    EXPECT_EQ(listedAfterRestart({killed}), std::vector{killed.record.id});
    EXPECT_EQ(
        nlohmann::json::parse(testing::fileContents(paths.manifestPath())).at("orderedSnapshotIDs"),
        nlohmann::json::array({killed.record.id.uuidString()}));
    EXPECT_FALSE(std::filesystem::exists(paths.snapshotFilePath(older.record.id)));
    EXPECT_FALSE(std::filesystem::exists(paths.entriesFilePath(older.record.id)));
}

// A prune writes the manifest before it removes the snapshot it dropped. Whatever the capture
// times say, that snapshot stays out after a kill in between, and the one saved stays listed.
TEST_F(SnapshotStoreCrashSafetyTests, ASnapshotAPruneDroppedIsNeverTakenBack) {
    // The snapshot saved over it is captured at 200, so the dropped one ties with it in one round
    // and is newer in the other. A load that chose by capture time could bring it back.
    for (const double evictedCapturedAt : {200.0, 300.0}) {
        std::filesystem::remove_all(root());
        SavedSnapshot evicted = first();
        evicted.record.capturedAt = Date(evictedCapturedAt);
        const SavedSnapshot saved = *changed(Change::newSnapshotPrunesTheOldest, evicted);
        const FileBackedSnapshotStore paths = makeStore();
        {
            FileBackedSnapshotStore store = makeStore();
            store.save(evicted.record, evicted.entries);
            // The entries, the snapshot file and the manifest are in place; the files of the
            // pruned snapshot are not yet removed.
            FileFaults faults({FileOperation::rename});
            // One rename more than in the test above: the manifest already leaves the dropped
            // snapshot out, though its files are still there.
            faults.killAfter(3);
            EXPECT_THROW(store.save(saved.record, saved.entries), SimulatedKill);
        }
        const std::string context = "captured at " + std::to_string(evictedCapturedAt);
        EXPECT_EQ(listedAfterRestart({saved}), std::vector{saved.record.id}) << context;
        // The restart also finishes the interrupted prune by removing the leftover files.
        EXPECT_FALSE(std::filesystem::exists(paths.snapshotFilePath(evicted.record.id))) << context;
        EXPECT_FALSE(std::filesystem::exists(paths.entriesFilePath(evicted.record.id))) << context;
    }
}

TEST_F(SnapshotStoreCrashSafetyTests, ARecordNamingAnotherSnapshotIsSetAsideNotListedTwice) {
    const SavedSnapshot saved = first();
    {
        FileBackedSnapshotStore store = makeStore();
        store.save(saved.record, saved.entries);
    }
    const FileBackedSnapshotStore paths = makeStore();
    // Both files are copied under a new ID, but the record inside still names the saved snapshot.
    // A load that went by the content alone would list that one twice.
    const UUID impostor = UUID::random();
    std::filesystem::copy_file(paths.snapshotFilePath(saved.record.id),
                               paths.snapshotFilePath(impostor));
    std::filesystem::copy_file(paths.entriesFilePath(saved.record.id),
                               paths.entriesFilePath(impostor));
    EXPECT_EQ(listedAfterRestart({saved}), std::vector{saved.record.id});
    EXPECT_FALSE(std::filesystem::exists(paths.snapshotFilePath(impostor)));
    const auto names = testing::folderEntries(root() + "/snapshots");
    // The file is renamed, not deleted, so its content is kept. What follows "corrupt-" is left
    // open.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return name.starts_with(impostor.uuidString() + ".snapshot.json.corrupt-");
    }));
}

} // namespace
} // namespace kelvane
