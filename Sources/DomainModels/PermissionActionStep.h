#pragma once

#include "DomainModels/PermissionGrantMechanism.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One step of a permission plan.
struct PermissionActionStep {
    PermissionGrantMechanism mechanism = PermissionGrantMechanism::chooseFolder;
    std::string title;
    std::string message;
    /// The paths the missing access blocks.
    std::vector<std::string> affectedPaths;
    /// The folder the user is advised to choose, a standardised absolute path.
    std::optional<std::string> recommendedRootPath;
    std::string ctaLabel;
    std::optional<PermissionGrantMechanism> secondaryMechanism;
    std::optional<std::string> secondaryCTALabel;
    /// The current action cannot go on until this step is done.
    bool isBlockingCurrentAction = false;

    /// For decoding, which stores what it reads as it is.
    PermissionActionStep() = default;
    /// Standardises a present `recommendedRootPath` (relative to the current folder).
    PermissionActionStep(PermissionGrantMechanism mechanism, std::string title, std::string message,
                         std::vector<std::string> affectedPaths,
                         std::optional<std::string> recommendedRootPath, std::string ctaLabel,
                         std::optional<PermissionGrantMechanism> secondaryMechanism,
                         std::optional<std::string> secondaryCTALabel,
                         bool isBlockingCurrentAction);

    /// "<mechanism>|<recommended root or none>|<action label>": steps that differ only in their
    /// texts, affected paths or secondary action share it.
    std::string id() const;

    friend bool operator==(const PermissionActionStep&, const PermissionActionStep&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"mechanism", &PermissionActionStep::mechanism},
            Field{"title", &PermissionActionStep::title},
            Field{"message", &PermissionActionStep::message},
            Field{"affectedPaths", &PermissionActionStep::affectedPaths},
            Field{"recommendedRootPath", &PermissionActionStep::recommendedRootPath},
            Field{"ctaLabel", &PermissionActionStep::ctaLabel},
            Field{"secondaryMechanism", &PermissionActionStep::secondaryMechanism},
            Field{"secondaryCTALabel", &PermissionActionStep::secondaryCTALabel},
            Field{"isBlockingCurrentAction", &PermissionActionStep::isBlockingCurrentAction},
        };
    }
};

} // namespace kelvane
