#pragma once

#include "DevProfiles/PermissionDiagnostic.h"
#include "DevProfiles/PermissionProbeDescriptor.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Tests which locations the application can read. Both calls block (callers run them on their
/// own tasks), never throw and keep nothing between calls. A home of none means the provider's
/// default home. The result holds one diagnostic per probe in order, then one per distinct
/// selected path.
class PermissionsDiagnosticsProviding {
public:
    virtual ~PermissionsDiagnosticsProviding() = default;

    /// The built-in locations, then the selected paths.
    virtual std::vector<PermissionDiagnostic>
    diagnostics(const std::optional<std::string>& homeDirectory,
                const std::vector<std::string>& selectedPaths) const = 0;

    virtual std::vector<PermissionDiagnostic>
    diagnosticsForProbes(const std::optional<std::string>& homeDirectory,
                         const std::vector<PermissionProbeDescriptor>& probes,
                         const std::vector<std::string>& selectedPaths) const = 0;
};

} // namespace kelvane
