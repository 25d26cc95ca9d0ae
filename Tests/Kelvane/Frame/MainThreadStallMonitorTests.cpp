/*
 * Checks that a blocked main thread shows up in what MainThreadStallMonitor::stop() returns. The
 * tests alternate running the event loop with sleeping on the same thread. Their limits are wide
 * because the timings depend on the load of the machine.
 */
#include "Kelvane/Frame/MainThreadStallMonitor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

// processEvents returns as soon as nothing is pending, so it is repeated until the time is up.
void processEventsFor(std::chrono::milliseconds duration) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(MainThreadStallMonitorTests, StopWithoutStartReportsNothing) {
    QObject context;
    MainThreadStallMonitor monitor(&context);
    EXPECT_EQ(monitor.stop(), MainThreadStallMonitor::Result{});
}

TEST(MainThreadStallMonitorTests, ABlockedMainThreadShowsAsAStall) {
    QObject context;
    MainThreadStallMonitor monitor(&context);
    monitor.start(50ms);
    processEventsFor(300ms);
    const auto idle = monitor.stop();

    monitor.start(50ms);
    processEventsFor(100ms);
    std::this_thread::sleep_for(300ms);
    processEventsFor(100ms);
    const auto blocked = monitor.stop();

    EXPECT_GE(blocked.worstStallMS, 200);
    EXPECT_LT(blocked.worstStallMS, 1000);
    EXPECT_GT(blocked.averageStallMS, idle.averageStallMS);
    // The longest stalls come longest first, the block among them with the time it ended.
    ASSERT_FALSE(blocked.worstStalls.empty());
    EXPECT_LE(blocked.worstStalls.size(), MainThreadStallMonitor::keptStallCount);
    EXPECT_EQ(blocked.worstStalls.front().durationMS, blocked.worstStallMS);
    EXPECT_TRUE(std::ranges::is_sorted(blocked.worstStalls, std::ranges::greater{},
                                       &MainThreadStallMonitor::Stall::durationMS));
    // Another 100 ms of events followed the block, so its end must lie at least 50 ms back.
    EXPECT_LE(blocked.worstStalls.front().endedAt, MainThreadStallMonitor::Clock::now() - 50ms);
}

TEST(MainThreadStallMonitorTests, RestartZeroesTheCounters) {
    QObject context;
    MainThreadStallMonitor monitor(&context);
    monitor.start(20ms);
    processEventsFor(50ms);
    std::this_thread::sleep_for(400ms);
    processEventsFor(50ms);
    // Starts again without a stop. The 400 ms sleep belongs to the earlier measurement, and the
    // limit of 350 would expose it if it were carried over.
    monitor.start(20ms);
    processEventsFor(100ms);
    EXPECT_LT(monitor.stop().worstStallMS, 350);
}

} // namespace
} // namespace kelvane
