/*
 * Carries out what a user can do with one listed duplicate copy: show it in Finder, preview it, or
 * find it in the disk map. Each action first goes through beginDuplicateMemberAction, which
 * standardizes the path, logs the request and stops if nothing is there; the action then works on
 * the standardized path it hands back. Failures leave a localized message as the last selection
 * status, and success clears that message. The preview controller is shared state, and a signal
 * tells observers when it is replaced or closed.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQuickLookPreviewController.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/ExternalVolumes.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"

#include <sys/stat.h>

namespace kelvane {
namespace {

constexpr std::string_view openInFinderAction = "open_in_finder";
constexpr std::string_view quickLookAction = "quick_look";
constexpr std::string_view revealInDiskMapAction = "reveal_in_disk_map";

// lstat does not follow symbolic links, so a link counts as present even when its target is gone.
// Any lstat error gives false, including a parent folder that may not be searched, and the user
// then sees the "no longer exists" message.
bool hasItemAt(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

LogMetadata completion(std::string_view action, bool succeeded) {
    return {{"action", std::string(action)}, {"result", succeeded ? "success" : "failed"}};
}

} // namespace

// Matches by exact string, so callers pass a standardized path. The loops run only while the scan
// state has a snapshot; a path that is not listed falls back to the external volume check, then to
// "unknown".
std::string DuplicatesSlice::duplicateMemberPathCategory(const std::string& path) const {
    if (const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot()) {
        for (const DuplicateReviewGroupPreview& group : snapshot->groups) {
            for (const DuplicateReviewGroupMemberPreview& member : group.members) {
                if (member.path == path)
                    return std::string(rawValue(member.locationCategory));
            }
        }
    }
    return currentExternalVolumeName(path) ? "externalVolume" : "unknown";
}

std::optional<std::string> DuplicatesSlice::beginDuplicateMemberAction(const std::string& path,
                                                                       const std::string& action) {
    std::string standardized = standardizedFilePath(path);
    const LogMetadata metadata{{"action", action},
                               {"pathCategory", duplicateMemberPathCategory(standardized)}};
    logger_.debug("member action requested", metadata);
    if (hasItemAt(standardized))
        return standardized;
    logger_.warn("member action failed because path is missing", metadata);
    // The message is passed as a closure, so its text is looked up when the closure runs.
    setDuplicateReviewLastSelectionStatusMessage([=, this] {
        return dependencies_.localization.localizedString(
            "duplicate_review.action.path_missing",
            "The selected file no longer exists at that path.");
    });
    return std::nullopt;
}

bool DuplicatesSlice::revealDuplicateMemberInFinder(const std::string& path) {
    const auto standardized = beginDuplicateMemberAction(path, std::string(openInFinderAction));
    if (!standardized)
        return false;
    peers_.revealInFinder(*standardized);
    setDuplicateReviewLastSelectionStatusMessage(std::nullopt);
    logger_.debug("member action completed", completion(openInFinderAction, true));
    return true;
}

bool DuplicatesSlice::quickLookDuplicateMember(const std::string& path) {
    const auto standardized = beginDuplicateMemberAction(path, std::string(quickLookAction));
    if (!standardized)
        return false;
    // Built in a local first and stored only once present() succeeds, so observers of the member
    // do not get a controller that shows nothing.
    auto controller = std::make_shared<DuplicateReviewQuickLookPreviewController>(
        DuplicateReviewQuickLookPreviewItem{*standardized,
                                            std::string(lastPathComponent(*standardized))});
    const bool presented = controller->present();
    if (presented) {
        duplicateReviewQuickLookPreviewController_ = std::move(controller);
        setDuplicateReviewLastSelectionStatusMessage(std::nullopt);
    } else {
        // A failed attempt also drops the controller of an earlier preview, which is why the
        // change signal below is emitted on both branches.
        duplicateReviewQuickLookPreviewController_.reset();
        setDuplicateReviewLastSelectionStatusMessage([=, this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.action.quicklook_failed",
                "The system could not preview this file.");
        });
    }
    Q_EMIT duplicateReviewQuickLookPreviewControllerChanged();
    logger_.debug("member action completed", completion(quickLookAction, presented));
    return presented;
}

// With no preview open this returns early, so repeated calls emit no extra signal.
void DuplicatesSlice::closeDuplicateReviewQuickLookPreview() {
    if (!duplicateReviewQuickLookPreviewController_)
        return;
    duplicateReviewQuickLookPreviewController_.reset();
    Q_EMIT duplicateReviewQuickLookPreviewControllerChanged();
}

// Standardizes the path as the reveal does, so both ask the map about the same string. It does not
// look at the disk: a file deleted since the scan can still give true here and be refused by the
// reveal.
bool DuplicatesSlice::canRevealDuplicateMemberInDiskMap(const std::string& path) const {
    return peers_.scan.diskMapNodeAtPath(standardizedFilePath(path)) != nullptr;
}

bool DuplicatesSlice::revealDuplicateMemberInDiskMap(const std::string& path) {
    const auto standardized = beginDuplicateMemberAction(path, std::string(revealInDiskMapAction));
    if (!standardized)
        return false;
    ScanSlice& scan = peers_.scan;
    // Checked before the request id, map path or sidebar destination change, so a refusal leaves
    // the user where they were.
    if (!scan.diskMapNodeAtPath(*standardized)) {
        logger_.warn("member action failed because disk map node is unavailable",
                     {{"action", std::string(revealInDiskMapAction)},
                      {"pathCategory", duplicateMemberPathCategory(*standardized)}});
        setDuplicateReviewLastSelectionStatusMessage([=, this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.action.disk_map_unavailable",
                "This file is not available in the current Disk Map snapshot.");
        });
        return false;
    }
    // A fresh id each time, so revealing the same file twice is two requests.
    setDuplicateReviewOpenDiskMapRequestID(UUID::random());
    // The map shows the copy's folder, with the copy selected in it.
    if (std::optional<std::vector<std::string>> chain = scan.diskMapPathChain(*standardized);
        chain && chain->size() > 1) {
        // Drops the copy itself from the chain: {root, folder, file} becomes {root, folder}. A
        // chain of one entry has no folder above it, so the map's current path is then left alone.
        chain->pop_back();
        scan.setDiskMapCurrentPath(*chain);
    }
    scan.setDiskMapSelectedPath(*standardized);
    peers_.frame.setSelectedDestination(SidebarDestination::storageCleanup);
    setDuplicateReviewLastSelectionStatusMessage(std::nullopt);
    logger_.debug("member action completed", completion(revealInDiskMapAction, true));
    return true;
}

} // namespace kelvane
