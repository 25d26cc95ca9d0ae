/*
 * Exercises InventoryPathSizeCache and defaultPathSize. A size can come from memory, from a
 * measurement already running, from the persisted store or from a new measurement, and the cache
 * tests tell these apart by the Source of a result and by counting strategy calls. Where a store
 * is used, time is pinned to fixedNow, so freshness limits can be hit to the second. The two tests
 * with threads use latches and a promise to hold one measurement open while other calls are made.
 * The size tests build real trees and compare against allocated blocks read through lstat.
 */
#include "AppUninstaller/AllocatedSize.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "AppUninstaller/InventoryPathSizeCache.h"
#include "FixedNow.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <latch>
#include <thread>

namespace kelvane {
namespace {

using testing::fixedNow;
using testing::TemporaryFolder;
using testing::writeRawFile;
using Source = InventoryPathSizeSource;

constexpr double oneDay = 86'400;

// calls and paths are shared pointers, so strategies made from one object count into the same
// place and may outlive it. The path list has no lock, so use it where measurements cannot
// overlap.
struct CountingStrategy {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::vector<std::string>> paths = std::make_shared<std::vector<std::string>>();
    std::int64_t bytes = 100;

    PathSizeStrategy strategy() const {
        return [calls = calls, paths = paths, bytes = bytes](const std::string& path) {
            ++*calls;
            paths->push_back(path);
            return bytes;
        };
    }
};

TEST(InventoryPathSizeCacheTest, ConcurrentAskersOfOnePathShareOneMeasurement) {
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>();
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    constexpr int askers = 8;
    std::atomic<int> measurements = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::latch measuring(1);
    // Blocks until release is set, which keeps the measurement in flight while the other askers
    // start.
    const PathSizeStrategy slow = [&](const std::string&) -> std::int64_t {
        ++measurements;
        measuring.count_down();
        released.wait();
        return 4096;
    };
    auto first = std::async(std::launch::async, [&] { return cache.size("/data/app", slow); });
    // Without this wait a later asker could be the one to start the measurement, and first might
    // not report computed.
    measuring.wait();
    // Declared before others: futures from std::async wait for their thread when destroyed, so the
    // latch outlives the threads that count it down.
    std::latch started(askers);
    std::vector<std::future<InventoryPathSizeResult>> others;
    for (int index = 0; index < askers; ++index)
        others.push_back(std::async(std::launch::async, [&] {
            started.count_down();
            return cache.size("/data/app/", slow);
        }));
    started.wait();
    // Only lets the late askers reach the cache while the measurement runs; the assertions hold
    // however the threads are scheduled.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();

    EXPECT_EQ(first.get(), (InventoryPathSizeResult{4096, Source::computed}));
    for (auto& other : others) {
        const InventoryPathSizeResult result = other.get();
        EXPECT_EQ(result.bytes, 4096);
        // An asker that came during the measurement shares it; one scheduled after its end finds
        // the finished size. Either source is right.
        EXPECT_TRUE(result.source == Source::sharedInFlight ||
                    result.source == Source::completedCache);
    }
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(store->recordsByPath().at("/data/app"),
              PersistedInventoryPathSizeRecord("/data/app", 4096, fixedNow));
}

TEST(InventoryPathSizeCacheTest, OnePathUnderTwoSpellingsIsMeasuredOnceWithTheStandardisedPath) {
    InventoryPathSizeCache cache(nullptr);
    CountingStrategy counting;
    EXPECT_EQ(cache.size("/data/./app/", counting.strategy()).source, Source::computed);
    EXPECT_EQ(cache.size("/data/app", counting.strategy()),
              (InventoryPathSizeResult{100, Source::completedCache}));
    EXPECT_EQ(*counting.paths, std::vector<std::string>{"/data/app"});
    // An empty path is answered with 0 at once and does not reach the strategy, so the call count
    // stays 1.
    EXPECT_EQ(cache.size("", counting.strategy()),
              (InventoryPathSizeResult{0, Source::completedCache}));
    EXPECT_EQ(*counting.calls, 1);
}

TEST(InventoryPathSizeCacheTest, PersistedSizeIsUsedUntilItIsOlderThanTheFreshnessInterval) {
    // A record dated exactly at the cutoff is still fresh; one a second older is stale.
    const Date cutoff = fixedNow.addingSeconds(-oneDay);
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>(
        std::vector{PersistedInventoryPathSizeRecord("/fresh", 7, cutoff),
                    PersistedInventoryPathSizeRecord("/stale", 7, cutoff.addingSeconds(-1))});
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    CountingStrategy counting;
    EXPECT_EQ(cache.size("/fresh", counting.strategy()),
              (InventoryPathSizeResult{7, Source::persistedCache}));
    // The first lookup brought the stored size into memory, so the source changes although the
    // value does not.
    EXPECT_EQ(cache.size("/fresh", counting.strategy()).source, Source::completedCache);
    EXPECT_EQ(cache.size("/stale", counting.strategy()),
              (InventoryPathSizeResult{100, Source::computed}));
    EXPECT_EQ(store->recordsByPath().at("/stale"),
              PersistedInventoryPathSizeRecord("/stale", 100, fixedNow));
    EXPECT_EQ(*counting.calls, 1);
}

TEST(InventoryPathSizeCacheTest, NegativeSizeReachesTheCallerButIsPersistedAsZero) {
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>();
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    CountingStrategy counting{.bytes = -5};
    EXPECT_EQ(cache.size("/odd", counting.strategy()).bytes, -5);
    // Asking again still gives -5, so the lower bound of 0 applies to the stored record alone.
    EXPECT_EQ(cache.size("/odd", counting.strategy()).bytes, -5);
    EXPECT_EQ(store->recordsByPath().at("/odd").bytes, 0);
}

TEST(InventoryPathSizeCacheTest, EvictedPathIsMeasuredAgainAndMarkedStaleInTheStore) {
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>();
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    CountingStrategy counting;
    cache.size("/app", counting.strategy());
    // The slash is dropped and the empty path ignored, so the store ends with one record. That
    // record is not removed but set to 0 bytes and distantPast, too old to be used.
    cache.invalidate({"/app/", ""});
    EXPECT_EQ(store->recordsByPath(),
              (RecordsByKey<PersistedInventoryPathSizeRecord>{{"/app", {"/app", 0, distantPast}}}));
    EXPECT_EQ(cache.size("/app", counting.strategy()).source, Source::computed);
    EXPECT_EQ(*counting.calls, 2);

    // A new cache has nothing in memory, so this answer proves that the second measurement
    // replaced the stale record.
    InventoryPathSizeCache later(store, oneDay, [] { return fixedNow; });
    EXPECT_EQ(later.size("/app", counting.strategy()).source, Source::persistedCache);
}

TEST(InventoryPathSizeCacheTest, RemeasuredPathIgnoresWhatWasKnownAndReplacesIt) {
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>();
    store->upsert({PersistedInventoryPathSizeRecord("/app", 7, fixedNow)});
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    CountingStrategy counting;
    EXPECT_EQ(cache.size("/app", counting.strategy()).source, Source::persistedCache);
    // Both the size 7 now in memory and the fresh record behind it are passed over, and both are
    // replaced by 100.
    EXPECT_EQ(cache.remeasure("/app/", counting.strategy()),
              (InventoryPathSizeResult{100, Source::computed}));
    EXPECT_EQ(counting.paths->back(), "/app");
    EXPECT_EQ(cache.size("/app", counting.strategy()),
              (InventoryPathSizeResult{100, Source::completedCache}));
    EXPECT_EQ(store->recordsByPath().at("/app"),
              PersistedInventoryPathSizeRecord("/app", 100, fixedNow));
    EXPECT_EQ(cache.remeasure("", counting.strategy()).bytes, 0);
    EXPECT_EQ(*counting.calls, 1);
}

TEST(InventoryPathSizeCacheTest, AMeasurementOvertakenByARemeasureLeavesTheCacheToIt) {
    auto store = std::make_shared<InMemoryInventoryPathSizeStore>();
    InventoryPathSizeCache cache(store, oneDay, [] { return fixedNow; });
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::latch measuring(1);
    const PathSizeStrategy old = [&](const std::string&) -> std::int64_t {
        measuring.count_down();
        released.wait();
        return 4096;
    };
    auto first = std::async(std::launch::async, [&] { return cache.size("/app", old); });
    measuring.wait();
    const PathSizeStrategy now = [](const std::string&) -> std::int64_t { return 8192; };
    // Has to return while the old measurement is still blocked. If remeasure joined the running
    // one, the test would hang, as release is set afterwards.
    EXPECT_EQ(cache.remeasure("/app", now), (InventoryPathSizeResult{8192, Source::computed}));
    release.set_value();
    EXPECT_EQ(first.get().bytes, 4096);

    // The late 4096 went to its own caller but replaced neither the cached nor the stored 8192.
    // Passing old here would give 4096 if anything were measured again.
    EXPECT_EQ(cache.size("/app", old), (InventoryPathSizeResult{8192, Source::completedCache}));
    EXPECT_EQ(store->recordsByPath().at("/app").bytes, 8192);
}

class AllocatedSizeTest : public ::testing::Test {
protected:
    TemporaryFolder folder{"kelvane-allocated-size"};

