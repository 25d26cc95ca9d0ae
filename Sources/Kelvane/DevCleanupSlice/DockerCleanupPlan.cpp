/*
 * Turns the Docker clean-up settings into an ordered list of prune commands and runs them. A run
 * first passes the running-container gate if it would prune stopped containers, then takes a
 * reclaimable estimate, probes for buildx, runs each command and takes the estimate again. The
 * estimates must enclose the prunes, since their difference is reported as the freed bytes. A
 * failed command becomes an item error and does not stop the ones after it.
 */
#include "Kelvane/DevCleanupSlice/DockerCleanupPlan.h"

#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr double runningGateTimeLimit = 6;
constexpr double buildxProbeTimeLimit = 5;
// Applies to each prune by itself, not to the run. The longest plan, aggressive with both flags
// on, has five commands and so may take five times this limit, besides the probe and the
// estimates.
constexpr double pruneTimeLimit = 60;

// The conservative mode overrides the flag. The gate and the command list both ask this function,
// so the gate runs exactly when the plan contains a container prune.
bool prunesStoppedContainers(const DockerCleanupPlanSignature& options) {
    return options.includeStoppedContainerPrune &&
           options.preset != DockerCleanupPreset::conservative;
}

// The conservative and balanced modes run the same arguments and differ only in the label; 240h
// spares cache from the last 10 days (10 × 24). The aggressive mode drops that age filter and
// leaves the switch to reach the final return.
DockerCleanupCommand buildCacheCommand(bool buildxAvailable, DockerCleanupPreset preset) {
    const std::string tool = buildxAvailable ? "buildx" : "builder";
    const std::string cacheName = buildxAvailable ? "Buildx cache" : "builder cache";
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return {"Prune " + cacheName + " (conservative)",
                {tool, "prune", "-f", "--filter", "until=240h"}};
    case DockerCleanupPreset::balanced:
        return {"Prune " + cacheName + " (balanced)",
                {tool, "prune", "-f", "--filter", "until=240h"}};
    case DockerCleanupPreset::aggressive:
        break;
    }
    // The two tools get different spellings of the flag that extends the prune to all unused
    // cache.
    return {"Prune " + cacheName + " (aggressive)",
            {tool, "prune", "-f", buildxAvailable ? "--all" : "-a"}};
}

DockerCleanupCommand networkCommand(DockerCleanupPreset preset) {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return {"Prune unused networks (conservative)",
                {"network", "prune", "-f", "--filter", "until=240h"}};
    case DockerCleanupPreset::balanced:
        return {"Prune unused networks (balanced)",
                {"network", "prune", "-f", "--filter", "until=240h"}};
    case DockerCleanupPreset::aggressive:
        break;
    }
    return {"Prune unused networks", {"network", "prune", "-f"}};
}

// Reports the refused check as the single attempted item, so the result does not count the prunes
// that were planned but not run.
CleanupResult refusedBeforePruning(CleanupErrorReason reason, std::string message) {
    CleanupResult result;
    result.attemptedItemsCount = 1;
    result.itemErrors.push_back(CleanupItemError{.path = "docker ps",
                                                 .reason = reason,
                                                 .message = std::move(message),
                                                 .diagnostics = std::nullopt});
    return result;
}

// Pruning stopped containers while others run would race them; the gate refuses the whole run.
// The refusals are written in English, as the operation log keeps them; the screens word them
// in the interface language.
std::optional<CleanupResult> runningContainerGate(const ContainerRuntimeCLI& cli) {
    const auto listing = cli.runCLI("docker", {"ps", "-q"}, runningGateTimeLimit);
    // A listing that fails says nothing about what is running, so it refuses the run instead of
    // counting as zero containers.
    if (listing.exitCode != 0)
        return refusedBeforePruning(CleanupErrorReason::unknown,
                                    std::string(dockerRunningCheckFailedSentence.english));
    // "docker ps -q" prints one container ID per line, so the number of non-empty lines is the
    // number of running containers.
    const std::int64_t running = nonEmptyLineCount(listing.stdout);
    if (running == 0)
        return std::nullopt;
    return refusedBeforePruning(CleanupErrorReason::resourceBusy,
                                englishSentence(dockerContainersRunningSentence, running));
}

