/*
 * Carries out an uninstall, ordinary or with administrator rights, and brings the rest of the app
 * into line with the outcome. Both routes first deal with running copies, raise the shared running
 * flag, remove files on a background thread and finish on the main thread. Finishing updates the
 * disk scan and cleanup history, reconciles the plan, publishes a completion if the bundle went,
 * and derives the access state last. Denied paths stored by an ordinary run are the input of the
 * administrator route. The closing methods handle leftovers and items restored by undo.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/ProtectedSystemAppPaths.h"
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsService.h"
#include "AppUninstaller/AppUninstallerProviding.h"
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/AppUninstaller/AppUninstallDiagnostics.h"
#include "Kelvane/AppUninstaller/AppUninstallErrorText.h"
#include "Kelvane/AppUninstaller/AppUninstallerStatusTexts.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/RunningApplicationQuit.h"
#include "Platform/RunningApplications.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/StoreFiles.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>

namespace kelvane {
namespace {

// A copy that has quit is noticed up to about this much later.
constexpr std::chrono::milliseconds quitPollInterval{100};

// The plan's paths its preview found missing that nothing is at now: the move leaves them out,
// and they leave the scan's figures as what it moved does.
std::vector<std::string> missingPathsStillGone(const std::optional<AppUninstallPlan>& plan) {
    std::vector<std::string> gone;
    if (!plan)
        return gone;
    // Both conditions are needed: a file that has come back since the preview must not be taken
    // out of the scan's figures.
    for (const UninstallCandidate& candidate : plan->candidates)
        if (candidate.accessStatus == PermissionAccessStatus::missing &&
            !pathExists(candidate.path))
            gone.push_back(candidate.path);
    return gone;
}

// What `result` took off the disk, each item at the size the plan estimated for it and a folder
// where its copy in the Trash is one, followed by what was found gone from it, the move's own
// findings and `goneBefore`; the disk scan puts its own figures in where it has them.
std::vector<CleanedItem> removedItems(const CleanupResult& result,
                                      const std::optional<AppUninstallPlan>& plan,
                                      const std::vector<std::string>& goneBefore = {}) {
    std::vector<std::string> leftTheDisk = result.successfulPaths;
    const std::set<std::string> foundGone = result.pathsFoundGone();
    leftTheDisk.insert(leftTheDisk.end(), foundGone.begin(), foundGone.end());
    leftTheDisk.insert(leftTheDisk.end(), goneBefore.begin(), goneBefore.end());
    std::vector<CleanedItem> items;
    for (const std::string& removed : leftTheDisk) {
        // Size 0 and kind file are the fallbacks when no candidate or undo record matches. The
        // lookups below use the path as reported; only the stored one is standardized.
        CleanedItem item{standardizedFilePath(removed), 0, FileNodeKind::file};
        if (plan)
            if (const auto candidate =
                    std::ranges::find(plan->candidates, removed, &UninstallCandidate::path);
                candidate != plan->candidates.end())
                item.sizeInBytes = candidate->estimatedBytes;
        // The kind comes from the copy in the Trash because nothing is left at the original path
        // to inspect.
        if (const auto record =
                std::ranges::find(result.undoRecords, removed, &TrashUndoRecord::originalPath);
            record != result.undoRecords.end())
            item.kind = ScanSlice::trashedItemKind(*record);
        items.push_back(std::move(item));
    }
    return items;
}

// The added slash keeps names that merely share a beginning apart. If "/Applications/X.app" is
// protected, so is "/Applications/X.app/Contents", but "/Applications/X.app2" is not.
bool isProtectedSystemApp(const std::string& path) {
    return std::any_of(protectedSystemAppPaths.begin(), protectedSystemAppPaths.end(),
                       [&path](std::string_view protectedPath) {
                           return path == protectedPath ||
                                  path.starts_with(std::string(protectedPath) + "/");
                       });
}

void printConsoleLine(std::string_view line) {
    std::cout << line << std::endl;
}

} // namespace

// ---- Apply

void UninstallerSlice::startAppUninstallApply(
    CleanupActionKind action, const std::vector<RunningApplication>& confirmedCopies) {
    // Checked on every entry, including the restart after a quit, since the plan or selection may
    // have changed while waiting.
    if (!canApplyAppUninstall(action) || !currentAppUninstallPlan_)
        return;
    const InstalledAppDescriptor app = currentAppUninstallPlan_->app;
    // The restart passes no confirmed copies. If the app was launched again in the meantime, that
    // copy is unconfirmed, so the user gets the still-running message instead of a second quit.
    if (waitsForRunningCopies(RunningApplicationQuit::instancesOf(*runningApplications_,
                                                                  {{app.bundleID, app.bundlePath}}),
                              confirmedCopies, app.displayName,
                              [this, action] { startAppUninstallApply(action, {}); }))
        return;

    std::vector<std::string> paths;
    for (const UninstallCandidate& candidate : selectedAppUninstallCandidates())
        paths.push_back(candidate.path);
    // Raised before the background work begins and lowered first thing in finishing; the
    // administrator route refuses to start while it is set.
    setIsAppUninstallApplyRunning(true);
    setAppUninstallDidRefreshAfterSettingsReturn(false);
    setAppUninstallLastAttemptedApplyPaths(std::set<std::string>(paths.begin(), paths.end()));
    setAppUninstallErrorMessages({});
    const std::vector<std::string> roots = peers_.grantedRoots.grantedRootURLsCovering(paths);
    // The action and name are captured, while the wording and locale are looked up when the
    // closure runs.
    setAppUninstallStatusMessage([this, action, name = app.displayName] {
        const std::string actionLabel =
            action == CleanupActionKind::deletePermanently
                ? localizedText("cleanup.action.delete_permanently.lowercase", "Delete permanently")
                : localizedText("cleanup.action.move_to_trash", "Move to Trash");
        return QString::fromStdString(formatString(
            localizedText("app_uninstaller.status.apply_in_progress", "%@ in progress for %@..."),
            localization_.interfaceLocale(), actionLabel, name));
    });
    if (isCrashReportingOn())
        crashReporting_->addBreadcrumb(uninstallerBreadcrumb(
            CrashReportLevel::info, "app_uninstaller.apply.started",
            "App Uninstaller apply started",
            {{"action", std::string(rawValue(action))},
             {"app_name", app.displayName},
             {"bundle_id", app.bundleID.value_or("unknown")},
             {"selected_paths", breadcrumbListText(paths)},
             {"selected_count", std::to_string(paths.size())},
             {"security_scoped_requested_roots", breadcrumbListText(roots)}}));

    // Never cancelled, so not kept as a handle. Starting security-scoped access does nothing
    // here (nothing is sandboxed): every requested root counts as started.
    runInBackground([this, engine = actions_, action, paths,
                     scoped = AppUninstallScopedAccessRoots{roots, roots, roots},
                     plan = currentAppUninstallPlan_,
                     findHandOvers = peers_.scan.linkedBytesHandOverSearch()](std::stop_token) {
        // These three steps depend on their order: the hand-over search needs the result, and the
        // missing paths are checked after the removal so that they describe the disk as it was
        // left.
        CleanupResult result = engine->perform(action, paths, false);
        std::vector<LinkedBytesHandOver> handOvers = findHandOvers(result);
        std::vector<std::string> goneBefore = missingPathsStillGone(plan);
        postToMain(this, [this, result = std::move(result), action, paths, scoped,
                          handOvers = std::move(handOvers), goneBefore = std::move(goneBefore)] {
            finishAppUninstallApply(result, action, paths, scoped, handOvers, goneBefore);
        });
    });
}

void UninstallerSlice::finishAppUninstallApply(const CleanupResult& result,
                                               CleanupActionKind action,
                                               const std::vector<std::string>& paths,
                                               const AppUninstallScopedAccessRoots& roots,
                                               const std::vector<LinkedBytesHandOver>& handOvers,
                                               const std::vector<std::string>& goneBefore) {
    // A copy, so the completion and the reports below describe the app this run was for, whatever
    // the calls in between do to the member.
    const std::optional<AppUninstallPlan> plan = currentAppUninstallPlan_;
    setIsAppUninstallApplyRunning(false);
    // The preview and the caution acknowledgement applied to the files as they were before this
    // run, so another removal needs them afresh.
    setAppUninstallDryRunResult(std::nullopt);
    setAppUninstallLastDryRunCandidatePaths({});
    setAppUninstallCautionAcknowledged(false);
    setAppUninstallErrorMessages(appUninstallItemErrorMessages(result));
    const std::vector<std::string> denied = appUninstallPermissionDeniedPaths(result);
    if (isCrashReportingOn())
        crashReporting_->addBreadcrumb(uninstallerBreadcrumb(
            result.successfulItemsCount == result.attemptedItemsCount ? CrashReportLevel::info
                                                                      : CrashReportLevel::warning,
            "app_uninstaller.apply.completed", "App Uninstaller apply completed",
            {{"action", std::string(rawValue(action))},
             {"attempted_count", std::to_string(result.attemptedItemsCount)},
             {"successful_count", std::to_string(result.successfulItemsCount)},
             {"item_error_count", std::to_string(result.itemErrors.size())},
             {"permission_denied_count", std::to_string(denied.size())},
             {"item_error_signatures",
              breadcrumbListText(
                  itemErrorSignatures(result.itemErrors, uninstallerBreadcrumbSignatureLimit))}}));
    // Done before the plan check below, so the scan's figures are corrected even when no plan is
    // left.
    peers_.scan.removeCleanedItems(
        peers_.scan.cleanedItemsAsScanned(removedItems(result, plan, goneBefore)), handOvers);
    const Date now = now_();
    // Stays empty when nothing was removed; otherwise it links the undo toast to its history
    // entry.
    std::optional<UUID> historyEntryID;
    if (result.successfulItemsCount >= 1) {
        historyEntryID = peers_.cleanup.recordCleanupOperation(action, result.successfulItemsCount,
                                                               result.successfulFreedBytes, now);
        setAppUninstallLastSuccessfulApplyAt(now);
    }
    // Only a move to the Trash with undo records can be offered for undo.
    if (action == CleanupActionKind::moveToTrash && !result.undoRecords.empty())
        peers_.cleanup.showUndoMoveToast(result.undoRecords, result.successfulFreedBytes,
                                         historyEntryID, SidebarDestination::appUninstaller);
    if (!plan)
        return;

    const AppUninstallReconcileSummary summary = reconcileAfterAppUninstall(result);
    // Removing some support files is not a completed uninstall; the app bundle itself has to be
    // gone.
    if (result.successfulItemsCount >= 1 && summary.bundleRemoved)
        publishAppUninstallCompletion(result,
                                      action == CleanupActionKind::deletePermanently
                                          ? AppUninstallCompletionOutcome::deletedPermanently
                                          : AppUninstallCompletionOutcome::movedToTrash,
                                      plan->app, summary.leftoverPlan);
    // A permanent deletion gets no retry action, so repeating it takes a new decision by the user.
    const std::optional<AppUninstallRetryAction> retry =
        action == CleanupActionKind::moveToTrash
            ? std::optional(AppUninstallRetryAction::moveToTrash)
            : std::nullopt;
    // Read after the reconcile call, so any change that call makes to the partial state counts
    // here.
    const bool leftoversRemain =
        appUninstallPartialSuccessState_ && appUninstallPartialSuccessState_->remainingCount >= 1;
    if (!leftoversRemain) {
        // One of three outcomes is handled here: denial without leftovers, no denial, or
        // leftovers. Each sets the denied paths and the retry action, so nothing from an earlier
        // run survives.
        if (!denied.empty()) {
            reportAppUninstallOutcome(AppUninstallDiagnosticKind::applyPermissionDenied, action,
                                      result, paths, plan, denied, roots);
            recordAppUninstallPermissionDenial(denied, retry);
        } else {
            setAppUninstallLastPermissionDeniedPaths({});
            setAppUninstallRetryAction(std::nullopt);
            // A failure is reported only when nothing at all worked. With 3 attempted, 0 removed
            // and 3 errors it is; with 1 removed it is not.
            if (result.attemptedItemsCount >= 1 && result.successfulItemsCount == 0 &&
                !result.itemErrors.empty())
                reportAppUninstallOutcome(AppUninstallDiagnosticKind::applyFailed, action, result,
                                          paths, plan, denied, roots);
        }
    } else {
        // The list may be empty here, which clears an older denial.
        setAppUninstallLastPermissionDeniedPaths(denied);
        setAppUninstallRetryAction(retry);
        // Otherwise leftovers without any access problem could show as retryReady from an earlier
        // visit to settings.
        setAppUninstallDidRefreshAfterSettingsReturn(false);
        reportAppUninstallOutcome(AppUninstallDiagnosticKind::partialSuccess, action, result, paths,
                                  plan, denied, roots);
    }
    // Comes after both branches because it reads the denied paths and flags they set.
    updateAppUninstallAccessState();

    // Counts and sizes are sent as buckets, not as exact figures.
    peers_.trackAnalytics(
        AnalyticsEvent::appUninstallApplied,
        {{AnalyticsPropertyKey::mode, std::string(rawValue(appUninstallTargetMode_))},
         {AnalyticsPropertyKey::action,
          action == CleanupActionKind::moveToTrash ? "move_to_trash" : "delete_permanently"},
         {AnalyticsPropertyKey::result, appUninstallAnalyticsResult(result)},
         {AnalyticsPropertyKey::candidateCountBucket,
          AnalyticsService::countBucket(result.attemptedItemsCount)},
         {AnalyticsPropertyKey::freedBytesBucket,
          AnalyticsService::bytesBucket(result.successfulFreedBytes)}});

    // The figures are copied now, so a later run or a change to the partial state does not alter
    // this summary when its text is produced again.
    setAppUninstallStatusMessage([this, action, succeeded = result.successfulItemsCount,
                                  attempted = result.attemptedItemsCount,
                                  freed = result.successfulFreedBytes,
                                  remaining = appUninstallPartialSuccessState_
                                                  ? appUninstallPartialSuccessState_->remainingCount
                                                  : 0] {
        return QString::fromStdString(removalSummaryStatusText(localization_, action, succeeded,
                                                               attempted, freed, remaining));
    });
    // Only a full removal counts as a good moment: a partial state or an item left behind rules it
    // out.
    if (!appUninstallPartialSuccessState_ && removedEveryItem(result, denied))
        peers_.recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied,
                                       result.successfulFreedBytes);
}

std::optional<std::string>
UninstallerSlice::runningTargetApplicationPath(const std::optional<std::string>& bundleID,
                                               const std::string& bundlePath) const {
    // The bundle ID is tried first. Without one, or when nothing runs under it, any running
    // application whose bundle path overlaps the target's is taken.
    if (bundleID)
        if (auto path = runningApplicationBundlePath(*bundleID))
            return path;
    for (const RunningApplication& application : runningApplications_->runningApplications())
        if (bundlePathsOverlap(application.bundlePath, bundlePath))
            return standardizedFilePath(application.bundlePath, "/");
    return std::nullopt;
}

// Returns true when the caller must stop, either because the user has to act or because restart
// takes over. It returns false only when nothing is running.
bool UninstallerSlice::waitsForRunningCopies(const std::vector<RunningApplication>& running,
                                             const std::vector<RunningApplication>& confirmedCopies,
                                             const std::string& name,
                                             std::function<void()> restart) {
    if (running.empty())
        return false;
    setAppUninstallErrorMessages({});
    // Process ID and path must both match. If 410 was confirmed and 410 and 522 are running now,
    // 522 was never agreed to, so neither is quit. Confirmed copies that have since ended do not
    // matter.
    const bool everyCopyConfirmed =
        std::all_of(running.begin(), running.end(), [&](const RunningApplication& copy) {
            return std::any_of(confirmedCopies.begin(), confirmedCopies.end(),
                               [&copy](const RunningApplication& confirmed) {
                                   return confirmed.pid == copy.pid &&
                                          confirmed.bundlePath == copy.bundlePath;
                               });
        });
    if (!everyCopyConfirmed) {
        showStillRunningStatus(name);
        return true;
    }
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            formatString(localizedText("app_uninstaller.status.quitting_before_removal",
                                       "Quitting %@ before removal…"),
                         localization_.interfaceLocale(), name));
    });
    // The restart begins the whole operation again instead of resuming it, so all checks are
    // repeated on current data.
    quitRunningApplication(running, [this, name, restart = std::move(restart)](bool quit) {
        if (quit)
            restart();
        else
            showStillRunningStatus(name);
    });
    // Still true if the copies had already ended and restart ran inside the call above; returning
    // false would let the caller start a second removal.
    return true;
}

void UninstallerSlice::showStillRunningStatus(const std::string& name) {
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            formatString(localizedText("app_uninstaller.status.could_not_quit",
                                       "%@ is still running. Quit it, then try again."),
                         localization_.interfaceLocale(), name));
    });
}

// There is one timer for the slice, so a new quit replaces one still being polled, and the
// callback of the replaced one is not called.
void UninstallerSlice::quitRunningApplication(std::vector<RunningApplication> copies,
                                              std::function<void(bool)> done) {
    // Shared because the timer's lambda needs it long after this function has returned.
    auto quit = std::make_shared<RunningApplicationQuit>(*runningApplications_, std::move(copies),
                                                         monotonicNow_());
    // The old connection has to go before the early return and the new connect, or an earlier
    // handler would run alongside the new one.
    quitPollTimer_.stop();
    QObject::disconnect(&quitPollTimer_, &QTimer::timeout, this, nullptr);
    // If the copies have already ended, done runs at once, before this function returns.
    if (quit->state() == RunningApplicationQuit::State::quit) {
        done(true);
        return;
    }
    // Polled on a timer: the main thread never waits for the application to end.
    QObject::connect(&quitPollTimer_, &QTimer::timeout, this, [this, quit, done] {
        // Does nothing until the state leaves running. Any end state other than quit is passed on
        // as false.
        if (quit->poll(monotonicNow_()) == RunningApplicationQuit::State::running)
            return;
        const bool ended = quit->state() == RunningApplicationQuit::State::quit;
        // Copied to a local because disconnecting below gives up the lambda that holds done. After
        // that only locals are used.
        const std::function<void(bool)> finish = done;
        // The timer is stopped before finish is called: finish may begin another quit on the same
        // timer, and stopping it afterwards would end that one.
        quitPollTimer_.stop();
        QObject::disconnect(&quitPollTimer_, &QTimer::timeout, this, nullptr);
        finish(ended);
    });
    quitPollTimer_.start(quitPollInterval);
}

std::vector<std::string>
UninstallerSlice::appUninstallPermissionDeniedPaths(const CleanupResult& result) const {
    // The namespace is spelled out because the bare name would find this member function instead
    // of the free one.
    return kelvane::appUninstallPermissionDeniedPaths(result, home_);
}

AppUninstallErrorTextFacts
UninstallerSlice::appUninstallErrorTextFacts(const std::string& homePath) const {
    AppUninstallErrorTextFacts facts;
    facts.homePath = homePath;
    facts.isCurrentUserAdmin = isCurrentUserAdmin();
    facts.isDirectBuild = peers_.distributionChannel == AppleDistributionChannel::direct;
    // Without a plan, the target's name and running flag keep their default values.
    if (currentAppUninstallPlan_) {
        facts.targetAppName = currentAppUninstallPlan_->app.displayName;
        facts.isTargetAppRunning = isCurrentPlanAppRunning();
    }
    facts.permissionTargetAppName = permissionTargetAppName();
    // The home path is captured by value because the function is stored in the facts and outlives
    // this call.
    facts.applicationsFolderLabel = [homePath](const std::string& path) {
        return applicationsFolderLabel(path, homePath);
    };
    return facts;
}

bool UninstallerSlice::requestHomeFolderAccessGranted() {
    // An empty result from the request means that no access was granted.
    return !peers_.grantedRoots.requestHomeFolderAccess().empty();
}

// ---- Administrator removal

void UninstallerSlice::deleteAppUninstallWithAdministratorPrivileges(
    const std::vector<RunningApplication>& confirmedCopies) {
    // Enforced here as well as wherever the action is offered, so no other caller can start it in
    // another kind of build.
    if (peers_.distributionChannel != AppleDistributionChannel::direct) {
        printConsoleLine("⚠️ Elevated removal attempted in non-Direct build — ignored");
        return;
    }
    // Both routes share one running flag, so with two at once the first to finish would lower it
    // while the other still worked.
    if (isAppUninstallApplyRunning_) {
        printConsoleLine(
            "⚠️ Elevated removal attempted while operation in progress — ignored");
        return;
    }
    // Collected again on every entry, so a restart after quitting works from the denied paths as
    // they are then.
    std::vector<std::string> candidates = elevatedRemovalCandidates();
    if (candidates.empty()) {
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(
                localizedText("app_uninstaller.elevated.no_candidates",
                              "No .app bundles in /Applications found for elevated deletion."));
        });
        return;
    }
    const std::vector<RunningApplication> running = RunningApplicationQuit::instancesOf(
        *runningApplications_,
        runningCopyTargets(AppUninstallRunningCopiesScope::administratorRemoval));
    // The name is read from the first copy only if there is one, since front() on an empty vector
    // is undefined.
    if (waitsForRunningCopies(running, confirmedCopies,
                              running.empty() ? std::string() : runningCopyName(running.front()),
                              [this] { deleteAppUninstallWithAdministratorPrivileges({}); }))
        return;
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            localizedText("app_uninstaller.action.delete_as_admin.progress",
                          "Deleting with administrator privileges…"));
    });
    setIsAppUninstallApplyRunning(true);
    std::shared_ptr<const ElevatedRemoving> remover = elevatedRemover_;
    // The pointer shares ownership with actions_ but points at the remover inside it, so the
    // engine stays alive until the background task is done.
    if (!remover)
        remover = std::shared_ptr<const ElevatedRemoving>(actions_, &actions_->elevatedRemover());
    runInBackground([this, remover, candidates](std::stop_token) {
        CleanupResult result = remover->removeWithAdministratorPrivileges(candidates);
        postToMain(this, [this, result = std::move(result), candidates] {
            finishAppUninstallElevatedRemoval(result, candidates);
        });
    });
}

std::vector<std::string> UninstallerSlice::elevatedRemovalCandidates() const {
    std::vector<std::string> candidates;
    // Only whole app bundles below /Applications qualify. "/Applications/Utilities/X.app" passes,
    // while "/Applications/X.app/Contents" and "/Users/ann/Applications/X.app" do not.
    for (const std::string& path : appUninstallLastPermissionDeniedPaths_)
        if (path.ends_with(".app") && path.starts_with("/Applications/") &&
            !isProtectedSystemApp(path))
            candidates.push_back(path);
    return candidates;
}

void UninstallerSlice::finishAppUninstallElevatedRemoval(const CleanupResult& result,
                                                         const std::vector<std::string>& paths) {
    setIsAppUninstallApplyRunning(false);
    // With nothing removed, the denied paths and the retry action are left as they were, so the
    // user can try again.
    if (result.successfulItemsCount < 1) {
        const bool cancelled = std::any_of(
            result.itemErrors.begin(), result.itemErrors.end(), [](const CleanupItemError& error) {
                return error.reason == CleanupErrorReason::elevationCancelled;
            });
        // Declining the administrator prompt is a choice, not a failure, so it is not reported.
        // One item with this reason is enough.
        if (cancelled) {
            setAppUninstallStatusMessage([=, this] {
                return QString::fromStdString(localizedText(
                    "app_uninstaller.action.delete_as_admin.cancelled", "Deletion cancelled"));
            });
            return;
        }
        reportAppUninstallOutcome(AppUninstallDiagnosticKind::applyElevatedFailed,
                                  CleanupActionKind::deletePermanently, result, paths, std::nullopt,
                                  {}, std::nullopt);
        setAppUninstallStatusMessage([=, this] {
            return QString::fromStdString(localizedText(
                "app_uninstaller.action.delete_as_admin.failed", "Elevated deletion failed"));
        });
        return;
    }
    // Also empties elevatedRemovalCandidates, so another administrator run finds nothing until new
    // denials are recorded.
    setAppUninstallLastPermissionDeniedPaths({});
    setAppUninstallRetryAction(std::nullopt);
    // Runs before the reconcile call, while the plan still supplies the estimated sizes.
    peers_.scan.removeCleanedItems(
        peers_.scan.cleanedItemsAsScanned(removedItems(result, currentAppUninstallPlan_)));
    // Recorded as a permanent deletion, and no undo toast is shown.
    peers_.cleanup.recordCleanupOperation(CleanupActionKind::deletePermanently,
                                          result.successfulItemsCount, result.successfulFreedBytes,
                                          now_());
    reportAppUninstallOutcome(AppUninstallDiagnosticKind::applyElevatedSucceeded,
                              CleanupActionKind::deletePermanently, result, paths, std::nullopt, {},
                              std::nullopt);
    setAppUninstallStatusMessage([=, this] {
        return QString::fromStdString(
            localizedText("app_uninstaller.action.delete_as_admin.success",
                          "Deleted with administrator privileges"));
    });
    if (!currentAppUninstallPlan_)
        return;
    // A copy, because the completion below needs the app after reconciling, which may change the
    // member.
    const AppUninstallPlan plan = *currentAppUninstallPlan_;
    const AppUninstallReconcileSummary summary = reconcileAfterAppUninstall(result);
    if (summary.bundleRemoved)
        publishAppUninstallCompletion(result, AppUninstallCompletionOutcome::elevatedRemoved,
                                      plan.app, summary.leftoverPlan);
    updateAppUninstallAccessState();
}

// ---- Undo and follow-up

void UninstallerSlice::startAnotherAppUninstall(bool refreshInventory) {
    setAppUninstallCompletionState(std::nullopt);
    // Selection, plan and preview go together, so no plan is left standing for an app that is no
    // longer selected.
    setSelectedInstalledAppID(std::nullopt);
    setCurrentAppUninstallPlan(std::nullopt);
    setAppUninstallDryRunResult(std::nullopt);
    if (refreshInventory)
        postToMain(this, [this] { refreshInstalledAppInventory(); });
}

void UninstallerSlice::reviewAppUninstallLeftovers() {
    if (!appUninstallCompletionState_ || !appUninstallCompletionState_->leftoverAppID)
        return;
    // Copied out because the completion state that owns the string is cleared below.
    const std::string leftoverID = *appUninstallCompletionState_->leftoverAppID;
    const auto found = std::find_if(
        removedAppInventoryPlans_.begin(), removedAppInventoryPlans_.end(),
        [&leftoverID](const AppUninstallPlan& plan) { return plan.app.bundlePath == leftoverID; });
    // The leftovers may have left the inventory since the panel appeared; the panel then stays as
    // it is.
    if (found == removedAppInventoryPlans_.end())
        return;
    // Copied because opening the plan changes the very list this iterator points into.
    const AppUninstallPlan plan = *found;
    setAppUninstallCompletionState(std::nullopt);
    openRemovedAppLeftoversPlan(plan);
}

void UninstallerSlice::openRemovedAppLeftoversPlan(const AppUninstallPlan& plan) {
    // Put into the inventory before its ID is selected, so the selection refers to an existing
    // entry.
    upsertRemovedAppInventoryPlan(plan);
    setSelectedRemovedAppInventoryID(plan.app.id());
    if (appUninstallTargetMode_ != AppUninstallTargetMode::removedAppLeftovers)
        setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    setCurrentAppUninstallPlan(plan);
    // Set again after the mode change and the new plan, so the selection holds whatever those
    // setters did to it.
    setSelectedRemovedAppInventoryID(plan.app.id());
    recordAppUninstallPlanFootprint(plan);
    // Everything in the plan counts as remaining: 4 candidates give a remaining count of 4. An
    // empty plan gives 0, which the access state does not treat as partial success.
    setAppUninstallPartialSuccessState(AppUninstallPartialSuccessState{
        plan.app.displayName, static_cast<std::int64_t>(plan.candidates.size()),
        plan.totalEstimatedBytes()});
    updateAppUninstallAccessState();
}

void UninstallerSlice::undoLastMoveToTrash() {
    // The cleanup slice owns the offer and its undo run; after a restore it also withdraws the
    // completion panel and refreshes the free space.
    peers_.cleanup.undoLastMoveToTrash();
}

// An app counts as returned only if its bundle path is among the restored paths; getting back
// support files alone does not bring it back.
void UninstallerSlice::handleItemsRestoredByUndo(const std::vector<std::string>& restoredPaths) {
    setAppUninstallCompletionState(std::nullopt);
    const std::set<std::string> restored(restoredPaths.begin(), restoredPaths.end());
    std::vector<InstalledAppDescriptor> returned;
    if (currentAppUninstallPlan_ && restored.contains(currentAppUninstallPlan_->app.bundlePath))
        returned.push_back(currentAppUninstallPlan_->app);
    // Edited as a copy, so the setter runs once, and only if an entry was removed.
    std::vector<AppUninstallPlan> plans = removedAppInventoryPlans_;
    // The test also collects the apps it removes, which works because erase_if calls it once per
    // element.
    std::erase_if(plans, [&](const AppUninstallPlan& plan) {
        if (!restored.contains(plan.app.bundlePath))
            return false;
        returned.push_back(plan.app);
        return true;
    });
    if (plans.size() != removedAppInventoryPlans_.size()) {
        // Compared with the restored paths directly, so an ID that is not a restored bundle path
        // stays selected.
        if (selectedRemovedAppInventoryID_ && restored.contains(*selectedRemovedAppInventoryID_))
            setSelectedRemovedAppInventoryID(std::nullopt);
        setRemovedAppInventoryPlans(std::move(plans));
    }
    // Only the first returned app is selected. The old plan is dropped because it described the
    // files before they came back.
    if (!returned.empty() && appUninstallTargetMode_ == AppUninstallTargetMode::installedApp) {
        setSelectedInstalledAppID(returned.front().bundlePath);
        setCurrentAppUninstallPlan(std::nullopt);
    }
    runInBackground([this, uninstaller = appUninstaller_, context = appInventoryContext_, restored,
                     returned](std::stop_token stop) {
        // The cached sizes and hints must go before the inventory is refreshed, or it could reuse
        // values from the time the files were gone.
        uninstaller->flushPathSizeCache(restored, context.get());
        for (const InstalledAppDescriptor& app : returned)
            uninstaller->invalidateFootprintHint(app);
        // A stop request skips only the refresh; the caches have been cleared by then.
        if (!stop.stop_requested())
            postToMain(this, [this] { refreshInstalledAppInventory(); });
    });
}

void UninstallerSlice::emptyTrash() {
    peers_.cleanup.emptyTrash();
}

} // namespace kelvane
