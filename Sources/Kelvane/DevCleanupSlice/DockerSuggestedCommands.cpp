/*
 * Builds the list of docker command lines shown next to a cleanup, as text only. A heading with
 * the mode's name comes first, then the commands of the automatic plan, then a second heading with
 * manual extras. The two append helpers read the same options and complement each other: the
 * manual part offers steps that the chosen preset or the volume option left out of the plan. A
 * change to one helper therefore usually calls for a matching change in the other.
 */
#include "Kelvane/DevCleanupSlice/DockerSuggestedCommands.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

namespace {

// The leading space separates the filter from the command it is appended to; 240 hours are ten
// days.
constexpr std::string_view olderThanTenDays = R"( --filter "until=240h")";

std::string agedCommand(std::string_view command) {
    return std::string(command) + std::string(olderThanTenDays);
}

// Containers come before images because an image still used by a stopped container cannot be
// pruned. Conservative touches neither and gets the aged build cache and network prunes, plus
// volumes if chosen. Aggressive drops the age filter for cache and networks but keeps it for
// containers.
void appendAutomaticPlan(PreflightLines& lines, bool buildxAvailable,
                         const DockerCleanupPlanSignature& options) {
    const auto preset = options.preset;
    if (options.includeStoppedContainerPrune && preset != DockerCleanupPreset::conservative)
        lines.push_back(agedCommand("docker container prune -f"));
    if (preset == DockerCleanupPreset::balanced)
        lines.emplace_back("docker image prune -f");
    else if (preset == DockerCleanupPreset::aggressive)
        lines.emplace_back("docker image prune -a -f");
    if (preset == DockerCleanupPreset::aggressive) {
        lines.emplace_back(buildxAvailable ? "docker buildx prune -f --all"
                                           : "docker builder prune -f -a");
        lines.emplace_back("docker network prune -f");
    } else {
        lines.push_back(
            agedCommand(buildxAvailable ? "docker buildx prune -f" : "docker builder prune -f"));
        lines.push_back(agedCommand("docker network prune -f"));
    }
    if (options.includeVolumePrune)
        lines.emplace_back("docker volume prune -f");
}

void appendManualCommands(PreflightLines& lines, const DockerCleanupPlanSignature& options) {
    lines.emplace_back(
        KeyedText{"dev_cleanup.docker.suggested_commands.manual", "Optional manual cleanup:"});
    if (options.preset == DockerCleanupPreset::balanced) {
        lines.push_back(agedCommand("docker image prune -a -f"));
    } else if (options.preset == DockerCleanupPreset::conservative) {
        lines.push_back(agedCommand("docker container prune -f"));
        lines.emplace_back("docker image prune -f");
    }
    // The opposite condition to the automatic plan's, so the volume prune appears exactly once in
    // the full list, whichever way the option is set.
    if (!options.includeVolumePrune)
        lines.emplace_back("docker volume prune -f");
    lines.emplace_back("docker system prune -a --volumes");
}

} // namespace

KeyedText dockerCleanupPresetText(DockerCleanupPreset preset) {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return {"dev_cleanup.docker.preset.conservative", "Conservative"};
    case DockerCleanupPreset::balanced:
        return {"dev_cleanup.docker.preset.balanced", "Balanced"};
    case DockerCleanupPreset::aggressive:
        break;
    }
    // Placed after the switch so that the function returns a text on every path, even for a value
    // outside the enumerators.
    return {"dev_cleanup.docker.preset.aggressive", "Aggressive"};
}

std::string dockerCleanupPresetTitle(DockerCleanupPreset preset, LocalizationLookup& lookup) {
    return dockerCleanupPresetText(preset).in(lookup);
}

PreflightLines dockerSuggestedCommands(bool buildxAvailable, bool hasRunningContainers,
                                       const DockerCleanupPlanSignature& options) {
    // The preset's name is passed as a keyed text, not a finished string, so heading and name can
    // be worded together in the interface language.
    PreflightLines lines{PreflightLine(
        {"dev_cleanup.docker.suggested_commands.auto_apply_mode", "Auto-apply mode (%@):"},
        {dockerCleanupPresetText(options.preset)})};
    // Stopped containers can only be pruned once the running ones are stopped.
    if (hasRunningContainers && options.includeStoppedContainerPrune &&
        options.preset != DockerCleanupPreset::conservative) {
        // A raw string keeps \t as a backslash and a letter, which is what Docker's own template
        // has to receive; an ordinary literal would put real tabs into the command shown.
        lines.emplace_back(R"(docker ps --format "table {{.ID}}\t{{.Names}}\t{{.Status}}")");
        lines.emplace_back("docker stop $(docker ps -q)");
    }
    lines.emplace_back("docker system df");
    appendAutomaticPlan(lines, buildxAvailable, options);
    appendManualCommands(lines, options);
    return lines;
}

} // namespace kelvane
