#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class ContainerRuntimeCLI;
class LocalizationLookup;

/// One running container that "docker stop" did not stop.
struct DockerContainerStopFailure {
    std::string identifier;
    /// The first line the tool printed; empty when it printed none.
    std::string detail;
    int exitCode = 0;

    friend bool operator==(const DockerContainerStopFailure&,
                           const DockerContainerStopFailure&) = default;
};

/// What stopping the running Docker containers did, before any of it is worded.
struct DockerContainerStopRun {
    /// The listing of the running containers failed: the first line the tool printed, empty
    /// when it printed none. Nothing was stopped then.
    std::optional<std::string> listingFailure;
    std::int64_t runningCount = 0;
    std::int64_t stoppedCount = 0;
    /// The first 8 failures.
    std::vector<DockerContainerStopFailure> failures;

    friend bool operator==(const DockerContainerStopRun&, const DockerContainerStopRun&) = default;
};

/// How stopping the running Docker containers ended, for the Docker profile's card.
struct DockerContainerStopOutcome {
    std::string statusMessage;
    /// One line per reported failure; empty when every container stopped.
    std::vector<std::string> errorMessages;
    /// Whether the Docker preflight should run again: not after a failed listing, which
    /// changed nothing.
    bool rerunsPreflight = false;

    friend bool operator==(const DockerContainerStopOutcome&,
                           const DockerContainerStopOutcome&) = default;
};

/// "Stopping running Docker containers...": the status while a stop runs.
std::string dockerContainerStopInProgressStatus(LocalizationLookup& lookup);

/// Lists the running containers and stops them one after the other with "docker stop". Blocks
/// until the last has ended; call it off the main thread.
DockerContainerStopRun stopRunningDockerContainers(const ContainerRuntimeCLI& cli);

/// The run's status and failure lines, localised through `lookup` with counts grouped in its
/// interface locale; the tool's own output is quoted as it printed it.
DockerContainerStopOutcome dockerContainerStopOutcome(const DockerContainerStopRun& run,
                                                      LocalizationLookup& lookup);

} // namespace kelvane
