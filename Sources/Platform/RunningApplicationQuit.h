#pragma once

#include "Platform/RunningApplications.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Asks every running instance of one application to end and waits a grace period for them.
/// An instance that outlives the grace period is left running, never ended by force: it may hold
/// the user's unsaved work. The owner calls `poll` with the time of its clock, once per interval
/// (100 ms in the application); nothing here sleeps, so a main-thread timer can drive it.
class RunningApplicationQuit {
public:
    using Clock = std::chrono::steady_clock;

    enum class State { running, quit, failed };

    static constexpr std::chrono::seconds gracePeriod{10};

    /// An application whose running instances are looked for.
    struct Target {
        std::optional<std::string> bundleIdentifier;
        std::string bundlePath;
    };

    /// The running instances of the targets, in process-identifier order: of each target every
    /// application with its identifier, wherever it lies, and every application whose bundle
    /// path is the target's, lies inside it or contains it.
    static std::vector<RunningApplication> instancesOf(const RunningApplications& applications,
                                                       const std::vector<Target>& targets);

    /// Signals the instances at once; the state is already `quit` when there are none.
    RunningApplicationQuit(const RunningApplications& applications,
                           std::vector<RunningApplication> instances, Clock::time_point startedAt);

    State state() const { return state_; }
    /// One poll at `now`: `quit` once every instance ended, `failed` once the grace period is
    /// over with one still running. Does nothing once the quit has ended.
    State poll(Clock::time_point now);
    /// The instances that had not ended at the last poll.
    const std::vector<RunningApplication>& stillRunning() const { return stillRunning_; }

private:
    const RunningApplications& applications_;
    std::vector<RunningApplication> stillRunning_;
    Clock::time_point deadline_;
    State state_ = State::running;
};

/// True when the standardised paths are equal or one lies inside the other.
bool bundlePathsOverlap(const std::string& first, const std::string& second);

} // namespace kelvane
