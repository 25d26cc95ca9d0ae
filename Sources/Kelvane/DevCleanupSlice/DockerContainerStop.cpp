/*
 * Stops the running Docker containers and words the outcome in two separate steps. The first step
 * talks to Docker and returns plain counts, identifiers and tool output; the second needs only
 * that record and the localisation lookup. This keeps the blocking commands free of any interface
 * text. A failed listing ends the first step early, while a container that fails to stop is
 * recorded and the loop goes on to the next.
 */
#include "Kelvane/DevCleanupSlice/DockerContainerStop.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Support/StringFormat.h"

#include <limits>

namespace kelvane {

namespace {

constexpr double dockerListingTimeLimit = 8;
constexpr double stopTimeLimit = 30;
// Limits how many failures are kept for display, not how many are counted or how many containers
// are tried.
constexpr std::size_t reportedFailures = 8;

std::string firstLineOrEmpty(const CLICommandResult& result) {
    const auto lines = firstNonEmptyLines(result.combinedOutput(), 1);
    return lines.empty() ? std::string() : lines[0];
}

// The tool's message is used both inside the status and as the only error line, so an empty one is
// replaced first to keep both from ending up blank.
DockerContainerStopOutcome listingFailedOutcome(std::string message, LocalizationLookup& lookup) {
    if (message.empty())
        message =
            lookup.localizedString("dev_cleanup.docker.error.unable_to_list_running_containers",
                                   "Unable to list running Docker containers.");
    const auto status =
        formatString(lookup.localizedString("dev_cleanup.docker.status.failed_to_stop_containers",
                                            "Failed to stop containers: %@"),
                     lookup.interfaceLocale(), message);
    return {.statusMessage = status, .errorMessages = {message}, .rerunsPreflight = false};
}

std::string stopFailureLine(const DockerContainerStopFailure& failure, LocalizationLookup& lookup) {
    const auto locale = lookup.interfaceLocale();
    std::string detail = failure.detail;
    // Without output from the tool, the exit code is the detail: with the default texts, container
    // "abc" and code 1 give "Failed to stop abc: docker stop failed (1).".
    if (detail.empty())
        detail =
            formatString(lookup.localizedString("dev_cleanup.docker.error.stop_failed_with_code",
                                                "docker stop failed (%lld)."),
                         locale, std::int64_t{failure.exitCode});
    return formatString(lookup.localizedString("dev_cleanup.docker.error.failed_to_stop_container",
                                               "Failed to stop %@: %@"),
                        locale, failure.identifier, detail);
}

// With the default English texts, 3 of 3 gives "Stopped 3 containers. Re-running preflight..." and
// 2 of 3 gives "Stopped 2 / 3 containers. Re-running preflight...". The partial form takes its
// singular or plural from the total, not from the stopped count.
std::string stoppedStatus(std::int64_t stopped, std::int64_t total, LocalizationLookup& lookup) {
    if (stopped == total)
        return pluralText(lookup, "dev_cleanup.docker.status.stopped_and_rerunning_preflight",
                          "{count, plural, =1 {Stopped # container.} other {Stopped # "
                          "containers.}} Re-running preflight...",
                          stopped);
    return pluralText(lookup, "dev_cleanup.docker.status.stopped_partial_and_rerunning_preflight",
                      "Stopped {done, plural, other {#}} / {total, plural, =1 {# container} "
                      "other {# containers}}. Re-running preflight...",
                      {{"done", stopped}, {"total", total}});
}

} // namespace

std::string dockerContainerStopInProgressStatus(LocalizationLookup& lookup) {
    return lookup.localizedString("dev_cleanup.docker.status.stopping_running_containers",
                                  "Stopping running Docker containers...");
}

DockerContainerStopRun stopRunningDockerContainers(const ContainerRuntimeCLI& cli) {
    const auto listing = cli.runCLI("docker", {"ps", "-q"}, dockerListingTimeLimit);
    DockerContainerStopRun run;
    // The optional is set even when the tool printed nothing. Its presence marks the failure, so
    // an empty string here still differs from a listing that worked.
    if (listing.exitCode != 0) {
        run.listingFailure = firstLineOrEmpty(listing);
        return run;
    }

    // Reads standard output alone, so that a warning on the error stream is not taken for a
    // container ID. The maximum limit keeps every line, since each one is a container to stop.
    const auto identifiers =
        firstNonEmptyLines(listing.stdout, std::numeric_limits<std::int64_t>::max());
    run.runningCount = static_cast<std::int64_t>(identifiers.size());
    std::int64_t failed = 0;
    for (const auto& identifier : identifiers) {
        // Containers are stopped one at a time, each with its own time limit, so the total wait
        // can grow with their number.
        const auto result = cli.runCLI("docker", {"stop", identifier}, stopTimeLimit);
        if (result.exitCode == 0)
            continue;
        ++failed;
        if (run.failures.size() < reportedFailures)
            run.failures.push_back({identifier, firstLineOrEmpty(result), result.exitCode});
    }
    // Uses the full failure count, because the list is capped: with 12 running and 10 failing, the
    // list holds 8 entries but the stopped count is 2.
    run.stoppedCount = run.runningCount - failed;
    return run;
}

DockerContainerStopOutcome dockerContainerStopOutcome(const DockerContainerStopRun& run,
                                                      LocalizationLookup& lookup) {
    // Must come before the zero check: a failed listing leaves the running count at 0 and would
    // otherwise be worded as "No running Docker containers.".
    if (run.listingFailure)
        return listingFailedOutcome(*run.listingFailure, lookup);
    // A listing that worked but found nothing still asks for a new preflight.
    if (run.runningCount == 0)
        return {.statusMessage =
                    lookup.localizedString("dev_cleanup.docker.status.no_running_containers",
                                           "No running Docker containers."),
                .errorMessages = {},
                .rerunsPreflight = true};
    std::vector<std::string> failures;
    for (const DockerContainerStopFailure& failure : run.failures)
        failures.push_back(stopFailureLine(failure, lookup));
    return {.statusMessage = stoppedStatus(run.stoppedCount, run.runningCount, lookup),
            .errorMessages = std::move(failures),
            .rerunsPreflight = true};
}

} // namespace kelvane
