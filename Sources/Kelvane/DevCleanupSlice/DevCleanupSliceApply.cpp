/*
 * Carries out the cleanup of a profile and brings the detections, disk scan, history and undo
 * offer in line with its result. applyDevProfile checks the preconditions on the calling thread,
 * marks the profile as in progress and starts either a move to the Trash or a set of Docker
 * commands in the background. The result is posted to the main thread, where the matching finish
 * method first ends the apply and then updates the other state. Between beginJoinedUndoOffer and
 * endJoinedUndoOffer, Trash applies share one undo offer and put off their refresh to the end.
 * Completion waiters are queued when an apply ends or is refused.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsService.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/DevProfileGuidance.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlan.h"
#include "Kelvane/DevCleanupSlice/DockerContainerStop.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/ListText.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// The paths a cleanup removed, and those that were already gone.
std::set<std::string> gonePaths(const CleanupResult& result) {
    // Both this set and the lookups in remainingPaths use standardized paths, so two spellings of
    // one path still match. Errors with any reason but missingPath leave their path out, because
    // the item is still on disk.
    std::set<std::string> gone;
    for (const std::string& path : result.successfulPaths)
        gone.insert(standardizedFilePath(path));
    for (const CleanupItemError& error : result.itemErrors)
        if (error.reason == CleanupErrorReason::missingPath)
            gone.insert(standardizedFilePath(error.path));
    return gone;
}

// Returns the surviving paths in their original spelling and order; standardizing serves the
// comparison only.
std::vector<std::string> remainingPaths(const std::vector<std::string>& existingPaths,
                                        const std::set<std::string>& gone) {
    std::vector<std::string> remaining;
    for (const std::string& path : existingPaths)
        if (!gone.contains(standardizedFilePath(path)))
            remaining.push_back(path);
    return remaining;
}

// A path that is gone holds nothing, as an empty folder does.
void lookAtRemainingPath(const std::string& path, DevCleanupSlice::RemainingPaths& remaining) {
    if (!pathExists(path) || DefaultDevProfilesProvider::isEmptyFolder(path))
        remaining.emptied.insert(path);
    else
        remaining.sizes[path] = pathByteSize(path);
}

} // namespace

// Runs the checks in order and stops at the first that fails, leaving a status message and no
// progress mark. Callers can therefore tell a refused apply from a started one by looking at
// devProfileApplyInProgress_ right after the call.
void DevCleanupSlice::applyDevProfile(DevProfileID id, bool allowRisky) {
    const DevProfileDetection* found = devProfileDetection(id);
    if (!found)
        return;
    // A copy, because the background work and its finish outlive this call, and the detection list
    // can be replaced in the meantime.
    const DevProfileDetection detection = *found;
    // Within a batch the notice gathers every profile the batch drops.
    if (!joinsUndoOffer_)
        clearGoneNotice();
    // The recipe captures string views, not the text behind them, and can be evaluated again
    // later. Keys and English texts passed here must therefore be string literals or otherwise
    // live as long as the program.
    const auto refuse = [&](std::string_view key, std::string_view english) {
        setStatusMessage(id, [=, this] { return localizedText(key, english); });
    };
    if (!isDevProfileReady(id))
        return refuse("dev_cleanup.status.wait_for_profile_ready_before_apply",
                      "Wait until the profile is ready before applying cleanup.");
    if (detection.existingPaths.empty())
        return refuse("dev_cleanup.status.no_existing_paths_to_clean",
                      "No detected paths are available to clean.");
    std::vector<std::string> paths = selectedGuidedRemovalPaths(id);
    if (paths.empty())
        return refuse("dev_cleanup.status.select_review_items_before_apply",
                      "Select at least one item before applying cleanup.");
    // Only a reference into the local copy, but the recipe below captures by value and so holds a
    // profile of its own.
    const DevProfile& profile = detection.profile;
    if (!profile.cleanupEnabled) {
        // A note no catalogue holds reads the same in every language.
        setStatusMessage(id, [=, this] {
            return localizedDevProfileGuidance(localization_, id)
                .value_or(profile.guidance.value_or("This profile is read-only in MVP."));
        });
        return;
    }
    // Whatever is not rated safe counts as risky, so Caution and Dangerous profiles pass through
    // the same gates: the caller's consent, a stored preflight without blockers and a dry run that
    // is still fresh.
    const bool isRisky = profile.risk != RiskLevel::safe;
    if (isRisky && !allowRisky)
        return refuse("dev_cleanup.status.review_and_apply_required",
                      "Review & Apply is required for Caution and Dangerous profiles.");
    if (isRisky) {
        // The stored record decides even while a new preflight runs.
        const auto preflight = devProfileGuidedPreflight_.find(id);
        if (preflight == devProfileGuidedPreflight_.end())
            return refuse("dev_cleanup.status.run_guided_preflight_before_risky_apply",
                          "Run guided preflight before risky apply.");
        if (!preflight->second.blockers.empty())
            return refuse("dev_cleanup.status.preflight_blocked_resolve_first",
                          "Preflight blocked apply. Resolve blockers first.");
        if (requiresFreshDryRun(id))
            return refuse("dev_cleanup.status.run_dry_run_current_paths_before_risky_apply",
                          "Run Dry Run for the current paths before risky apply.");
    }
    // Applies to safe profiles too, which skip the block above.
    if (devProfilePreflightInProgress_.contains(id))
        return refuse("dev_cleanup.status.preflight_still_running", "Preflight is still running.");

    // Marked before the background work starts, so that applyDevProfileWithCompletionWaiter finds
    // the mark as soon as this method returns. The set is copied, changed and passed through its
    // setter rather than edited in place.
    std::set<DevProfileID> inProgress = devProfileApplyInProgress_;
    inProgress.insert(id);
    setDevProfileApplyInProgress(inProgress);
    clearErrorMessages(id);
    setStatusMessage(id, [=, this] {
        return isRisky ? localizedText("dev_cleanup.status.applying_guided_cleanup",
                                       "Applying guided cleanup...")
                       : localizedText("dev_cleanup.status.applying_safe_cleanup",
                                       "Applying safe cleanup...");
    });
    // Docker data is cleaned by commands that follow the current plan, so the selected paths are
    // not passed on; the other profiles move exactly those paths to the Trash.
    if (id == DevProfileID::dockerData)
        startDockerApply(id, detection);
    else
        startTrashApply(id, std::move(paths), detection);
}

void DevCleanupSlice::startTrashApply(DevProfileID id, std::vector<std::string> paths,
                                      const DevProfileDetection& detection) {
    // Granted roots need no opening here: the application is not sandboxed. The paths that
    // remain are measured here too, so that the finish does not walk folders on the main thread.
    std::vector<std::string> unmapped = scannedPathsTheMapLacks(paths);
    runInBackground([this, engine = actions_, id, paths = std::move(paths), detection,
                     unmapped = std::move(unmapped),
                     findHandOvers = peers_.scan.linkedBytesHandOverSearch()](std::stop_token) {
        // Has to come before the move, since afterwards nothing is left at the old paths to
        // measure. Only paths the disk map has no node for are walked.
        std::map<std::string, std::int64_t> sizesBeforeMove;
        for (const std::string& path : unmapped)
            sizesBeforeMove[path] = pathByteSize(path);
        CleanupResult result = engine->perform(CleanupActionKind::moveToTrash, paths, false);
        // Looks at the detected paths that survive, not just the selected ones, because the new
        // size of the profile is the sum over all that remain.
        RemainingPaths remaining =
            lookAtPaths(remainingPaths(detection.existingPaths, gonePaths(result)));
        std::vector<LinkedBytesHandOver> handOvers = findHandOvers(result);
        postToMain(this, [this, id, result = std::move(result), detection,
                          remaining = std::move(remaining),
                          sizesBeforeMove = std::move(sizesBeforeMove),
                          handOvers = std::move(handOvers)] {
            finishDevProfileApply(id, result, detection, remaining, sizesBeforeMove, handOvers);
        });
    });
}

void DevCleanupSlice::startDockerApply(DevProfileID id, const DevProfileDetection& detection) {
    // Taken once before the work starts, so the commands and the preset named in the final status
    // agree even if the choice changes during the run.
    const DockerCleanupPlanSignature plan = currentDockerPlan();
    runInBackground([this, cli = containerCLI(), id, plan, detection](std::stop_token) {
        CleanupResult result = applyDockerCleanup(cli, plan);
        postToMain(this, [this, id, result = std::move(result), plan, detection] {
            finishDockerApply(id, result, plan.preset, detection);
        });
    });
}

void DevCleanupSlice::addDevProfileApplyCompletionWaiter(std::function<void()> waiter,
                                                         DevProfileID id) {
    devProfileApplyCompletionWaiters_[id].push_back(std::move(waiter));
}

void DevCleanupSlice::applyDevProfileWithCompletionWaiter(std::function<void()> waiter,
                                                          DevProfileID id, bool allowRisky) {
    // The waiter is added first, so that it is in place whenever the apply ends. A refused apply
    // never reaches a finish, so the check below resumes the waiters itself; otherwise they would
    // be left waiting.
    addDevProfileApplyCompletionWaiter(std::move(waiter), id);
    applyDevProfile(id, allowRisky);
    if (!devProfileApplyInProgress_.contains(id))
        resumeDevProfileApplyCompletionWaiters(id);
}

void DevCleanupSlice::resumeDevProfileApplyCompletionWaiters(DevProfileID id) {
    const auto found = devProfileApplyCompletionWaiters_.find(id);
    if (found == devProfileApplyCompletionWaiters_.end())
        return;
    // The list is taken out and erased before anything is queued, so a waiter that starts another
    // apply and adds a new waiter puts it in a fresh list.
    std::vector<std::function<void()>> waiters = std::move(found->second);
    devProfileApplyCompletionWaiters_.erase(found);
    // Queued, so that the waiters see the whole outcome of the finish that resumed them.
    for (std::function<void()>& waiter : waiters)
        postToMain(this, std::move(waiter));
}

// Opens a batch. The offer ID is cleared so that the first apply shows a new toast instead of
// joining one from an earlier batch, and the gone notice starts empty because applies inside the
// batch only add to it.
void DevCleanupSlice::beginJoinedUndoOffer() {
    joinsUndoOffer_ = true;
    joinedUndoOfferID_.reset();
    clearGoneNotice();
}

void DevCleanupSlice::endJoinedUndoOffer() {
    joinsUndoOffer_ = false;
    joinedUndoOfferID_.reset();
    // Reads and clears the flag in one step. Three Trash applies in a batch thus lead to a single
    // refresh here, and the next batch does not inherit the request.
    if (std::exchange(refreshesAfterJoinedApplies_, false))
        refreshDevProfiles(false);
}

void DevCleanupSlice::refreshAfterApply() {
    if (joinsUndoOffer_)
        refreshesAfterJoinedApplies_ = true;
    else
        refreshDevProfiles(false);
}

// In a batch the first result shows a toast and stores its ID, and later results are added to that
// toast. If joining fails, a new toast is shown and its ID replaces the stored one, so the results
// that follow join the newer toast. Outside a batch no ID is stored.
void DevCleanupSlice::offerUndo(const CleanupResult& result, std::optional<UUID> historyEntryID) {
    if (joinsUndoOffer_ && joinedUndoOfferID_ &&
        peers_.cleanup.joinUndoMoveToast(*joinedUndoOfferID_, result.undoRecords,
                                         result.successfulFreedBytes, historyEntryID))
        return;
    const UUID offerID =
        peers_.cleanup.showUndoMoveToast(result.undoRecords, result.successfulFreedBytes,
                                         historyEntryID, SidebarDestination::devCleanup);
    if (joinsUndoOffer_)
        joinedUndoOfferID_ = offerID;
}

// Common start of both finishes. The progress mark goes before the waiters are resumed, so that
// they find the apply ended. The dry run is dropped because it described the paths as they were
// before the cleanup.
void DevCleanupSlice::endApply(DevProfileID id, const CleanupResult& result) {
    std::set<DevProfileID> inProgress = devProfileApplyInProgress_;
    inProgress.erase(id);
    setDevProfileApplyInProgress(inProgress);
    resumeDevProfileApplyCompletionWaiters(id);
    eraseDevProfileDryRun(id);
    setErrorLines(id, result);
}

// Runs on the main thread with sizes and hand-overs already gathered in the background. The order
// matters in two places: the detection is updated before the gone notice asks whether the profile
// is still listed, and the history entry is made before the undo offer that refers to it.
void DevCleanupSlice::finishDevProfileApply(
    DevProfileID id, const CleanupResult& result, const DevProfileDetection& detection,
    const RemainingPaths& remaining, const std::map<std::string, std::int64_t>& sizesBeforeMove,
    const std::vector<LinkedBytesHandOver>& handOvers) {
    endApply(id, result);
    // What went to the Trash leaves the disk scan's lists, map and totals too, but for the data
    // of files that keep another name; its undo brings it back there through the shared offer.
    peers_.scan.removeCleanedItems(cleanedItems(result, sizesBeforeMove), handOvers);
    // The counts are copied into the recipe because the result is only a reference and the text
    // may be built again after this call, for example in another language.
    setStatusMessage(id, [=, this, done = result.successfulItemsCount,
                          total = result.attemptedItemsCount,
                          freedBytes = result.successfulFreedBytes] {
        return countedItemsStatusText("dev_cleanup.status.applied_cleanup",
                                      "Applied cleanup: moved %@ / {count, plural, =1 {# item} "
                                      "other {# items}} · %@ reclaimed.",
                                      done, total, freedBytes);
    });
    updateDetectionAfterApply(id, result, remaining);
    noteGoneProfile(detection.profile, result);
    std::optional<UUID> historyEntryID;
    // Without a moved item there is no history entry, and the ID stays empty.
    if (result.successfulItemsCount >= 1)
        historyEntryID = peers_.cleanup.recordCleanupOperation(CleanupActionKind::moveToTrash,
                                                               result.successfulItemsCount,
                                                               result.successfulFreedBytes, now_());
    if (!result.undoRecords.empty())
        offerUndo(result, historyEntryID);
    // If nothing was attempted, the disk was not touched and the detections need no refresh.
    if (result.attemptedItemsCount >= 1)
        refreshAfterApply();
    if (detection.profile.risk != RiskLevel::safe) {
        // The next risky apply needs a new preflight and a new choice.
        DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
        if (preflights.erase(id) > 0)
            setDevProfileGuidedPreflight(preflights);
        DevProfilePathSets selections = devProfileSelectedPaths_;
        if (selections.erase(id) > 0)
            setDevProfileSelectedPaths(selections);
    }
    trackApplied(id, result, detection.profile.risk);
}

// Finish for the command route. There are no moved files here, so the disk scan is not changed and
// no undo is offered; the refresh, not a path update, brings the new size of the profile.
void DevCleanupSlice::finishDockerApply(DevProfileID id, const CleanupResult& result,
                                        DockerCleanupPreset preset,
                                        const DevProfileDetection& detection) {
    endApply(id, result);
    setStatusMessage(id, [=, this, done = result.successfulItemsCount,
                          total = result.attemptedItemsCount,
                          freedBytes = result.successfulFreedBytes] {
        return formatString(
            localizedText("dev_cleanup.status.applied_docker_cleanup",
                          "Applied Docker cleanup (%@): %@ / %@ commands completed · %@ "
                          "reclaimed."),
            localization_.interfaceLocale(), dockerCleanupPresetTitle(preset).toStdString(),
            groupedIntegerText(done, localization_.interfaceLocale()),
            groupedIntegerText(total, localization_.interfaceLocale()),
            fileByteCountFormatter(freedBytes, localization_.interfaceLocale()));
    });
    // Prunes free space without moving files: only reclaimed bytes make an operation.
    if (result.successfulFreedBytes >= 1)
        peers_.cleanup.recordCleanupOperation(CleanupActionKind::deletePermanently,
                                              result.successfulItemsCount,
                                              result.successfulFreedBytes, now_());
    refreshDevProfiles(false);
    DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
    if (preflights.erase(id) > 0)
        setDevProfileGuidedPreflight(preflights);
    trackApplied(id, result, detection.profile.risk);
}

// Built from the undo records, so that just the items with a Trash record leave the scan.
// Attempted paths that failed have none and stay in the lists.
std::vector<CleanedItem>
DevCleanupSlice::cleanedItems(const CleanupResult& result,
                              const std::map<std::string, std::int64_t>& sizesBeforeMove) const {
    std::vector<CleanedItem> items;
    for (const TrashUndoRecord& record : result.undoRecords) {
        const std::string path = standardizedFilePath(record.originalPath);
        const auto measured = sizesBeforeMove.find(path);
        // The keys were standardized when measured, which is why the path is standardized before
        // the lookup. The size is 0 for a path that was not measured beforehand, such as one the
        // map has a node for or one outside the scanned root.
        items.push_back(CleanedItem{path, measured != sizesBeforeMove.end() ? measured->second : 0,
                                    ScanSlice::trashedItemKind(record)});
    }
    return peers_.scan.cleanedItemsAsScanned(std::move(items));
}

// Picks the paths that lie in the scanned root but have no map node, so their size must be
// measured before the move. Without a scan session there is nothing to correct, and the result is
// empty.
std::vector<std::string>
DevCleanupSlice::scannedPathsTheMapLacks(const std::vector<std::string>& paths) const {
    const std::optional<ScanSession>& session = peers_.scan.latestSession();
    std::vector<std::string> lacking;
    if (!session)
        return lacking;
    for (const std::string& path : paths) {
        std::string standardized = standardizedFilePath(path);
        if (isPathInside(session->rootPath, standardized) &&
            peers_.scan.diskMapNodeAtPath(standardized) == nullptr)
            lacking.push_back(std::move(standardized));
    }
    return lacking;
}

void DevCleanupSlice::noteGoneProfile(const DevProfile& profile, const CleanupResult& result) {
    const bool foundGone =
        std::ranges::any_of(result.itemErrors, [](const CleanupItemError& error) {
            return error.reason == CleanupErrorReason::missingPath;
        });
    // The notice is for a profile that vanished by itself: nothing was moved, at least one path
    // was missing, and the profile has already left the detections. If one of two folders was
    // missing and the other still holds data, the profile stays listed and no notice appears.
    if (result.successfulItemsCount > 0 || !foundGone || devProfileDetection(profile.id))
        return;
    goneProfiles_.push_back(profile);
    // The recipe gets its own copy of the list, so clearing goneProfiles_ later does not change a
    // notice already set. The number of profiles selects the plural form: one title gives the
    // singular sentence, two or more give the other with the titles joined.
    setDevProfilesGoneNotice(TextRecipe<QString>([this, profiles = goneProfiles_] {
        std::vector<std::string> titles;
        for (const DevProfile& gone : profiles)
            titles.push_back(localizedTitle(gone));
        const std::string format =
            pluralText(localization_, "dev_cleanup.status.profiles_gone_before_apply",
                       "{count, plural, =1 {Nothing was moved from %@: its folders were no longer "
                       "on disk when the cleanup started, so it left the list.} other {Nothing "
                       "was moved from %@: their folders were no longer on disk when the cleanup "
                       "started, so they left the list.}}",
                       static_cast<std::int64_t>(profiles.size()));
        const InterfaceLocale locale = localization_.interfaceLocale();
        return formatString(format, locale, listText(titles, locale));
    }));
}

void DevCleanupSlice::clearGoneNotice() {
    goneProfiles_.clear();
    setDevProfilesGoneNotice(QString());
}

void DevCleanupSlice::trackApplied(DevProfileID id, const CleanupResult& result, RiskLevel risk) {
    trackProfileOutcome(AnalyticsEvent::devCleanupApplied, id, result, risk,
                        AnalyticsPropertyKey::freedBytesBucket, result.successfulFreedBytes,
                        AppStoreReviewValueMoment::cleanupApplied);
}

void DevCleanupSlice::updateDetectionAfterApply(DevProfileID id, const CleanupResult& result,
                                                const RemainingPaths& lookedAt) {
    // Looked up again instead of using the copy from the start, because the profile may have left
    // the list or changed its paths while the cleanup ran.
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection)
        return;
    const std::set<std::string> gone = gonePaths(result);
    if (gone.empty())
        return;
    adoptRemainingPaths(id, remainingPaths(detection->existingPaths, gone), lookedAt);
}

// Uses only its argument and no state of the slice, which lets startTrashApply call it from the
// background.
DevCleanupSlice::RemainingPaths
DevCleanupSlice::lookAtPaths(const std::vector<std::string>& paths) {
    RemainingPaths looked;
    for (const std::string& path : paths)
        lookAtRemainingPath(path, looked);
    return looked;
}

// Makes the given paths the whole content of the profile, leaving out those that are gone or
// empty. With a 300-byte folder, a 200-byte folder and an empty one, the profile keeps two paths
// and 500 bytes. If none is left, the profile leaves the list together with its readiness state,
// dry run and preflight.
void DevCleanupSlice::adoptRemainingPaths(DevProfileID id, const std::vector<std::string>& paths,
                                          RemainingPaths looked) {
    if (!devProfileDetection(id))
        return;
    std::vector<std::string> remaining;
    for (const std::string& path : paths) {
        // Covers paths the background did not look at, for instance ones detected since the apply
        // began. They are measured on the calling thread, so callers should pass in what they
        // already know.
        if (!looked.sizes.contains(path) && !looked.emptied.contains(path))
            lookAtRemainingPath(path, looked);
        if (!looked.emptied.contains(path))
            remaining.push_back(path);
    }
    std::vector<DevProfileDetection> detections = devProfileDetections_;
    // Read before the erase below, which shifts the later entries; the index is rebuilt at the end
    // for that reason. at() throws for an unknown ID, hence the check at the top.
    const std::size_t position = devProfileDetectionIndex_.at(id);
    if (remaining.empty()) {
        detections.erase(detections.begin() + static_cast<std::ptrdiff_t>(position));
        setDevProfileDetections(detections);
        publishDetectedProfileTitles();
        DevProfileReadinessStates states = devProfileReadinessStates_;
        if (states.erase(id) > 0)
            setDevProfileReadinessStates(states);
        // Comes after the new list is set, so that the front entry is a profile that still exists.
        // With no profiles left the selection becomes empty.
        if (selectedDevProfileID_ == id)
            setSelectedDevProfileID(devProfileDetections_.empty()
                                        ? std::nullopt
                                        : std::optional(devProfileDetections_.front().profile.id));
        eraseDevProfileDryRun(id);
        DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
        if (preflights.erase(id) > 0)
            setDevProfileGuidedPreflight(preflights);
    } else {
        std::int64_t size = 0;
        // at() finds an entry for every path here: a path is kept only if it was not emptied, and
        // such a path has been given a size.
        for (const std::string& path : remaining)
            size += looked.sizes.at(path);
        DevProfileDetection& updated = detections[position];
        updated.existingPaths = std::move(remaining);
        updated.estimatedBytes = size;
        setDevProfileDetections(detections);
        setReadinessState(id, DevProfileReadinessState::ready);
    }
    rebuildDevProfileDetectionIndex();
    updateDevCleanupReclaimableStatus();
}

void DevCleanupSlice::stopRunningDockerContainers() {
    // One stop at a time. The flag is set before the work is queued, so a second call in the
    // meantime does nothing.
    if (isDockerStopInProgress())
        return;
    // Being constexpr, it can be used inside the lambdas below without a capture.
    constexpr DevProfileID docker = DevProfileID::dockerData;
    setIsDockerStopInProgress(true);
    clearErrorMessages(docker);
    setStatusMessage(docker,
                     [=, this] { return dockerContainerStopInProgressStatus(localization_); });
    runInBackground([this, cli = containerCLI()](std::stop_token) {
        // Qualified because the member of the same name would hide the free function.
        DockerContainerStopRun run = kelvane::stopRunningDockerContainers(cli);
        postToMain(this, [this, run = std::move(run)] {
            // Cleared first, so that the preflight started at the end does not run while a stop
            // still counts as in progress.
            setIsDockerStopInProgress(false);
            // Keeps the raw run instead of finished text, so that the messages can be built again
            // from it in the current language.
            setErrorMessages(docker, [this, run] {
                return dockerContainerStopOutcome(run, localization_).errorMessages;
            });
            setStatusMessage(docker, [this, run] {
                return dockerContainerStopOutcome(run, localization_).statusMessage;
            });
            if (dockerContainerStopOutcome(run, localization_).rerunsPreflight)
                runGuidedPreflight(docker);
        });
    });
}

} // namespace kelvane
