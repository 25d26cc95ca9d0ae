#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class ContainerRuntimeCLI;
class LocalizationLookup;

/// What Docker's own listings tell before a guided cleanup.
struct DockerPreflightChecks {
    /// Counted up to 200.
    std::int64_t runningContainerCount = 0;
    std::vector<std::string> summaryLines;
    std::vector<std::string> warnings;
    /// Only running containers block.
    std::vector<std::string> blockers;
    bool buildxAvailable = false;

    friend bool operator==(const DockerPreflightChecks&, const DockerPreflightChecks&) = default;
};

/// Lists running and stopped containers, dangling images and volumes, and probes buildx: five
/// "docker" runs one after the other, blocking until the last has ended. Texts are localised
/// through `lookup`, counts grouped in its interface locale.
DockerPreflightChecks dockerPreflightChecks(const ContainerRuntimeCLI& cli,
                                            LocalizationLookup& lookup);

} // namespace kelvane
