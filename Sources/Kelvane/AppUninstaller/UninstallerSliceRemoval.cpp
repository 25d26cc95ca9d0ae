/*
 * Decides which plan candidates are selected, whether removal may go ahead, and runs the preview.
 * Selection is worked out on demand from the plan, the excluded paths and the caution switch, so
 * byte totals, preflight and the apply checks share one rule. startAppUninstallDryRun snapshots
 * the plan and the selected paths, works in the background and returns to the main thread in
 * finishAppUninstallDryRun. That method records which paths the preview covered, and
 * canApplyAppUninstall later compares this set with the live selection before it lets caution
 * paths through.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsService.h"
#include "AppUninstaller/AppUninstallerProviding.h"
#include "Kelvane/AppUninstaller/AppUninstallDiagnostics.h"
#include "Kelvane/AppUninstaller/AppUninstallErrorText.h"
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Platform/AdministratorGroup.h"
#include "Platform/CrashReportingClient.h"
#include "Support/ByteCountFormatter.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

// Limits how many item errors are turned into text; with 12 errors the first 8 are shown.
constexpr std::size_t maximumErrorLines = 8;

// A set, so that comparing it with the previewed paths ignores order and duplicates.
std::set<std::string> pathsOf(const std::vector<UninstallCandidate>& candidates) {
    std::set<std::string> paths;
    for (const UninstallCandidate& candidate : candidates)
        paths.insert(candidate.path);
    return paths;
}

} // namespace

// ---- Candidate selection and readiness

std::vector<UninstallCandidate> UninstallerSlice::selectedAppUninstallCandidates() const {
    // No plan gives an empty list, which callers treat the same as nothing selected.
    std::vector<UninstallCandidate> selected;
    if (!currentAppUninstallPlan_)
        return selected;
    for (const UninstallCandidate& candidate : currentAppUninstallPlan_->candidates)
        if (isAppUninstallCandidateSelected(candidate))
            selected.push_back(candidate);
    return selected;
}

std::int64_t UninstallerSlice::selectedAppUninstallBytes() const {
    std::int64_t bytes = 0;
    // Negative sizes count as zero so they can't lower the total: 300, -1 and 200 add up to 500.
    for (const UninstallCandidate& candidate : selectedAppUninstallCandidates())
        bytes += std::max<std::int64_t>(candidate.estimatedBytes, 0);
    return bytes;
}

bool UninstallerSlice::hasSelectedCautionCandidates() const {
    const std::vector<UninstallCandidate> selected = selectedAppUninstallCandidates();
    return std::any_of(selected.begin(), selected.end(), [](const UninstallCandidate& candidate) {
        return candidate.risk == RiskLevel::caution;
    });
}

// Candidates are selected by default and the user's choice is stored as exclusions. A safe one
// counts when it is accessible and not excluded; a caution one also needs the include switch. A
// candidate at another risk level is not selected, whatever the switches say.
bool UninstallerSlice::isAppUninstallCandidateSelected(const UninstallCandidate& candidate) const {
    if (candidate.accessStatus != PermissionAccessStatus::accessible ||
        appUninstallExcludedPaths_.contains(candidate.path))
        return false;
    return candidate.risk == RiskLevel::safe ||
           (candidate.risk == RiskLevel::caution && appUninstallIncludeCautionPaths_);
}

void UninstallerSlice::changeAppUninstallCandidateSelection(const std::string& path,
                                                            bool selected) {
    std::set<std::string> excluded = appUninstallExcludedPaths_;
    if (selected)
        excluded.erase(path);
    else
        excluded.insert(path);
    setAppUninstallExcludedPaths(std::move(excluded));
    // The confirmation was given for the previous selection, so a change in either direction
    // requires it again.
    setAppUninstallCautionAcknowledged(false);
}

std::optional<PermissionActionStep> UninstallerSlice::appUninstallBlockingPermissionStep() const {
    const std::optional<PermissionActionPlan> plan = appUninstallPermissionActionPlan();
    if (!plan)
        return std::nullopt;
    // Returns the first step that blocks the current action and has a mechanism other than the
    // manual fallback. A plan whose blocking steps are all manual fallbacks therefore doesn't stop
    // a removal here.
    for (const PermissionActionStep& step : plan->steps)
        if (step.isBlockingCurrentAction &&
            step.mechanism != PermissionGrantMechanism::manualFallback)
            return step;
    return std::nullopt;
}

// Not a pure query: a refusal replaces the status message and clears the error list. The checks
// run in order and the first failure decides the message, so access problems are reported before
// selection problems, and caution rules before privacy rules.
bool UninstallerSlice::canApplyAppUninstall(CleanupActionKind action) {
    // Refuses silently, so the progress message of the running removal is not overwritten.
    if (isAppUninstallApplyRunning_)
        return false;
    // Returns false so that a check can publish its message and leave in a single return
    // statement.
    const auto refuse = [this](TextRecipe<QString> sentence) {
        setAppUninstallStatusMessage(std::move(sentence));
        setAppUninstallErrorMessages({});
        return false;
    };
    // After a trip to the system settings the access results may be out of date, so a recheck
    // comes before anything that relies on them.
    if (isAppUninstallAccessRefreshing_ ||
        appUninstallAccessState_ == AppUninstallAccessState::returnedFromSettings)
        return refuse([=, this] {
            return localizedText("app_uninstaller.access.actions.recheck_required",
                                 "Re-check access before previewing or removing files.");
        });
    // The lambda asks for the blocking step again when it runs, so the text follows the current
    // state. The message captured now is used if no step blocks by then.
    if (const auto step = appUninstallBlockingPermissionStep())
        return refuse([this, fallback = step->message] {
            const auto current = appUninstallBlockingPermissionStep();
            return current ? current->message : fallback;
        });
    if (!currentAppUninstallPlan_)
        return refuse([=, this] {
            return localizedText("app_uninstaller.status.select_app_first", "Select an app first.");
        });
    const std::vector<UninstallCandidate> selected = selectedAppUninstallCandidates();
    if (selected.empty())
        return refuse([=, this] {
            return localizedText("app_uninstaller.status.select_accessible_candidate",
                                 "Select at least one accessible candidate path.");
        });
    const std::optional<AppUninstallPreflight> preflight = appUninstallPreflight();
    // Caution paths have to pass three checks: the user's confirmation, a preview of exactly this
    // selection, and an action other than permanent deletion.
    if (preflight && preflight->selectedCautionCount >= 1) {
        if (!appUninstallCautionAcknowledged_)
            return refuse([=, this] {
                return localizedText("app_uninstaller.status.confirm_caution_before_apply",
                                     "Confirm caution paths before apply.");
            });
        // The sets must be equal. If the preview covered {a, b} and b is then deselected, {a} does
        // not match and a new preview is needed; adding a path has the same effect.
        if (appUninstallLastDryRunCandidatePaths_ != pathsOf(selected))
            return refuse([=, this] {
                return localizedText("app_uninstaller.status.run_dry_run_before_apply",
                                     "Run Dry Run for the current caution selection before apply.");
            });
        if (action == CleanupActionKind::deletePermanently)
            return refuse([=, this] {
                return localizedText(
                    "app_uninstaller.status.permanent_delete_disabled_for_caution",
                    "Permanent delete is disabled for caution paths. Use Move to Trash.");
            });
    }
    // Applies without caution paths too: a selected app bundle or container is enough to rule out
    // permanent deletion, while other actions still pass.
    if (action == CleanupActionKind::deletePermanently && preflight &&
        preflight->privacySensitiveSelectedCount >= 1)
        return refuse([=, this] {
            return localizedText(
                "app_uninstaller.status.permanent_delete_disabled_for_privacy_sensitive",
                "Permanent delete is disabled while app bundles or containers are selected. Use "
                "Move "
                "to Trash.");
        });
    return true;
}

// Answers without touching the status or error texts, unlike canApplyAppUninstall. It needs at
// least one selected path and none that is caution or privacy sensitive.
bool UninstallerSlice::canPermanentlyDeleteAppUninstall() const {
    if (isAppUninstallApplyRunning_ || isAppUninstallAccessRefreshing_ ||
        appUninstallAccessState_ == AppUninstallAccessState::returnedFromSettings)
        return false;
    const std::optional<AppUninstallPreflight> preflight = appUninstallPreflight();
    return preflight && preflight->selectedCount > 0 && preflight->selectedCautionCount == 0 &&
           preflight->privacySensitiveSelectedCount == 0;
}

// The order sets the priority: a running or outdated access check hides the hints about permanent
// deletion, and the caution hint comes before the privacy one.
std::optional<std::string> UninstallerSlice::appUninstallActionHint() const {
    if (isAppUninstallAccessRefreshing_)
        return localizedText("app_uninstaller.access.actions.refreshing_hint",
                             "Kelvane is checking access again. Wait for the check to finish "
                             "before removing files.");
    if (appUninstallAccessState_ == AppUninstallAccessState::returnedFromSettings)
        return localizedText("app_uninstaller.access.actions.stale_hint",
                             "Access may have changed since the last check. Re-check access before "
                             "previewing or removing files.");
    const std::optional<AppUninstallPreflight> preflight = appUninstallPreflight();
    // With nothing selected there is no deletion to explain, so no hint is given.
    if (!preflight || preflight->selectedCount == 0)
        return std::nullopt;
    if (preflight->selectedCautionCount > 0)
        return localizedText("app_uninstaller.permanent_delete_hint.caution_selected",
                             "Permanent delete is unavailable while caution paths are selected.");
    if (preflight->privacySensitiveSelectedCount == 0)
        return std::nullopt;
    return localizedText("app_uninstaller.permanent_delete_hint.privacy_sensitive",
                         "Permanent delete is unavailable while app bundles or containers are "
                         "selected. Use Move to Trash, which Undo can reverse.");
}

bool UninstallerSlice::isCurrentPlanAppRunning() const {
    // The running flag counts only while a plan exists, so a value left from an earlier plan is
    // not reported.
    return currentAppUninstallPlan_ && planAppRunning_;
}

// Prefers the first denied path ending in ".app" and falls back to the first denied path. With a
// cache folder listed before A.app, A.app is returned.
std::optional<std::string> UninstallerSlice::deniedAppBundlePathForFinder() const {
    const std::vector<std::string>& denied = appUninstallLastPermissionDeniedPaths_;
    const auto bundle = std::find_if(denied.begin(), denied.end(), [](const std::string& path) {
        return path.ends_with(".app");
    });
    if (bundle != denied.end())
        return *bundle;
    return denied.empty() ? std::nullopt : std::optional(denied.front());
}

std::optional<InstalledAppDescriptor> UninstallerSlice::selectedInstalledApp() const {
    // An ID whose app has left the installed list gives nullopt, just like having no selection.
    if (!selectedInstalledAppID_)
        return std::nullopt;
    const auto found = std::find_if(installedApps_.begin(), installedApps_.end(),
                                    [this](const InstalledAppDescriptor& app) {
                                        return app.bundlePath == *selectedInstalledAppID_;
                                    });
    return found == installedApps_.end() ? std::nullopt : std::optional(*found);
}

// ---- Preflight

std::optional<AppUninstallPreflight> UninstallerSlice::appUninstallPreflight() const {
    if (!currentAppUninstallPlan_)
        return std::nullopt;
    // Built anew on each call from the current plan and switches, so a result should not be held
    // across a selection change.
    const std::vector<UninstallCandidate> selected = selectedAppUninstallCandidates();
    return makeAppUninstallPreflight(
        {*currentAppUninstallPlan_, selected, appUninstallCautionAcknowledged_,
         appUninstallLastDryRunCandidatePaths_, isCurrentPlanAppRunning(), home_},
        localization_);
}

bool UninstallerSlice::isMacAppStoreApp(const std::string& bundlePath) {
    // The namespace qualifier selects the free function; without it the name would resolve to this
    // member and recurse.
    return kelvane::isMacAppStoreApp(bundlePath);
}

bool UninstallerSlice::isCurrentUserAdmin() {
    return isCurrentUserAdministrator();
}

// ---- Preview Removal

void UninstallerSlice::startAppUninstallDryRun() {
    // A second request during a preview is ignored without a message. The flag is cleared in
    // finishAppUninstallDryRun.
    if (isAppUninstallDryRunRunning_)
        return;
    const auto refuse = [this](TextRecipe<QString> sentence) {
        setAppUninstallStatusMessage(std::move(sentence));
        setAppUninstallErrorMessages({});
    };
    if (isAppUninstallAccessRefreshing_ ||
        appUninstallAccessState_ == AppUninstallAccessState::returnedFromSettings)
        return refuse([=, this] {
            return localizedText("app_uninstaller.access.actions.recheck_required",
                                 "Re-check access before previewing or removing files.");
        });
    if (!currentAppUninstallPlan_)
        return refuse([=, this] {
            return localizedText("app_uninstaller.status.select_app_first", "Select an app first.");
        });
    // The preview keeps its own copy of the plan, because the current one can change while the
    // background work runs.
    const AppUninstallPlan plan = *currentAppUninstallPlan_;
    const std::vector<UninstallCandidate> selected = selectedAppUninstallCandidates();
    if (selected.empty()) {
        refuse([=, this] {
            return localizedText("app_uninstaller.status.select_accessible_candidate",
                                 "Select at least one accessible candidate path.");
        });
        // With nothing selected, the earlier preview no longer describes the screen, so its result
        // and covered paths are dropped as well.
        setAppUninstallDryRunResult(std::nullopt);
        setAppUninstallLastDryRunCandidatePaths({});
        return;
    }

    std::vector<std::string> paths;
    for (const UninstallCandidate& candidate : selected)
        paths.push_back(candidate.path);
    // Must be set before the background work starts, as it is what turns away a second preview.
    setIsAppUninstallDryRunRunning(true);
    setAppUninstallDidRefreshAfterSettingsReturn(false);
    setAppUninstallErrorMessages({});
    setAppUninstallStatusMessage([=, this, name = plan.app.displayName] {
        return QString::fromStdString(
            formatString(localizedText("app_uninstaller.status.dry_run_in_progress",
                                       "Dry run in progress for %@..."),
                         localization_.interfaceLocale(), name));
    });
    peers_.countDryRunStarted();
    // Looked up before the work is handed off, so the task carries plain values and does not read
    // the peers from another thread.
    const std::vector<std::string> roots = peers_.grantedRoots.grantedRootURLsCovering(paths);
    if (isCrashReportingOn())
        crashReporting_->addBreadcrumb(uninstallerBreadcrumb(
            CrashReportLevel::info, "app_uninstaller.preview.started",
            "App Uninstaller preview started",
            {{"app_name", plan.app.displayName},
             {"bundle_id", plan.app.bundleID.value_or("unknown")},
             {"selected_paths", breadcrumbListText(paths)},
             {"selected_count", std::to_string(paths.size())},
             {"security_scoped_requested_roots", breadcrumbListText(roots)}}));

    // Not kept as a handle: a preview is never cancelled, and the running flag keeps a second
    // one from starting. Starting security-scoped access does nothing here (nothing is
    // sandboxed), so every requested root counts as started.
    runInBackground([this, engine = actions_, uninstaller = appUninstaller_,
                     context = appInventoryContext_, paths, plan,
                     scoped = AppUninstallScopedAccessRoots{roots, roots, roots}](std::stop_token) {
        CleanupResult result = engine->perform(CleanupActionKind::moveToTrash, paths, true);
        // The plan's sizes may be older than the disk the preview just read.
        AppUninstallPlan measured = uninstaller->remeasuredPlan(plan, context.get());
        // Back to the main thread, because the finish step changes state that the interface reads.
        postToMain(this, [this, result = std::move(result), paths, measured = std::move(measured),
                          scoped] { finishAppUninstallDryRun(result, paths, measured, scoped); });
    });
}

void UninstallerSlice::finishAppUninstallDryRun(const CleanupResult& result,
                                                const std::vector<std::string>& previewedPaths,
                                                const AppUninstallPlan& plan,
                                                const AppUninstallScopedAccessRoots& roots) {
    // Cleared first, so whatever reacts to the updates below no longer sees a preview in progress.
    setIsAppUninstallDryRunRunning(false);
    adoptMeasuredPlanSizes(plan);
    setAppUninstallDryRunResult(result);
    // What the disk says wins: a path found gone leaves the plan's selection and totals, so the
    // preview still covers the selection that is left.
    std::set<std::string> verified(previewedPaths.begin(), previewedPaths.end());
    // With a, b and c previewed and b found gone, {a, c} is recorded. The reconcile step also
    // deselects b in the plan if it is still the current one, so the equality check in
    // canApplyAppUninstall holds without another preview.
    for (const std::string& gone : reconcileAfterAppUninstallPreview(result, plan))
        verified.erase(gone);
    setAppUninstallLastDryRunCandidatePaths(verified);
    // Stored as a callable that formats the errors when it runs, not as finished text.
    setAppUninstallErrorMessages(appUninstallItemErrorMessages(result));
    const std::vector<std::string> denied = appUninstallPermissionDeniedPaths(result);
    if (isCrashReportingOn())
        crashReporting_->addBreadcrumb(uninstallerBreadcrumb(
            result.successfulItemsCount == result.attemptedItemsCount ? CrashReportLevel::info
                                                                      : CrashReportLevel::warning,
            "app_uninstaller.preview.completed", "App Uninstaller preview completed",
            {{"attempted_count", std::to_string(result.attemptedItemsCount)},
             {"successful_count", std::to_string(result.successfulItemsCount)},
             {"item_error_count", std::to_string(result.itemErrors.size())},
             {"permission_denied_count", std::to_string(denied.size())},
             {"item_error_signatures",
              breadcrumbListText(
                  itemErrorSignatures(result.itemErrors, uninstallerBreadcrumbSignatureLimit))}}));

    // A denial is reported and remembered together with the preview as the action to retry.
    // Without one, the denied paths and retry action of an earlier run are cleared before the
    // access state is updated, so it isn't judged on old denials.
    if (!denied.empty()) {
        reportAppUninstallOutcome(AppUninstallDiagnosticKind::previewPermissionDenied,
                                  CleanupActionKind::moveToTrash, result, previewedPaths, plan,
                                  denied, roots);
        recordAppUninstallPermissionDenial(denied, AppUninstallRetryAction::previewRemoval);
    } else {
        setAppUninstallLastPermissionDeniedPaths({});
        setAppUninstallRetryAction(std::nullopt);
        updateAppUninstallAccessState();
        // A failure report needs at least one attempt, no success and at least one item error. One
        // success out of three attempts is treated as a partial result and not reported here.
        if (result.attemptedItemsCount >= 1 && result.successfulItemsCount == 0 &&
            !result.itemErrors.empty())
            reportAppUninstallOutcome(AppUninstallDiagnosticKind::previewFailed,
                                      CleanupActionKind::moveToTrash, result, previewedPaths, plan,
                                      denied, roots);
    }

    // Counts and sizes are sent as buckets, not exact figures, and no app name or path is
    // included.
    peers_.trackAnalytics(
        AnalyticsEvent::appUninstallDryRunCompleted,
        {{AnalyticsPropertyKey::mode, std::string(rawValue(appUninstallTargetMode_))},
         {AnalyticsPropertyKey::result, appUninstallAnalyticsResult(result)},
         {AnalyticsPropertyKey::candidateCountBucket,
          AnalyticsService::countBucket(result.attemptedItemsCount)},
         {AnalyticsPropertyKey::reclaimBytesBucket,
          AnalyticsService::bytesBucket(result.estimatedFreedBytes)}});

    // Captures the three numbers rather than the result, which is a reference and may be gone when
    // the text is produced.
    setAppUninstallStatusMessage([=, this, done = result.successfulItemsCount,
                                  total = result.attemptedItemsCount,
                                  freed = result.estimatedFreedBytes] {
        return QString::fromStdString(dryRunSummaryStatusText(localization_, done, total, freed));
    });
    // Counts as a good moment only when removedEveryItem holds for this result and no
    // partial-success state is pending from earlier.
    if (!appUninstallPartialSuccessState_ && removedEveryItem(result, denied))
        peers_.recordReviewValueMoment(AppStoreReviewValueMoment::dryRunCompleted,
                                       result.estimatedFreedBytes);
}

TextRecipe<std::vector<std::string>>
UninstallerSlice::appUninstallItemErrorMessages(const CleanupResult& result) const {
    // The errors and text facts are copied into the lambda because it can run after the result is
    // gone. The localization is reached through this, so the slice must outlive the recipe.
    return [this, errors = result.itemErrors, facts = appUninstallErrorTextFacts(home_)] {
        std::vector<std::string> messages;
        for (const CleanupItemError& error : errors) {
            if (messages.size() == maximumErrorLines)
                break;
            messages.push_back(kelvane::appUninstallErrorMessage(error, facts, localization_));
        }
        return messages;
    };
}

} // namespace kelvane
