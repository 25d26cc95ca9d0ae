/*
 * Checks the prototype probes, which scan a tree twice and expect the second scan to be replayed
 * from a cache. Some tests call runPrototypeProbe directly, with the scanner settings of the
 * application. Others go through FrameSlice, which runs a probe on the pool and takes its finish
 * from the event queue on the main thread. The folder for temporary files must be empty after a
 * probe, whether it completes or is stopped.
 */
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Frame/PrototypeProbes.h"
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

class PrototypeProbesTests : public ::testing::Test {
protected:
    // The temporary folder lies beside the scanned tree, not in it, so files written by a probe
    // neither alter the scan nor hide among its items.
    void SetUp() override {
        std::filesystem::create_directories(root() + "/a/b");
        std::filesystem::create_directories(temporaryFolder());
        testing::writeRawFile(root() + "/a/b/file.bin", std::string(5000, 'x'));
        testing::writeRawFile(root() + "/top.txt", "hello");
    }

    std::string root() const { return home.path() + "/tree"; }
    std::string temporaryFolder() const { return home.path() + "/tmp"; }

    PrototypeProbeRequest request(PrototypeProbe probe) const {
        return {probe, root(), 4, 4000, temporaryFolder()};
    }
    static ApplicationScannerRecipe applicationScanner() {
        return {AppContainer::scannerConfiguration, AppContainer::scannerOptions};
    }
    // The lab's runners as the application wires them.
    static PrototypeLabRunners applicationRunners() {
        PrototypeLabRunners runners;
        // Sets only the probe runner; the others stay as they are by default. The function
        // captures nothing, so it does not depend on the fixture's lifetime.
        runners.probe = [](const PrototypeProbeRequest& request, TaskPool& pool,
                           const std::stop_token& stopToken) {
            return runPrototypeProbe(request, applicationScanner(), pool, stopToken);
        };
        return runners;
    }

    testing::TemporaryFolder home;
    TaskPool pool;
};

TEST_F(PrototypeProbesTests, EveryProbeReplaysItsSecondScanAndLeavesNoNodeFile) {
    for (const PrototypeProbe probe : allCases<PrototypeProbe>()) {
        SCOPED_TRACE(rawValue(probe));
        // Runs on the test's own thread; the empty stop token can never ask for a stop.
        const PrototypeProbeResult result =
            runPrototypeProbe(request(probe), applicationScanner(), pool, {});
        EXPECT_EQ(result.probe, probe);
        EXPECT_EQ(result.rootPath, root());
        EXPECT_FALSE(result.firstScan.replayed);
        EXPECT_TRUE(result.secondScan.replayed);
        // The folders a and b and the two files make at least four.
        EXPECT_GE(result.scannedItemsCount, 4);
        EXPECT_GT(result.discoveredBytes, 0);
        EXPECT_GT(result.firstScan.streamedNodes, 0);
        // Checked inside the loop, so a leftover file is reported under the probe that made it.
        EXPECT_TRUE(testing::folderEntries(temporaryFolder()).empty());
    }
}

// The stop is requested before the probe begins, so the result does not depend on timing.
TEST_F(PrototypeProbesTests, AStoppedProbeThrowsCancellation) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(runPrototypeProbe(request(PrototypeProbe::hybridCache), applicationScanner(), pool,
                                   stop.get_token()),
                 CancellationError);
    EXPECT_TRUE(testing::folderEntries(temporaryFolder()).empty());
}

TEST_F(PrototypeProbesTests, TheLabShowsAProbeWhileItRunsAndItsResultAfter) {
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    FrameSlice frame{localization, 3, applicationRunners()};
    frame.startProbe(request(PrototypeProbe::turboCold), pool);
    // The flag and the message are set by startProbe itself: no event has been processed since.
    EXPECT_TRUE(frame.isTurboProbeRunning());
    EXPECT_EQ(frame.turboProbeMessage(), "Turbo cold probe running…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isTurboProbeRunning(); }, 20'000));
    ASSERT_TRUE(frame.turboProbeResult().has_value());
    EXPECT_TRUE(frame.turboProbeMessage().startsWith("First scan "));
    EXPECT_TRUE(frame.turboProbeMessage().endsWith("(replayed from the cache)."));
    EXPECT_TRUE(frame.turboProbeDetailMessage().endsWith("streamed as nodes."));
    // Each kind of probe has its own result, so the turbo one leaves the hybrid one empty.
    EXPECT_FALSE(frame.hybridProbeResult().has_value());

    // A missing root must end the probe with a message on the slice and no result, not leave it
    // running.
    PrototypeProbeRequest missing = request(PrototypeProbe::hybridCache);
    missing.rootPath = home.path() + "/missing";
    frame.startProbe(missing, pool);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isHybridProbeRunning(); }, 20'000));
    EXPECT_TRUE(frame.hybridProbeMessage().startsWith("Probe failed: "));
    EXPECT_FALSE(frame.hybridProbeResult().has_value());
}

TEST(StaleProbeTests, ARestartedProbeShowsOnlyTheNewRun) {
    std::atomic<int> starts = 0;
    std::latch firstReturning(1);
    std::latch secondReleased(1);
    PrototypeLabRunners runners;
    runners.probe = [&](const PrototypeProbeRequest& request, TaskPool&, const std::stop_token&) {
        PrototypeProbeResult result;
        result.probe = request.probe;
        result.rootPath = request.rootPath;
        // The first probe returns straight away and the second is held, so that the test can look
        // at the slice while the second is certainly still running.
        if (starts++ == 0)
            firstReturning.count_down();
        else
            secondReleased.wait();
        return result;
    };
    TaskPool pool;
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    // Declared after the latches, the counter and the pool, and so destroyed before them; the
    // runner refers to the first two.
    FrameSlice frame{localization, 3, std::move(runners)};

    frame.startProbe({PrototypeProbe::turboCold, "/first", 4, 4000, "/tmp"}, pool);
    firstReturning.wait();
    // Returns once the first probe has returned: its finish is queued by now.
    frame.startProbe({PrototypeProbe::turboCold, "/second", 4, 4000, "/tmp"}, pool);
    // Delivers the finish of the first probe, which must change nothing: the second still counts
    // as running, and no result is shown.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.isTurboProbeRunning());
    EXPECT_EQ(frame.turboProbeResult(), std::nullopt);
    EXPECT_EQ(frame.turboProbeMessage(), "Turbo cold probe running…");

    secondReleased.count_down();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isTurboProbeRunning(); }));
    ASSERT_TRUE(frame.turboProbeResult().has_value());
    // The runner copies the root path from its request, so the path tells which of the two probes
    // was stored.
    EXPECT_EQ(frame.turboProbeResult()->rootPath, "/second");
}

} // namespace
} // namespace kelvane
