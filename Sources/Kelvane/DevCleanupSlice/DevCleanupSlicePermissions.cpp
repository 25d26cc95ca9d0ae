/*
 * Checks in the background which folders can be read, then publishes the result on the main thread
 * as diagnostics, a status line and a plan of steps for regaining access. A refresh gets a request
 * ID, and a result whose ID is no longer the current one is dropped. makePermissionActionPlan
 * serves two callers: the refresh gives it the blocked required locations for the scan, and
 * permissionsActionPlan gives it everything blocked for the permissions review. The statuses of
 * the last applied refresh are kept, so that the next one can tell which paths changed.
 */
#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/FolderPicker.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

PermissionStatusByPath
permissionStatusByPath(const std::vector<PermissionDiagnostic>& diagnostics) {
    PermissionStatusByPath statuses;
    // try_emplace keeps the first entry, so a path that is listed twice counts with its earlier
    // status.
    for (const PermissionDiagnostic& diagnostic : diagnostics)
        statuses.try_emplace(diagnostic.path, diagnostic.status);
    return statuses;
}

// Reports only paths known to both checks whose status differs. With /a blocked and /b accessible
// before, and /a accessible, /b accessible and /c blocked now, the result is /a alone: /c is new
// and has nothing to differ from. A path that is missing from the current check is not reported
// either.
std::vector<std::string> changedPaths(const PermissionStatusByPath& previous,
                                      const PermissionStatusByPath& current) {
    std::vector<std::string> changed;
    for (const auto& [path, status] : current) {
        const auto before = previous.find(path);
        if (before != previous.end() && before->second != status)
            changed.push_back(path);
    }
    return changed; // ascending: the map is ordered by path
}

std::vector<std::string> pathsOf(const std::vector<PermissionDiagnostic>& diagnostics) {
    std::vector<std::string> paths;
    for (const PermissionDiagnostic& diagnostic : diagnostics)
        paths.push_back(diagnostic.path);
    return paths;
}

/// The built-in locations and the selected folders, then each folder the latest scan could not
/// read that is not among them already: the system blocks folders by owner and mode, so these
/// are what kept the scan from seeing everything.
std::vector<PermissionDiagnostic>
diagnosticsWithUnreadableFolders(const PermissionsDiagnosticsProviding& service,
                                 const std::vector<std::string>& selectedPaths,
                                 const std::vector<std::string>& unreadableFolders) {
    std::vector<PermissionDiagnostic> diagnostics =
        service.diagnostics(std::nullopt, selectedPaths);
    // The paths already checked are collected first, so that a folder which is both built in or
    // selected and unreadable in the scan gets one diagnostic and not two. Paths are compared as
    // plain strings.
    const std::vector<std::string> probed = pathsOf(diagnostics);
    std::vector<std::string> unprobed;
    std::copy_if(unreadableFolders.begin(), unreadableFolders.end(), std::back_inserter(unprobed),
                 [&](const std::string& folder) {
                     return std::find(probed.begin(), probed.end(), folder) == probed.end();
                 });
    if (unprobed.empty())
        return diagnostics;
    // The second check covers only the folders left over. Its results go behind the first ones, so
    // the built-in and selected locations keep their places at the front of the list.
    std::vector<PermissionDiagnostic> folders = service.diagnosticsForProbes(
        std::nullopt, DefaultPermissionsDiagnosticsProvider::unreadableFolderProbes(unprobed), {});
    diagnostics.insert(diagnostics.end(), std::make_move_iterator(folders.begin()),
                       std::make_move_iterator(folders.end()));
    return diagnostics;
}

// False for an empty list, so a group without entries does not make a step required.
bool anyBlockedRequired(const std::vector<PermissionDiagnostic>& diagnostics) {
    return std::any_of(
        diagnostics.begin(), diagnostics.end(),
        [](const PermissionDiagnostic& diagnostic) { return diagnostic.isBlockedRequired(); });
}

} // namespace

