#pragma once

#include "Kelvane/DevCleanupSlice/DockerCleanupPreset.h"

namespace kelvane {

/// The Docker settings a dry run was made with; a change of any of them makes it stale.
struct DockerCleanupPlanSignature {
    DockerCleanupPreset preset = DockerCleanupPreset::conservative;
    bool includeStoppedContainerPrune = false;
    bool includeVolumePrune = false;

    friend bool operator==(const DockerCleanupPlanSignature&,
                           const DockerCleanupPlanSignature&) = default;
};

} // namespace kelvane
