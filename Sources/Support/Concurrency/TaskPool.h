#pragma once

#include "Support/Concurrency/CancellationError.h"
#include "Support/Concurrency/TaskHandle.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

/// The worker threads that run the system's tasks. Created by the application and handed to
/// whoever needs it.
///
/// Tasks here block (they read files, wait on channels and on other tasks), so a fixed number of
/// workers could deadlock. The pool is elastic instead: a task submitted while no worker is idle
/// gets a new worker, up to `maxWorkers`; a worker idle for `idleTimeout` retires. Only beyond
/// `maxWorkers` do tasks queue, first in, first out.
class TaskPool {
public:
    struct Options {
        std::size_t maxWorkers = 256;
        std::chrono::milliseconds idleTimeout{10'000};
    };

    TaskPool() : TaskPool(Options{}) {}
    explicit TaskPool(Options options);
    /// Shuts down; must not run on a task of this pool.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// Runs `function(stopToken)` on a worker. The stop token is the task's own: stopped by
    /// `cancel()` on a handle and by `shutdown()`. A task still queued when cancelled runs all
    /// the same, with its token stopped. Safe from any thread, including tasks of this pool.
    template <typename Function>
    auto submit(Function&& function) {
        return submit(std::stop_token(), std::forward<Function>(function));
    }

    /// As `submit`, for a child of `parent`: a stop requested on `parent` (even before this
    /// call) is requested on the child too, not the other way round.
    template <typename Function>
    auto submit(std::stop_token parent, Function&& function) {
        using Result = std::invoke_result_t<std::decay_t<Function>&, std::stop_token>;
        static_assert(!std::is_reference_v<Result>, "a task returns its result by value");
        auto state = std::make_shared<TaskState<Result>>();
        enqueue(std::make_unique<Job<Result, std::decay_t<Function>>>(
            state, std::forward<Function>(function), stopSource_.get_token(), std::move(parent)));
        return TaskHandle<Result>(std::move(state));
    }

    /// Requests stop on every task not yet finished, completes the queued ones as cancelled
    /// without running them, waits for the running ones to return and joins every worker.
    /// Later submissions complete at once as cancelled. Must not run on a task of this pool.
    void shutdown();

    std::size_t workerCount() const;

private:
    class AnyJob {
    public:
        virtual ~AnyJob() = default;
        virtual void run() = 0;
    };

    /// Forwards a stop requested elsewhere to one task.
    struct CancelTask {
        TaskCompletion* task;
        void operator()() noexcept { task->cancel(); }
    };

    /// One submitted task. Destroyed without having run, it completes its task as cancelled, so
    /// no handle ever waits for a task that will not run.
    template <typename Result, typename Function>
    class Job final : public AnyJob {
    public:
        Job(std::shared_ptr<TaskState<Result>> state, Function function, std::stop_token poolStop,
            std::stop_token parentStop)
            : state_(std::move(state)), function_(std::move(function)) {
            poolLink_.emplace(std::move(poolStop), CancelTask{state_.get()});
            parentLink_.emplace(std::move(parentStop), CancelTask{state_.get()});
        }

        ~Job() override {
            if (function_) {
                state_->cancel();
                complete(std::make_exception_ptr(CancellationError()));
            }
        }

        void run() override {
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<Result>) {
                    std::invoke(*function_, state_->stopToken());
                } else {
                    state_->value.emplace(std::invoke(*function_, state_->stopToken()));
                }
            } catch (...) {
                error = std::current_exception();
            }
            complete(std::move(error));
        }

    private:
        /// Releases the function and its captures before publishing the end, so a waiter
        /// finds them gone.
        void complete(std::exception_ptr error) {
            function_.reset();
            parentLink_.reset();
            poolLink_.reset();
            state_->finish(std::move(error));
        }

        std::shared_ptr<TaskState<Result>> state_;
        std::optional<Function> function_;
        std::optional<std::stop_callback<CancelTask>> poolLink_;
        std::optional<std::stop_callback<CancelTask>> parentLink_;
    };

    void enqueue(std::unique_ptr<AnyJob> job);
    bool needsNewWorker() const;
    void startWorker();
    void workerLoop();
    void retireCurrentWorker();

    const Options options_;
    std::stop_source stopSource_;
    std::mutex shutdownMutex_;
    mutable std::mutex mutex_;
    std::condition_variable jobAvailable_;
    std::deque<std::unique_ptr<AnyJob>> queue_;
    std::unordered_map<std::thread::id, std::jthread> workers_;
    std::vector<std::jthread> retiredWorkers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;
};

} // namespace kelvane
