/*
 * Interrupts a writer that saves scan sessions with their node lists, then checks the sessions and
 * nodes a reopened index store lists. The plan, drawn from the seed, mixes new sessions with
 * repeat saves of earlier ones, and small lists with large ones. This scenario supplies the saves,
 * the restarted store's description and the expected form of each record; the verdict itself comes
 * from the ListedStoreScenario base, which is given the retention limits and the record folders.
 */
#include "CrashTrial.h"
#include "IndexStore/IndexStore.h"
#include "ListedStoreCheck.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/JsonWriter.h"
#include "Support/StoreFiles.h"

#include <gtest/gtest.h>

namespace kelvane::crash {
namespace {

constexpr int savesPerTrial = 16;
// Both limits lie well below the sixteen saves of a trial. Four roots with two sessions each would
// make eight, so the total of four can bite as well as the limit per group.
constexpr Retention sessionRetention{.maxRecords = 4, .maxPerGroup = 2};
constexpr std::int64_t maxLoadedNodeSessions = 2;
const std::string homePath = "/home/tester";
const std::vector<std::string> roots = {"/data/photos", "/data/music", "/home/tester/work",
                                        "/srv/backup"};
const std::vector<std::string> extensions = {".txt", ".jpg", ".mp3", ".zip", ""};

// One planned operation: what to save and which of the store's two save calls receives it.
struct PlannedSave {
    ScanSession session;
    std::vector<FileNode> nodes;
    bool fromNodeStreamFile = false;
};

std::vector<FileNode> plannedNodes(TrialRandom& random, const std::string& root) {
    // Mostly small lists; now and then a few thousand nodes, so a kill can land mid-write.
    const int count = random.chance(15) ? random.between(2000, 4000) : random.between(1, 40);
    std::vector<FileNode> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        const bool isFolder = random.chance(10);
        // The index keeps names unique within a list, even when two nodes draw the same parent
        // folder. Index 7 with ".jpg" and folder draw 3 under "/srv/backup" gives
        // "/srv/backup/d3/file7.jpg". The bound 5 must match the number of extensions.
        const std::string name = (isFolder ? "folder" : "file") + std::to_string(index) +
                                 (isFolder ? "" : extensions[random.below(5)]);
        // Braced initialisers are evaluated left to right, so the draws happen in a fixed order;
        // moving one changes what every seed produces.
        nodes.push_back(FileNode{
            random.uuid(), std::nullopt,
            root + "/d" + std::to_string(random.below(20)) + "/" + name, name,
            random.between(0, 50'000'000), isFolder ? FileNodeKind::directory : FileNodeKind::file,
            Date(600'000'000 + random.below(10'000'000)), FileNodeFlags{true, random.chance(5)}});
    }
    return nodes;
}

std::vector<PlannedSave> plannedSaves(std::uint64_t seed) {
    TrialRandom random(seed);
    std::vector<PlannedSave> saves;
    for (int index = 0; index < savesPerTrial; ++index) {
        PlannedSave save;
        // The empty check comes first because there is no earlier session to pick from, and
        // below() needs a positive bound.
        const bool savesAgain = !saves.empty() && random.chance(15);
        if (savesAgain) {
            const ScanSession& earlier =
                saves[random.below(static_cast<int>(saves.size()))].session;
            // Only the id and root carry over. Times, stats and nodes are drawn anew, so the
            // expected record differs from the one it replaces.
            save.session.id = earlier.id;
            save.session.rootPath = earlier.rootPath;
        } else {
            save.session.id = random.uuid();
            save.session.rootPath = roots[random.below(static_cast<int>(roots.size()))];
        }
        // Whole seconds, later with every save, as a store ordering records by time would see.
        save.session.finishedAt = Date(700'000'000 + 10.0 * index);
        // Save 3 runs from 700000025 to 700000030, and the next starts at 700000035, so planned
        // scans never overlap.
        save.session.startedAt = save.session.finishedAt.addingSeconds(-5);
        save.session.stats = ScanStats{random.between(1, 100'000), random.below(10),
                                       random.between(0, 1'000'000'000)};
        save.nodes = plannedNodes(random, save.session.rootPath);
        save.fromNodeStreamFile = random.chance(30);
        saves.push_back(std::move(save));
    }
    return saves;
}

class IndexStoreScenario final : public ListedStoreScenario {
public:
    // The scratch folder sits beside the store's root, which keeps the writer's stream files out
    // of storeFolder().
    IndexStoreScenario(std::uint64_t seed, const std::string& folder)
        : ListedStoreScenario(sessionRetention,
                              {{"sessions", ".session.json"}, {"nodes", ".nodes.json"}}),
          root_(folder + "/store"), scratch_(folder + "/scratch"), saves_(plannedSaves(seed)) {}

    int operationCount() const override { return static_cast<int>(saves_.size()); }
    std::string storeFolder() const override { return root_; }

    void openStore() override {
        createFolderWithParents(scratch_);
        store_ = openedStore();
    }

    // Both routes must leave the same record: listOperation() ignores which one was used.
    void perform(int index) override {
        const PlannedSave& save = saves_.at(static_cast<std::size_t>(index));
        if (!save.fromNodeStreamFile) {
            store_->save(save.session, makeNodeList(save.nodes));
            return;
        }
        // This id is drawn outside the seeded plan, so it differs between runs of one seed; the
        // expected digests do not include it.
        NodeStreamWriter writer(scratch_, UUID::random(), 512);
        for (const FileNode& node : save.nodes)
            writer.append(node);
        store_->saveFromFile(save.session, writer.finalize().filePath);
    }

    std::vector<std::string> describeRestartedStore() override {
        const std::unique_ptr<FileBackedIndexStore> store = openedStore();
        return describeListedRecords(store->allSessions(),
                                     [&](const UUID& id) { return store->nodes(id); });
    }

private:
    // Shared by the writer and the restarted process, so both open the store with the same limits
    // and home path.
    std::unique_ptr<FileBackedIndexStore> openedStore() const {
        return std::make_unique<FileBackedIndexStore>(
            root_, sessionRetention.maxRecords, sessionRetention.maxPerGroup, maxLoadedNodeSessions,
            HomeDirectory(homePath), [](std::string_view) {});
    }

    /// The save as the store should keep it: its aggregates computed from its nodes.
    ListOperation listOperation(int index) const override {
        const PlannedSave& save = saves_.at(static_cast<std::size_t>(index));
        ScanSession stored = save.session;
        // Works on a copy, leaving the shared plan untouched. The home path must be the one the
        // store was opened with, as the aggregates are computed from it.
        replaceAggregates(stored, FileBackedIndexStore::aggregatesFromNodes(save.nodes, homePath));
        // The digests cover the encoded session and the encoded node list separately, so a list of
        // thousands of nodes is compared as a short text.
        return {ListOperation::Kind::save,
                save.session.id.uuidString(),
                save.session.rootPath,
                {digest(encodeJson(stored)), digest(encodeJson(save.nodes))}};
    }

    const std::string root_;
    const std::string scratch_;
    const std::vector<PlannedSave> saves_;
    std::unique_ptr<FileBackedIndexStore> store_;
};

TEST(Crash, IndexStoreKeepsEveryAcknowledgedSessionWhole) {
    const std::vector<std::string> failures = runTrials(
        "index store",
        [](std::uint64_t seed, const std::string& folder) {
            return std::make_unique<IndexStoreScenario>(seed, folder);
        },
        16);
    EXPECT_TRUE(failures.empty()) << failureSummary(failures);
}

} // namespace
} // namespace kelvane::crash
