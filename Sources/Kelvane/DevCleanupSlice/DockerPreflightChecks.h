#pragma once

#include "Kelvane/DevCleanupSlice/PreflightLine.h"

#include <cstdint>

namespace kelvane {

class ContainerRuntimeCLI;

/// What Docker's own listings tell before a guided cleanup.
struct DockerPreflightChecks {
    /// Counted up to 200.
    std::int64_t runningContainerCount = 0;
    PreflightLines summaryLines;
    PreflightLines warnings;
    /// Only running containers block.
    PreflightLines blockers;
    bool buildxAvailable = false;

    friend bool operator==(const DockerPreflightChecks&, const DockerPreflightChecks&) = default;
};

/// Lists running and stopped containers, dangling images and volumes, and probes buildx: five
/// "docker" runs one after the other, blocking until the last has ended.
DockerPreflightChecks dockerPreflightChecks(const ContainerRuntimeCLI& cli);

} // namespace kelvane
