#pragma once

#include "Platform/RunningApplications.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Quits every running instance of one application: asks each to end, waits up to
/// `politePolls` polls, then ends the ones still running by force and waits up to `forcedPolls`
/// more. The owner calls `poll` once per interval (100 ms in the application); nothing here
/// sleeps, so a main-thread timer can drive it.
class RunningApplicationQuit {
public:
    enum class State { running, quit, failed };

    static constexpr int politePolls = 50;
    static constexpr int forcedPolls = 20;

    /// The instances to quit: with an identifier every application with that identifier,
    /// wherever it lies; without one every application whose bundle path is `bundlePath`, lies
    /// inside it or contains it.
    static std::vector<RunningApplication>
    instancesOf(const RunningApplications& applications,
                const std::optional<std::string>& bundleIdentifier, const std::string& bundlePath);

    /// Signals the instances at once; the state is already `quit` when there are none.
    RunningApplicationQuit(const RunningApplications& applications,
                           std::vector<RunningApplication> instances);

    State state() const { return state_; }
    /// One poll: answers the state after it. Does nothing once the quit has ended.
    State poll();

private:
    bool allTerminated() const;

    const RunningApplications& applications_;
    std::vector<RunningApplication> instances_;
    int polls_ = 0;
    State state_ = State::running;
};

/// True when the standardised paths are equal or one lies inside the other.
bool bundlePathsOverlap(const std::string& first, const std::string& second);

} // namespace kelvane
