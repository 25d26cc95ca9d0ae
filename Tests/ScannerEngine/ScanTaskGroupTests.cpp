#include "ScannerEngine/ScannerEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <thread>

namespace kelvane {
namespace {

// The task goes on only once the group is being destroyed, and looks whether it is gone just
// before it returns: a group that did not wait would almost always be gone by then.
TEST(ScanTaskGroupTests, GoingWaitsForATaskWhoseReaderHasLeft) {
    TaskPool pool;
    auto group = std::make_unique<ScanTaskGroup>();
    std::promise<void> started;
    std::latch destroying(1);
    std::atomic<bool> gone = false;
    std::atomic<bool> goneBeforeTheTaskReturned = false;
    ScanEventStream events = startScanTask(pool, *group, [&](ScanEventProducer&, std::stop_token) {
        started.set_value();
        destroying.wait();
        goneBeforeTheTaskReturned = gone.load();
    });
    started.get_future().wait();
    events.cancel();

    std::thread destroyer([&] {
        destroying.count_down();
        group.reset();
        gone = true;
    });
    destroyer.join();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(goneBeforeTheTaskReturned);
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
