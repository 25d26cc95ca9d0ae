/*
 * Submits callables to a pool and checks, through the returned handles, how results, exceptions
 * and stop requests travel between tasks, their parents and the pool. Every task receives a stop
 * token, and stopping is cooperative: a running task ends when it reacts to the token, while a
 * queued one can be cancelled without running. Latches fix the moment at which a task is known to
 * be running, so that a cancel or shutdown hits the intended state. The last test joins the pool
 * to a channel, whose departing consumer stops the producing task.
 */
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

struct TaskFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Blocks until a stop is requested on `token`.
void waitForStop(const std::stop_token& token) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    // The predicate is constantly false and nothing notifies, so the stop request is what ends the
    // wait. A token that is already stopped returns at once.
    never.wait(lock, token, [] { return false; });
}

TEST(TaskPoolTests, DeliversResultsAndExceptionsThroughTheHandle) {
    TaskPool pool;
    const auto answer = pool.submit([](std::stop_token) { return 42; });
    std::atomic<bool> ran = false;
    const auto sideEffect = pool.submit([&ran](std::stop_token) { ran = true; });
    const auto failing = pool.submit([](std::stop_token) -> int { throw TaskFailure("no luck"); });

    EXPECT_EQ(answer.value(), 42);
    sideEffect.value();
    EXPECT_TRUE(ran);
    // wait() returns normally even for a task that threw; the exception surfaces in value().
    // Failing counts as finished, not as cancelled.
    failing.wait();
    EXPECT_TRUE(failing.isFinished());
    EXPECT_FALSE(failing.isCancelled());
    try {
        failing.value();
        FAIL() << "expected the task's exception";
    } catch (const TaskFailure& error) {
        EXPECT_STREQ(error.what(), "no luck");
    }
    EXPECT_THROW(failing.value(), TaskFailure) << "every call rethrows";
}

TEST(TaskPoolTests, CancelReachesTheRunningTaskThroughAnyCopy) {
    TaskPool pool;
    std::latch started(1);
    const auto handle = pool.submit([&started](std::stop_token token) {
        started.count_down();
        waitForStop(token);
        // Turns the stop into an exception, which the handle stores and value() rethrows. Without
        // this line the task would return 1 despite the cancel.
        throwIfCancelled(token);
        return 1;
    });
    const auto copy = handle;

    // Makes sure the task is running, so the cancel below reaches it through its token rather than
    // finding it still queued.
    started.wait();
    EXPECT_FALSE(handle.isCancelled());
    copy.cancel();
    EXPECT_TRUE(handle.isCancelled());
    EXPECT_THROW(handle.value(), CancellationError);
    EXPECT_TRUE(copy.isFinished());
}

TEST(TaskPoolTests, DroppingTheHandleDetachesTheTask) {
    TaskPool pool;
    std::latch release(1);
    std::latch done(1);
    // Starts as true so that the final check passes only if the task really stored a clear token.
    std::atomic<bool> stoppedWhenDone = true;
    // The returned handle is a temporary that dies at the end of this statement. The task is held
    // at the release latch until then, so it reads its token after the handle has gone.
    pool.submit([&](std::stop_token token) {
        release.wait();
        stoppedWhenDone = token.stop_requested();
        done.count_down();
    });

    release.count_down();
    done.wait();
    EXPECT_FALSE(stoppedWhenDone);
}

TEST(TaskPoolTests, TasksThatWaitForEachOtherGetTheirOwnWorkers) {
    TaskPool pool;
    constexpr int count = 48;
    std::latch allRunning(count);
    std::vector<TaskHandle<int>> handles;
    for (int index = 0; index < count; ++index) {
        handles.push_back(pool.submit([&allRunning, index](std::stop_token) {
            // No task can pass before all 48 have arrived, so a pool that ran fewer at a time
            // would hang here.
            allRunning.arrive_and_wait();
            return index;
        }));
    }
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(handles[index].value(), index);
    }
}

