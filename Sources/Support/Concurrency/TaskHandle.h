#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>

namespace kelvane {

class TaskPool;

/// What a task shares with all its handles: its stop source and, once its function returned,
/// how it ended. The pool publishes the end with `finish`.
class TaskCompletion {
public:
    void cancel() noexcept { stopSource_.request_stop(); }
    bool isCancelled() const noexcept { return stopSource_.stop_requested(); }
    std::stop_token stopToken() const noexcept { return stopSource_.get_token(); }

    bool isFinished() const;
    void wait() const;
    /// Waits, then rethrows the exception the task ended with, if any.
    void rethrowError() const;

    void finish(std::exception_ptr error);

private:
    std::stop_source stopSource_;
    mutable std::mutex mutex_;
    mutable std::condition_variable finishedChanged_;
    bool finished_ = false;
    std::exception_ptr error_;
};

template <typename T>
struct TaskState : TaskCompletion {
    /// Written by the worker before `finish`, read by handles after `wait`.
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskCompletion {};

/// The handle of a task running on a TaskPool. Copies share the same task. Dropping every
/// handle does not cancel the task: it runs on, detached. A moved-from handle may only be
/// assigned or destroyed.
template <typename T = void>
class TaskHandle {
public:
    /// Requests the task's stop; the task decides when to return.
    void cancel() const noexcept { state_->cancel(); }
    bool isCancelled() const noexcept { return state_->isCancelled(); }
    /// True once the task's function returned or threw, or the pool dropped it unstarted.
    bool isFinished() const { return state_->isFinished(); }
    /// Blocks until the task finished; its exception, if any, stays in the handle.
    void wait() const { state_->wait(); }

    /// Blocks until the task finished, then returns a copy of its result or rethrows its
    /// exception (CancellationError for a task the pool dropped unstarted).
    T value() const {
        state_->rethrowError();
        if constexpr (!std::is_void_v<T>) {
            return *state_->value;
        }
    }

private:
    friend class TaskPool;
    explicit TaskHandle(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<TaskState<T>> state_;
};

} // namespace kelvane
