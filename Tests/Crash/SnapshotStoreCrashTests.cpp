/*
 * Runs planned saves and removals against a file-backed snapshot store in crash trials and
 * describes what a reopened store lists. A plan is built in full from the seed before the store
 * opens, either as a mix of new saves, repeated saves and removals or as new saves that run past
 * the record limit. perform carries out one planned change, listOperation describes the same
 * change as an id with digests, and describeRestartedStore lists what a new store instance loads,
 * for the base class to work with. The second test passes explicit plans that kill after renames
 * and unlinks.
 */
#include "CrashTrial.h"
#include "ListedStoreCheck.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "Support/JsonWriter.h"
#include "Support/StoreFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane::crash {
namespace {

constexpr int snapshotChangesPerTrial = 16;
// The limit of 4 is well below the 16 changes of a trial, so ordinary plans can reach pruning too.
// The group limit of 1'000 cannot be reached with so few saves.
constexpr Retention snapshotRetention{.maxRecords = 4, .maxPerGroup = 1'000};

using Entries = std::vector<SnapshotFootprintEntry>;

// For a removal only the snapshot's id is filled in; the entries stay empty.
struct PlannedChange {
    enum class Kind { save, saveCopyingFile, remove };
    Kind kind = Kind::save;
    SnapshotSession snapshot;
    /// Already as the store keeps them, so that both ways of saving store the same rows.
    Entries entries;
};

Entries plannedEntries(TrialRandom& random, const std::string& root) {
    // Two sizes, up to 30 rows or now and then 1500 to 3000, so that large entries files are
    // written as well as small ones.
    const int count = random.chance(15) ? random.between(1500, 3000) : random.between(1, 30);
    Entries entries;
    for (int index = 0; index < count; ++index) {
        entries.push_back({root + "/folder" + std::to_string(index), random.between(1, 1 << 30),
                           random.chance(20) ? SnapshotFootprintEntryKind::directFiles
                                             : SnapshotFootprintEntryKind::directory});
    }
    return footprint::normalizedEntries(std::move(entries));
}

PlannedChange plannedSave(TrialRandom& random, const UUID& id, int index, Date capturedAt) {
    PlannedChange change;
    change.kind =
        random.chance(25) ? PlannedChange::Kind::saveCopyingFile : PlannedChange::Kind::save;
    change.snapshot.id = id;
    change.snapshot.sourceScanSessionID = random.uuid();
    change.snapshot.rootPath = "/data/root" + std::to_string(random.below(4));
    change.snapshot.label = "snapshot " + std::to_string(index);
    change.snapshot.capturedAt = capturedAt;
    change.snapshot.scannedItemsCount = random.between(1, 100'000);
    change.snapshot.discoveredBytes = random.between(0, 1'000'000'000);
    change.entries = plannedEntries(random, change.snapshot.rootPath);
    // Taken from the normalized rows, so the count in the record agrees with the rows saved beside
    // it.
    change.snapshot.footprintEntriesCount = static_cast<std::int64_t>(change.entries.size());
    return change;
}

std::vector<PlannedChange> plannedSnapshotChanges(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<PlannedChange> changes;
    std::vector<UUID> saved;
    for (int index = 0; index < snapshotChangesPerTrial; ++index) {
        // The first change finds saved empty and is a new save whatever is drawn. After that 0 to
        // 9 removes, 10 to 29 saves a known id again and 30 to 99 saves a new one.
        const int choice = random.below(100);
        if (!saved.empty() && choice < 10) {
            PlannedChange change;
            change.kind = PlannedChange::Kind::remove;
            // Ids stay in the list after a removal or a prune, and a repeated save adds its id
            // once more, so a removal may name a snapshot the store no longer holds.
            change.snapshot.id = saved[random.below(static_cast<int>(saved.size()))];
            changes.push_back(std::move(change));
            continue;
        }
        // A snapshot saved again with other rows: a kill must never leave the old record with
        // the new rows or the other way round.
        const bool savesAgain = !saved.empty() && choice < 30;
        const UUID id =
            savesAgain ? saved[random.below(static_cast<int>(saved.size()))] : random.uuid();
        changes.push_back(plannedSave(random, id, index, Date(700'000'000 + 10.0 * index)));
        saved.push_back(id);
    }
    return changes;
}

// Three more saves than the limit: with a limit of 4 there are 7, and the fifth, sixth and seventh
// each exceed it.
constexpr int pruningSaveCount = static_cast<int>(snapshotRetention.maxRecords) + 3;

/// New snapshots only, so that every save past the limit prunes; captured within one second or
/// earlier than the one saved before, as captures may be: the save order alone tells which
/// snapshot a prune dropped.
std::vector<PlannedChange> plannedPruningSaves(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<PlannedChange> changes;
    for (int index = 0; index < pruningSaveCount; ++index) {
        // Indexes 0 to 3 give 700'000'000, 699'999'990, 700'000'000 and 699'999'970: even saves
        // share one time and odd ones step further back.
        const double capturedAt = index % 2 == 0 ? 700'000'000 : 700'000'000 - 10.0 * index;
        changes.push_back(plannedSave(random, random.uuid(), index, Date(capturedAt)));
    }
    return changes;
}

class SnapshotStoreScenario final : public ListedStoreScenario {
public:
    SnapshotStoreScenario(const std::string& folder, std::vector<PlannedChange> changes)
        : ListedStoreScenario(snapshotRetention,
                              {{"snapshots", ".snapshot.json"}, {"entries", ".entries.json"}}),
          root_(folder + "/store"), scratch_(folder + "/scratch"), changes_(std::move(changes)) {}

    int operationCount() const override { return static_cast<int>(changes_.size()); }
    std::string storeFolder() const override { return root_; }

    void openStore() override {
        // perform writes its entries files here; the folder lies beside the store's own, so these
        // files are not among those in storeFolder.
        createFolderWithParents(scratch_);
        store_ = openedStore();
    }

    void perform(int index) override {
        const PlannedChange& change = changes_.at(static_cast<std::size_t>(index));
        switch (change.kind) {
        case PlannedChange::Kind::save:
            store_->save(change.snapshot, change.entries);
            break;
        case PlannedChange::Kind::saveCopyingFile: {
            // Written past the hook: only the store's own file operations are interrupted.
            const std::string path = scratch_ + "/" + std::to_string(index) + ".entries.json";
            // The store is handed this file instead of rows, so it is written in the store's own
            // entries encoding.
            testing::writeRawFile(path, encodeJson(change.entries, reportsStore::entriesEncoding));
            store_->saveCopyingEntriesFile(change.snapshot, path);
            break;
        }
        case PlannedChange::Kind::remove:
            store_->deleteSnapshot(change.snapshot.id);
            break;
        }
    }

    std::vector<std::string> describeRestartedStore() override {
        const std::unique_ptr<FileBackedSnapshotStore> store = openedStore();
        return describeListedRecords(store->listSnapshots(),
                                     [&](const UUID& id) { return store->entries(id); });
    }

private:
    std::unique_ptr<FileBackedSnapshotStore> openedStore() const {
        return std::make_unique<FileBackedSnapshotStore>(root_, snapshotRetention.maxRecords,
                                                         [](std::string_view) {});
    }

    ListOperation listOperation(int index) const override {
        const PlannedChange& change = changes_.at(static_cast<std::size_t>(index));
        if (change.kind == PlannedChange::Kind::remove)
            return {ListOperation::Kind::remove, change.snapshot.id.uuidString(), {}, {}};
        // Both kinds of save give the same operation, since they should leave the same record. The
        // digests cover snapshot and entries separately, so a record paired with the rows of
        // another save shows up.
        return {ListOperation::Kind::save,
                change.snapshot.id.uuidString(),
                {},
                {digest(encodeJson(change.snapshot)), digest(encodeJson(change.entries))}};
    }

    const std::string root_;
    const std::string scratch_;
    const std::vector<PlannedChange> changes_;
    std::unique_ptr<FileBackedSnapshotStore> store_;
};

TEST(Crash, SnapshotStoreKeepsEveryAcknowledgedSnapshotWhole) {
    const std::vector<std::string> failures = runTrials(
        "snapshot store",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<SnapshotStoreScenario>(folder, plannedSnapshotChanges(seed));
        },
        24);
    EXPECT_TRUE(failures.empty()) << failureSummary(failures);
}

// Each save renames its entries file, its snapshot file and then the manifest, and a save past
// the limit unlinks the files of the snapshot it pruned only after that: every kill after a
// manifest rename of a pruning save leaves those files for the load.
TEST(Crash, SnapshotStoreNeverTakesBackWhatAPruneDropped) {
    constexpr int renamesPerSave = 3;
    // With 7 saves the counts are 3 * 7 = 21 renames and 4 * 7 = 28 unlinks.
    const std::vector<TrialPlan> plans =
        killsAfterEach({{Interruption::afterRename, renamesPerSave * pruningSaveCount},
                        {Interruption::afterUnlink, 4 * pruningSaveCount}});
    const std::vector<std::string> failures = runPlannedTrials(
        "snapshot store, pruning saves killed after each rename and unlink",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<SnapshotStoreScenario>(folder, plannedPruningSaves(seed));
        },
        plans);
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " planned kills broke the store; each is printed above";
}

} // namespace
} // namespace kelvane::crash
