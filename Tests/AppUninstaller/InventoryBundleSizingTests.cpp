/*
 * Runs InventoryBundleSizing over made-up application paths, with a counting strategy in place of
 * disk access, and checks sizes, callback batches, log lines, stopping and cache eviction. Tests
 * build their engines through the fixture's sizing(), so measurements, log lines and stored
 * records of several runs collect in one place. Time in the log moves when a strategy calls
 * capture.advance, which is why durations can be compared as exact text. Runs that are given the
 * same context share its path size cache.
 */
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "AppUninstaller/InventoryBundleSizing.h"
#include "AppUninstaller/UninstallerLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace kelvane {
namespace {

using testing::LogCapture;

// Paths carry a trailing slash, as in /Applications/App0.app/, so tests can tell the descriptor's
// spelling from the slashless one that reaches the strategy and the store.
std::vector<InstalledAppDescriptor> appsNamed(std::size_t count) {
    std::vector<InstalledAppDescriptor> apps;
    for (std::size_t index = 0; index < count; ++index)
        apps.push_back({"App", std::nullopt, std::nullopt,
                        "/Applications/App" + std::to_string(index) + ".app/", 0, "/Applications"});
    return apps;
}

struct Batch {
    std::size_t size;
    std::size_t finished;
    std::size_t total;
    friend bool operator==(const Batch&, const Batch&) = default;
};

class InventoryBundleSizingTest : public ::testing::Test {
protected:
    TaskPool pool;
    LogCapture capture;
    std::shared_ptr<InMemoryInventoryPathSizeStore> store =
        std::make_shared<InMemoryInventoryPathSizeStore>();
    // Atomic because measurements may overlap on the pool when there is more than one worker.
    std::atomic<int> measurements = 0;