// Counts the nodes of a full binary tree, with a task for each child. A call above depth 0 keeps
// its worker blocked until both children return. Depth 0 gives 1, depth 1 gives 1 + 1 + 1 = 3, and
// depth 6 gives 127. The pool is captured by reference, so it must outlive the whole tree.
int sumOfTree(TaskPool& pool, int depth) {
    if (depth == 0) {
        return 1;
    }
    const auto left =
        pool.submit([&pool, depth](std::stop_token) { return sumOfTree(pool, depth - 1); });
    const auto right =
        pool.submit([&pool, depth](std::stop_token) { return sumOfTree(pool, depth - 1); });
    return left.value() + right.value() + 1;
}

TEST(TaskPoolTests, TasksWaitingOnTheirChildrenDoNotDeadlock) {
    TaskPool pool;
    const auto root = pool.submit([&pool](std::stop_token) { return sumOfTree(pool, 6); });
    EXPECT_EQ(root.value(), 127);
}

TEST(TaskPoolTests, WorkersStayWithinTheCapAndQueuedTasksStillRun) {
    TaskPool pool(TaskPool::Options{.maxWorkers = 2});
    std::latch twoRunning(2);
    std::latch gate(1);
    std::atomic<int> running = 0;
    std::atomic<int> mostRunning = 0;
    std::vector<TaskHandle<void>> handles;
    for (int index = 0; index < 6; ++index) {
        handles.push_back(pool.submit([&](std::stop_token) {
            const int now = ++running;
            int most = mostRunning;
            // Raises the recorded maximum without a lock. A failed exchange reloads `most`, and
            // the loop ends once another task has stored a value at least as high.
            while (most < now && !mostRunning.compare_exchange_weak(most, now)) {
            }
            twoRunning.count_down();
            // Tasks stay here until the gate opens, so both workers are occupied while the other
            // tasks queue. A worker beyond the cap would show in workerCount() or in the maximum.
            gate.wait();
            --running;
        }));
    }

    twoRunning.wait();
    EXPECT_EQ(pool.workerCount(), 2u);
    gate.count_down();
    for (const auto& handle : handles) {
        handle.value();
    }
    EXPECT_EQ(mostRunning, 2);
}

TEST(TaskPoolTests, IdleWorkersRetireAndTheTaskAfterGetsANewOne) {
    TaskPool pool(TaskPool::Options{.idleTimeout = std::chrono::milliseconds(1)});
    pool.submit([](std::stop_token) {}).value();

    // A liveness bound, not a timing assertion: retiring takes about a millisecond.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pool.workerCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(pool.workerCount(), 0u);
    // With no workers left, submitting has to start a new one, or value() would wait forever.
    EXPECT_EQ(pool.submit([](std::stop_token) { return 3; }).value(), 3);
}

TEST(TaskPoolTests, ParentStopReachesItsChild) {
    TaskPool pool;
    std::stop_source parent;
    std::latch started(1);
    const auto child = pool.submit(parent.get_token(), [&started](std::stop_token token) {
        started.count_down();
        waitForStop(token);
        return token.stop_requested();
    });

    started.wait();
    parent.request_stop();
    // The task returns normally after the stop, so its value is delivered, yet the handle still
    // reports cancelled: that state follows the stop request, not the way the task ended.
    EXPECT_TRUE(child.value());
    EXPECT_TRUE(child.isCancelled());

    std::stop_source alreadyStopped;
    alreadyStopped.request_stop();
    // A parent that was stopped beforehand does not prevent the task from running; it starts with
    // its token already stopped and returns true.
    EXPECT_TRUE(pool.submit(alreadyStopped.get_token(),
                            [](std::stop_token token) { return token.stop_requested(); })
                    .value());
}

