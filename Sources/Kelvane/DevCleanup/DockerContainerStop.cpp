#include "Kelvane/DevCleanup/DockerContainerStop.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/DevCleanup/ContainerRuntimeCLI.h"
#include "Support/StringFormat.h"

#include <limits>

namespace kelvane {

namespace {

constexpr double dockerListingTimeLimit = 8;
constexpr double stopTimeLimit = 30;
constexpr std::size_t reportedFailures = 8;

std::string firstLineOrEmpty(const CLICommandResult& result) {
    const auto lines = firstNonEmptyLines(result.combinedOutput(), 1);
    return lines.empty() ? std::string() : lines[0];
}

DockerContainerStopOutcome listingFailed(const CLICommandResult& listing,
                                         LocalizationLookup& lookup) {
    std::string message = firstLineOrEmpty(listing);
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

// The failure text of one container, or none when it stopped.
std::optional<std::string> stopContainer(const ContainerRuntimeCLI& cli,
                                         const std::string& identifier,
                                         LocalizationLookup& lookup) {
    const auto result = cli.runCLI("docker", {"stop", identifier}, stopTimeLimit);
    if (result.exitCode == 0)
        return std::nullopt;
    const auto locale = lookup.interfaceLocale();
    std::string detail = firstLineOrEmpty(result);
    if (detail.empty())
        detail =
            formatString(lookup.localizedString("dev_cleanup.docker.error.stop_failed_with_code",
                                                "docker stop failed (%lld)."),
                         locale, std::int64_t{result.exitCode});
    return formatString(lookup.localizedString("dev_cleanup.docker.error.failed_to_stop_container",
                                               "Failed to stop %@: %@"),
                        locale, identifier, detail);
}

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

DockerContainerStopOutcome stopRunningDockerContainers(const ContainerRuntimeCLI& cli,
                                                       LocalizationLookup& lookup) {
    const auto listing = cli.runCLI("docker", {"ps", "-q"}, dockerListingTimeLimit);
    if (listing.exitCode != 0)
        return listingFailed(listing, lookup);

    const auto identifiers =
        firstNonEmptyLines(listing.stdout, std::numeric_limits<std::int64_t>::max());
    if (identifiers.empty())
        return {.statusMessage =
                    lookup.localizedString("dev_cleanup.docker.status.no_running_containers",
                                           "No running Docker containers."),
                .errorMessages = {},
                .rerunsPreflight = true};

    std::vector<std::string> failures;
    for (const auto& identifier : identifiers)
        if (auto failure = stopContainer(cli, identifier, lookup))
            failures.push_back(std::move(*failure));
    const auto total = static_cast<std::int64_t>(identifiers.size());
    const auto stopped = total - static_cast<std::int64_t>(failures.size());
    if (failures.size() > reportedFailures)
        failures.resize(reportedFailures);
    return {.statusMessage = stoppedStatus(stopped, total, lookup),
            .errorMessages = std::move(failures),
            .rerunsPreflight = true};
}

} // namespace kelvane
