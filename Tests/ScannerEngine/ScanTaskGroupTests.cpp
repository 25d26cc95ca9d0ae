#include "ScannerEngine/ScannerEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

TEST(ScanTaskGroupTests, GoingWaitsForATaskWhoseReaderHasLeft) {
    TaskPool pool;
    auto group = std::make_unique<ScanTaskGroup>();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    ScanEventStream events =
        startScanTask(pool, *group, [&, released](ScanEventProducer&, std::stop_token) {
            started.set_value();
            released.wait();
        });
    started.get_future().wait();
    events.cancel();

    std::atomic<bool> gone = false;
    std::thread destroyer([&] {
        group.reset();
        gone = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(gone);
    release.set_value();
    destroyer.join();
    EXPECT_TRUE(gone);
}

TEST(ScanTaskGroupTests, AnIdleGroupGoesAtOnce) {
    TaskPool pool;
    ScanTaskGroup group;
    ScanEventStream events = startScanTask(
        pool, group, [](ScanEventProducer& producer, std::stop_token) { producer.finish(); });
    while (events.next()) {
    }
    group.waitForAll();
}

} // namespace
} // namespace kelvane
