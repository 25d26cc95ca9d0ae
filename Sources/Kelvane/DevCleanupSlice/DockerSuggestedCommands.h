#pragma once

#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"
#include "Kelvane/DevCleanupSlice/PreflightLine.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// "Conservative", "Balanced", "Aggressive", as a keyed text or in the interface language.
KeyedText dockerCleanupPresetText(DockerCleanupPreset preset);
std::string dockerCleanupPresetTitle(DockerCleanupPreset preset, LocalizationLookup& lookup);

/// The command lines a Docker preflight shows for a cleanup with `options`: the automatic plan
/// first (headed by the mode's title), then what a user may run by hand. The headings are
/// recipes, worded where they are shown; the commands are shown as they are. Nothing runs them.
PreflightLines dockerSuggestedCommands(bool buildxAvailable, bool hasRunningContainers,
                                       const DockerCleanupPlanSignature& options);

} // namespace kelvane
