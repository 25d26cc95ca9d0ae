#pragma once

#include <string>
#include <vector>

namespace kelvane {

class ContainerRuntimeCLI;
class LocalizationLookup;

/// How stopping the running Docker containers ended, for the Docker profile's card.
struct DockerContainerStopOutcome {
    std::string statusMessage;
    /// The first 8 failures; empty when every container stopped.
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
/// until the last has ended; call it off the main thread. Texts are localised through
/// `lookup`, counts grouped in its interface locale.
DockerContainerStopOutcome stopRunningDockerContainers(const ContainerRuntimeCLI& cli,
                                                       LocalizationLookup& lookup);

} // namespace kelvane
