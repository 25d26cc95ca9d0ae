#pragma once

#include <QObject>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kelvane {

/// Measures how late the main thread answers: a sampling thread wakes every interval, asks the
/// main thread to run an empty call and waits for it; the lateness beyond the planned wake-up is
/// one stall. `start` and `stop` may be called from any thread, one caller at a time.
class MainThreadStallMonitor {
public:
    using Clock = std::chrono::steady_clock;

    /// One late answer: how late, and when the main thread answered, so that a caller can tell
    /// what the main thread was doing meanwhile.
    struct Stall {
        double durationMS = 0;
        Clock::time_point endedAt;
        friend bool operator==(const Stall&, const Stall&) = default;
    };

    struct Result {
        double worstStallMS = 0;
        double averageStallMS = 0;
        /// The longest stalls, longest first, at most `keptStallCount`.
        std::vector<Stall> worstStalls;
        friend bool operator==(const Result&, const Result&) = default;
    };

    static constexpr std::size_t keptStallCount = 3;

    /// `mainThreadContext` lives on the main thread and outlives the monitor.
    explicit MainThreadStallMonitor(QObject* mainThreadContext);
    ~MainThreadStallMonitor();
    MainThreadStallMonitor(const MainThreadStallMonitor&) = delete;
    MainThreadStallMonitor& operator=(const MainThreadStallMonitor&) = delete;

    /// Restarts sampling with zeroed counters.
    void start(std::chrono::nanoseconds interval);
    /// Ends sampling (never waiting for the main thread) and reports; (0, 0) without samples.
    Result stop();

private:
    void sample(std::stop_token stopToken, std::chrono::nanoseconds interval);
    /// False when stopped before the main thread answered.
    bool hopOntoMainThread(const std::stop_token& stopToken) const;
    void record(std::chrono::nanoseconds delay, Clock::time_point answeredAt);
    /// Called with the mutex held.
    void keepAmongWorst(Stall stall);

    QObject* mainThreadContext_;
    std::mutex mutex_;
    std::int64_t sampleCount_ = 0;
    std::uint64_t totalDelayNanoseconds_ = 0;
    std::uint64_t worstDelayNanoseconds_ = 0;
    std::vector<Stall> worstStalls_;
    std::jthread monitoringThread_;
};

} // namespace kelvane
