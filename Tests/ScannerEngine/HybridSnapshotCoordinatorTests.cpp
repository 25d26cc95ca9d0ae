/*
 * Drives the coordinator with monitors the test scripts by hand, so that a change, a lost watch or
 * a slow setup happens at a chosen step. The factory given to the coordinator adds a MonitorRecord
 * to `monitors` and returns a ScriptedMonitor sharing it, which lets a test act on a monitor and
 * see its end after it is gone. A typical run is beginWalk, a scripted event, storeSnapshot with
 * the value beginWalk returned, then cleanSnapshot, which is empty if coverage had a gap or a
 * change since that walk began. Storing also sets up a monitor where none works, and watch waits
 * for that setup.
 */
#include "ScannerEngine/HybridSnapshotCoordinator.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using Strategy = SnapshotInvalidationStrategy;

/// What the test sees of a monitor it handed to the coordinator. A held start waits until the
/// test releases it or the monitor is stopped.
struct MonitorRecord {
    HybridSnapshotCoordinator::OnChange onChange;
    // Atomic, like the other flags, because a held start waits on another thread while the test
    // goes on.
    std::atomic<bool> watching = false;
    std::atomic<bool> destroyed = false;
    // Set at the end of start whatever its result; stop reads it to know whether a held start may
    // still be waiting.
    std::atomic<bool> startEnded = false;
    std::promise<void> release;
    // Must stay below `release`: members are initialized in declaration order, and this one takes
    // the promise's only future.
    std::shared_future<void> released = release.get_future().share();
};

/// A monitor whose setup, callbacks and losses of coverage the test performs itself.
class ScriptedMonitor final : public PathMonitor {
public:
    ScriptedMonitor(std::shared_ptr<MonitorRecord> record, bool starts, bool held)
        : record_(std::move(record)), starts_(starts), held_(held) {}
    ~ScriptedMonitor() override { record_->destroyed = true; }

    bool start() override {
        if (held_)
            record_->released.wait();
        // A stop that arrived while start was waiting wins, so a released start then reports
        // failure instead of watching.
        record_->watching = starts_ && !stopped_;
        record_->startEnded = true;
        return record_->watching;
    }
    void stop() override {
        // Set before the release below, so the start it wakes already sees the stop.
        stopped_ = true;
        record_->watching = false;
        // Without this a held start would wait forever for a monitor that is being ended. A
        // promise can be fulfilled only once, so a start that has ended, and was therefore
        // released, is skipped.
        if (held_ && !record_->startEnded)
            record_->release.set_value();
    }
    bool isWatching() const override { return record_->watching; }

private:
    std::shared_ptr<MonitorRecord> record_;
    bool starts_;
    bool held_;
    std::atomic<bool> stopped_ = false;
};

class HybridSnapshotCoordinatorTests : public ::testing::Test {
protected:
    // Declared first because both folder paths are built from it.
    testing::TemporaryFolder temporary{"kelvane-coordinator"};
    const std::string nodeFolder = temporary.path() + "/nodes";
    const std::string elsewhere = temporary.path() + "/elsewhere";
    // In order of creation, so index 0 is the first monitor the coordinator asked for and the size
    // counts the setups tried.
    std::vector<std::shared_ptr<MonitorRecord>> monitors;
    bool monitorsStart = true;
    bool setupsHeld = false;
    std::vector<std::string> logLines;

    void SetUp() override {
        fs::create_directory(nodeFolder);
        fs::create_directory(elsewhere);
    }

    // Both lambdas capture the fixture and read `monitorsStart` and `setupsHeld` when a monitor is
    // made, not when the coordinator is. The coordinator must not outlive the fixture.
    std::unique_ptr<HybridSnapshotCoordinator> makeCoordinator(Strategy strategy) {
        return std::make_unique<HybridSnapshotCoordinator>(
            strategy,
            [this](const std::string&, HybridSnapshotCoordinator::OnChange onChange) {
                monitors.push_back(std::make_shared<MonitorRecord>());
                monitors.back()->onChange = std::move(onChange);
                return std::make_unique<ScriptedMonitor>(monitors.back(), monitorsStart,
                                                         setupsHeld);
            },
            nodeFolder, [this](std::string_view line) { logLines.emplace_back(line); });
    }

    /// A walk of `root` that sets up its monitor, then the wait for the monitor.
    void walkUntilWatched(HybridSnapshotCoordinator& coordinator, const std::string& root) {
        // This first snapshot is not clean, since its walk began before the monitor watched. A
        // test that wants a clean one has to begin and store another walk afterwards.
        coordinator.storeSnapshot(snapshotIn(nodeFolder, root), coordinator.beginWalk(root));
        ASSERT_TRUE(coordinator.watch(root));
    }

