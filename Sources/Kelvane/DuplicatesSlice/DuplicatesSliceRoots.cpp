/*
 * Resolves the scope chosen for Duplicate Review into a folder to scan, and keeps the choices
 * behind it: the custom folder and the list of external volumes. Resolution reads the slice's
 * current scope and selections and either returns a root or throws an error that already carries
 * localized text. Volumes are listed on a background task and applied back on the main thread,
 * where a generation counter decides whether a result still counts. Member paths are shortened for
 * display against the roots of the folder and exact-file results.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/ViewModelOrderings.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewDisplayPath.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewRootResolutionError.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/ExternalVolumes.h"
#include "Platform/FolderPicker.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"

#include <algorithm>
#include <string_view>
#include <variant>

namespace kelvane {
namespace {

// One row of text per way a root can fail to resolve. The reason is a fixed string that goes to
// the log untranslated, while each key is paired with the default text passed along with it to the
// lookup. The views point at string literals, so the constants below own no memory.
struct RootFailureTexts {
    std::string_view reason;
    std::string_view titleKey;
    std::string_view titleDefault;
    std::string_view messageKey;
    std::string_view messageDefault;
    std::string_view recoveryKey;
    std::string_view recoveryDefault;
};

constexpr RootFailureTexts externalVolumesEmpty{
    "external_volumes_empty",
    "duplicate_review.error.external_empty.title",
    "No external volume selected",
    "duplicate_review.error.external_empty.message",
    "Kelvane did not find a mounted external volume for Duplicate Review.",
    "duplicate_review.error.external_empty.recovery",
    "Attach a volume, refresh the list and try again."};

// Differs from the empty case above: volumes are listed here, but none is selected or the selected
// path is no longer in the list.
constexpr RootFailureTexts externalVolumeNotSelected{
    "external_volume_not_selected",
    "duplicate_review.error.external_select.title",
    "Choose an external volume",
    "duplicate_review.error.external_select.message",
    "Select one mounted volume before starting Duplicate Review.",
    "duplicate_review.error.external_select.recovery",
    "Pick a volume in the scope panel."};

constexpr RootFailureTexts customFolderMissing{
    "custom_folder_missing",
    "duplicate_review.error.custom_missing.title",
    "Choose a custom folder",
    "duplicate_review.error.custom_missing.message",
    "Duplicate Review needs a selected folder for the Custom Folder scope.",
    "duplicate_review.error.custom_missing.recovery",
    "Use Choose Folder, then start the scan."};

// Builds the error without throwing it, so the throw stays visible at the place that detects the
// failure. The braces fill title, message and recovery by position, so their order matters.
DuplicateReviewRootResolutionError rootFailure(const RootFailureTexts& texts,
                                               LocalizationLookup& lookup) {
    return DuplicateReviewRootResolutionError(
        std::string(texts.reason),
        {lookup.localizedString(texts.titleKey, texts.titleDefault),
         lookup.localizedString(texts.messageKey, texts.messageDefault),
         lookup.localizedString(texts.recoveryKey, texts.recoveryDefault)});
}

// The standard folders keep their English names in the home folder whatever the interface
// language is; videos live in the XDG default "Videos".
std::string_view standardFolderName(DuplicateReviewScope scope) {
    // Callers pass just the four standard-folder scopes, so the default branch stands for movies.
    // A scope added to that case group in resolveDuplicateReviewRoot needs its own case here, or
    // it would resolve to Videos.
    switch (scope) {
    case DuplicateReviewScope::downloads:
        return "Downloads";
    case DuplicateReviewScope::documents:
        return "Documents";
    case DuplicateReviewScope::pictures:
        return "Pictures";
    default:
        return "Videos";
    }
}

std::vector<DuplicateReviewExternalVolume>
sortedByName(std::vector<DuplicateReviewExternalVolume> volumes) {
    // The sort is stable, so volumes that compare equal keep the order in which they were listed
    // and do not swap places between refreshes that list them alike.
    std::stable_sort(volumes.begin(), volumes.end(), externalVolumeOrder);
    return volumes;
}

} // namespace

// The four values returned are, in order, the root to scan, an optional URL whose access must be
// held during the scan, the display name and the display path. Cases that resolve return directly;
// customFolder breaks out and is handled after the switch. Throws
// DuplicateReviewRootResolutionError when the scope lacks a usable selection, which
// resolveDuplicateScanRoot turns into a failure on screen.
DuplicatesSlice::DuplicateReviewRootResolution DuplicatesSlice::resolveDuplicateReviewRoot() {
    LocalizationLookup& lookup = dependencies_.localization;
    const DuplicateReviewScope scope = duplicateReviewScope_;
    switch (scope) {
    case DuplicateReviewScope::homeFolder: {
        // Unconfined, the home folder needs no grant: nothing to ask for, no access to hold.
        const std::string root = standardizedFilePath(dependencies_.home, "/");
        return {root, std::nullopt, DuplicateReviewRootName::titleOf(scope), root};
    }
    case DuplicateReviewScope::downloads:
    case DuplicateReviewScope::documents:
    case DuplicateReviewScope::pictures:
    case DuplicateReviewScope::movies: {
        // With a home of /home/u and the downloads scope this gives /home/u/Downloads. Whether the
        // folder exists is not checked at this point.
        const std::string root =
            standardizedFilePath(joinedPath(dependencies_.home, standardFolderName(scope)), "/");
        logger_.debug("security-scoped access not required for scope",
                      {{"scope", std::string(rawValue(scope))}});
        return {root, std::nullopt, DuplicateReviewRootName::titleOf(scope), root};
    }
    case DuplicateReviewScope::externalVolume: {
        const std::vector<DuplicateReviewExternalVolume>& volumes = duplicateReviewExternalVolumes_;
        if (volumes.empty())
            throw rootFailure(externalVolumesEmpty, lookup);
        // The selection is an optional path, and an empty optional equals no string, so without a
        // selection the search runs to the end. A path that was selected earlier but has left the
        // list ends the same way.
        const auto selected =
            std::find_if(volumes.begin(), volumes.end(), [this](const auto& volume) {
                return volume.path == duplicateReviewSelectedExternalVolumePath_;
            });
        if (!duplicateReviewSelectedExternalVolumePath_ || selected == volumes.end())
            throw rootFailure(externalVolumeNotSelected, lookup);
        logger_.debug("security-scoped access not required for scope",
                      {{"scope", std::string(rawValue(scope))}});
        // The scan gets the standardized path, while the screen shows the path as the volume list
        // holds it.
        return {standardizedFilePath(selected->path, "/"), std::nullopt, selected->displayName,
                selected->path};
    }
    case DuplicateReviewScope::customFolder:
        break;
    }
    const std::optional<std::string>& customPath = duplicateReviewCustomFolderPath_;
    if (!customPath || customPath->empty())
        throw rootFailure(customFolderMissing, lookup);
    // The name comes from the standardized path, so it matches the folder really scanned. If that
    // path has no last component, the title of the custom scope stands in, so the name is not left
    // blank.
    const std::string root = standardizedFilePath(*customPath);
    const std::string_view name = lastPathComponent(root);
    return {root, peers_.scan.grantedRoots().grantedRootURLCovering(root),
            name.empty() ? DuplicateReviewRootName::titleOf(DuplicateReviewScope::customFolder)
                         : DuplicateReviewRootName(std::string(name)),
            root};
}

// Returns true if a folder was chosen, in which case the path and the scope have both been
// changed. A cancelled dialog and an absent picker look the same here: both give no path, return
// false and leave the earlier choice as it was.
bool DuplicatesSlice::chooseDuplicateReviewCustomFolder(
    const std::optional<std::string>& startingAt) {
    LocalizationLookup& lookup = dependencies_.localization;
    FolderPickerRequest request{
        lookup.localizedString("duplicate_review.folder_picker.title",
                               "Choose Folder for Duplicate Review"),
        lookup.localizedString("duplicate_review.folder_picker.message",
                               "Select a folder to scan locally for exact duplicate files."),
        startingAt ? std::optional(standardizedFilePath(*startingAt)) : std::nullopt};
    const std::optional<std::string> chosen =
        dependencies_.folderPicker ? dependencies_.folderPicker->chooseFolder(request)
                                   : std::nullopt;
    if (!chosen) {
        logger_.info("custom folder selection cancelled");
        return false;
    }
    setDuplicateReviewCustomFolderPath(standardizedFilePath(*chosen));
    setDuplicateReviewScope(DuplicateReviewScope::customFolder);
    // Results of an earlier scan belong to another choice of root, so they are reset. A running
    // scan keeps its state, since replacing it would make isEitherDuplicateScanRunning report that
    // nothing runs while the worker goes on.
    if (!std::holds_alternative<DuplicateReviewScanState::Scanning>(
            duplicateReviewScanState_.value))
        setDuplicateReviewScanState(DuplicateReviewScanState{});
    logger_.info("custom folder selected", {{"scope", "customFolder"}});
    return true;
}

std::vector<DuplicateReviewExternalVolume>
DuplicatesSlice::mountedDuplicateReviewExternalVolumes() {
    std::vector<DuplicateReviewExternalVolume> volumes;
    // The mounts are taken by non-const reference so that each mount point can be moved out; the
    // label is a separate member and stays readable.
    for (ExternalVolumeMount& mount : currentExternalVolumeMounts())
        volumes.push_back(
            DuplicateReviewExternalVolume::make(std::move(mount.mountPoint), mount.label));
    return sortedByName(std::move(volumes));
}

// Starts a new listing and gives up the one in progress, if there is one. The busy flag goes up
// here and comes down in applyDuplicateReviewExternalVolumes, for the newest generation alone.
void DuplicatesSlice::refreshDuplicateReviewExternalVolumes() {
    if (duplicateReviewExternalVolumesTask_)
        duplicateReviewExternalVolumesTask_->cancel();
    setIsDuplicateReviewRefreshingExternalVolumes(true);
    logger_.debug("external volume refresh requested");
    // Cancelling cannot recall a result that is already queued for the main thread, so each
    // refresh also takes a number. If refresh 1 is replaced by refresh 2, the counter stands at 2
    // when the result of 1 arrives, and that result is dropped.
    const std::uint64_t generation = ++duplicateReviewExternalVolumesRefreshGeneration_;
    // Picked before the task starts and captured by value, so the worker does not read
    // dependencies_. An injected lister need not sort, because the worker sorts whatever it
    // returns.
    auto listVolumes = dependencies_.mountedVolumes ? dependencies_.mountedVolumes
                                                    : mountedDuplicateReviewExternalVolumes;
    duplicateReviewExternalVolumesTask_ =
        runInBackground([this, generation, listVolumes](std::stop_token stop) {
            std::vector<DuplicateReviewExternalVolume> volumes = sortedByName(listVolumes());
            if (stop.stop_requested())
                return;
            postToMain(this, [this, generation, volumes = std::move(volumes)]() mutable {
                applyDuplicateReviewExternalVolumes(std::move(volumes), generation);
            });
        });
}

void DuplicatesSlice::applyDuplicateReviewExternalVolumes(
    std::vector<DuplicateReviewExternalVolume> volumes, std::uint64_t generation) {
    // A refresh that a newer one replaced after listing leaves everything to the newer one,
    // whose list is the fresher and which still owns the busy state.
    if (generation != duplicateReviewExternalVolumesRefreshGeneration_)
        return;
    const std::optional<std::string>& selected = duplicateReviewSelectedExternalVolumePath_;
    const bool selectionStillMounted =
        selected && std::any_of(volumes.begin(), volumes.end(), [&selected](const auto& volume) {
            return volume.path == *selected;
        });
    // A selection that is still mounted is kept. Otherwise the first volume in sorted order takes
    // over, or none if the list is empty: with /media/a and /media/b listed and /media/c selected,
    // the selection becomes /media/a.
    std::optional<std::string> selection = selectionStillMounted ? selected
                                           : volumes.empty()     ? std::nullopt
                                                             : std::optional(volumes.front().path);
    // Counted now because the next line moves the list away.
    const std::size_t count = volumes.size();
    setDuplicateReviewExternalVolumes(std::move(volumes));
    setDuplicateReviewSelectedExternalVolumePath(selection);
    setIsDuplicateReviewRefreshingExternalVolumes(false);
    duplicateReviewExternalVolumesTask_.reset();
    logger_.debug(
        "external volume refresh finished",
        {{"count", std::to_string(count)}, {"hasSelection", selection ? "true" : "false"}});
}

// Shows a path relative to the result it belongs to. The root of the folder results is tried
// before the root of the exact-file results, and the first one that contains the path wins; if
// neither does, an empty root is passed on and the home folder is the remaining reference.
std::string DuplicatesSlice::duplicateReviewMemberDisplayPath(std::string_view path) const {
    std::vector<std::string> roots;
    if (const auto* folders = duplicateFolderReviewScanState_.carriedSnapshot())
        roots.push_back(folders->rootDisplayPath);
    if (const DuplicateReviewProgressSnapshot* files = duplicateReviewScanState_.snapshot())
        roots.push_back(files->rootDisplayPath);
    const std::string standardized = standardizedFilePath(path);
    // Both sides are standardized before the comparison, so differing spellings of one folder
    // still match. The root handed on afterwards is the display path as stored.
    const auto holding = std::find_if(roots.begin(), roots.end(), [&](const std::string& root) {
        return !root.empty() && isPathInside(standardizedFilePath(root), standardized);
    });
    return duplicateReviewDisplayPath(standardized, holding == roots.end() ? "" : *holding,
                                      dependencies_.home);
}

} // namespace kelvane
