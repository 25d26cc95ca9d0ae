/*
 * Finds which protected folders stand in the way of an uninstall and reduces that to one access
 * state. A refresh drops the current preview, probes the folders on a background thread and posts
 * the diagnostics back to the main thread, where a request ID decides whether they still count.
 * Finishing stores them, derives the state again and then rebuilds the plan or scans for
 * leftovers. The state is computed from stored fields, so code that changes those fields has to
 * call updateAppUninstallAccessState afterwards.
 */
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/MainThread.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"

#include <algorithm>
#include <climits>

namespace kelvane {

namespace {

constexpr std::string_view applicationsFolder = "/Applications";
// The closing slash means only items below the folder match: "/Users/ann/Library/Containers/x"
// does, "/Users/ann/Library/Containers" does not.
constexpr std::string_view containersInfix = "/Library/Containers/";
constexpr std::string_view groupContainersInfix = "/Library/Group Containers/";
constexpr std::string_view flatpakDataFolder = "/.var/app";

bool contains(std::string_view text, std::string_view infix) {
    return text.find(infix) != std::string_view::npos;
}

// Every "~" is replaced, not just a leading one. With home "/home/ann", "~/.var/app" becomes
// "/home/ann/.var/app".
std::string resolvedTemplate(const std::string& pathTemplate, const std::string& homePath) {
    if (pathTemplate == "~")
        return homePath;
    std::string resolved;
    for (const char character : pathTemplate) {
        if (character == '~')
            resolved += homePath;
        else
            resolved += character;
    }
    return resolved;
}

// SIZE_MAX stands for "not requested". The refresh uses it to filter out diagnostics, and as a
// sort key it would place unknown paths last. The comparison is exact, so a trailing slash makes a
// different path.
std::size_t requestedIndex(const std::vector<std::string>& requested, const std::string& path) {
    const auto found = std::ranges::find(requested, path);
    return found == requested.end() ? SIZE_MAX
                                    : static_cast<std::size_t>(found - requested.begin());
}

std::string flagText(bool value) {
    return value ? "true" : "false";
}

} // namespace

// The order here is also the order of the stored diagnostics, because the refresh sorts by it.
std::vector<PermissionProbeDescriptor> UninstallerSlice::appUninstallerAccessProbes() {
    static const std::vector<PermissionProbeDescriptor> probes{
        {"Applications Folder", "/Applications", PermissionRecoveryHint::appManagement,
         std::nullopt},
        {"App Containers", "~/Library/Containers", PermissionRecoveryHint::appManagement,
         std::nullopt},
        {"Group Containers", "~/Library/Group Containers", PermissionRecoveryHint::appManagement,
         std::nullopt},
        {"Flatpak App Data", "~/.var/app", PermissionRecoveryHint::chooseFolder, std::nullopt},
    };
    return probes;
}

std::vector<std::string>
UninstallerSlice::appUninstallAccessProbePaths(const std::string& homePath) const {
    std::vector<std::string> paths;
    for (const PermissionProbeDescriptor& probe : appUninstallerAccessProbes())
        paths.push_back(resolvedTemplate(probe.pathTemplate, homePath));
    return paths;
}

// The returned roots must be spelled exactly like the resolved probe paths, because blocked roots
// are found by comparing the two as strings. The container roots are built from homePath, whatever
// precedes "/Library" in the path itself.
std::optional<std::string> UninstallerSlice::appUninstallAccessRoot(const std::string& path,
                                                                    const std::string& homePath) {
    const std::string standardized = standardizedFilePath(path);
    if (isInApplicationsFolder(standardized, homePath))
        return std::string(applicationsFolder);
    if (contains(standardized, containersInfix))
        return homePath + "/Library/Containers";
    if (contains(standardized, groupContainersInfix))
        return homePath + "/Library/Group Containers";
    // Only items below the Flatpak folder have it as their root; the folder itself falls through
    // to no root.
    if (const std::string flatpakData = homePath + std::string(flatpakDataFolder);
        isPathInside(flatpakData, standardized) && standardized != flatpakData)
        return flatpakData;
    return std::nullopt;
}

// Being a set, it holds a root once however many paths lie under it. All candidates of the plan
// count, selected or not.
std::set<std::string> UninstallerSlice::appUninstallRelevantAccessRoots() const {
    std::set<std::string> roots;
    const auto addRootOf = [&](const std::string& path) {
        if (std::optional<std::string> root = appUninstallAccessRoot(path, home_))
            roots.insert(std::move(*root));
    };
    if (currentAppUninstallPlan_) {
        for (const UninstallCandidate& candidate : currentAppUninstallPlan_->candidates)
            addRootOf(candidate.path);
    }
    // Denied paths from the last attempt count even when there is no current plan.
    for (const std::string& path : appUninstallLastPermissionDeniedPaths_)
        addRootOf(path);
    return roots;
}

int UninstallerSlice::appUninstallBlockedAccessRootCount() const {
    const std::set<std::string> roots = appUninstallRelevantAccessRoots();
    if (roots.empty())
        return 0;
    // Counts diagnostics, not files: five candidates under one blocked container folder with one
    // diagnostic add one.
    return static_cast<int>(
        std::ranges::count_if(appUninstallAccessDiagnostics_, [&](const PermissionDiagnostic& d) {
            return d.status == PermissionAccessStatus::blocked && roots.contains(d.path);
        }));
}

int UninstallerSlice::appUninstallBlockedCandidateCount() const {
    if (!currentAppUninstallPlan_)
        return 0;
    return static_cast<int>(std::ranges::count_if(
        currentAppUninstallPlan_->candidates, [](const UninstallCandidate& candidate) {
            return candidate.accessStatus == PermissionAccessStatus::blocked;
        }));
}

// The path is tested as given, without the standardizing that appUninstallAccessRoot does first.
// Flatpak data is not included.
bool UninstallerSlice::isAppUninstallPrivacySensitivePath(const std::string& path) const {
    return isInApplicationsFolder(path, home_) || contains(path, containersInfix) ||
           contains(path, groupContainersInfix);
}

bool UninstallerSlice::appUninstallAccessDiagnosticOrder(
    const PermissionDiagnostic& a, const PermissionDiagnostic& b,
    const std::vector<std::string>& requested) {
    return requestedIndex(requested, a.path) < requestedIndex(requested, b.path);
}

// Whatever rebuildPlan says, a plan is rebuilt only in installed-app mode with an app selected.
void UninstallerSlice::refreshAppUninstallAccess(bool rebuildPlan) {
    // Cancelling only asks the old task to stop. One already past its stop check can still post a
    // result, which the new request ID then rejects.
    if (appUninstallAccessRefreshTask_)
        appUninstallAccessRefreshTask_->cancel();
    const UUID requestID = UUID::random();
    setAppUninstallAccessRefreshRequestID(requestID);
    setIsAppUninstallAccessRefreshing(true);
    setAppUninstallAccessState(AppUninstallAccessState::checking);
    invalidateAppUninstallPreview();
    // Read now and carried through the task, because finishing clears the flag before it acts on
    // the old value.
    const bool settingsReturnPending = appUninstallSettingsReturnPending();
    if (isCrashReportingOn()) {
        crashReporting_->addBreadcrumb(
            {CrashReportLevel::info,
             "app_uninstaller.access.refresh_requested",
             "state",
             "kelvane.app_uninstaller",
             "Re-check access requested",
             {{"request_id", requestID.uuidString()},
              {"target_mode", std::string(rawValue(appUninstallTargetMode_))},
              {"settings_return_pending", flagText(settingsReturnPending)}}});
    }
    // Resolved here and moved into the task, so the background work filters and sorts against a
    // fixed list.
    std::vector<std::string> requested = appUninstallAccessProbePaths(home_);
    appUninstallAccessRefreshTask_ =
        runInBackground([this, service = permissions_, probes = appUninstallerAccessProbes(),
                         requested = std::move(requested), requestID, settingsReturnPending,
                         rebuildPlan](std::stop_token stop) {
            std::vector<PermissionDiagnostic> diagnostics =
                service->diagnosticsForProbes(std::nullopt, probes, {});
            if (stop.stop_requested())
                return;
            // Drops diagnostics for paths that were not asked about, so the sort below sees only
            // known positions.
            std::erase_if(diagnostics, [&](const PermissionDiagnostic& diagnostic) {
                return requestedIndex(requested, diagnostic.path) == SIZE_MAX;
            });
            std::ranges::stable_sort(diagnostics, [&](const auto& a, const auto& b) {
                return appUninstallAccessDiagnosticOrder(a, b, requested);
            });
            // The lambda is mutable so that the diagnostics can be moved out of its capture.
            postToMain(this, [this, requestID, settingsReturnPending, rebuildPlan,
                              diagnostics = std::move(diagnostics)]() mutable {
                finishAppUninstallAccessRefresh(requestID, std::move(diagnostics),
                                                settingsReturnPending, rebuildPlan);
            });
        });
}

void UninstallerSlice::finishAppUninstallAccessRefresh(
    const UUID& requestID, std::vector<PermissionDiagnostic> diagnostics,
    bool settingsReturnWasPending, bool rebuildPlan) {
    // A stale result leaves before touching anything, including the refreshing flag, which now
    // belongs to the newer request.
    if (appUninstallAccessRefreshRequestID() != requestID)
        return;
    setAppUninstallAccessDiagnostics(diagnostics);
    setAppUninstallAccessLastCheckedAt(now_());
    // This flag and the pending flag below must be cleared before the state is derived, or it
    // would come out as checking or returnedFromSettings.
    setIsAppUninstallAccessRefreshing(false);
    appUninstallAccessRefreshTask_.reset();
    setAppUninstallSettingsReturnPending(false);
    if (settingsReturnWasPending)
        setAppUninstallDidRefreshAfterSettingsReturn(true);
    updateAppUninstallAccessState();
    if (appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        if (rebuildPlan && selectedInstalledAppID_)
            buildAppUninstallPlan(selectedInstalledAppID_, false, std::nullopt);
        return;
    }
    scanRemovedAppLeftovers();
}

// The first matching case wins, so the order of the tests is the priority. A running refresh hides
// everything else, and a finished uninstall counts as ready even if some folders are still
// blocked.
AppUninstallAccessState UninstallerSlice::derivedAppUninstallAccessState() const {
    if (isAppUninstallAccessRefreshing())
        return AppUninstallAccessState::checking;
    if (appUninstallSettingsReturnPending())
        return AppUninstallAccessState::returnedFromSettings;
    if (appUninstallCompletionState_)
        return AppUninstallAccessState::ready;
    // Leftovers alone are not enough; there must also be a sign of missing access. With 3 items
    // remaining but nothing blocked or denied, the later tests decide.
    if (appUninstallPartialSuccessState_ && appUninstallPartialSuccessState_->remainingCount >= 1 &&
        (appUninstallBlockedCandidateCount() > 0 || appUninstallBlockedAccessRootCount() > 0 ||
         !appUninstallLastPermissionDeniedPaths_.empty()))
        return AppUninstallAccessState::partialSuccess;
    // Tested before the blocked roots, so after a return from settings a retry is offered even if
    // a folder is still blocked.
    if (appUninstallDidRefreshAfterSettingsReturn())
        return AppUninstallAccessState::retryReady;
    // Without diagnostics the state stays idle, even if denied paths are recorded.
    if (appUninstallAccessDiagnostics_.empty())
        return AppUninstallAccessState::idle;
    if (appUninstallBlockedAccessRootCount() > 0 || !appUninstallLastPermissionDeniedPaths_.empty())
        return AppUninstallAccessState::needsConsent;
    return AppUninstallAccessState::ready;
}

void UninstallerSlice::updateAppUninstallAccessState() {
    setAppUninstallAccessState(derivedAppUninstallAccessState());
}

void UninstallerSlice::invalidateAppUninstallPreview() {
    // Must be read before the two setters below clear what it looks at. It keeps the message away
    // from users who had no preview to lose.
    const bool hadPreview =
        appUninstallDryRunResult_.has_value() || !appUninstallLastDryRunCandidatePaths_.empty();
    setAppUninstallDryRunResult(std::nullopt);
    setAppUninstallLastDryRunCandidatePaths({});
    if (hadPreview) {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.access.actions.preview_invalidated",
                              "Access may have changed. Review the files again, then run Preview "
                              "Removal before removing anything."));
        });
    }
}

void UninstallerSlice::markAppUninstallSettingsReturnPending() {
    // Stays set until a refresh finishes, which turns it into the did-refresh flag that leads to
    // retryReady.
    setAppUninstallSettingsReturnPending(true);
    setAppUninstallDidRefreshAfterSettingsReturn(false);
    setAppUninstallAccessState(AppUninstallAccessState::returnedFromSettings);
    invalidateAppUninstallPreview();
}

} // namespace kelvane