    /// A snapshot of `root` whose node file exists in `folder`.
    HybridScanFileSnapshot snapshotIn(const std::string& folder, const std::string& root) {
        // The random name gives two snapshots of one root separate files, which the eviction test
        // needs to tell them apart.
        const std::string file = folder + "/" + UUID::random().uuidString() + ".nodes-stream.json";
        testing::writeRawFile(file, "[]");
        return {{UUID::random(), root, Date(), Date(), {0, 0, 0}, {}, {}, {}, {}, {}}, file, 0};
    }
};

TEST_F(HybridSnapshotCoordinatorTests, AChangeOrALossOfWatchFromTheWalkOnMakesTheSnapshotStale) {
    struct Case {
        const char* name;
        Strategy strategy;
        std::function<void(MonitorRecord*)> duringWalk;
        std::function<void(MonitorRecord*)> afterStore;
        bool clean;
    };
    // Calls the coordinator's callback while the monitor still watches: a plain change without
    // loss of coverage.
    const auto change = [](MonitorRecord* monitor) { monitor->onChange(); };
    const auto loseCoverage = [](MonitorRecord* monitor) {
        // Cleared before the callback, so the coordinator already finds the monitor not watching
        // when it is told.
        monitor->watching = false;
        monitor->onChange();
    };
    // The row that stops silently makes no callback, so its snapshot can only be found stale by
    // asking the monitor whether it still watches.
    const std::vector<Case> cases{
        {"unchanged", Strategy::fsevents, nullptr, nullptr, true},
        {"changed during the walk", Strategy::fsevents, change, nullptr, false},
        {"changed after the store", Strategy::fsevents, nullptr, change, false},
        {"coverage lost during the walk", Strategy::fsevents, loseCoverage, nullptr, false},
        {"silently stopped watching", Strategy::fsevents,
         [](MonitorRecord* monitor) { monitor->watching = false; }, nullptr, false},
        {"manual", Strategy::manual, nullptr, nullptr, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Drops the records of the previous row, whose coordinator is already destroyed, so that
        // the front record belongs to this row.
        monitors.clear();
        auto coordinator = makeCoordinator(testCase.strategy);
        const std::string root = "/data/proj";
        if (testCase.strategy == Strategy::fsevents)
            walkUntilWatched(*coordinator, root);
        const auto watch = coordinator->beginWalk(root);
        ASSERT_EQ(monitors.size(), testCase.strategy == Strategy::fsevents ? 1u : 0u);
        // Null for the manual strategy, which makes no monitor; the manual row has no scripted
        // steps that would use it.
        MonitorRecord* monitor = monitors.empty() ? nullptr : monitors.front().get();
        if (testCase.duringWalk)
            testCase.duringWalk(monitor);
        const auto snapshot = snapshotIn(nodeFolder, root);
        coordinator->storeSnapshot(snapshot, watch);
        if (testCase.afterStore)
            testCase.afterStore(monitor);
        // A stale snapshot can still be read through snapshot; only cleanSnapshot withholds it.
        EXPECT_EQ(coordinator->snapshot(root), snapshot);
        EXPECT_EQ(coordinator->cleanSnapshot(root).has_value(), testCase.clean);
    }
}

TEST_F(HybridSnapshotCoordinatorTests, AWalkKeepsAWorkingMonitorAndReplacesALostOne) {
    auto coordinator = makeCoordinator(Strategy::fsevents);
    const std::string root = "/data/proj";
    walkUntilWatched(*coordinator, root);
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_TRUE(coordinator->cleanSnapshot(root));

    // Both steps are needed to script a loss: the flag ends the coverage, the callback reports it.
    monitors[0]->watching = false;
    monitors[0]->onChange();
    EXPECT_FALSE(coordinator->cleanSnapshot(root));
    walkUntilWatched(*coordinator, root);
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_TRUE(monitors[0]->destroyed);
    // The walk that brought the second monitor began without coverage, so only this further walk
    // can be clean.
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    EXPECT_TRUE(coordinator->cleanSnapshot(root));
}

TEST_F(HybridSnapshotCoordinatorTests,
       AStoredWalkSetsUpItsMonitorAndAWalkBegunMeanwhileIsStoredAsChanged) {
    setupsHeld = true;
    auto coordinator = makeCoordinator(Strategy::fsevents);
    const std::string root = "/data/proj";
    const auto first = coordinator->beginWalk(root);
    EXPECT_FALSE(first.isMonitored);
    EXPECT_TRUE(monitors.empty()) << "no monitor lists the folders beside the walk";
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), first);
    EXPECT_FALSE(coordinator->cleanSnapshot(root));
    ASSERT_EQ(monitors.size(), 1u);

    // Kept until after the release, to be stored once the monitor works although its walk began
    // before that.
    const auto duringSetup = coordinator->beginWalk(root);
    EXPECT_FALSE(duringSetup.isMonitored);
    EXPECT_FALSE(coordinator->isWatching(root));
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    EXPECT_EQ(monitors.size(), 1u) << "a setup running is not started twice";
    monitors[0]->release.set_value();
    ASSERT_TRUE(coordinator->watch(root)) << "waits for the setup running";
    // A change in a folder the walk had read before the monitor watched it goes unreported.
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), duringSetup);
    EXPECT_FALSE(coordinator->cleanSnapshot(root)) << "begun before the setup ended";

    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), coordinator->beginWalk(root));
    EXPECT_TRUE(coordinator->cleanSnapshot(root));
    EXPECT_EQ(monitors.size(), 1u);
}

