/*
 * Checks the benchmark lab of FrameSlice, from the start of a benchmark to the runs and messages
 * it leaves. A benchmark works on a TaskPool worker and queues its runs and its finish for the
 * main thread, so the tests wait with qWaitFor, which keeps events flowing. Some tests use the
 * default runners, one of them on a small temporary tree. Another puts in runners controlled by
 * latches, to prove that what a cancelled benchmark left in the queue does not reach the next one.
 */
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Frame/PrototypeBenchmarking.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/Concurrency/TaskPool.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <filesystem>
#include <latch>

namespace kelvane {
namespace {

// A bound belongs to the class above it: 49.9 is low and 50 moderate, 399 is high and 400 very
// high.
TEST(PrototypeBenchmarkingTests, EnergyClassFollowsTheAverageLoad) {
    const std::vector<std::pair<double, BenchmarkEnergyImpact>> cases{
        {0, BenchmarkEnergyImpact::low},       {49.9, BenchmarkEnergyImpact::low},
        {50, BenchmarkEnergyImpact::moderate}, {150, BenchmarkEnergyImpact::high},
        {399, BenchmarkEnergyImpact::high},    {400, BenchmarkEnergyImpact::veryHigh},
    };
    for (const auto& [load, impact] : cases)
        EXPECT_EQ(benchmarkEnergyImpact(load), impact) << load;
    EXPECT_EQ(rawValue(BenchmarkEnergyImpact::veryHigh), "Very High");
    // Raw values are matched with their exact case.
    EXPECT_EQ(fromRawValue<BenchmarkEnergyImpact>("very high"), std::nullopt);
}

// The frame is declared last and so destroyed first, while the pool and the texts it uses still
// exist.
class BenchmarkLabTests : public ::testing::Test {
protected:
    TaskPool pool;
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    FrameSlice frame{localization, 3};
};

TEST_F(BenchmarkLabTests, RecordsOneRunPerStrategyAndIteration) {
    testing::TemporaryFolder home;
    std::filesystem::create_directories(home.path() + "/tree/a/b");
    testing::writeRawFile(home.path() + "/tree/a/b/file.bin", std::string(5000, 'x'));
    testing::writeRawFile(home.path() + "/tree/ä.txt", "hello");

    // The "~" stands for the home folder handed to startBenchmark, as the root path of the runs
    // shows.
    frame.setBenchmarkRootPath("~/tree");
    frame.setBenchmarkIterations(2);
    frame.setBenchmarkSelectedPrototypes(
        {ScanPrototype::sequentialBaseline, ScanPrototype::bulkGetattrlist});
    frame.startBenchmark(pool, home.path());
    EXPECT_TRUE(frame.isBenchmarkRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isBenchmarkRunning(); }, 20'000));

    const auto& runs = frame.benchmarkRuns()->runs();
    // Two strategies times two iterations. All iterations of one strategy come before the next:
    // entries 0 and 1 are the sequential baseline, 2 and 3 the bulk one.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].prototype, ScanPrototype::sequentialBaseline);
    EXPECT_EQ(runs[1].iteration, 2);
    EXPECT_EQ(runs[3].prototype, ScanPrototype::bulkGetattrlist);
    for (const PrototypeBenchmarkRun& run : runs) {
        EXPECT_EQ(run.rootPath, home.path() + "/tree");
        // The strategies must agree on the number of items. The tree holds at least four: the
        // folders a and b and the two files.
        EXPECT_EQ(run.scannedItemsCount, runs[0].scannedItemsCount);
        EXPECT_GE(run.scannedItemsCount, 4);
        EXPECT_GT(run.totalSeconds, 0);
        EXPECT_GT(run.peakResidentMemoryMB, 0);
    }
    EXPECT_EQ(frame.benchmarkErrorMessage(), std::nullopt);
    EXPECT_EQ(frame.benchmarkStatusMessage(), "Benchmark finished.");
}

TEST_F(BenchmarkLabTests, CancelWithoutARunningBenchmarkStillReportsCancelled) {
    // Only the flag is set and no task exists, so cancelling must clear the flag and set the
    // message without having anything to stop.
    frame.setIsBenchmarkRunning(true);
    frame.cancelBenchmark();
    EXPECT_FALSE(frame.isBenchmarkRunning());
    EXPECT_EQ(frame.benchmarkStatusMessage(), "Benchmark cancelled.");
}

// The failure appears only after the benchmark has ended, as a message on the slice and with no
// run recorded.
TEST_F(BenchmarkLabTests, AMissingRootIsReportedAsAnError) {
    frame.setBenchmarkRootPath("/no/such/root");
    frame.startBenchmark(pool, "/home/x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isBenchmarkRunning(); }, 20'000));
    EXPECT_EQ(frame.benchmarkRuns()->count(), 0);
    EXPECT_TRUE(frame.benchmarkErrorMessage().has_value());
}

// Each benchmark the lab starts hands over one run named after its start, then returns only once
// it is stopped (the first) or released (the second).
class StaleBenchmarkTests : public ::testing::Test {
protected:
    PrototypeLabRunners runners() {
        return {[this](const PrototypeBenchmarkRequest&, TaskPool&, MainThreadStallMonitor&,
                       const std::stop_token& stopToken,
                       const std::function<void(PrototypeBenchmarkRun)>& onRun) {
                    // Numbers the starts from 0; atomic, since the runner is called on workers.
                    const int start = starts++;
                    PrototypeBenchmarkRun run;
                    run.rootPath = start == 0 ? "first" : "second";
                    onRun(run);
                    if (start == 0) {
                        firstHandedOver.count_down();
                        std::latch stopped(1);
                        // The callback runs at once if the stop was requested before this line, so
                        // the wait below cannot miss it.
                        const std::stop_callback onStop(stopToken, [&] { stopped.count_down(); });
                        stopped.wait();
                    } else {
                        secondReleased.wait();
                    }
                },
                {}};
    }

    static std::vector<std::string> rootPaths(const std::vector<PrototypeBenchmarkRun>& runs) {
        std::vector<std::string> paths;
        for (const PrototypeBenchmarkRun& run : runs)
            paths.push_back(run.rootPath);
        return paths;
    }

    std::atomic<int> starts = 0;
    std::latch firstHandedOver{1};
    std::latch secondReleased{1};
    TaskPool pool;
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    // Comes after the counter, the latches and the pool, because its runners reach them through
    // the fixture; being last, it is also the first to be destroyed.
    FrameSlice frame{localization, 3, runners()};
};

TEST_F(StaleBenchmarkTests, AStartRightAfterACancelShowsOnlyTheNewRun) {
    frame.startBenchmark(pool, "/home/x");
    // Without this wait the cancel could come before the first run was handed over, and there
    // would be no stale run to drop.
    firstHandedOver.wait();
    frame.cancelBenchmark();
    // Returns once the first benchmark has returned: its run and its finish are queued by now.
    frame.startBenchmark(pool, "/home/x");
    // Delivers what the first benchmark queued. Its finish must not end the new benchmark, which
    // is still held by secondReleased and so cannot have finished by itself.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.isBenchmarkRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.benchmarkRuns()->count() > 0; }));
    EXPECT_EQ(rootPaths(frame.benchmarkRuns()->runs()), std::vector<std::string>{"second"});

    secondReleased.count_down();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isBenchmarkRunning(); }));
    EXPECT_EQ(rootPaths(frame.benchmarkRuns()->runs()), std::vector<std::string>{"second"});
    EXPECT_EQ(frame.benchmarkStatusMessage(), "Benchmark finished.");
}

} // namespace
} // namespace kelvane
