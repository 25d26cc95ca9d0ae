/*
 * Runs five docker commands in sequence and turns their output into summary lines, warnings and
 * blockers for a guided cleanup. The steps share one result object, which each of them appends to,
 * so the order of the calls is also the order of the lines shown. A failed query does not stop the
 * ones after it: it adds at most one warning, and the fields it would have filled keep their
 * defaults.
 */
#include "Kelvane/DevCleanupSlice/DockerPreflightChecks.h"

#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"

#include <algorithm>

namespace kelvane {

namespace {

// Each limit covers a single run, in the unit runCLI takes. With four queries at 6 and the buildx
// probe at 5, the whole sequence can take up to 29.
constexpr double queryTimeLimit = 6;
constexpr double buildxTimeLimit = 5;
constexpr std::int64_t runningContainerCountCap = 200;
constexpr std::int64_t listedRunningContainers = 3;

PreflightLine countLine(KeyedText text, std::int64_t count) {
    return {text, {PreflightLine::Count{count}}};
}

// The exit code is passed as ready-made digits, 125 as "125", whereas countLine passes a
// PreflightLine::Count.
PreflightLine exitCodeLine(KeyedText text, std::int32_t exitCode) {
    return {text, {std::to_string(exitCode)}};
}

// A listing of one object kind that Docker prints one identifier per line for.
struct CountedListing {
    std::vector<std::string> arguments;
    KeyedText summary;
    KeyedText failure;
};

void checkRunningContainers(const ContainerRuntimeCLI& cli, DockerPreflightChecks& checks) {
    const auto result = cli.runCLI("docker", {"ps", "--format", "{{.ID}}\t{{.Names}}\t{{.Status}}"},
                                   queryTimeLimit);
    if (result.exitCode != 0) {
        checks.warnings.push_back(
            exitCodeLine({"dev_cleanup.preflight.docker.warning_running_query_failed",
                          "Failed to query running containers (%@)."},
                         result.exitCode));
        // Leaves the count at 0 with no blocker, so a count of 0 means "none running" only when
        // this warning is absent.
        return;
    }
    // With 250 containers listed, the count, the summary line and the blocker's text all say 200.
    checks.runningContainerCount =
        std::min(nonEmptyLineCount(result.stdout), runningContainerCountCap);
    checks.summaryLines.push_back(
        countLine({"dev_cleanup.preflight.docker.running_containers", "Running containers: %@"},
                  checks.runningContainerCount));
    if (checks.runningContainerCount == 0)
        return;
    // The plural pattern picks its branch by the count: 1 gives "Detected 1 running container.
    // Stop it before guided cleanup.", 4 gives "Detected 4 running containers. Stop them before
    // guided cleanup."
    checks.blockers.push_back(PreflightLine::plural(
        {"dev_cleanup.preflight.docker.blocker_running_containers",
         "Detected {count, plural, =1 {# running container. Stop it} other {# "
         "running containers. Stop them}} before guided cleanup."},
        checks.runningContainerCount));
    // Names the first three containers as examples; with five running, the summary gets the count
    // line and three of these.
    for (const auto& line : firstNonEmptyLines(result.stdout, listedRunningContainers))
        checks.summaryLines.push_back("Running: " + line);
}

void checkCountedListing(const ContainerRuntimeCLI& cli, const CountedListing& listing,
                         DockerPreflightChecks& checks) {
    // An empty listing still succeeds and shows a count of 0. A failed run is reported only when
    // it wrote to stderr; with an empty stderr it leaves neither a summary line nor a warning.
    const auto result = cli.runCLI("docker", listing.arguments, queryTimeLimit);
    if (result.exitCode == 0)
        checks.summaryLines.push_back(countLine(listing.summary, nonEmptyLineCount(result.stdout)));
    else if (!result.stderr.empty())
        checks.warnings.push_back(exitCodeLine(listing.failure, result.exitCode));
}

void checkBuildx(const ContainerRuntimeCLI& cli, DockerPreflightChecks& checks) {
    const auto result = cli.runCLI("docker", {"buildx", "version"}, buildxTimeLimit);
    if (result.exitCode != 0) {
        checks.warnings.push_back(PreflightLine(KeyedText{
            "dev_cleanup.preflight.docker.warning_buildx_unavailable",
            "docker buildx plugin is unavailable; build cache cleanup stays on docker builder "
            "prune."}));
        return;
    }
    // The exit code alone decides availability. If the run printed no text, the keyed fallback
    // below stands in for the version line.
    checks.buildxAvailable = true;
    const auto lines = firstNonEmptyLines(result.combinedOutput(), 1);
    checks.summaryLines.push_back(
        lines.empty() ? PreflightLine(KeyedText{"dev_cleanup.preflight.docker.buildx_available",
                                                "Buildx: available"})
                      : PreflightLine("Buildx: " + lines[0]));
}

} // namespace

DockerPreflightChecks dockerPreflightChecks(const ContainerRuntimeCLI& cli) {
    DockerPreflightChecks checks;
    checkRunningContainers(cli, checks);
    const CountedListing listings[] = {
        {{"ps", "-aq", "--filter", "status=exited"},
         {"dev_cleanup.preflight.docker.stopped_containers", "Stopped containers: %@"},
         {"dev_cleanup.preflight.docker.warning_stopped_query_failed",
          "Failed to query stopped containers (%@)."}},
        {{"image", "ls", "-q", "--filter", "dangling=true"},
         {"dev_cleanup.preflight.docker.dangling_images", "Dangling images: %@"},
         {"dev_cleanup.preflight.docker.warning_dangling_images_failed",
          "Failed to query dangling images (%@)."}},
        {{"volume", "ls", "-q", "--filter", "dangling=true"},
         {"dev_cleanup.preflight.docker.dangling_volumes", "Dangling volumes: %@"},
         {"dev_cleanup.preflight.docker.warning_dangling_volumes_failed",
          "Failed to query dangling volumes (%@)."}},
    };
    for (const auto& listing : listings)
        checkCountedListing(cli, listing, checks);
    checkBuildx(cli, checks);
    return checks;
}

} // namespace kelvane