// Rebuilds the command line as the item's path in the result: {"image", "prune", "-f"} becomes
// "docker image prune -f".
std::string displayPath(const DockerCleanupCommand& command) {
    std::string path = "docker";
    for (const auto& argument : command.arguments)
        path += " " + argument;
    return path;
}

// Prefers the first line the tool printed. Without any, a volume prune that exits with 1 reads
// "Prune unused volumes failed (1).".
std::string failureMessage(const DockerCleanupCommand& command, const CLICommandResult& result) {
    const auto lines = firstNonEmptyLines(result.combinedOutput(), 1);
    if (!lines.empty())
        return lines[0];
    return command.label + " failed (" + std::to_string(result.exitCode) + ").";
}

} // namespace

std::vector<DockerCleanupCommand> dockerCleanupCommands(bool buildxAvailable,
                                                        const DockerCleanupPlanSignature& options) {
    // Each prune carries -f because Docker would otherwise ask for confirmation before pruning.
    std::vector<DockerCleanupCommand> commands;
    if (prunesStoppedContainers(options))
        commands.push_back({"Prune stopped containers older than 10 days",
                            {"container", "prune", "-f", "--filter", "until=240h"}});
    // The conservative mode adds no image command.
    if (options.preset == DockerCleanupPreset::balanced)
        commands.push_back({"Prune dangling images (balanced)", {"image", "prune", "-f"}});
    else if (options.preset == DockerCleanupPreset::aggressive)
        commands.push_back(
            {"Prune all unused images (aggressive)", {"image", "prune", "-f", "-a"}});
    // The build cache and network prunes are in every plan, so the list is never empty:
    // conservative with both flags off gives exactly these two.
    commands.push_back(buildCacheCommand(buildxAvailable, options.preset));
    if (options.includeVolumePrune)
        commands.push_back({"Prune unused volumes", {"volume", "prune", "-f"}});
    commands.push_back(networkCommand(options.preset));
    return commands;
}

CleanupResult applyDockerCleanup(const ContainerRuntimeCLI& cli,
                                 const DockerCleanupPlanSignature& options) {
    // The gate comes before the estimate and the probe, so a refused run has called nothing but
    // "docker ps".
    if (prunesStoppedContainers(options))
        if (auto refused = runningContainerGate(cli))
            return std::move(*refused);

    const std::int64_t before =
        std::max<std::int64_t>(dockerReclaimableEstimate(cli, options).reclaimableBytes, 0);
    // Only the exit code matters: zero selects "docker buildx prune", anything else the "docker
    // builder prune" form.
    const bool buildxAvailable =
        cli.runCLI("docker", {"buildx", "version"}, buildxProbeTimeLimit).exitCode == 0;
    const auto commands = dockerCleanupCommands(buildxAvailable, options);

    CleanupResult result;
    result.attemptedItemsCount = static_cast<std::int64_t>(commands.size());
    for (const auto& command : commands) {
        const auto ran = cli.runCLI("docker", command.arguments, pruneTimeLimit);
        if (ran.exitCode == 0)
            result.successfulPaths.push_back(displayPath(command));
        else
            result.itemErrors.push_back(CleanupItemError{.path = displayPath(command),
                                                         .reason = CleanupErrorReason::unknown,
                                                         .message = failureMessage(command, ran),
                                                         .diagnostics = std::nullopt});
    }
    const std::int64_t after = dockerReclaimableEstimate(cli, options).reclaimableBytes;
    result.successfulItemsCount = static_cast<std::int64_t>(result.successfulPaths.size());
    result.estimatedFreedBytes = before;
    // Other activity can raise the estimate during the run, so the drop is held at zero: 500
    // before and 700 after gives 0, while 500 and 200 gives 300.
    result.successfulFreedBytes = std::max<std::int64_t>(before - after, 0);
    return result;
}

} // namespace kelvane