TEST(TaskPoolTests, CancellingAChildLeavesItsParentRunning) {
    TaskPool pool;
    std::latch childStarted(1);
    std::optional<TaskHandle<void>> child;
    // The child may count down its latch before submit() has returned and `child` has been
    // assigned. Taking this mutex after the latch makes the test thread wait for that assignment.
    std::mutex childMutex;
    const auto parent = pool.submit([&](std::stop_token token) {
        {
            std::lock_guard lock(childMutex);
            child = pool.submit(token, [&childStarted](std::stop_token childToken) {
                childStarted.count_down();
                waitForStop(childToken);
            });
        }
        waitForStop(token);
    });

    childStarted.wait();
    std::lock_guard lock(childMutex);
    child->cancel();
    child->wait();
    // A stop travels from parent to child but not back, so the parent is still waiting and needs
    // its own cancel below.
    EXPECT_FALSE(parent.isCancelled());

    parent.cancel();
    parent.wait();
}

TEST(TaskPoolTests, ShutdownStopsRunningTasksAndCancelsQueuedOnes) {
    // With a single worker, the first task blocks everything submitted after it, which keeps those
    // tasks queued until the shutdown.
    TaskPool pool(TaskPool::Options{.maxWorkers = 1});
    std::latch started(1);
    const auto running = pool.submit([&started](std::stop_token token) {
        started.count_down();
        waitForStop(token);
        return 5;
    });
    std::atomic<int> queuedRuns = 0;
    std::vector<TaskHandle<int>> queued;
    for (int index = 0; index < 3; ++index) {
        queued.push_back(pool.submit([&queuedRuns](std::stop_token) { return ++queuedRuns; }));
    }
    auto [producer, consumer] = AsyncChannel<int>::make();
    // The closure owns the producer. Since it never starts, discarding it destroys an unfinished
    // producer, which the consumer sees as a CancellationError.
    pool.submit([producer = std::move(producer)](std::stop_token) mutable { producer.finish(); });

    // Without this wait the shutdown could find the first task still queued and cancel it, and
    // value() would throw instead of giving 5.
    started.wait();
    pool.shutdown();

    EXPECT_EQ(running.value(), 5);
    EXPECT_TRUE(running.isCancelled());
    for (const auto& handle : queued) {
        EXPECT_TRUE(handle.isFinished());
        EXPECT_TRUE(handle.isCancelled());
        EXPECT_THROW(handle.value(), CancellationError);
    }
    EXPECT_EQ(queuedRuns, 0);
    EXPECT_THROW(consumer.next(), CancellationError) << "the unstarted task's producer vanished";
    EXPECT_EQ(pool.workerCount(), 0u);

    // Submitting after shutdown is allowed: the handle comes back already finished and cancelled,
    // and the task does not run.
    const auto late = pool.submit([](std::stop_token) { return 1; });
    EXPECT_TRUE(late.isFinished());
    EXPECT_THROW(late.value(), CancellationError);
}

TEST(TaskPoolTests, DestroyingThePoolStopsAndJoinsItsTasks) {
    std::optional<TaskHandle<void>> handle;
    {
        TaskPool pool;
        std::latch started(1);
        handle = pool.submit([&started](std::stop_token token) {
            started.count_down();
            waitForStop(token);
        });
        started.wait();
    }
    // Checked without waiting, because the pool's destructor has already joined the worker. The
    // handle stays usable after the pool is gone.
    EXPECT_TRUE(handle->isFinished());
    EXPECT_TRUE(handle->isCancelled());
}

TEST(TaskPoolTests, ProducerTaskStopsWhenItsConsumerLeaves) {
    TaskPool pool;
    auto [producer, consumer] = AsyncChannel<int>::make();
    // The token is taken first because the producer itself moves into the task. Passing it as the
    // parent token lets the consumer's departure stop the task.
    const auto consumerGone = producer.stopToken();
    const auto walk =
        pool.submit(consumerGone, [producer = std::move(producer)](std::stop_token token) mutable {
            int sent = 0;
            while (!token.stop_requested()) {
                producer.send(sent++);
            }
            producer.finish();
            // Reports the early stop through the handle; returning normally would make value()
            // succeed.
            throwIfCancelled(token);
        });

    for (int expected = 0; expected < 5; ++expected) {
        EXPECT_EQ(consumer.next(), expected);
    }
    consumer.cancel();
    EXPECT_THROW(walk.value(), CancellationError);
}

} // namespace
} // namespace kelvane
