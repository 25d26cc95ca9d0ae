#include "Kelvane/Frame/MainThreadStallMonitor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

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
}

TEST(MainThreadStallMonitorTests, RestartZeroesTheCounters) {
    QObject context;
    MainThreadStallMonitor monitor(&context);
    monitor.start(20ms);
    processEventsFor(50ms);
    std::this_thread::sleep_for(400ms);
    processEventsFor(50ms);
    monitor.start(20ms);
    processEventsFor(100ms);
    EXPECT_LT(monitor.stop().worstStallMS, 350);
}

} // namespace
} // namespace kelvane
