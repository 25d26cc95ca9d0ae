#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "Kelvane/DevCleanup/DockerCleanupPlanSignature.h"
#include "Support/InterfaceLocale.h"

#include <string>
#include <vector>

namespace kelvane {

class ContainerRuntimeCLI;

/// One prune a Docker cleanup runs.
struct DockerCleanupCommand {
    /// English; names the command in the message of its failure.
    std::string label;
    /// What follows "docker".
    std::vector<std::string> arguments;

    friend bool operator==(const DockerCleanupCommand&, const DockerCleanupCommand&) = default;
};

/// The prunes of a cleanup with `options`, in the order they run: stopped containers, images,
/// build cache (through buildx when it is available), volumes, networks, each as far as the mode
/// and the flags reach.
std::vector<DockerCleanupCommand> dockerCleanupCommands(bool buildxAvailable,
                                                        const DockerCleanupPlanSignature& options);

/// Runs the prune plan of `options` with "docker", one command after the other whatever the
/// previous one did, and reports it; nothing can be undone. Refuses to prune anything while
/// containers run when stopped containers are to be pruned. The freed bytes are the drop of the
/// reclaimable estimate from before to after. Blocks until every command has ended; counts in
/// messages are grouped in `locale`.
CleanupResult applyDockerCleanup(const ContainerRuntimeCLI& cli,
                                 const DockerCleanupPlanSignature& options,
                                 const InterfaceLocale& locale);

} // namespace kelvane
