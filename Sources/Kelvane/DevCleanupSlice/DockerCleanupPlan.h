#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"

#include <string>
#include <vector>

namespace kelvane {

class ContainerRuntimeCLI;

/// The refusals a Docker cleanup writes, in English, before it prunes anything.
inline constexpr ItemErrorSentence dockerRunningCheckFailedSentence{
    "dev_cleanup.docker.error.running_check_failed",
    "Failed to verify running containers before apply."};
inline constexpr ItemErrorSentence dockerContainersRunningSentence{
    "dev_cleanup.docker.error.containers_running",
    "Detected {count, plural, =1 {# running container. Stop it} other {# running containers. "
    "Stop them}} before apply."};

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
/// reclaimable estimate from before to after. Blocks until every command has ended.
CleanupResult applyDockerCleanup(const ContainerRuntimeCLI& cli,
                                 const DockerCleanupPlanSignature& options);

} // namespace kelvane