void DevCleanupSlice::refreshPermissionDiagnostics() {
    // Cancelling only asks the running check to stop. It may already have posted its result, which
    // is why the request ID below is needed as well.
    if (permissionsRefreshTask_)
        permissionsRefreshTask_->cancel();
    const UUID requestID = UUID::random();
    permissionsRefreshRequestID_ = requestID;
    peers_.setIsPermissionsRefreshing(true);
    peers_.setPermissionsStatusMessage([=, this] {
        return QString::fromStdString(
            localizedText("permissions.status.checking", "Checking access..."));
    });
    // The selected paths and the unreadable folders are read here, on the calling side, and copied
    // into the task, so the background work does not touch the peers. Changes made to them after
    // this point show up in the next refresh.
    permissionsRefreshTask_ =
        runInBackground([this, service = permissions_,
                         selectedPaths = peers_.grantedRoots.permissionSelectedPaths(),
                         unreadableFolders = peers_.scan.latestScanUnreadableFolders(),
                         requestID](std::stop_token stop) {
            std::vector<PermissionDiagnostic> diagnostics =
                diagnosticsWithUnreadableFolders(*service, selectedPaths, unreadableFolders);
            // A check that was cancelled on its way posts nothing. One cancelled after this test
            // is caught by the request ID in applyPermissionDiagnosticsRefresh.
            if (stop.stop_requested())
                return;
            postToMain(this, [this, requestID, diagnostics = std::move(diagnostics)]() mutable {
                applyPermissionDiagnosticsRefresh(requestID, std::move(diagnostics));
            });
        });
}

// The order of the steps matters. The statuses are taken from the diagnostics before these are
// moved away, the changes are worked out before the previous statuses are overwritten, and the
// counts for the status line are taken after the new diagnostics are stored.
void DevCleanupSlice::applyPermissionDiagnosticsRefresh(
    const UUID& requestID, std::vector<PermissionDiagnostic> diagnostics) {
    // If refresh B starts while A is still running, A's late result ends here. It must not clear
    // the busy flag or the task either, since both now belong to B.
    if (permissionsRefreshRequestID_ != requestID)
        return;
    PermissionStatusByPath statuses = permissionStatusByPath(diagnostics);
    // The first refresh of a run has nothing to compare with, so it reports no change.
    const std::vector<std::string> changed =
        changedPaths(previousPermissionStatusByPath_, statuses);
    setPermissionDiagnostics(std::move(diagnostics));
    peers_.setPermissionsChangedPaths(changed);
    setPreviousPermissionStatusByPath(std::move(statuses));
    peers_.setPermissionsLastCheckedAt(now_());
    peers_.setIsPermissionsRefreshing(false);
    permissionsRefreshTask_.reset();

    if (permissionDiagnostics_.empty()) {
        peers_.setPermissionsStatusMessage([=, this] {
            return QString::fromStdString(localizedText(
                "permissions.status.no_locations", "No locations configured for diagnostics."));
        });
    } else {
        const auto count = [&](auto predicate) {
            return static_cast<std::int64_t>(std::count_if(
                permissionDiagnostics_.begin(), permissionDiagnostics_.end(), predicate));
        };
        // The counts are captured as numbers while the sentence is made inside the function, so
        // calling it again words the same counts in the locale of that moment. Blocked locations
        // are split in two: the required ones need attention, the supplemental ones are counted
        // apart.
        peers_.setPermissionsStatusMessage(
            [this, accessible = accessiblePermissionCount(),
             needsAttention =
                 count([](const PermissionDiagnostic& item) { return item.isBlockedRequired(); }),
             supplemental = count(
                 [](const PermissionDiagnostic& item) { return item.isBlockedSupplemental(); }),
             missing = missingPermissionCount()] {
                return permissionsStatusSummaryText(localization_, accessible, needsAttention,
                                                    supplemental, missing);
            });
    }
    // The scan's plan considers required locations only. A blocked supplemental location shows up
    // in the status line and in permissionsActionPlan, but gives the scan no step.
    std::vector<PermissionDiagnostic> blockedRequired;
    std::copy_if(permissionDiagnostics_.begin(), permissionDiagnostics_.end(),
                 std::back_inserter(blockedRequired),
                 [](const PermissionDiagnostic& item) { return item.isBlockedRequired(); });
    // Also called when nothing is blocked: the plan is then nullopt and replaces the one of an
    // earlier refresh.
    peers_.setScanPermissionActionPlan(
        makePermissionActionPlan(PermissionWorkflowContext::scan, blockedRequired));
}

void DevCleanupSlice::chooseFolderForAccessDiagnostics(
    const std::optional<std::string>& suggestedPath) {
    FolderPickerRequest request{
        localizedText("permissions.folder_picker.title", "Choose Folder for Access Diagnostics"),
        localizedText("permissions.folder_picker.message",
                      "Select a folder to verify whether Kelvane can access it."),
        suggestedPath ? std::optional(folderPickerStartFolder(*suggestedPath)) : std::nullopt};
    const std::optional<std::string> chosen = folderPicker_->chooseFolder(request);
    // Nothing is recorded or refreshed when the user cancels the picker, and nothing is refreshed
    // when recording the folder fails. The refresh comes last because it reads the selected paths
    // as soon as it starts.
    if (!chosen || !recordGrantedFolder(standardizedFilePath(*chosen),
                                        GrantedRootAccessSource::permissions, now_()))
        return;
    refreshPermissionDiagnostics();
}

