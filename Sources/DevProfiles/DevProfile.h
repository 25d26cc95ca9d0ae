#pragma once

#include "DevProfiles/DevProfileEcosystem.h"
#include "DevProfiles/DevProfileID.h"
#include "DomainModels/RiskLevel.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One profile of the catalogue.
struct DevProfile {
    DevProfileID id = DevProfileID::xcodeDerivedData;
    /// English; the default text of the title localisation key.
    std::string title;
    DevProfileEcosystem ecosystem = DevProfileEcosystem::apple;
    RiskLevel risk = RiskLevel::safe;
    /// Relative to the home folder, each written with a leading "~/", in the order the detected
    /// paths keep.
    std::vector<std::string> paths;
    bool cleanupEnabled = true;
    /// English; the default text of the guidance localisation key.
    std::optional<std::string> guidance;

    friend bool operator==(const DevProfile&, const DevProfile&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &DevProfile::id},
            Field{"title", &DevProfile::title},
            Field{"ecosystem", &DevProfile::ecosystem},
            Field{"risk", &DevProfile::risk},
            Field{"paths", &DevProfile::paths},
            Field{"cleanupEnabled", &DevProfile::cleanupEnabled},
            Field{"guidance", &DevProfile::guidance},
        };
    }
};

} // namespace kelvane
