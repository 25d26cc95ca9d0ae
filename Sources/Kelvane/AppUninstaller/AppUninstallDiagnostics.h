#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "DevProfiles/PermissionDiagnostic.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"
#include "Kelvane/AppUninstaller/AppUninstallDiagnosticKind.h"
#include "Kelvane/AppUninstaller/AppUninstallScopedAccessRoots.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Date.h"

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The kind's name in tags, contexts and fingerprints ("previewPermissionDenied").
std::string_view appUninstallDiagnosticKindName(AppUninstallDiagnosticKind kind);
/// The description of the reported error.
std::string_view appUninstallDiagnosticMessage(AppUninstallDiagnosticKind kind);
/// 31001 to 31006 and 31008, fixed per kind.
std::int64_t appUninstallDiagnosticCode(AppUninstallDiagnosticKind kind);

/// "unknown" without root lists; else "started" or "requested_not_started" when roots were
/// requested, "not_needed" or "not_configured" when none were.
std::string securityScopedAccessStatus(const std::optional<AppUninstallScopedAccessRoots>& roots);

/// "<domain>#<code> [<reason>]" for an error with diagnostics, else the reason's name.
std::string itemErrorSignature(const CleanupItemError& error);
/// The distinct signatures in first-seen order, at most `limit` (taken as at least 1).
std::vector<std::string> itemErrorSignatures(const std::vector<CleanupItemError>& errors,
                                             std::size_t limit);
/// The last part of a report's fingerprint: "no_item_error"; for the two failure kinds the first
/// error's "<domain>#<code>" when it has diagnostics; otherwise the first error's reason.
std::string fingerprintErrorSignature(AppUninstallDiagnosticKind kind, const CleanupResult& result);
/// Info for an elevated success; warning for a partial success or an expected manual removal;
/// error otherwise.
CrashReportLevel appUninstallDiagnosticLevel(AppUninstallDiagnosticKind kind,
                                             bool expectsManualRemoval);

nlohmann::json diagnosticsDictionary(const UninstallCandidate& candidate);
nlohmann::json diagnosticsDictionary(const PermissionDiagnostic& diagnostic);
nlohmann::json diagnosticsDictionary(const AppUninstallPlan& plan);
nlohmann::json diagnosticsDictionary(const CleanupErrorDiagnostics& diagnostics);
nlohmann::json diagnosticsDictionary(const CleanupResult& result);
nlohmann::json diagnosticsDictionary(const AppUninstallPartialSuccessState& state);
/// An empty object without root lists.
nlohmann::json
securityScopedAccessDiagnostics(const std::optional<AppUninstallScopedAccessRoots>& roots);

/// "empty", "failed", "success" or "partial": the result word of the preview and apply events.
std::string appUninstallAnalyticsResult(const CleanupResult& result);

/// A breadcrumb of the uninstaller: type "state", origin "kelvane.app_uninstaller".
CrashReportBreadcrumb uninstallerBreadcrumb(CrashReportLevel level, std::string category,
                                            std::string message,
                                            std::map<std::string, std::string> data);
/// Breadcrumb data holds texts: a list goes in as its JSON array text.
std::string breadcrumbListText(const std::vector<std::string>& values);
/// How many item-error signatures the breadcrumb of a completed preview or apply lists.
inline constexpr std::size_t uninstallerBreadcrumbSignatureLimit = 5;

/// The running application as an outcome report describes it.
struct AppUninstallRuntimeFacts {
    std::string bundleID;
    std::string bundlePath;
    std::string executablePath;
    std::int32_t pid = 0;
    std::string distributionChannel;
    std::string osVersion;
};

/// Everything the structured context of an outcome report is made from; the words are the
/// report's own ("needs_consent", "move_to_trash", …).
struct AppUninstallDiagnosticsContextInputs {
    AppUninstallDiagnosticKind kind = AppUninstallDiagnosticKind::previewFailed;
    std::string action;
    AppUninstallRuntimeFacts runtime;
    std::string targetMode;
    std::string accessState;
    std::string retryAction;
    std::optional<Date> accessLastCheckedAt;
    std::string appManagementPermissionTarget;
    std::vector<std::string> selectedPaths;
    std::set<std::string> lastAttemptedApplyPaths;
    std::vector<std::string> permissionDeniedPaths;
    std::vector<PermissionDiagnostic> accessDiagnostics;
    std::optional<AppUninstallScopedAccessRoots> roots;
    std::optional<AppUninstallPlan> plan;
    CleanupResult result;
    std::optional<AppUninstallPartialSuccessState> partialSuccess;
};

/// The "app_uninstall" context: exactly sixteen keys.
nlohmann::json appUninstallDiagnosticsContext(const AppUninstallDiagnosticsContextInputs& inputs);

/// What the plain-text diagnostics report shows.
struct AppUninstallDiagnosticsReportInputs {
    std::string operatingSystem;
    std::string appVersion;
    std::optional<AppUninstallPlan> plan;
    /// The access state's case name ("returnedFromSettings").
    std::string accessState;
    bool isAdminUser = false;
    std::vector<std::string> errorMessages;
    std::vector<std::string> permissionDeniedPaths;
};

/// The report's lines joined with line feeds.
std::string appUninstallDiagnosticsReportText(const AppUninstallDiagnosticsReportInputs& inputs);

} // namespace kelvane
