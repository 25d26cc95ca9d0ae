/*
 * Runs submitted jobs one at a time on a single thread. Callers append to a queue under the mutex
 * and signal a condition variable, and the worker loop takes jobs from the front. The destructor
 * sets the stop flag, wakes the loop and joins it.
 */
#include "Support/Concurrency/SerialExecutor.h"

#include "Support/Logging.h"

#include <pthread.h>

#include <exception>

namespace kelvane {

SerialExecutor::SerialExecutor(std::string threadName)
    : threadName_(std::move(threadName)), thread_([this] { run(); }) {}

SerialExecutor::~SerialExecutor() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void SerialExecutor::submit(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
}

void SerialExecutor::run() {
    // Cosmetic: a name that cannot be set is ignored.
    ::pthread_setname_np(::pthread_self(), threadName_.substr(0, 15).c_str());
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // An empty queue here means stopping, so jobs still queued run first.
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so it can call submit without deadlocking.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            // One failing job must not end the jobs queued behind it.
            logLine("SerialExecutor", std::string("job failed: ") + error.what());
        }
        lock.lock();
    }
}

} // namespace kelvane
