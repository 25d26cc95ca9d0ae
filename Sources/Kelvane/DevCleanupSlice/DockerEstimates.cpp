/*
 * Estimates how much Docker could reclaim and turns that into a dry-run result, without pruning
 * anything. The "docker system df" table is read first, and its rows are then narrowed to what the
 * chosen mode and flags would prune. The balanced mode adds a second query for dangling images.
 * Failures travel as English sentences in the estimate's error list, and an empty row list tells
 * the dry run that no estimate could be made.
 */
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"

#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/Unicode.h"

#include <limits>

namespace kelvane {

namespace {

constexpr double systemDFTimeLimit = 10;
constexpr double danglingImageSizesTimeLimit = 8;
constexpr std::string_view dryRunErrorPath = "docker system df";

// Text that does not parse and negative sizes both count as 0, so one bad value cannot lower a
// sum.
std::int64_t sizeOrZero(std::string_view text) {
    return atLeastZero(parseDockerSize(text).value_or(0));
}

// The index is a position in the shared sentence table: 0 for a silent "system df" failure with
// its exit code, 1 for one with output, 2 for a failed dangling-image listing. Reordering that
// table changes which message appears.
std::string failureSentence(std::size_t index, const std::string& value) {
    return englishSentence(dockerEstimateFailureSentences[index], value);
}

std::string systemDFFailure(const CLICommandResult& result) {
    const std::string combined = result.combinedOutput();
    if (combined.empty())
        return failureSentence(0, std::to_string(result.exitCode));
    const auto lines = firstNonEmptyLines(combined, 1);
    // Output can be non-empty and still have no usable line, for example a lone line break; the
    // fallback covers that case.
    return failureSentence(1, lines.empty() ? std::string("unknown error") : lines[0]);
}

// Compares type names without regard to case and takes the first matching row. A type that is not
// in the table counts as 0.
std::int64_t reclaimableOfType(const std::vector<DockerSystemDFRow>& rows, std::string_view type) {
    const std::string wanted = unicode::caseFolded(type);
    for (const auto& row : rows)
        if (unicode::caseFolded(row.type) == wanted)
            return sizeOrZero(row.reclaimable);
    return 0;
}

// The summed sizes of the dangling images, or the error that kept them from being listed.
std::int64_t danglingImageBytes(const ContainerRuntimeCLI& cli, std::vector<std::string>& errors) {
    // The format prints one size per line and nothing else, so each line can be parsed on its own.
    const auto result =
        cli.runCLI("docker", {"image", "ls", "--filter", "dangling=true", "--format", "{{.Size}}"},
                   danglingImageSizesTimeLimit);
    // A failed listing adds an error and counts as 0, so the rest of the estimate still stands.
    if (result.exitCode != 0) {
        errors.push_back(failureSentence(2, std::to_string(result.exitCode)));
        return 0;
    }
    std::int64_t total = 0;
    // Sizes too large to add up are no more believable than ones that do not parse.
    for (const auto& line :
         firstNonEmptyLines(result.stdout, std::numeric_limits<std::int64_t>::max()))
        total = saturatingSum(total, sizeOrZero(line));
    return total;
}

// Names what the settings would prune, for the dry run's list of items. These conditions mirror
// those of dockerCleanupCommands and must change together with them, or the dry run would announce
// something other than what the clean-up does. Conservative with both flags off gives two entries:
// "build cache" and "unused networks".
std::vector<std::string> dryRunCategories(const DockerCleanupPlanSignature& options) {
    std::vector<std::string> categories;
    const bool prunesStoppedContainers =
        options.includeStoppedContainerPrune && options.preset != DockerCleanupPreset::conservative;
    if (prunesStoppedContainers)
        categories.emplace_back("stopped containers (older than 10 days)");
    if (options.preset == DockerCleanupPreset::balanced)
        categories.emplace_back("dangling images");
    else if (options.preset == DockerCleanupPreset::aggressive)
        categories.emplace_back("unused images");
    categories.emplace_back("build cache");
    categories.emplace_back("unused networks");
    if (options.includeVolumePrune)
        categories.emplace_back("unused volumes");
    return categories;
}

CleanupItemError dryRunError(std::string message) {
    return CleanupItemError{.path = std::string(dryRunErrorPath),
                            .reason = CleanupErrorReason::unknown,
                            .message = std::move(message),
                            .diagnostics = std::nullopt};
}

} // namespace

// The tool's own words for a daemon it cannot reach, in every Docker release so far.
DockerAvailability dockerAvailabilityAfterFailure(const CLICommandResult& result) {
    // Checked first, since a tool that was not found cannot have printed any of the daemon
    // messages below.
    if (!result.executablePath)
        return DockerAvailability::toolMissing;
    // The markers are lower-case, so the output is folded before the search.
    const std::string output = unicode::caseFolded(result.combinedOutput());
    for (const std::string_view marker :
         {"cannot connect to the docker daemon", "is the docker daemon running",
          "docker daemon is not running", "docker.sock: connect"})
        if (output.find(marker) != std::string::npos)
            return DockerAvailability::daemonUnreachable;
    // Any other failure counts as available: Docker's tool was found and nothing in its output
    // points to the daemon.
    return DockerAvailability::available;
}

DockerReclaimableEstimate dockerSystemDFReclaimable(const ContainerRuntimeCLI& cli) {
    const auto result = cli.runCLI("docker", {"system", "df"}, systemDFTimeLimit);
    DockerReclaimableEstimate estimate;
    // On failure the rows stay empty and the bytes stay at zero; callers learn the cause from the
    // error and the availability.
    if (result.exitCode != 0) {
        estimate.errors.push_back(systemDFFailure(result));
        estimate.availability = dockerAvailabilityAfterFailure(result);
        return estimate;
    }
    estimate.rows = parseDockerSystemDFRows(result.combinedOutput());
    // This sum takes in every row whatever the settings; dockerReclaimableEstimate replaces it
    // with a narrower one.
    for (const auto& row : estimate.rows)
        estimate.reclaimableBytes =
            saturatingSum(estimate.reclaimableBytes, sizeOrZero(row.reclaimable));
    return estimate;
}

// Suppose the rows give containers 100, build cache 300, images 500 and volumes 200, dangling
// images take 50, and both flags are on. Conservative then gives 300 + 200 = 500, balanced 500 +
// 100 + 50 = 650, and aggressive 500 + 100 + 500 = 1100. Networks add nothing to the total.
DockerReclaimableEstimate dockerReclaimableEstimate(const ContainerRuntimeCLI& cli,
                                                    const DockerCleanupPlanSignature& options) {
    auto estimate = dockerSystemDFReclaimable(cli);
    const auto& rows = estimate.rows;
    const std::int64_t containers = reclaimableOfType(rows, "Containers");
    const std::int64_t buildCache = reclaimableOfType(rows, "Build Cache");
    const std::int64_t images = reclaimableOfType(rows, "Images");
    const std::int64_t volumes =
        options.includeVolumePrune ? reclaimableOfType(rows, "Local Volumes") : 0;
    // The flag alone is tested here; the conservative case below never adds this value, which
    // matches the plan leaving the container prune out.
    const std::int64_t stoppedContainers = options.includeStoppedContainerPrune ? containers : 0;

    std::int64_t total = saturatingSum(buildCache, volumes);
    switch (options.preset) {
    case DockerCleanupPreset::conservative:
        break;
    case DockerCleanupPreset::balanced:
        total = saturatingSum(total, stoppedContainers);
        // The "Images" row covers all unused images, but the balanced mode prunes only dangling
        // ones, so their size has to be asked for separately. A failure there is added to the
        // errors already in the estimate.
        total = saturatingSum(total, danglingImageBytes(cli, estimate.errors));
        break;
    case DockerCleanupPreset::aggressive:
        total = saturatingSum(total, saturatingSum(stoppedContainers, images));
        break;
    }
    estimate.reclaimableBytes = total;
    return estimate;
}

CleanupResult dockerDryRunResult(const ContainerRuntimeCLI& cli,
                                 const DockerCleanupPlanSignature& options) {
    auto estimate = dockerReclaimableEstimate(cli, options);
    CleanupResult result;
    // No rows means either a failed "system df" or output without a readable table. If the command
    // failed, its error is the first in the list, ahead of one from the dangling-image query; if
    // there is no error at all, the general sentence is used.
    if (estimate.rows.empty()) {
        result.attemptedItemsCount = 1;
        result.itemErrors.push_back(dryRunError(estimate.errors.empty()
                                                    ? "Unable to build Docker reclaimable estimate."
                                                    : estimate.errors.front()));
        return result;
    }
    result.successfulPaths = dryRunCategories(options);
    // Every category counts as both attempted and successful, since a dry run executes none of
    // them.
    result.attemptedItemsCount = static_cast<std::int64_t>(result.successfulPaths.size());
    result.successfulItemsCount = result.attemptedItemsCount;
    result.estimatedFreedBytes = atLeastZero(estimate.reclaimableBytes);
    result.successfulFreedBytes = result.estimatedFreedBytes;
    // Errors can accompany a usable estimate: in the balanced mode a failed dangling-image query
    // is reported here while the categories and the remaining bytes are kept.
    for (auto& error : estimate.errors)
        result.itemErrors.push_back(dryRunError(std::move(error)));
    return result;
}

} // namespace kelvane
