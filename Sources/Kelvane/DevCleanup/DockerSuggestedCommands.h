#pragma once

#include "Kelvane/DevCleanup/DockerCleanupPlanSignature.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// "Conservative", "Balanced", "Aggressive" in the interface language.
std::string dockerCleanupPresetTitle(DockerCleanupPreset preset, LocalizationLookup& lookup);

/// The command lines a Docker preflight shows for a cleanup with `options`: the automatic plan
/// first (headed by the mode's localised title), then what a user may run by hand. Nothing runs
/// them.
std::vector<std::string> dockerSuggestedCommands(bool buildxAvailable, bool hasRunningContainers,
                                                 const DockerCleanupPlanSignature& options,
                                                 LocalizationLookup& lookup);

} // namespace kelvane
