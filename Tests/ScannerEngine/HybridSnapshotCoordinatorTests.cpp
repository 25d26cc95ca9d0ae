#include "ScannerEngine/HybridSnapshotCoordinator.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using Strategy = SnapshotInvalidationStrategy;

/// What the test sees of a monitor it handed to the coordinator.
struct MonitorRecord {
    HybridSnapshotCoordinator::OnChange onChange;
    bool watching = false;
    bool destroyed = false;
};

/// A monitor whose callbacks and losses of coverage the test performs itself.
class ScriptedMonitor final : public PathMonitor {
public:
    ScriptedMonitor(std::shared_ptr<MonitorRecord> record, bool starts)
        : record_(std::move(record)), starts_(starts) {}
    ~ScriptedMonitor() override { record_->destroyed = true; }

    bool start() override { return record_->watching = starts_; }
    void stop() override { record_->watching = false; }
    bool isWatching() const override { return record_->watching; }

private:
    std::shared_ptr<MonitorRecord> record_;
    bool starts_;
};

class HybridSnapshotCoordinatorTests : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kelvane-coordinator"};
    const std::string nodeFolder = temporary.path() + "/nodes";
    const std::string elsewhere = temporary.path() + "/elsewhere";
    std::vector<std::shared_ptr<MonitorRecord>> monitors;
    bool monitorsStart = true;
    std::vector<std::string> logLines;

    void SetUp() override {
        fs::create_directory(nodeFolder);
        fs::create_directory(elsewhere);
    }

    std::unique_ptr<HybridSnapshotCoordinator> makeCoordinator(Strategy strategy) {
        return std::make_unique<HybridSnapshotCoordinator>(
            strategy,
            [this](const std::string&, HybridSnapshotCoordinator::OnChange onChange) {
                monitors.push_back(std::make_shared<MonitorRecord>());
                monitors.back()->onChange = std::move(onChange);
                return std::make_unique<ScriptedMonitor>(monitors.back(), monitorsStart);
            },
            nodeFolder, [this](std::string_view line) { logLines.emplace_back(line); });
    }

    /// A snapshot of `root` whose node file exists in `folder`.
    HybridScanFileSnapshot snapshotIn(const std::string& folder, const std::string& root) {
        const std::string file = folder + "/" + UUID::random().uuidString() + ".nodes-stream.json";
        testing::writeRawFile(file, "[]");
        return {{UUID::random(), root, Date(), Date(), {0, 0, 0}, {}, {}, {}, {}, {}}, file, 0};
    }
};

TEST_F(HybridSnapshotCoordinatorTests, AChangeOrALossOfWatchFromTheWalkOnMakesTheSnapshotStale) {
    struct Case {
        const char* name;
        Strategy strategy;
        bool monitorStarts;
        std::function<void(MonitorRecord*)> duringWalk;
        std::function<void(MonitorRecord*)> afterStore;
        bool clean;
    };
    const auto change = [](MonitorRecord* monitor) { monitor->onChange(); };
    const auto loseCoverage = [](MonitorRecord* monitor) {
        monitor->watching = false;
        monitor->onChange();
    };
    const std::vector<Case> cases{
        {"unchanged", Strategy::fsevents, true, nullptr, nullptr, true},
        {"changed during the walk", Strategy::fsevents, true, change, nullptr, false},
        {"changed after the store", Strategy::fsevents, true, nullptr, change, false},
        {"coverage lost during the walk", Strategy::fsevents, true, loseCoverage, nullptr, false},
        {"silently stopped watching", Strategy::fsevents, true,
         [](MonitorRecord* monitor) { monitor->watching = false; }, nullptr, false},
        {"monitor cannot start", Strategy::fsevents, false, nullptr, nullptr, false},
        {"manual", Strategy::manual, true, nullptr, nullptr, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        monitors.clear();
        monitorsStart = testCase.monitorStarts;
        auto coordinator = makeCoordinator(testCase.strategy);
        const std::string root = "/data/proj";
        const auto watch = coordinator->beginWalk(root);
        ASSERT_EQ(monitors.size(), testCase.strategy == Strategy::fsevents ? 1u : 0u);
        MonitorRecord* monitor = monitors.empty() ? nullptr : monitors.front().get();
        if (testCase.duringWalk)
            testCase.duringWalk(monitor);
        const auto snapshot = snapshotIn(nodeFolder, root);
        coordinator->storeSnapshot(snapshot, watch);
        if (testCase.afterStore)
            testCase.afterStore(monitor);
        EXPECT_EQ(coordinator->snapshot(root), snapshot);
        EXPECT_EQ(coordinator->cleanSnapshot(root).has_value(), testCase.clean);
    }
}

TEST_F(HybridSnapshotCoordinatorTests, AWalkKeepsAWorkingMonitorAndReplacesALostOne) {
    auto coordinator = makeCoordinator(Strategy::fsevents);
    const std::string root = "/data/proj";
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(coordinator->cleanSnapshot(root));

    monitors[0]->watching = false;
    monitors[0]->onChange();
    EXPECT_FALSE(coordinator->cleanSnapshot(root));
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_TRUE(monitors[0]->destroyed);
    EXPECT_TRUE(coordinator->cleanSnapshot(root));
}

TEST_F(HybridSnapshotCoordinatorTests, StoringARootEvictsTheOthersAndDeletesOnlyOwnNodeFiles) {
    auto coordinator = makeCoordinator(Strategy::manual);
    const auto ownA = snapshotIn(nodeFolder, "/a");
    const auto foreignB = snapshotIn(elsewhere, "/b");
    coordinator->storeSnapshot(ownA, coordinator->beginWalk("/a"));
    const auto earlierA = snapshotIn(nodeFolder, "/a");
    coordinator->storeSnapshot(earlierA, coordinator->beginWalk("/a"));
    EXPECT_TRUE(fs::exists(ownA.nodesFilePath)) << "a snapshot of the same root keeps the file";
    EXPECT_TRUE(logLines.empty());

    coordinator->storeSnapshot(foreignB, coordinator->beginWalk("/b"));
    EXPECT_FALSE(coordinator->snapshot("/a"));
    EXPECT_FALSE(fs::exists(earlierA.nodesFilePath));
    EXPECT_EQ(logLines,
              std::vector<std::string>{"[HybridScanner] evicted snapshot cache for path=/a\n"});

    coordinator->storeSnapshot(snapshotIn(nodeFolder, "/c"), coordinator->beginWalk("/c"));
    EXPECT_FALSE(coordinator->snapshot("/b"));
    EXPECT_TRUE(fs::exists(foreignB.nodesFilePath)) << "a file outside the node folder stays";
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(HybridSnapshotCoordinatorTests, ClearingDropsEntriesAndMonitorsAndKeepsNodeFiles) {
    auto coordinator = makeCoordinator(Strategy::fsevents);
    const auto snapshot = snapshotIn(nodeFolder, "/a");
    coordinator->storeSnapshot(snapshot, coordinator->beginWalk("/a"));
    coordinator->clearAll();
    EXPECT_FALSE(coordinator->snapshot("/a"));
    EXPECT_TRUE(monitors[0]->destroyed);
    EXPECT_TRUE(fs::exists(snapshot.nodesFilePath));
    EXPECT_TRUE(logLines.empty());

    coordinator->markDirty("/never-stored");
    coordinator->storeSnapshot(snapshotIn(nodeFolder, "/never-stored"),
                               coordinator->beginWalk("/never-stored"));
    EXPECT_TRUE(coordinator->cleanSnapshot("/never-stored"));
}

} // namespace
} // namespace kelvane