// Built anew on each call from the stored diagnostics. Unlike the scan's plan it takes in
// everything blocked, required or not.
std::optional<PermissionActionPlan> DevCleanupSlice::permissionsActionPlan() const {
    std::vector<PermissionDiagnostic> blocked;
    std::copy_if(permissionDiagnostics_.begin(), permissionDiagnostics_.end(),
                 std::back_inserter(blocked), [](const PermissionDiagnostic& item) {
                     return item.status == PermissionAccessStatus::blocked;
                 });
    return makePermissionActionPlan(PermissionWorkflowContext::permissionsReview, blocked);
}

// Sorts the blocked locations into groups by their recovery hint and makes at most one step for a
// group, in a fixed order: choose a folder, get write access, get read access. The re-check step
// appears only when none of these does. Returns nullopt, not an empty plan, when there is no step.
std::optional<PermissionActionPlan>
DevCleanupSlice::makePermissionActionPlan(PermissionWorkflowContext context,
                                          const std::vector<PermissionDiagnostic>& blocked) const {
    const GrantedRootRegistry& grantedRoots = peers_.grantedRoots;
    std::vector<PermissionDiagnostic> folderGroup;
    std::vector<PermissionDiagnostic> coveredGroup;
    std::vector<PermissionDiagnostic> appManagementGroup;
    std::vector<PermissionDiagnostic> privacyGroup;
    for (const PermissionDiagnostic& diagnostic : blocked) {
        switch (diagnostic.hint) {
        // A location that a granted root already covers gains nothing from choosing a folder
        // again, so it moves to the covered group and ends up in the read access step.
        case PermissionRecoveryHint::chooseFolder:
            (grantedRoots.grantedRootURLsCovering({diagnostic.path}).empty() ? folderGroup
                                                                             : coveredGroup)
                .push_back(diagnostic);
            break;
        case PermissionRecoveryHint::appManagement:
            appManagementGroup.push_back(diagnostic);
            break;
        case PermissionRecoveryHint::privacySecurity:
            privacyGroup.push_back(diagnostic);
            break;
        // A location without a hint adds to no step, so a list of blocked locations can still give
        // no plan.
        case PermissionRecoveryHint::none:
            break;
        }
    }
    // The set sorts the paths and drops repeats across the two groups. With /b in the privacy
    // group and /a and /b in the covered group, the step lists /a and /b and its sentence counts
    // 2.
    std::set<std::string> fullDiskAccessSet;
    for (const auto* group : {&privacyGroup, &coveredGroup}) {
        for (const PermissionDiagnostic& diagnostic : *group)
            fullDiskAccessSet.insert(diagnostic.path);
    }
    const std::vector<std::string> fullDiskAccessPaths(fullDiskAccessSet.begin(),
                                                       fullDiskAccessSet.end());

    const InterfaceLocale locale = localization_.interfaceLocale();
    const auto text = [&](std::string_view key, std::string_view english) {
        return localizedText(key, english);
    };
    // The sentences count the paths in their plural.
    const auto countedText = [&](std::string_view key, std::string_view english,
                                 std::size_t count) {
        const std::string pattern = text(key, english);
        const std::int64_t value = static_cast<std::int64_t>(count);
        // The plural branch is chosen first and the rest is formatted after it. In the English
        // write access sentence, a count of 1 gives "1 protected location" and 3 gives "3
        // protected locations". If the plural pattern cannot be formatted, the pattern text itself
        // is used.
        return formatString(
            formattedPluralPattern(pattern, locale, {{"count", value}}).value_or(pattern), locale,
            groupedIntegerText(value, locale));
    };
    std::vector<PermissionActionStep> steps;
    if (!folderGroup.empty()) {
        std::vector<std::string> paths = pathsOf(folderGroup);
        const std::optional<std::string> root = recommendedGrantRootPath(paths);
        // The message needs paths.front() while the same call hands over the vector. That works in
        // any order of evaluation, because std::move is only a cast and the vector is emptied
        // inside emplace_back, after all arguments are ready. The vector has a first entry since
        // the group is not empty.
        steps.emplace_back(
            PermissionGrantMechanism::chooseFolder,
            text("dev_cleanup.permissions.grant_a_folder_scoped_root",
                 "Grant a folder-scoped root"),
            formatString(text("dev_cleanup.permissions.choose_folder_for_so_kelvane_can",
                              "Choose Folder for %@ so Kelvane can include the blocked paths in "
                              "this workflow without asking for broader access."),
                         locale, root.value_or(paths.front())),
            std::move(paths), root, localizedText("common.choose_folder", "Choose Folder"),
            PermissionGrantMechanism::recheck, localizedText("common.refresh", "Refresh"),
            anyBlockedRequired(folderGroup));
    }
    if (!appManagementGroup.empty()) {
        std::vector<std::string> paths = pathsOf(appManagementGroup);
        std::string message =
            countedText("dev_cleanup.permissions.the_system_still_reports_other_behind",
                        "The system still reports {count, plural, =1 {# protected location} other "
                        "{# protected locations}} that your user account may not change. Change "
                        "the folder's owner or permissions, then re-check.",
                        paths.size());
        // The last argument is fixed at true here, whereas the folder and read access steps work
        // it out with anyBlockedRequired.
        steps.emplace_back(
            PermissionGrantMechanism::appManagement,
            text("dev_cleanup.permissions.confirm_app_management_access", "Confirm write access"),
            std::move(message), std::move(paths), std::nullopt,
            localizedText("common.open_app_management", "How to Grant Access"),
            PermissionGrantMechanism::recheck,
            localizedText("app_uninstaller.access.action.recheck", "Re-check Access"), true);
    }
    if (!fullDiskAccessPaths.empty()) {
        const std::size_t count = fullDiskAccessPaths.size();
        // One covered location is enough to choose the sentence about existing folder coverage,
        // although the count includes the privacy group too.
        const std::string message =
            coveredGroup.empty()
                ? countedText("dev_cleanup.permissions.other_full_disk_access_open_privacy",
                              "{count, plural, =1 {# protected path is still unreadable} other {# "
                              "protected paths are still unreadable}} for your user account. "
                              "Change the folder's owner or permissions, or choose another folder, "
                              "then refresh diagnostics.",
                              count)
                : countedText(
                      "dev_cleanup.permissions.kelvane_already_has_folder_coverage_but",
                      "Kelvane already has folder coverage, but your user account still may not "
                      "read {count, plural, =1 {# protected path} other {# protected paths}}. "
                      "Change the folder's owner or permissions, then refresh diagnostics.",
                      count);
        steps.emplace_back(
            PermissionGrantMechanism::fullDiskAccess,
            text("dev_cleanup.permissions.grant_full_disk_access", "Grant Read Access"), message,
            fullDiskAccessPaths, std::nullopt,
            localizedText("common.open_privacy_security", "Open Privacy & Security"),
            PermissionGrantMechanism::recheck, localizedText("common.refresh", "Refresh"),
            anyBlockedRequired(privacyGroup) || anyBlockedRequired(coveredGroup));
    }
    // This step is only a fallback: it needs the review context, changed paths from the last
    // refresh and no other step. A plan for the scan never contains it, so a scan with nothing
    // blocked has no plan.
    if (fullDiskAccessPaths.empty() && steps.empty() &&
        context == PermissionWorkflowContext::permissionsReview &&
        peers_.hasPermissionsChangedPaths())
        steps.emplace_back(
            PermissionGrantMechanism::recheck,
            text("dev_cleanup.permissions.re_check_permissions_after_recent_changes",
                 "Re-check permissions after recent changes"),
            text("dev_cleanup.permissions.some_paths_changed_status_since_the",
                 "Some paths changed status since the previous check. Run Refresh again before "
                 "trusting the current diagnostics."),
            std::vector<std::string>{}, std::nullopt, localizedText("common.refresh", "Refresh"),
            std::nullopt, std::nullopt, false);
    if (steps.empty())
        return std::nullopt;
    return PermissionActionPlan{context, std::move(steps)};
}

// Counts the stored diagnostics, so during a refresh it still answers for the previous check until
// the new list is set.
int DevCleanupSlice::accessiblePermissionCount() const {
    return static_cast<int>(
        std::count_if(permissionDiagnostics_.begin(), permissionDiagnostics_.end(),
                      [](const PermissionDiagnostic& item) {
                          return item.status == PermissionAccessStatus::accessible;
                      }));
}

int DevCleanupSlice::missingPermissionCount() const {
    return static_cast<int>(std::count_if(permissionDiagnostics_.begin(),
                                          permissionDiagnostics_.end(),
                                          [](const PermissionDiagnostic& item) {
                                              return item.status == PermissionAccessStatus::missing;
                                          }));
}

} // namespace kelvane
