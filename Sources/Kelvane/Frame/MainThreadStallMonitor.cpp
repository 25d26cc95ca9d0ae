/*
 * Samples how late the main thread runs posted calls, using one background thread. `start` clears
 * the counters and launches `sample`, which loops over `sleepFor`, `hopOntoMainThread` and
 * `record` until a stop is requested. `stop` joins that thread before it turns the nanosecond
 * counters into milliseconds; `start` and the destructor go through it too, so at most one sampler
 * runs. Both threads reach the counters under `mutex_`.
 */
#include "Kelvane/Frame/MainThreadStallMonitor.h"

#include "Kelvane/Core/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <memory>

namespace kelvane {
namespace {

using Clock = MainThreadStallMonitor::Clock;

/// Set by the main thread's empty call; shared, since the call may still run after the sampler
/// gave up waiting.
struct Answer {
    std::mutex mutex;
    std::condition_variable_any answered;
    bool done = false;
};

void sleepFor(std::chrono::nanoseconds interval, const std::stop_token& stopToken) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The predicate never holds, so a spurious wake-up goes back to waiting; only the elapsed
    // interval or a stop request ends the sleep.
    wake.wait_for(lock, stopToken, interval, [] { return false; });
}

} // namespace

MainThreadStallMonitor::MainThreadStallMonitor(QObject* mainThreadContext)
    : mainThreadContext_(mainThreadContext) {}

MainThreadStallMonitor::~MainThreadStallMonitor() {
    stop();
}

void MainThreadStallMonitor::start(std::chrono::nanoseconds interval) {
    stop();
    {
        const std::lock_guard lock(mutex_);
        sampleCount_ = 0;
        totalDelayNanoseconds_ = 0;
        worstDelayNanoseconds_ = 0;
        worstStalls_.clear();
    }
    monitoringThread_ = std::jthread(
        [this, interval](std::stop_token stopToken) { sample(std::move(stopToken), interval); });
}

MainThreadStallMonitor::Result MainThreadStallMonitor::stop() {
    if (monitoringThread_.joinable()) {
        monitoringThread_.request_stop();
        monitoringThread_.join();
    }
    const std::lock_guard lock(mutex_);
    if (sampleCount_ == 0)
        return {};
    return {static_cast<double>(worstDelayNanoseconds_) / 1e6,
            static_cast<double>(totalDelayNanoseconds_) / static_cast<double>(sampleCount_) / 1e6,
            worstStalls_};
}

void MainThreadStallMonitor::sample(std::stop_token stopToken, std::chrono::nanoseconds interval) {
    Clock::time_point deadline = Clock::now() + interval;
    while (!stopToken.stop_requested()) {
        sleepFor(interval, stopToken);
        if (!hopOntoMainThread(stopToken))
            return;
        const Clock::time_point now = Clock::now();
        // The next deadline counts from the answer, so one stall is not charged twice: with a 10
        // ms interval, a wake-up planned for 10 ms and answered at 35 ms records 25 ms, and the
        // next is planned for 45 ms. The clamp to zero keeps the unsigned cast in `record` from
        // wrapping.
        record(std::max(now - deadline, Clock::duration::zero()), now);
        deadline = now + interval;
    }
}

bool MainThreadStallMonitor::hopOntoMainThread(const std::stop_token& stopToken) const {
    auto answer = std::make_shared<Answer>();
    postToMain(mainThreadContext_, [answer] {
        {
            const std::lock_guard lock(answer->mutex);
            answer->done = true;
        }
        answer->answered.notify_all();
    });
    std::unique_lock lock(answer->mutex);
    // Returns the predicate's value, so an answer that is already in counts even when a stop was
    // requested as well.
    return answer->answered.wait(lock, stopToken, [&answer] { return answer->done; });
}

void MainThreadStallMonitor::record(std::chrono::nanoseconds delay, Clock::time_point answeredAt) {
    const auto nanoseconds = static_cast<std::uint64_t>(delay.count());
    const std::lock_guard lock(mutex_);
    ++sampleCount_;
    totalDelayNanoseconds_ += nanoseconds;
    worstDelayNanoseconds_ = std::max(worstDelayNanoseconds_, nanoseconds);
    keepAmongWorst({static_cast<double>(nanoseconds) / 1e6, answeredAt});
}

void MainThreadStallMonitor::keepAmongWorst(Stall stall) {
    if (worstStalls_.size() == keptStallCount && stall.durationMS <= worstStalls_.back().durationMS)
        return;
    // Inserting before the first shorter stall keeps the list descending, with equal stalls in
    // order of arrival: 25 put into 30, 20, 10 gives 30, 25, 20, 10, and the 10 is then dropped.
    const auto place = std::ranges::find_if(
        worstStalls_, [&stall](const Stall& kept) { return kept.durationMS < stall.durationMS; });
    worstStalls_.insert(place, stall);
    if (worstStalls_.size() > keptStallCount)
        worstStalls_.pop_back();
}

} // namespace kelvane
