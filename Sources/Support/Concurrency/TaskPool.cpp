#include "Support/Concurrency/TaskPool.h"

#include <system_error>

namespace kelvane {

TaskPool::TaskPool(Options options) : options_(options) {}

TaskPool::~TaskPool() {
    shutdown();
}

void TaskPool::enqueue(std::unique_ptr<AnyJob> job) {
    // Declared before the lock so that a rejected job (completing as cancelled) and the joins
    // of retired workers happen outside it.
    std::unique_ptr<AnyJob> rejected;
    std::vector<std::jthread> retired;
    std::unique_lock lock(mutex_);
    retired.swap(retiredWorkers_);
    if (stopping_) {
        rejected = std::move(job);
        return;
    }
    if (needsNewWorker()) {
        startWorker();
    }
    queue_.push_back(std::move(job));
    // Woken after the unlock: a worker woken under the lock would only wait for it again.
    lock.unlock();
    jobAvailable_.notify_one();
}

bool TaskPool::needsNewWorker() const {
    // Idle workers already woken for queued jobs still count as idle until they take one.
    return queue_.size() >= idleWorkers_ && workers_.size() < options_.maxWorkers;
}

void TaskPool::startWorker() {
    try {
        std::jthread worker([this] { workerLoop(); });
        const auto id = worker.get_id();
        workers_.emplace(id, std::move(worker));
        // Idle from the start, so that a burst of submissions does not start a worker each.
        ++idleWorkers_;
    } catch (const std::system_error&) {
        // Out of threads: the job waits for a busy worker, unless there is none at all.
        if (workers_.empty()) {
            throw;
        }
    }
}

void TaskPool::workerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        const bool woken = jobAvailable_.wait_for(lock, options_.idleTimeout,
                                                  [this] { return stopping_ || !queue_.empty(); });
        if (!queue_.empty()) {
            auto job = std::move(queue_.front());
            queue_.pop_front();
            --idleWorkers_;
            lock.unlock();
            job->run();
            job.reset();
            lock.lock();
            ++idleWorkers_;
        } else if (stopping_) {
            --idleWorkers_;
            return;
        } else if (!woken) {
            --idleWorkers_;
            retireCurrentWorker();
            return;
        }
    }
}

void TaskPool::retireCurrentWorker() {
    // A thread cannot join itself: it hands its own handle to whoever enqueues or shuts down
    // next, and that thread joins it.
    const auto self = workers_.find(std::this_thread::get_id());
    retiredWorkers_.push_back(std::move(self->second));
    workers_.erase(self);
}

void TaskPool::shutdown() {
    std::lock_guard serialized(shutdownMutex_);
    std::deque<std::unique_ptr<AnyJob>> unstarted;
    std::unordered_map<std::thread::id, std::jthread> workers;
    std::vector<std::jthread> retired;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unstarted.swap(queue_);
        workers.swap(workers_);
        retired.swap(retiredWorkers_);
    }
    jobAvailable_.notify_all();
    stopSource_.request_stop();
    unstarted.clear();
    workers.clear();
    retired.clear();
}

std::size_t TaskPool::workerCount() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

} // namespace kelvane
