#pragma once

#include "AppUninstaller/AppUninstallPlan.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What the current selection of a plan would remove and what stands in its way. The selected
/// counts and bytes are over the selection; the dangerous, blocked, missing and system-protected
/// counts over every candidate of the plan.
struct AppUninstallPreflight {
    int selectedCount = 0;
    /// Negative estimates count as 0.
    std::int64_t selectedBytes = 0;
    int selectedSafeCount = 0;
    int selectedCautionCount = 0;
    int dangerousCount = 0;
    int blockedCount = 0;
    int missingCount = 0;
    int privacySensitiveSelectedCount = 0;
    int sipProtectedCount = 0;
    bool isTargetAppRunning = false;
    std::vector<std::string> warningMessages;

    friend bool operator==(const AppUninstallPreflight&, const AppUninstallPreflight&) = default;
};

/// The state a preflight is computed from.
struct AppUninstallPreflightInputs {
    const AppUninstallPlan& plan;
    /// The selected candidates, in plan order.
    const std::vector<UninstallCandidate>& selected;
    bool cautionAcknowledged = false;
    const std::set<std::string>& lastDryRunCandidatePaths;
    bool isTargetAppRunning = false;
    /// The user's real home folder, standardised.
    std::string_view homePath;
};

/// Counts the inputs and writes the warnings in their fixed order, in the interface language of
/// `localization`.
AppUninstallPreflight makeAppUninstallPreflight(const AppUninstallPreflightInputs& inputs,
                                                LocalizationLookup& localization);

/// True for a path below "/Applications/" or below the home folder's "Applications/".
bool isInApplicationsFolder(std::string_view path, std::string_view homePath);

/// A path in a place the system guards with extra privacy checks: under "/Applications/" or the
/// home folder's "Applications/", or inside a "/Library/Containers/" or
/// "/Library/Group Containers/" folder.
bool isPrivacySensitivePath(std::string_view path, std::string_view homePath);
/// Whether this user may not remove `path` because its folder's owner or mode forbids
/// changing that folder; what can stop a removal here, and only administrator rights lift.
bool isRemovalBlockedByOwnerOrMode(const std::string& path);

/// Whether the bundle carries a store receipt ("Contents/_MASReceipt/receipt",
/// "_MASReceipt/receipt" or "WrappedBundle/_MASReceipt/receipt"); only the file's existence counts.
bool isMacAppStoreApp(const std::string& bundlePath);

} // namespace kelvane
