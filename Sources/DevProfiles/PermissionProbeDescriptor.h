#pragma once

#include "DevProfiles/PermissionRecoveryHint.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>

namespace kelvane {

/// One location to test for access.
struct PermissionProbeDescriptor {
    std::string title;
    /// An absolute path, or one in which "~" stands for the home folder.
    std::string pathTemplate;
    PermissionRecoveryHint blockedHint = PermissionRecoveryHint::chooseFolder;
    /// The sentence for a blocked location; without one, the standard sentence of the hint.
    std::optional<std::string> blockedSummary;

    friend bool operator==(const PermissionProbeDescriptor&,
                           const PermissionProbeDescriptor&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"title", &PermissionProbeDescriptor::title},
            Field{"pathTemplate", &PermissionProbeDescriptor::pathTemplate},
            Field{"blockedHint", &PermissionProbeDescriptor::blockedHint},
            Field{"blockedSummary", &PermissionProbeDescriptor::blockedSummary},
        };
    }
};

} // namespace kelvane
