#include "DevProfiles/PermissionDiagnostic.h"

#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"

namespace kelvane {

PermissionCoverageImpact PermissionDiagnostic::coverageImpact() const {
    if (DefaultPermissionsDiagnosticsProvider::isSelectedLocationTitle(title))
        return PermissionCoverageImpact::explicitSelection;
    if (title == "Home Folder" || path.ends_with("/Desktop") || path.ends_with("/Documents") ||
        path.ends_with("/Downloads"))
        return PermissionCoverageImpact::primary;
    return PermissionCoverageImpact::supplemental;
}

bool PermissionDiagnostic::isBlockedRequired() const {
    return status == PermissionAccessStatus::blocked &&
           coverageImpact() != PermissionCoverageImpact::supplemental;
}

bool PermissionDiagnostic::isBlockedSupplemental() const {
    return status == PermissionAccessStatus::blocked &&
           coverageImpact() == PermissionCoverageImpact::supplemental;
}

} // namespace kelvane
