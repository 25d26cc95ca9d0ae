#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/Onboarding/GuidedOnboardingIDs.h"
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "Support/Date.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

/// Everything the Home screen's attention, next-step, checklist and guidance texts are computed
/// from, read once from the view model so that the texts themselves are plain functions of it.
struct HomeTextInputs {
    /// `displayedScanSession`: the completed state's session, else the latest one.
    std::optional<ScanSession> displayedSession;
    /// The real home directory as the platform reports it.
    std::string realHomePath;
    /// False only while a sandboxed build lacks a grant covering the home directory.
    bool hasHomeFolderAccess = true;
    /// The stored "kelvane.home.launcher.selected.source.v1" value; none when unset.
    std::optional<std::string> storedScanSourceRawValue;
    CustomScanPathState customScanPath;

    /// Oldest first; none of a run after the displayed one that is running or ended without a
    /// result.
    std::vector<std::string> scanWarnings;
    /// The live scan runtime's count; 0 without a running scan, and for a run after the
    /// displayed one that is running or ended without a result.
    std::int64_t liveInaccessibleItemsCount = 0;

    std::optional<Date> permissionsLastCheckedAt;
    /// Blocked locations that are not supplemental.
    std::int64_t permissionsNeedingAttentionCount = 0;
    /// Blocked supplemental locations.
    std::int64_t supplementalRestrictedPermissionCount = 0;
    std::int64_t permissionDiagnosticsCount = 0;

    /// Names of the detected developer profiles, in the view model's order.
    std::vector<std::string> detectedProfiles;
    std::int64_t reportSnapshotsCount = 0;

    bool isTipsEnabled = true;
    std::set<GuidedOnboardingChecklistItemID> completedChecklistItems;
};

} // namespace kelvane