TEST_F(HybridSnapshotCoordinatorTests, AMonitorThatCannotStartIsTriedAgainByTheNextStore) {
    monitorsStart = false;
    auto coordinator = makeCoordinator(Strategy::fsevents);
    const std::string root = "/data/proj";
    // Beginning a walk makes no monitor, so the single record counted below comes from watch.
    const auto watch = coordinator->beginWalk(root);
    EXPECT_FALSE(coordinator->watch(root));
    const std::size_t tried = monitors.size();
    ASSERT_EQ(tried, 1u);
    coordinator->storeSnapshot(snapshotIn(nodeFolder, root), watch);
    EXPECT_EQ(monitors.size(), tried + 1);
    EXPECT_FALSE(coordinator->cleanSnapshot(root));
    EXPECT_FALSE(coordinator->watch(root));
}

TEST_F(HybridSnapshotCoordinatorTests, ClearingEndsASetupStillRunning) {
    setupsHeld = true;
    auto coordinator = makeCoordinator(Strategy::fsevents);
    coordinator->storeSnapshot(snapshotIn(nodeFolder, "/a"), coordinator->beginWalk("/a"));
    // Stopping the held monitor fulfils its promise. The checks below need clearAll to return only
    // after the start has ended and the monitor is destroyed.
    coordinator->clearAll();
    EXPECT_TRUE(monitors[0]->startEnded);
    EXPECT_TRUE(monitors[0]->destroyed);
    EXPECT_FALSE(coordinator->isWatching("/a"));
}

TEST_F(HybridSnapshotCoordinatorTests, StoringARootEvictsTheOthersAndDeletesOnlyOwnNodeFiles) {
    auto coordinator = makeCoordinator(Strategy::manual);
    const auto ownA = snapshotIn(nodeFolder, "/a");
    const auto foreignB = snapshotIn(elsewhere, "/b");
    coordinator->storeSnapshot(ownA, coordinator->beginWalk("/a"));
    const auto earlierA = snapshotIn(nodeFolder, "/a");
    // Replaces the entry of the same root, which is no eviction: the file of `ownA` stays and
    // nothing is logged.
    coordinator->storeSnapshot(earlierA, coordinator->beginWalk("/a"));
    EXPECT_TRUE(fs::exists(ownA.nodesFilePath)) << "a snapshot of the same root keeps the file";
    EXPECT_TRUE(logLines.empty());

    // Evicts /a together with the file of its current entry, `earlierA`, and logs one line.
    coordinator->storeSnapshot(foreignB, coordinator->beginWalk("/b"));
    EXPECT_FALSE(coordinator->snapshot("/a"));
    EXPECT_FALSE(fs::exists(earlierA.nodesFilePath));
    EXPECT_EQ(logLines,
              std::vector<std::string>{"[HybridScanner] evicted snapshot cache for path=/a\n"});

    // Evicting /b is logged as well although its file stays, which makes two lines in total.
    coordinator->storeSnapshot(snapshotIn(nodeFolder, "/c"), coordinator->beginWalk("/c"));
    EXPECT_FALSE(coordinator->snapshot("/b"));
    EXPECT_TRUE(fs::exists(foreignB.nodesFilePath)) << "a file outside the node folder stays";
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(HybridSnapshotCoordinatorTests, ClearingDropsEntriesAndMonitorsAndKeepsNodeFiles) {
    auto coordinator = makeCoordinator(Strategy::fsevents);
    walkUntilWatched(*coordinator, "/a");
    const auto snapshot = snapshotIn(nodeFolder, "/a");
    coordinator->storeSnapshot(snapshot, coordinator->beginWalk("/a"));
    coordinator->clearAll();
    EXPECT_FALSE(coordinator->snapshot("/a"));
    EXPECT_TRUE(monitors[0]->destroyed);
    EXPECT_TRUE(fs::exists(snapshot.nodesFilePath));
    EXPECT_TRUE(logLines.empty());

    // Marking a root that has no entry must leave nothing behind that would make its later
    // snapshot stale.
    coordinator->markDirty("/never-stored");
    walkUntilWatched(*coordinator, "/never-stored");
    coordinator->storeSnapshot(snapshotIn(nodeFolder, "/never-stored"),
                               coordinator->beginWalk("/never-stored"));
    EXPECT_TRUE(coordinator->cleanSnapshot("/never-stored"));
}

} // namespace
} // namespace kelvane
