#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPreset.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

class DevCleanupSlice;
class LocalizationLookup;

/// The one action the Docker guided apply offers to unblock the user.
struct DockerNextStepAction {
    enum class Kind {
        /// The preflight is blocked by running containers; `count` of them.
        stopRunningContainers,
        /// The dry run for the current Docker settings is missing or stale.
        runDryRun,
        /// The preflight is missing, made for other settings, or blocked.
        rerunPreflight,
    };

    Kind kind = Kind::rerunPreflight;
    std::int64_t count = 0;

    friend bool operator==(const DockerNextStepAction&, const DockerNextStepAction&) = default;
};

/// What Docker's stored guided preflight found, titled for the current settings; none without a
/// stored preflight.
std::optional<DockerPreflightInsights> dockerPreflightInsights(const DevCleanupSlice& slice,
                                                               LocalizationLookup& lookup);

/// Docker's stored preflight was made for other settings than the current ones.
bool dockerPreflightSettingsChanged(const DevCleanupSlice& slice, LocalizationLookup& lookup);

/// None while Docker's containers stop, its preflight or dry run runs, once preflight and dry run
/// are current, and for every other profile.
std::optional<DockerNextStepAction> dockerNextStepAction(const DevCleanupSlice& slice,
                                                         LocalizationLookup& lookup);

/// The Docker guided apply's next-step sentence.
std::string dockerGuidedHint(const DevCleanupSlice& slice, LocalizationLookup& lookup);

/// The tint of the Docker next-step panel: the preset's while work runs, green once the apply
/// can be confirmed, red for a blocked preflight, else the preset's.
SystemColor dockerGuidedHintTint(const DevCleanupSlice& slice);

/// Conservative blue, balanced orange, aggressive red.
SystemColor dockerPresetSystemColor(DockerCleanupPreset preset);

/// The warning above the Docker cleanup plan: the first two consequences, else what to do
/// before applying in the current preset.
std::string dockerDangerNoteMessage(const DevCleanupSlice& slice, LocalizationLookup& lookup);

} // namespace kelvane
