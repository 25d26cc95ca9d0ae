#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/DevCleanupSlice/PreflightLine.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// How the guided preflight asks a container runtime's own tool about its state.
struct DevContainerCLIProfileSpec {
    /// The tool's name: "docker", "colima" or "podman".
    std::string cli;
    std::vector<std::string> statusArguments;
    std::vector<std::string> dryRunArguments;
    /// Command lines shown to the user, with their headings; nothing runs them.
    PreflightLines suggestedCommands;
    /// Lower-case texts whose presence in the status output means the runtime runs…
    std::vector<std::string> runningMarkers;
    /// …or is stopped, which wins over running.
    std::vector<std::string> inactiveMarkers;

    friend bool operator==(const DevContainerCLIProfileSpec&,
                           const DevContainerCLIProfileSpec&) = default;
};

/// The spec of the three container runtimes; none for every other profile. Docker's suggested
/// commands are those of the conservative mode with every flag off, headed by that mode's title.
std::optional<DevContainerCLIProfileSpec> containerCLIProfileSpec(DevProfileID profile);

} // namespace kelvane
