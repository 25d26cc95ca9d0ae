#pragma once

#include "DevProfiles/PermissionDiagnostic.h"
#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// How much the latest check asks of the user, the first that holds: a required location is
/// blocked; only supplemental ones are; something was checked; nothing was.
enum class PermissionsSeverity { blocked, supplementalOnly, clear, notChecked };

PermissionsSeverity permissionsSeverity(const std::vector<PermissionDiagnostic>& diagnostics);

/// The group of the Access Diagnostics section a location is listed in, in section order.
enum class PermissionDiagnosticGroup { blockedRequired, blockedSupplemental, accessible, missing };

PermissionDiagnosticGroup permissionDiagnosticGroup(const PermissionDiagnostic& diagnostic);

/// What a location's row buttons do.
enum class PermissionRowAction {
    none,
    showInFiles,
    remove,
    refresh,
    openAppManagement,
    privacySecurity
};

struct PermissionRowActions {
    PermissionRowAction primary = PermissionRowAction::none;
    PermissionRowAction secondary = PermissionRowAction::none;

    friend bool operator==(const PermissionRowActions&, const PermissionRowActions&) = default;
};

/// `userSelected`: the location is one of the folders the user granted.
PermissionRowActions permissionRowActions(const PermissionDiagnostic& diagnostic,
                                          bool userSelected);

/// The texts below look their keys up in `lookup`, in its interface language, and write counts
/// in its interface locale.
std::string permissionStatusLabel(LocalizationLookup& lookup, PermissionAccessStatus status);
std::string permissionRowActionLabel(LocalizationLookup& lookup, PermissionRowAction action);
/// The location's name: the standard locations, the App Uninstaller's and the user's selections
/// in the interface language, any other as its probe names it.
std::string permissionLocationTitle(LocalizationLookup& lookup,
                                    const PermissionDiagnostic& diagnostic);
/// The diagnostic's sentence: the standard ones in the interface language, a probe's own as it
/// wrote it.
std::string permissionSummaryText(LocalizationLookup& lookup,
                                  const PermissionDiagnostic& diagnostic);
/// Why the system allows, blocks or misses the location.
std::string permissionReasonText(LocalizationLookup& lookup,
                                 const PermissionDiagnostic& diagnostic);
/// What that means for scans, cleanup checks and reports.
std::string permissionImpactText(LocalizationLookup& lookup,
                                 const PermissionDiagnostic& diagnostic);
/// What the user does next.
std::string permissionNextStepText(LocalizationLookup& lookup,
                                   const PermissionDiagnostic& diagnostic, bool userSelected);

struct PermissionDiagnosticGroupTexts {
    std::string title;
    std::string message;
};

PermissionDiagnosticGroupTexts permissionDiagnosticGroupTexts(LocalizationLookup& lookup,
                                                              PermissionDiagnosticGroup group);

/// The explanation under "Access Diagnostics".
std::string permissionsDiagnosticsSectionMessage(LocalizationLookup& lookup,
                                                 PermissionsSeverity severity);

/// The summary's texts and looks that follow from the severity.
struct PermissionsSummaryTexts {
    std::string eyebrow;
    std::string title;
    std::string message;
    std::string subtitle;
    std::string attentionMetricTitle;
    std::string attentionMetricValue;
    /// The attention metric stands out (blocked or supplemental only).
    bool attentionFocused = false;
};

PermissionsSummaryTexts
permissionsSummaryTexts(LocalizationLookup& lookup,
                        const std::vector<PermissionDiagnostic>& diagnostics);

/// The card of the changed locations; none when nothing changed. The first three paths are
/// named, the rest counted.
std::optional<std::string> permissionsChangedPathsMessage(LocalizationLookup& lookup,
                                                          const std::vector<std::string>& paths);

/// The note that reconciles the latest scan's unreadable entries with the newer check's blocked
/// areas.
struct PermissionsLatestScanNote {
    std::string title;
    std::string message;
    /// The newer check finds nothing blocked (green); else the skips are grouped (blue).
    bool isCleared = false;

    friend bool operator==(const PermissionsLatestScanNote&,
                           const PermissionsLatestScanNote&) = default;
};

/// None unless the session skipped an entry, the check is not older than the session's end and
/// found something, and fewer areas are blocked than entries were skipped.
std::optional<PermissionsLatestScanNote>
permissionsLatestScanNote(LocalizationLookup& lookup, const std::optional<ScanSession>& session,
                          std::optional<Date> lastCheckedAt,
                          const std::vector<PermissionDiagnostic>& diagnostics);

/// "Reused by: Scan · Dev Cleanup".
std::string grantedFolderSourcesText(LocalizationLookup& lookup,
                                     const std::vector<GrantedRootAccessSource>& sources);

/// The granted folders in byte order of their paths; equal paths keep their order.
std::vector<GrantedRootAccess> grantedFoldersInPathOrder(std::vector<GrantedRootAccess> folders);

} // namespace kelvane