    InventoryBundleSizing sizing(int workers, PathSizeStrategy strategy = {}) {
        // The default strategy captures the fixture, so the returned object must not outlive the
        // test. It yields the length of the path it is handed, which reveals how that path was
        // spelt.
        if (!strategy)
            strategy = [this](const std::string& path) -> std::int64_t {
                ++measurements;
                return static_cast<std::int64_t>(path.size());
            };
        return InventoryBundleSizing(pool, strategy, store, 86'400, workers, capture.log(),
                                     [](std::string_view) { return std::nullopt; });
    }
};

TEST_F(InventoryBundleSizingTest, ReportsBatchesOfTwiceTheWorkersAndProgressEveryTenBundles) {
    const auto apps = appsNamed(25);
    std::vector<Batch> batches;
    const auto sizes = sizing(4).populateBundleSizes(
        apps, nullptr,
        [&](const BundleSizesByPath& batch, std::size_t finished, std::size_t total) {
            batches.push_back({batch.size(), finished, total});
        });

    ASSERT_EQ(sizes.size(), 25u);
    // The length is 22 without the closing slash (14 for /Applications/, 8 for App7.app), yet the
    // key still has it.
    EXPECT_EQ(sizes.at("/Applications/App7.app/"), 22) << "keyed as the descriptor holds it";
    // Four workers give batches of 8, so 25 bundles arrive as 8, 8, 8 and a last batch of 1.
    EXPECT_EQ(batches, (std::vector<Batch>{{8, 8, 25}, {8, 16, 25}, {8, 24, 25}, {1, 25, 25}}));
    EXPECT_EQ(
        capture.matching("[Phase2] START"),
        std::vector<std::string>{
            "[Phase2] START populateBundleSizes — 25 apps, maxConcurrent=4, progressBatch=8"});
    // Progress falls on multiples of ten, so the 25th bundle gets no progress line of its own.
    EXPECT_EQ(capture.matching("[Phase2] progress"),
              (std::vector<std::string>{"[Phase2] progress: 10/25 done in 0.0ms",
                                        "[Phase2] progress: 20/25 done in 0.0ms"}));
    EXPECT_EQ(
        capture.matching("[Phase2] DONE"),
        std::vector<std::string>{"[Phase2] DONE populateBundleSizes — 25 apps in 0.0ms, slow(0)"});
}

TEST_F(InventoryBundleSizingTest, ListsSlowComputedBundlesAndTheFiveSlowestAfterDone) {
    auto apps = appsNamed(14);
    const auto strategy = [&](const std::string& path) -> std::int64_t {
        ++measurements;
        const std::size_t index = std::stoul(path.substr(std::string("/Applications/App").size()));
        // App0 to App11 take 501 to 611 ms and count as slow; App12 and App13 take 100 ms and do
        // not. The total is 12 * 501 + 10 * 66 + 2 * 100 = 6872 ms.
        capture.advance(index < 12 ? 501 + 10.0 * static_cast<double>(index) : 100);
        return 1;
    };
    std::vector<std::size_t> measuredAtCallback;
    const auto context = makeInventoryContext("/nonexistent-home", store, 86'400);
    sizing(1, strategy)
        .populateBundleSizes(
            apps, &context, [&](const BundleSizesByPath&, std::size_t, std::size_t) {
                measuredAtCallback.push_back(static_cast<std::size_t>(measurements.load()));
            });

    EXPECT_EQ(measuredAtCallback, (std::vector<std::size_t>{2, 4, 6, 8, 10, 12, 14}))
        << "no measurement starts before the callback returned";
    EXPECT_EQ(capture.matching("[Phase2] ⚠️ SLOW bundle").size(), 12u);
    EXPECT_EQ(capture.matching("[Phase2] ⚠️ SLOW bundle")[0],
              "[Phase2] ⚠️ SLOW bundle: App0.app — 501.0ms, 1 bytes");
    EXPECT_EQ(capture.matching("[Phase2] DONE"),
              std::vector<std::string>{
                  "[Phase2] DONE populateBundleSizes — 14 apps in 6872.0ms, slow(12)"});
    EXPECT_EQ(capture.matching("[Phase2] top slow"),
              (std::vector<std::string>{"[Phase2] top slow: App11.app = 611.0ms",
                                        "[Phase2] top slow: App10.app = 601.0ms",
                                        "[Phase2] top slow: App9.app = 591.0ms",
                                        "[Phase2] top slow: App8.app = 581.0ms",
                                        "[Phase2] top slow: App7.app = 571.0ms"}));

    sizing(1, strategy).populateBundleSizes(apps, &context, nullptr);
    EXPECT_EQ(measurements, 14) << "the context's cache answers the second run";
    EXPECT_EQ(capture.matching("[Phase2] DONE").back(),
              "[Phase2] DONE populateBundleSizes — 14 apps in 0.0ms, slow(0)");
}

TEST_F(InventoryBundleSizingTest, StopRequestStartsNoFurtherMeasurementAndReturnsThePartialResult) {
    std::stop_source stop;
    // The stop comes before the run, yet as many bundles as there are workers are still measured:
    // 3 of 10. DONE reports those 3, not the 10 asked for.
    stop.request_stop();
    const auto sizes =
        sizing(3).populateBundleSizes(appsNamed(10), nullptr, nullptr, stop.get_token());
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_EQ(measurements, 3);
    EXPECT_EQ(
        capture.matching("[Phase2] DONE"),
        std::vector<std::string>{"[Phase2] DONE populateBundleSizes — 3 apps in 0.0ms, slow(0)"});
}

TEST_F(InventoryBundleSizingTest, NoApplicationsLogsStartAndDoneAndNeverCallsBack) {
    bool called = false;
    EXPECT_TRUE(sizing(2)
                    .populateBundleSizesWithProgress({}, [&](const BundleSizesByPath&, std::size_t,
                                                             std::size_t) { called = true; })
                    .empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.matching("[Phase2]"),
              (std::vector<std::string>{
                  "[Phase2] START populateBundleSizes — 0 apps, maxConcurrent=2, progressBatch=4",
                  "[Phase2] DONE populateBundleSizes — 0 apps in 0.0ms, slow(0)"}));
}

TEST_F(InventoryBundleSizingTest, FlushEvictsFromTheContextsCacheOnly) {
    const auto apps = appsNamed(1);
    const auto context = makeInventoryContext("/nonexistent-home", store, 86'400);
    const auto bundleSizing = sizing(1);
    bundleSizing.populateBundleSizes(apps, &context, nullptr);
    // Without a context the flush leaves this context's cache holding the size, so the next run
    // measures nothing.
    bundleSizing.flushPathSizeCache({apps[0].bundlePath}, nullptr);
    bundleSizing.populateBundleSizes(apps, &context, nullptr);
    EXPECT_EQ(measurements, 1);

    // With the context, the cached entry goes and the stored record is dated distantPast under its
    // slashless key. Both are needed, since a record still fresh would answer in place of a
    // measurement.
    bundleSizing.flushPathSizeCache({apps[0].bundlePath}, &context);
    EXPECT_EQ(store->recordsByPath().at("/Applications/App0.app").updatedAt, distantPast);
    bundleSizing.populateBundleSizes(apps, &context, nullptr);
    EXPECT_EQ(measurements, 2);
}

} // namespace
} // namespace kelvane
