/*
 * Publishes a task's end from the worker to its waiters: finish stores flag and error under one
 * lock, and waiters block until the flag is set.
 */
#include "Support/Concurrency/TaskHandle.h"

namespace kelvane {

bool TaskCompletion::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void TaskCompletion::wait() const {
    std::unique_lock lock(mutex_);
    // The predicate makes a wait that begins after finish return at once.
    finishedChanged_.wait(lock, [this] { return finished_; });
}

void TaskCompletion::rethrowError() const {
    std::unique_lock lock(mutex_);
    finishedChanged_.wait(lock, [this] { return finished_; });
    if (error_) {
        std::rethrow_exception(error_);
    }
}

void TaskCompletion::finish(std::exception_ptr error) {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
        error_ = std::move(error);
    }
    finishedChanged_.notify_all();
}

} // namespace kelvane
