#pragma once

#include "DevProfiles/PermissionAccessStatus.h"
#include "DevProfiles/PermissionCoverageImpact.h"
#include "DevProfiles/PermissionRecoveryHint.h"
#include "Support/RecordFields.h"

#include <string>

namespace kelvane {

/// Whether the application can read one location, with one plain English sentence about it.
/// Identified by its path.
struct PermissionDiagnostic {
    std::string title;
    /// The absolute path that was tested.
    std::string path;
    PermissionAccessStatus status = PermissionAccessStatus::missing;
    std::string summary;
    PermissionRecoveryHint hint = PermissionRecoveryHint::none;

    friend bool operator==(const PermissionDiagnostic&, const PermissionDiagnostic&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"title", &PermissionDiagnostic::title},
            Field{"path", &PermissionDiagnostic::path},
            Field{"status", &PermissionDiagnostic::status},
            Field{"summary", &PermissionDiagnostic::summary},
            Field{"hint", &PermissionDiagnostic::hint},
        };
    }

    const std::string& id() const { return path; }

    PermissionCoverageImpact coverageImpact() const;
    /// Blocked, and the home, a core user folder or a folder the user selected.
    bool isBlockedRequired() const;
    bool isBlockedSupplemental() const;
};

} // namespace kelvane
