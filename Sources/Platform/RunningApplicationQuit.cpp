/*
 * Ends a set of running applications in three steps: instancesOf picks the processes, the
 * constructor signals them, and repeated polls drop those that have ended. The state leaves
 * running once, for quit or failed, and then stays. The process source is held by reference and
 * must outlive the object.
 */
#include "Platform/RunningApplicationQuit.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

bool bundlePathsOverlap(const std::string& first, const std::string& second) {
    const std::string a = standardizedFilePath(first, "/");
    const std::string b = standardizedFilePath(second, "/");
    // The added slash makes the prefix end at a whole component: "/Apps/Foo.app" overlaps
    // "/Apps/Foo.app/Contents" but not "/Apps/Foo.app2".
    return a == b || a.starts_with(b + "/") || b.starts_with(a + "/");
}

std::vector<RunningApplication>
RunningApplicationQuit::instancesOf(const RunningApplications& applications,
                                    const std::vector<Target>& targets) {
    std::vector<RunningApplication> instances = applications.runningApplications();
    std::erase_if(instances, [&targets](const RunningApplication& application) {
        return std::none_of(targets.begin(), targets.end(), [&application](const Target& target) {
            // Without the first test, a target that has no identifier would equal each application
            // that has none either.
            return (target.bundleIdentifier &&
                    application.bundleIdentifier == target.bundleIdentifier) ||
                   bundlePathsOverlap(application.bundlePath, target.bundlePath);
        });
    });
    return instances;
}

RunningApplicationQuit::RunningApplicationQuit(const RunningApplications& applications,
                                               std::vector<RunningApplication> instances,
                                               Clock::time_point startedAt)
    : applications_(applications), stillRunning_(std::move(instances)),
      deadline_(startedAt + gracePeriod) {
    if (stillRunning_.empty()) {
        state_ = State::quit;
        return;
    }
    // The result is not looked at: an instance that could not be signalled stays in the list, and
    // the polls decide whether it has ended.
    for (const RunningApplication& instance : stillRunning_)
        applications_.terminate(instance.pid);
}

RunningApplicationQuit::State RunningApplicationQuit::poll(Clock::time_point now) {
    if (state_ != State::running)
        return state_;
    std::erase_if(stillRunning_, [this](const RunningApplication& instance) {
        return applications_.isTerminated(instance.pid);
    });
    // Ended instances are removed before the deadline is checked, so a poll that comes late still
    // reports quit if none is left. With one left, a poll exactly 10 seconds after the start
    // already fails.
    if (stillRunning_.empty())
        state_ = State::quit;
    else if (now >= deadline_)
        state_ = State::failed;
    return state_;
}

} // namespace kelvane
