#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/AppUninstallDiagnostics.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/AppIdentity.h"
#include "Kelvane/Core/DesktopClipboard.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/OperatingSystemName.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

namespace kelvane {
namespace {

// The application's reverse-DNS prefix followed by the feature's name.
constexpr std::string_view diagnosticsErrorDomain = "com.kelvane.app_uninstaller";

std::string accessStateWord(AppUninstallAccessState state) {
    switch (state) {
    case AppUninstallAccessState::idle:
        return "idle";
    case AppUninstallAccessState::checking:
        return "checking";
    case AppUninstallAccessState::needsConsent:
        return "needs_consent";
    case AppUninstallAccessState::returnedFromSettings:
        return "returned_from_settings";
    case AppUninstallAccessState::retryReady:
        return "retry_ready";
    case AppUninstallAccessState::partialSuccess:
        return "partial_success";
    case AppUninstallAccessState::ready:
        return "ready";
    }
    return "idle";
}

// The case name as declared, which the plain-text report shows.
std::string accessStateCaseName(AppUninstallAccessState state) {
    switch (state) {
    case AppUninstallAccessState::idle:
        return "idle";
    case AppUninstallAccessState::checking:
        return "checking";
    case AppUninstallAccessState::needsConsent:
        return "needsConsent";
    case AppUninstallAccessState::returnedFromSettings:
        return "returnedFromSettings";
    case AppUninstallAccessState::retryReady:
        return "retryReady";
    case AppUninstallAccessState::partialSuccess:
        return "partialSuccess";
    case AppUninstallAccessState::ready:
        return "ready";
    }
    return "idle";
}

std::string retryActionWord(const std::optional<AppUninstallRetryAction>& action) {
    if (!action)
        return "none";
    return *action == AppUninstallRetryAction::previewRemoval ? "preview_removal" : "move_to_trash";
}

std::string ownExecutablePath() {
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return "unknown";
    return {target, static_cast<std::size_t>(length)};
}

} // namespace

void UninstallerSlice::reportAppUninstallOutcome(
    AppUninstallDiagnosticKind kind, CleanupActionKind action, const CleanupResult& result,
    const std::vector<std::string>& attemptedPaths, const std::optional<AppUninstallPlan>& plan,
    const std::vector<std::string>& permissionDeniedPaths,
    const std::optional<AppUninstallScopedAccessRoots>& roots) {
    if (!isCrashReportingOn())
        return;
    const std::string kindName(appUninstallDiagnosticKindName(kind));
    const std::string actionWord(rawValue(action));
    const std::string modeWord(rawValue(appUninstallTargetMode_));
    const std::string stateWord = accessStateWord(appUninstallAccessState_);
    const std::string channelWord(rawValue(peers_.distributionChannel));
    const std::string scopedStatus = securityScopedAccessStatus(roots);

    AppUninstallDiagnosticsContextInputs inputs;
    inputs.kind = kind;
    inputs.action = actionWord;
    inputs.runtime = {std::string(bundleIdentifier()),
                      currentAppBundlePath(),
                      ownExecutablePath(),
                      static_cast<std::int32_t>(::getpid()),
                      channelWord,
                      operatingSystemPrettyName(osReleasePath_)};
    inputs.targetMode = modeWord;
    inputs.accessState = stateWord;
    inputs.retryAction = retryActionWord(appUninstallRetryAction_);
    inputs.accessLastCheckedAt = appUninstallAccessLastCheckedAt_;
    inputs.appManagementPermissionTarget = permissionTargetAppName();
    inputs.selectedPaths = attemptedPaths;
    inputs.lastAttemptedApplyPaths = appUninstallLastAttemptedApplyPaths_;
    inputs.permissionDeniedPaths = permissionDeniedPaths;
    inputs.accessDiagnostics = appUninstallAccessDiagnostics_;
    inputs.roots = roots;
    inputs.plan = plan;
    inputs.result = result;
    inputs.partialSuccess = appUninstallPartialSuccessState_;
    nlohmann::json context = appUninstallDiagnosticsContext(inputs);

    const bool expectsManualRemoval =
        kind == AppUninstallDiagnosticKind::applyPermissionDenied &&
        action == CleanupActionKind::moveToTrash && plan &&
        std::find(permissionDeniedPaths.begin(), permissionDeniedPaths.end(),
                  standardizedFilePath(plan->app.bundlePath, "/")) != permissionDeniedPaths.end() &&
        isMacAppStoreApp(plan->app.bundlePath);
    const CrashReportLevel level = appUninstallDiagnosticLevel(kind, expectsManualRemoval);
    const std::string message(appUninstallDiagnosticMessage(kind));

    const std::string eventID = crashReporting_->captureError(
        {std::string(diagnosticsErrorDomain),
         appUninstallDiagnosticCode(kind),
         message,
         {{"kind", kindName}, {"action", actionWord}}},
        [&](CrashReportScope& scope) {
            scope.level = level;
            scope.setTag("feature", "app_uninstaller");
            scope.setTag("app_uninstall.kind", kindName);
            scope.setTag("app_uninstall.action", actionWord);
            scope.setTag("app_uninstall.mode", modeWord);
            scope.setTag("app_uninstall.access_state", stateWord);
            scope.setTag("app_uninstall.security_scoped_access", scopedStatus);
            scope.setTag("distribution_channel", channelWord);
            scope.setTag("app_uninstall.expected_manual_removal",
                         expectsManualRemoval ? "true" : "false");
            scope.fingerprint = {"app-uninstaller", kindName, actionWord,
                                 fingerprintErrorSignature(kind, result)};
            scope.setContext("app_uninstall", std::move(context));
        });

    if (!isCrashReportingOn())
        return;
    crashReporting_->addBreadcrumb(uninstallerBreadcrumb(
        level, "app_uninstaller.diagnostics.captured",
        "Crash-reporting diagnostics for the App Uninstaller were captured",
        {{"event_id", eventID},
         {"kind", kindName},
         {"action", actionWord},
         {"permission_denied_paths", breadcrumbListText(permissionDeniedPaths)},
         {"security_scoped_access", scopedStatus},
         {"expected_manual_removal", expectsManualRemoval ? "true" : "false"}}));
}

void UninstallerSlice::copyAppUninstallDiagnosticsReport() {
    const std::string report = appUninstallDiagnosticsReportText(
        {operatingSystemPrettyName(osReleasePath_), appVersionString(), currentAppUninstallPlan_,
         accessStateCaseName(appUninstallAccessState_), isCurrentUserAdmin(),
         appUninstallErrorMessages_, appUninstallLastPermissionDeniedPaths_});
    if (copyToClipboard_) {
        copyToClipboard_(report);
        return;
    }
    copyToDesktopClipboard(report);
}

} // namespace kelvane
