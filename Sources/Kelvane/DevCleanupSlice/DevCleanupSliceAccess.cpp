/*
 * Works out which Dev Cleanup folders the app cannot read, offers grants for them and starts
 * profile detection once access allows it. A refresh turns the access groups into probes, runs
 * them in the background and applies the diagnostics on the main thread, where a request ID drops
 * outdated answers. The stored diagnostics, together with the registry of granted roots, then
 * decide which groups count as blocked and what the permission plan asks for. A folder chosen in
 * the picker is registered first and only then triggers a new access check and a profile refresh.
 */
#include "DevProfiles/DevProfilesProviding.h"
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/Core/DevProfileTitles.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Platform/FolderPicker.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <climits>

namespace kelvane {
namespace {

// Gives the index of the first exact match, or SIZE_MAX when the path was not requested. For
// requested paths {"/a", "/b"}, "/b" gives 1 and "/c" gives SIZE_MAX. The caller uses the result
// both as a filter and as a sort key.
std::size_t requestedPosition(const std::vector<std::string>& requestedPaths,
                              const std::string& path) {
    const auto found = std::find(requestedPaths.begin(), requestedPaths.end(), path);
    return found == requestedPaths.end() ? SIZE_MAX
                                         : static_cast<std::size_t>(found - requestedPaths.begin());
}

} // namespace

std::map<DevProfileID, DevProfile> DevCleanupSlice::devProfileCatalogueByID() const {
    std::map<DevProfileID, DevProfile> catalogue;
    // emplace keeps the first entry, so if two profiles shared an ID the earlier one in the
    // provider's order would stay.
    for (DevProfile& profile : devProfiles_->profiles())
        catalogue.emplace(profile.id, std::move(profile));
    return catalogue;
}

std::vector<DevCleanupAccessGroup> DevCleanupSlice::devCleanupAccessGroups() const {
    const std::vector<DevProfile> catalogue = devProfiles_->profiles();
    // The namespace qualifier is needed: inside the class the member of the same name hides the
    // free function.
    return kelvane::devCleanupAccessGroups(catalogue, home_,
                                           DevCleanupTitleOrders(localization_, catalogue, home_));
}

std::vector<PermissionProbeDescriptor> DevCleanupSlice::devCleanupAccessProbes() const {
    std::vector<PermissionProbeDescriptor> probes;
    for (const DevCleanupAccessGroup& group : devCleanupAccessGroups())
        probes.push_back({grantPromptFolderName(group.rootPath), group.rootPath,
                          PermissionRecoveryHint::chooseFolder, std::nullopt});
    return probes;
}

// Starts a new check and makes any earlier one void. Two guards do this: the old task is asked to
// stop, and the new request ID rejects a result that was already posted when the stop came.
void DevCleanupSlice::refreshDevCleanupAccess() {
    if (devCleanupAccessRefreshTask_)
        devCleanupAccessRefreshTask_->cancel();
    const UUID requestID = UUID::random();
    devCleanupAccessRefreshRequestID_ = requestID;
    setIsDevCleanupAccessRefreshing(true);
    std::vector<PermissionProbeDescriptor> probes = devCleanupAccessProbes();
    // These have to be collected before the probes are moved into the background task. They are
    // standardized because the finish compares them with the diagnostic paths character by
    // character.
    std::vector<std::string> requestedPaths;
    for (const PermissionProbeDescriptor& probe : probes)
        requestedPaths.push_back(standardizedFilePath(probe.pathTemplate));
    devCleanupAccessRefreshTask_ = runInBackground(
        [this, service = permissions_, probes = std::move(probes),
         requestedPaths = std::move(requestedPaths), requestID](std::stop_token stop) {
            std::vector<PermissionDiagnostic> diagnostics =
                service->diagnosticsForProbes(std::nullopt, probes, {});
            // Keeps a cancelled check from posting. A stop that arrives after this point is caught
            // by the request ID instead.
            if (stop.stop_requested())
                return;
            postToMain(this, [this, requestID, requestedPaths,
                              diagnostics = std::move(diagnostics)]() mutable {
                applyDevCleanupAccessDiagnostics(requestID, requestedPaths, std::move(diagnostics));
            });
        });
}

// Stores the outcome of a check, reduced to the requested paths and put in the order they were
// requested. With requests {"/a", "/b"} and diagnostics for "/b", "/c" and "/a", the stored list
// is "/a", "/b".
void DevCleanupSlice::applyDevCleanupAccessDiagnostics(
    const UUID& requestID, const std::vector<std::string>& requestedPaths,
    std::vector<PermissionDiagnostic> diagnostics) {
    // A newer refresh owns the state now. Returning before anything is set also leaves the
    // refreshing flag on for that newer check.
    if (devCleanupAccessRefreshRequestID_ != requestID)
        return;
    std::erase_if(diagnostics, [&](const PermissionDiagnostic& diagnostic) {
        return requestedPosition(requestedPaths, diagnostic.path) == SIZE_MAX;
    });
    // Stable, so that several diagnostics for one path keep the order in which the service
    // returned them.
    std::stable_sort(diagnostics.begin(), diagnostics.end(),
                     [&](const PermissionDiagnostic& a, const PermissionDiagnostic& b) {
                         return requestedPosition(requestedPaths, a.path) <
                                requestedPosition(requestedPaths, b.path);
                     });
    setDevCleanupAccessDiagnostics(diagnostics);
    setDevCleanupAccessLastCheckedAt(now_());
    setIsDevCleanupAccessRefreshing(false);
    devCleanupAccessRefreshTask_.reset();
    // Needs the diagnostics and the check time stored above, since isDevCleanupAccessClear reads
    // both. Detection starts here only if no profiles are known yet and no refresh is running, so
    // repeated access checks do not rescan a filled list.
    if ((hasDevCleanupGrantedRoot() || isDevCleanupAccessClear()) &&
        devProfileDetections_.empty() && !isDevProfilesRefreshing())
        refreshDevProfiles(false);
}

// Keeps the groups whose root has a blocked diagnostic with exactly the same path. Before the
// first check there are no diagnostics, so no group counts as blocked, which does not mean that
// access is clear.
std::vector<DevCleanupAccessGroup> DevCleanupSlice::blockedDevCleanupAccessGroups() const {
    std::vector<DevCleanupAccessGroup> groups = devCleanupAccessGroups();
    std::erase_if(groups, [&](const DevCleanupAccessGroup& group) {
        return std::none_of(devCleanupAccessDiagnostics_.begin(),
                            devCleanupAccessDiagnostics_.end(),
                            [&](const PermissionDiagnostic& diagnostic) {
                                return diagnostic.status == PermissionAccessStatus::blocked &&
                                       diagnostic.path == group.rootPath;
                            });
    });
    return groups;
}

bool DevCleanupSlice::hasGrantedRootAccess(const std::string& path) const {
    return peers_.grantedRoots.grantedRootURLCovering(path).has_value();
}

// One granted root that covers any of the group roots is enough; the others may still be blocked.
bool DevCleanupSlice::hasDevCleanupGrantedRoot() const {
    std::vector<std::string> roots;
    for (const DevCleanupAccessGroup& group : devCleanupAccessGroups())
        roots.push_back(group.rootPath);
    return !roots.empty() && !peers_.grantedRoots.grantedRootURLsCovering(roots).empty();
}

bool DevCleanupSlice::isDevCleanupAccessClear() const {
    // The check time has to be set as well, because none_of over an empty list is true and would
    // report clear access before anything was checked.
    return devCleanupAccessLastCheckedAt_ &&
           std::none_of(devCleanupAccessDiagnostics_.begin(), devCleanupAccessDiagnostics_.end(),
                        [](const PermissionDiagnostic& diagnostic) {
                            return diagnostic.status == PermissionAccessStatus::blocked;
                        });
}

// True while a running check may overturn the blocked diagnostics still stored: a grant now covers
// the Home folder or one of the given groups. The plan is held back meanwhile, so that the user is
// not asked again for a folder just granted.
bool DevCleanupSlice::isDevCleanupAccessRecheckPending(
    const std::vector<DevCleanupAccessGroup>& groups) const {
    if (!isDevCleanupAccessRefreshing())
        return false;
    if (hasGrantedRootAccess(home_))
        return true;
    return std::any_of(groups.begin(), groups.end(), [&](const DevCleanupAccessGroup& group) {
        return !peers_.grantedRoots.grantedRootURLsCovering({group.rootPath}).empty();
    });
}

// Without a Home grant the plan is one step that lists the blocked roots; with it, the plan has
// one step per group still blocked. Three blocked groups thus give one step with three affected
// paths, or three steps with one path each. No plan is returned when nothing is blocked or a
// recheck is pending.
std::optional<PermissionActionPlan> DevCleanupSlice::devCleanupPermissionActionPlan() const {
    const std::vector<DevCleanupAccessGroup> groups = blockedDevCleanupAccessGroups();
    if (groups.empty() || isDevCleanupAccessRecheckPending(groups))
        return std::nullopt;
    const std::string refresh = localizedText("common.refresh", "Refresh");
    if (!hasGrantedRootAccess(home_)) {
        std::vector<std::string> affectedPaths;
        for (const DevCleanupAccessGroup& group : groups)
            affectedPaths.push_back(group.rootPath);
        return PermissionActionPlan{
            PermissionWorkflowContext::devCleanup,
            {PermissionActionStep(
                PermissionGrantMechanism::chooseFolder,
                localizedText("dev_cleanup.access.grant_access_to_your_home_folder",
                              "Grant access to your Home folder"),
                localizedText(
                    "dev_cleanup.access.choose_your_home_folder_once_so",
                    "Choose your Home folder once so Kelvane can inspect all blocked Dev Cleanup "
                    "locations in this account without asking for every cache folder separately."),
                std::move(affectedPaths), home_,
                localizedText("dev_cleanup.access.choose_home_folder", "Choose Home Folder"),
                PermissionGrantMechanism::recheck, refresh, true)}};
    }
    // Built once here and handed to the steps, so that the provider is not asked for its profiles
    // again for each group.
    const std::map<DevProfileID, DevProfile> catalogue = devProfileCatalogueByID();
    PermissionActionPlan plan{PermissionWorkflowContext::devCleanup, {}};
    for (const DevCleanupAccessGroup& group : groups)
        plan.steps.push_back(devCleanupRootGrantStep(group, catalogue));
    return plan;
}

PermissionActionStep DevCleanupSlice::devCleanupRootGrantStep(
    const DevCleanupAccessGroup& group, const std::map<DevProfileID, DevProfile>& catalogue) const {
    const InterfaceLocale locale = localization_.interfaceLocale();
    const std::string name = devCleanupGrantPromptFolderName(group.rootPath);
    std::string profiles;
    for (const DevProfileID id : group.profileIDs) {
        if (!profiles.empty())
            profiles += ", ";
        const auto found = catalogue.find(id);
        // A group may name an ID that the catalogue lacks; its title is then looked up by ID, with
        // the raw value as the fallback text.
        profiles += found == catalogue.end()
                        ? localizedDevProfileTitle(localization_, id, rawValue(id))
                        : localizedTitle(found->second);
    }
    return PermissionActionStep(
        PermissionGrantMechanism::chooseFolder,
        formatString(localizedText("dev_cleanup.access.grant_access_to", "Grant access to %@"),
                     locale, name),
        formatString(
            localizedText("dev_cleanup.access.choose_so_kelvane_can_unlock_these",
                          "Choose %@ so Kelvane can unlock these Dev Cleanup profiles: %@."),
            locale, name, profiles),
        {group.rootPath}, group.rootPath,
        formatString(localizedText("dev_cleanup.access.choose", "Choose %@"), locale, name),
        PermissionGrantMechanism::recheck, localizedText("common.refresh", "Refresh"), true);
}

void DevCleanupSlice::devCleanupDestinationDidOpen() {
    // Only the first opening starts a check by itself. Later openings rely on the stored outcome.
    if (!devCleanupAccessLastCheckedAt_ && !isDevCleanupAccessRefreshing())
        refreshDevCleanupAccess();
    // On a first opening no check time is stored yet, so only a granted root can start detection
    // here. If access turns out to be clear, applyDevCleanupAccessDiagnostics starts it when the
    // check ends.
    if ((hasDevCleanupGrantedRoot() || isDevCleanupAccessClear()) &&
        devProfileDetections_.empty() && !isDevProfilesRefreshing())
        refreshDevProfiles(true);
}

void DevCleanupSlice::requestDevCleanupFolderAccess(
    const std::optional<std::string>& suggestedPath) {
    const InterfaceLocale locale = localization_.interfaceLocale();
    const std::string name = devCleanupGrantPromptFolderName(suggestedPath);
    FolderPickerRequest request{
        formatString(localizedText("dev_cleanup.access.grant_access_to", "Grant Access to %@"),
                     locale, name),
        formatString(localizedText("dev_cleanup.access.in_the_system_dialog_confirm_so",
                                   "In the system dialog, confirm %@ so Kelvane can inspect "
                                   "the related Dev Cleanup profiles."),
                     locale, name),
        suggestedPath ? std::optional(folderPickerStartFolder(*suggestedPath)) : std::nullopt};
    // The user may pick a folder other than the suggested one, and the picked folder is what gets
    // registered. A cancelled dialog or a failed registration leaves without any refresh, as
    // access has not changed.
    const std::optional<std::string> chosen = folderPicker_->chooseFolder(request);
    if (!chosen || !recordGrantedFolder(standardizedFilePath(*chosen),
                                        GrantedRootAccessSource::devCleanup, now_()))
        return;
    refreshDevCleanupAccess();
    refreshDevProfiles(true);
}

bool DevCleanupSlice::recordGrantedFolder(const std::string& folderPath,
                                          GrantedRootAccessSource source, Date grantedAt) {
    // Standardizes the path itself, so callers may pass it in any form.
    return peers_.grantedRoots.registerGrantedRootAccess(standardizedFilePath(folderPath), source,
                                                         grantedAt);
}

std::string DevCleanupSlice::grantPromptFolderName(const std::optional<std::string>& path) const {
    return kelvane::grantPromptFolderName(path, home_, localization_);
}

std::string
DevCleanupSlice::devCleanupGrantPromptFolderName(const std::optional<std::string>& path) const {
    return devCleanupGrantFolderName(path, home_, localization_);
}

} // namespace kelvane
