#include "Platform/RunningApplicationQuit.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

bool bundlePathsOverlap(const std::string& first, const std::string& second) {
    const std::string a = standardizedFilePath(first, "/");
    const std::string b = standardizedFilePath(second, "/");
    return a == b || a.starts_with(b + "/") || b.starts_with(a + "/");
}

std::vector<RunningApplication>
RunningApplicationQuit::instancesOf(const RunningApplications& applications,
                                    const std::optional<std::string>& bundleIdentifier,
                                    const std::string& bundlePath) {
    std::vector<RunningApplication> instances = applications.runningApplications();
    std::erase_if(instances, [&](const RunningApplication& application) {
        return bundleIdentifier ? application.bundleIdentifier != bundleIdentifier
                                : !bundlePathsOverlap(application.bundlePath, bundlePath);
    });
    return instances;
}

RunningApplicationQuit::RunningApplicationQuit(const RunningApplications& applications,
                                               std::vector<RunningApplication> instances)
    : applications_(applications), instances_(std::move(instances)) {
    if (instances_.empty()) {
        state_ = State::quit;
        return;
    }
    for (const RunningApplication& instance : instances_)
        applications_.terminate(instance.pid);
}

RunningApplicationQuit::State RunningApplicationQuit::poll() {
    if (state_ != State::running)
        return state_;
    ++polls_;
    if (allTerminated())
        return state_ = State::quit;
    if (polls_ == politePolls) {
        for (const RunningApplication& instance : instances_)
            if (!applications_.isTerminated(instance.pid))
                applications_.forceTerminate(instance.pid);
    } else if (polls_ >= politePolls + forcedPolls) {
        state_ = State::failed;
    }
    return state_;
}

bool RunningApplicationQuit::allTerminated() const {
    return std::all_of(instances_.begin(), instances_.end(),
                       [this](const RunningApplication& instance) {
                           return applications_.isTerminated(instance.pid);
                       });
}

} // namespace kelvane
