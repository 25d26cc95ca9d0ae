#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kelvane {

/// One thread that runs the jobs given to it one after another, in the order given: for work
/// that blocks and must never overlap (starting and stopping a server). Destroying it runs the
/// jobs still queued, then joins the thread.
class SerialExecutor {
public:
    /// `threadName` shows in debuggers and top (at most 15 characters).
    explicit SerialExecutor(std::string threadName);
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    /// Safe from any thread, including a job of this executor.
    void submit(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::string threadName_;
    std::thread thread_;
};

} // namespace kelvane