    std::string make(const std::string& relative, std::size_t bytes = 0) const {
        const std::string path = folder.path() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeRawFile(path, std::string(bytes, 'x'));
        return path;
    }
    std::string makeFolder(const std::string& relative) const {
        const std::string path = folder.path() + "/" + relative;
        std::filesystem::create_directories(path);
        return path;
    }
};

// st_blocks counts units of 512 bytes, and lstat describes a link itself instead of its target.
// Failure gives -1, so a missing file cannot pass for an empty one.
std::int64_t blocksOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_blocks * 512 : -1;
}

/// An independent count: every regular file below `root`, hidden ones too.
std::int64_t independentCount(const std::string& root) {
    std::int64_t total = 0;
    for (auto entry = std::filesystem::recursive_directory_iterator(root);
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        // is_regular_file follows links, hence the second check. The iterator does not descend
        // into linked folders by default, and a hard-linked file counts once for each of its
        // names.
        if (entry->is_regular_file() && !entry->is_symlink())
            total += blocksOf(entry->path());
    }
    return total;
}

TEST_F(AllocatedSizeTest, DirectorySizeEqualsTheBlocksOfAllItsRegularFiles) {
    make("App.app/Contents/Info.plist", 700);
    make("App.app/Contents/MacOS/app", 70'000);
    make("App.app/Contents/Resources/deep/er/still/file", 5000);
    make("App.app/Contents/.hidden-file", 90'000);
    make("App.app/.hidden-folder/big", 120'000);
    make("App.app/caf\xC3\xA9 \xFF name", 3000);
    // 50'000'000 bytes long once truncated, but with hardly any blocks, so counting by length
    // would be far off. The links made next lead out of the tree and back to its root; following
    // either would spoil the sum. The FIFO is no regular file and adds nothing.
    const std::string sparse = make("App.app/sparse");
    ::truncate(sparse.c_str(), 50'000'000);
    ::symlink("/usr", (folder.path() + "/App.app/link-to-usr").c_str());
    ::symlink("../App.app", (folder.path() + "/App.app/loop").c_str());
    ::link((folder.path() + "/App.app/Contents/MacOS/app").c_str(),
           (folder.path() + "/App.app/hard-link").c_str());
    ::mkfifo((folder.path() + "/App.app/fifo").c_str(), 0600);
    for (int index = 0; index < 3000; ++index)
        make("App.app/many/f" + std::to_string(index), 10);

    const std::string app = folder.path() + "/App.app";
    const std::int64_t expected = independentCount(app);
    // Guards against both counts missing the same files: one 512-byte block for each of the 3000
    // small files plus 90'000 and 120'000 bytes for the two hidden ones, together 1'746'000.
    EXPECT_GT(expected, 3000 * 512 + 210'000);
    EXPECT_EQ(defaultPathSize(app), expected);
    EXPECT_EQ(defaultPathSize(app + "/"), expected);
}

TEST_F(AllocatedSizeTest, SizesOfSingleItems) {
    const std::string file = make("file", 10'000);
    const std::string hiddenOnly = makeFolder(".hidden-root");
    make(".hidden-root/.a", 100'000);
    make(".hidden-root/.b/c", 100'000);
    make(".hidden-root/visible", 1);
    ::symlink(file.c_str(), (folder.path() + "/link").c_str());
    const std::string onlyDots = makeFolder("only-dots");
    make("only-dots/.x", 100'000);

    EXPECT_EQ(defaultPathSize(file), blocksOf(file));
    EXPECT_GT(defaultPathSize(file), 0);
    // A link counts nothing even though its target holds 10'000 bytes, and a folder's own blocks
    // are left out, so an empty one gives 0.
    EXPECT_EQ(defaultPathSize(folder.path() + "/link"), 0);
    EXPECT_EQ(defaultPathSize(makeFolder("empty")), 0);
    EXPECT_EQ(defaultPathSize(onlyDots), blocksOf(onlyDots + "/.x"));
    EXPECT_EQ(defaultPathSize(hiddenOnly), blocksOf(hiddenOnly + "/.a") +
                                               blocksOf(hiddenOnly + "/.b/c") +
                                               blocksOf(hiddenOnly + "/visible"));
    EXPECT_EQ(defaultPathSize(folder.path() + "/missing"), 0);
}

TEST_F(AllocatedSizeTest, FolderThatCannotBeOpenedCountsNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the folder to another user";
    ::chmod(folder.path().c_str(), 0755);
    // Mode 0755 lets the other user pass through the temporary folder, so the one obstacle is
    // blocked, which belongs to root with mode 0700.
    const std::string readable = make("App.app/readable", 20'000);
    make("App.app/blocked/file", 90'000);
    ::chmod((folder.path() + "/App.app/blocked").c_str(), 0700);

    // Done in a child because giving up root this way is final for a process.
    const auto lines = testing::linesFromChild([&] {
        constexpr uid_t nobody = 65534;
        // Group first: after setuid the process no longer has the right to change its group. If
        // either call fails, the returned text makes the comparison below fail.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            return std::vector<std::string>{"cannot drop privileges"};
        return std::vector<std::string>{
            std::to_string(defaultPathSize(folder.path() + "/App.app")),
            std::to_string(defaultPathSize(folder.path() + "/App.app/blocked"))};
    });
    // The blocked folder is skipped inside App.app without losing the readable file, and gives 0
    // when asked for directly.
    EXPECT_EQ(lines, (std::vector<std::string>{std::to_string(blocksOf(readable)), "0"}));
}

} // namespace
} // namespace kelvane
