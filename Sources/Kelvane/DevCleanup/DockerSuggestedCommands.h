#pragma once

#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/DevCleanup/DockerCleanupPlanSignature.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// "Conservative", "Balanced", "Aggressive", as a keyed text or in the interface language.
KeyedText dockerCleanupPresetText(DockerCleanupPreset preset);
std::string dockerCleanupPresetTitle(DockerCleanupPreset preset, LocalizationLookup& lookup);

/// The command lines a Docker preflight shows for a cleanup with `options`: the automatic plan
/// first (headed by the mode's localised title), then what a user may run by hand. Nothing runs
/// them.
std::vector<std::string> dockerSuggestedCommands(bool buildxAvailable, bool hasRunningContainers,
                                                 const DockerCleanupPlanSignature& options,
                                                 LocalizationLookup& lookup);

} // namespace kelvane
