/*
 * Finds the cleanup profiles present on this machine and their sizes, and shows them as they come
 * in. refreshDevProfiles reads the provider's event stream in the background and posts the events
 * to the main thread, where they update single profiles. The closing list is then filtered,
 * sorted, completed with Docker's own estimate where there is one, and published as the new state.
 * The newest request ID decides who may write: the steps that run on the main thread compare it
 * first, so a refresh that was overtaken changes nothing. A timer starts a silent refresh at
 * launch and waits while a scan is running.
 */
#include "DevProfiles/DevProfilesProviding.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Concurrency/CancellationError.h"

#include <algorithm>
#include <cmath>

namespace kelvane {
namespace {

constexpr const char* refreshScopeTag = "kelvane.dev_cleanup.refresh";
// A progress event that moves its stage by less than this share writes nothing.
constexpr double progressThrottleFraction = 0.01;

// The provider knows only these two phases. The stages for container estimates and for the
// finished refresh are set by the slice itself.
DevCleanupRefreshStage stageOf(DevProfileRefreshPhase phase) {
    return phase == DevProfileRefreshPhase::discoveringRoots
               ? DevCleanupRefreshStage::discoveringRoots
               : DevCleanupRefreshStage::measuringSizes;
}

// A total of zero gives 0 and not a division by zero, which happens when a phase starts before its
// total is known or has nothing to do.
double fractionOf(int completedCount, int totalCount) {
    return totalCount > 0 ? static_cast<double>(completedCount) / totalCount : 0;
}

std::string flagText(bool flag) {
    return flag ? "true" : "false";
}

} // namespace

DevCleanupSlice::DockerEstimator
DevCleanupSlice::dockerSystemDFEstimator(EnvironmentLookup environment) {
    // The command-line client is built once and lives inside the returned function. The stop token
    // is not used, so an estimate that has begun runs to its end, and the caller tests for
    // cancellation afterwards.
    return [cli = ContainerRuntimeCLI(ProcessRunner(std::move(environment)))](std::stop_token) {
        DockerReclaimableEstimate estimate = dockerSystemDFReclaimable(cli);
        return DevCleanupDockerEstimate{estimate.reclaimableBytes, estimate.rows.size(),
                                        std::move(estimate.errors), estimate.availability};
    };
}

void DevCleanupSlice::refreshDevProfiles(bool userInitiated) {
    // This refresh does the work the launch timer was waiting to start, so the timer must not fire
    // on top of it.
    bootstrapDevProfilesRefreshTimer_.stop();
    // The user looks again: what an apply found gone is no news now.
    if (userInitiated)
        clearGoneNotice();
    if (devProfilesRefreshTask_)
        devProfilesRefreshTask_->cancel();
    // A silent refresh that supersedes a visible one takes over its flag and progress, which
    // would otherwise stay set for good.
    const bool visible = userInitiated || isDevProfilesRefreshing();
    const UUID requestID = UUID::random();
    const Date startedAt = now_();
    // From here on, results of an older refresh no longer match and are dropped, even those
    // already posted to the main thread.
    devProfilesRefreshRequestID_ = requestID;
    devProfilesRefreshRunning_ = true;

    // Only the number of these paths is used, as a detail of the breadcrumb.
    std::vector<std::string> coveragePaths;
    for (const DevCleanupAccessGroup& group : devCleanupAccessGroups())
        coveragePaths.push_back(group.rootPath);
    if (isCrashReportingOn()) {
        crashReporting_->setTag(refreshScopeTag, visible ? "visible_refresh" : "bootstrap_refresh");
        addBreadcrumb("runtime.dev_cleanup.refresh_started", "Dev Cleanup profile refresh started",
                      {{"visible", flagText(visible)},
                       {"coverage_paths_count", std::to_string(coveragePaths.size())}});
    }
    if (visible) {
        setIsDevProfilesRefreshing(true);
        // The progress starts at 0 out of all profiles in the catalogue, while the discovered and
        // measured counts start from the profiles still listed from an earlier refresh.
        setDevCleanupRefreshProgress(DevCleanupRefreshProgress{
            requestID, DevCleanupRefreshStage::discoveringRoots, startedAt, startedAt, 0,
            static_cast<int>(devProfiles_->profiles().size()),
            static_cast<int>(devProfileDetections_.size()), measuredDevProfileCount(), std::nullopt,
            true});
    }

    // The stream is read on the pool; each event is applied on the main thread, in order, only
    // while this refresh is still the newest. Cancelling the task closes the stream, which stops
    // the provider's walk.
    devProfilesRefreshTask_ = runInBackground([this, provider = devProfiles_, home = home_,
                                               requestID, startedAt,
                                               visible](std::stop_token stop) {
        // Stays unset until the stream delivers its closing event. That tells a refresh which
        // found nothing, an empty list, from one that broke off, no list at all.
        std::optional<std::vector<DevProfileDetection>> result;
        try {
            DevProfileRefreshStream stream = provider->refreshEvents(home);
            while (std::optional<DevProfileRefreshEvent> event = stream.next(stop)) {
                // The closing list is copied out before the event is moved into the posted
                // function below.
                if (const auto* finished =
                        std::get_if<DevProfileRefreshEvent::Finished>(&event->value))
                    result = finished->detections;
                postToMain(this, [this, event = std::move(*event), requestID, startedAt, visible] {
                    if (devProfilesRefreshRequestID_ == requestID)
                        handleDevProfileRefreshEvent(event, requestID, startedAt, visible);
                });
            }
        } catch (...) {
            // A stream that broke off ends with what it delivered.
            if (stop.stop_requested())
                return;
        }
        // Posted after the events, so the single updates are in place before the refresh is
        // closed. An existing list is published; without one, only the running state is ended.
        postToMain(this, [this, requestID, startedAt, visible, result = std::move(result)] {
            if (devProfilesRefreshRequestID_ != requestID)
                return;
            if (result)
                finishDevProfilesRefresh(*result, requestID, startedAt, visible);
            else
                endRefreshWithoutSnapshot(requestID, visible);
        });
    });
}

// Applies one event to the stored state. Detections and readiness are updated in a silent refresh
// too; only the progress depends on visible. The closing event matches no branch here, because its
// list is handled by finishDevProfilesRefresh.
void DevCleanupSlice::handleDevProfileRefreshEvent(const DevProfileRefreshEvent& event,
                                                   const UUID& requestID, Date startedAt,
                                                   bool visible) {
    // Each write replaces the whole progress value, so the last title has to be carried over or it
    // would vanish with the next event.
    const std::optional<std::string> lastTitle =
        devCleanupRefreshProgress_ ? devCleanupRefreshProgress_->lastCompletedProfileTitle
                                   : std::nullopt;
    const int detectionCount = static_cast<int>(devProfileDetections_.size());
    if (const auto* started = std::get_if<DevProfileRefreshEvent::PhaseStarted>(&event.value)) {
        // When measuring begins, profiles that were merely found or were being refined are shown
        // as waiting for their size. One that is already ready keeps its state and its earlier
        // size in the meantime.
        if (started->phase == DevProfileRefreshPhase::measuringSizes) {
            DevProfileReadinessStates states = devProfileReadinessStates_;
            for (const DevProfileDetection& detection : devProfileDetections_) {
                const auto found = states.find(detection.profile.id);
                if (found == states.end() ||
                    found->second == DevProfileReadinessState::discovered ||
                    found->second == DevProfileReadinessState::refining)
                    states[detection.profile.id] = DevProfileReadinessState::sizing;
            }
            setDevProfileReadinessStates(states);
        }
        if (visible)
            writeProgress(requestID, startedAt, stageOf(started->phase), 0, started->totalCount,
                          detectionCount, measuredDevProfileCount(), lastTitle);
    } else if (const auto* progress =
                   std::get_if<DevProfileRefreshEvent::PhaseProgress>(&event.value)) {
        if (visible)
            handlePhaseProgress(*progress, requestID, startedAt);
    } else if (const auto* discovered =
                   std::get_if<DevProfileRefreshEvent::ProfileDiscovered>(&event.value)) {
        upsertDevProfileDetection(discovered->detection);
        setReadinessState(discovered->detection.profile.id, DevProfileReadinessState::discovered);
        if (visible) {
            // A discovery event brings no completed count or total, so both are taken over from
            // the current progress. Without one, the count starts at 0 of the catalogue's size.
            const int completed =
                devCleanupRefreshProgress_ ? devCleanupRefreshProgress_->completedCount : 0;
            const int total = devCleanupRefreshProgress_
                                  ? devCleanupRefreshProgress_->totalCount
                                  : static_cast<int>(devProfiles_->profiles().size());
            writeProgress(requestID, startedAt, DevCleanupRefreshStage::discoveringRoots, completed,
                          total, discovered->discoveredCount, measuredDevProfileCount(), lastTitle);
        }
    } else if (const auto* sized =
                   std::get_if<DevProfileRefreshEvent::ProfileSized>(&event.value)) {
        upsertDevProfileDetection(sized->detection);
        setReadinessState(sized->detection.profile.id, DevProfileReadinessState::ready);
        // An older status message belongs to the time before this measurement, so it goes once the
        // new size is in.
        removeStatusMessage(sized->detection.profile.id);
        if (visible)
            writeProgress(requestID, startedAt, DevCleanupRefreshStage::measuringSizes,
                          sized->completedCount, sized->totalCount,
                          static_cast<int>(devProfileDetections_.size()), measuredDevProfileCount(),
                          localizedTitle(sized->detection.profile));
    } else if (const auto* finished =
                   std::get_if<DevProfileRefreshEvent::PhaseFinished>(&event.value)) {
        if (visible)
            writeProgress(requestID, startedAt, stageOf(finished->phase), finished->completedCount,
                          finished->totalCount, detectionCount, measuredDevProfileCount(),
                          lastTitle);
    }
    // Runs after every event, as each one may have changed the sizes or the states that the total
    // depends on.
    updateDevCleanupReclaimableStatus();
}

// Thins out a dense flow of events. A change of stage and the completion of a phase are written
// without regard to the step size. The comparison is with the last progress written, so small
// steps add up: out of 500, going from 10 to 14 is 0.8 percent and is skipped, and a following 16
// is 1.2 percent from 10 and is written.
void DevCleanupSlice::handlePhaseProgress(const DevProfileRefreshEvent::PhaseProgress& event,
                                          const UUID& requestID, Date startedAt) {
    const DevCleanupRefreshStage stage = stageOf(event.phase);
    const std::optional<DevCleanupRefreshProgress>& current = devCleanupRefreshProgress_;
    const bool stageMatches = current && current->stage == stage;
    const bool isComplete = event.totalCount > 0 && event.completedCount >= event.totalCount;
    const double oldFraction = current && current->totalCount >= 1
                                   ? fractionOf(current->completedCount, current->totalCount)
                                   : 0;
    const double newFraction = fractionOf(event.completedCount, event.totalCount);
    if (stageMatches && !isComplete &&
        std::abs(newFraction - oldFraction) < progressThrottleFraction)
        return;
    writeProgress(requestID, startedAt, stage, event.completedCount, event.totalCount,
                  static_cast<int>(devProfileDetections_.size()), measuredDevProfileCount(),
                  current ? current->lastCompletedProfileTitle : std::nullopt);
}

void DevCleanupSlice::writeProgress(const UUID& requestID, Date startedAt,
                                    DevCleanupRefreshStage stage, int completedCount,
                                    int totalCount, int discoveredCount, int measuredCount,
                                    std::optional<std::string> lastTitle, bool isVisible) {
    setDevCleanupRefreshProgress(
        DevCleanupRefreshProgress{requestID, stage, startedAt, now_(), completedCount, totalCount,
                                  discoveredCount, measuredCount, std::move(lastTitle), isVisible});
}

// Replaces the profile's entry in its place or adds it at the end, so the list does not jump
// around while a refresh runs. The sorted order comes only with the final list. A detection
// without paths is ignored and does not remove an entry that exists.
void DevCleanupSlice::upsertDevProfileDetection(const DevProfileDetection& detection) {
    if (detection.existingPaths.empty())
        return;
    std::vector<DevProfileDetection> detections = devProfileDetections_;
    // The index may not match the list, so its position is used only if it lies inside the list
    // and the entry there has the same ID.
    const auto found = devProfileDetectionIndex_.find(detection.profile.id);
    if (found != devProfileDetectionIndex_.end() && found->second < detections.size() &&
        detections[found->second].profile.id == detection.profile.id)
        detections[found->second] = detection;
    else
        detections.push_back(detection);
    setDevProfileDetections(detections);
    // The list has at least one entry at this point, so front() is valid. A choice that was
    // already made is left alone.
    if (!selectedDevProfileID_)
        setSelectedDevProfileID(devProfileDetections_.front().profile.id);
}

void DevCleanupSlice::finishDevProfilesRefresh(std::vector<DevProfileDetection> detections,
                                               const UUID& requestID, Date startedAt,
                                               bool visible) {
    // Profiles without any path are left out of the published list, and pruneDevProfileState later
    // drops what was stored for them.
    std::erase_if(detections, [](const DevProfileDetection& detection) {
        return detection.existingPaths.empty();
    });
    const std::vector<DevProfile> catalogue = devProfiles_->profiles();
    const DevCleanupTitleOrders orders(localization_, catalogue, home_);
    // The sort is stable, so entries the order treats as equal keep the sequence in which the
    // provider delivered them.
    std::stable_sort(detections.begin(), detections.end(),
                     [&](const DevProfileDetection& a, const DevProfileDetection& b) {
                         return orders.detectionBefore(a, b);
                     });
    const bool hasDocker =
        std::any_of(detections.begin(), detections.end(), [](const DevProfileDetection& detection) {
            return detection.profile.id == DevProfileID::dockerData;
        });
    // Without a Docker profile or without an estimator there is nothing to wait for, and the list
    // is published at once.
    if (!hasDocker || !dockerEstimate_) {
        publishDevProfiles(std::move(detections), requestID, startedAt, visible);
        return;
    }

    setReadinessState(DevProfileID::dockerData, DevProfileReadinessState::refining);
    // Docker's size is open again, so it is taken off the measured count: 5 becomes 4. The lower
    // bound keeps a count of 0 from turning into -1.
    if (visible)
        writeProgress(
            requestID, startedAt, DevCleanupRefreshStage::refiningContainerEstimates, 0, 1,
            static_cast<int>(detections.size()), std::max(0, measuredDevProfileCount() - 1),
            devCleanupRefreshProgress_ ? devCleanupRefreshProgress_->lastCompletedProfileTitle
                                       : std::nullopt);
    // The task is not stored, so a later refresh does not cancel it. What keeps an outdated
    // estimate out is the request ID check in applyDockerEstimate. Publishing waits for this
    // estimate, while the entries from the single events are already on view.
    runInBackground([this, estimate = dockerEstimate_, detections = std::move(detections),
                     requestID, startedAt, visible](std::stop_token stop) mutable {
        DevCleanupDockerEstimate result = estimate(stop);
        if (stop.stop_requested())
            return;
        postToMain(this, [this, detections = std::move(detections), result = std::move(result),
                          requestID, startedAt, visible]() mutable {
            applyDockerEstimate(std::move(detections), result, requestID, startedAt, visible);
        });
    });
}

// Needs a list that contains the Docker profile, since its entry is used without testing whether
// it was found. finishDevProfilesRefresh comes here only in that case. The list is published
// whether the estimate worked or not.
void DevCleanupSlice::applyDockerEstimate(std::vector<DevProfileDetection> visibleDetections,
                                          const DevCleanupDockerEstimate& estimate,
                                          const UUID& requestID, Date startedAt, bool visible) {
    if (devProfilesRefreshRequestID_ != requestID)
        return;
    constexpr DevProfileID docker = DevProfileID::dockerData;
    const auto dockerDetection = std::find_if(
        visibleDetections.begin(), visibleDetections.end(),
        [](const DevProfileDetection& detection) { return detection.profile.id == docker; });
    // Counts as failed only when there are no rows, no bytes and a first error with text. Three
    // rows together with an error are still a usable estimate, and no rows without an error mean
    // that there is nothing to reclaim.
    if (estimate.rowCount == 0 && estimate.reclaimableBytes < 1 && !estimate.errors.empty() &&
        !estimate.errors.front().empty()) {
        setReadinessState(docker, DevProfileReadinessState::failedEstimate);
        if (dockerUnavailableText(estimate.availability)) {
            // The tool's own output names no next step; the sentence does, and stands alone.
            setStatusMessage(docker, [this, availability = estimate.availability] {
                return *dockerUnavailableText(availability);
            });
            removeErrorMessages(docker);
        } else {
            // Capturing by copy takes the estimate itself and not the reference, so the message
            // can be built after this call has returned.
            setStatusMessage(docker, [=, this] {
                return itemErrorLine(estimate.errors.front(), localization_,
                                     dockerEstimateFailureSentences);
            });
            // The estimate's own sentences in the interface language, the tool's lines as they are.
            setErrorMessages(docker, [this, errors = estimate.errors] {
                std::vector<std::string> lines;
                // Shows at most three lines, however many the tool wrote.
                for (std::size_t index = 0; index < std::min<std::size_t>(3, errors.size());
                     ++index)
                    lines.push_back(itemErrorLine(errors[index], localization_,
                                                  dockerEstimateFailureSentences));
                return lines;
            });
        }
        // An estimate can also fail while the tool and its daemon are there, and then the runtime
        // does not count as missing.
        setRuntimeMissing(docker, estimate.availability != DockerAvailability::available);
    } else {
        // An answer with neither rows nor bytes leaves the size that came with the detection.
        // Otherwise Docker's own figure replaces it.
        if (estimate.rowCount > 0 || estimate.reclaimableBytes >= 1)
            dockerDetection->estimatedBytes = std::max<std::int64_t>(0, estimate.reclaimableBytes);
        setReadinessState(docker, DevProfileReadinessState::ready);
        setRuntimeMissing(docker, false);
        removeStatusMessage(docker);
        removeErrorMessages(docker);
    }
    if (visible)
        writeProgress(requestID, startedAt, DevCleanupRefreshStage::refiningContainerEstimates, 1,
                      1, static_cast<int>(visibleDetections.size()), measuredDevProfileCount(),
                      localizedTitle(dockerDetection->profile));
    publishDevProfiles(std::move(visibleDetections), requestID, startedAt, visible);
}

// Makes the list the current state and ends the refresh. Everything kept per profile is brought in
// line with the list here, so no entry stays behind for a profile that is no longer shown.
void DevCleanupSlice::publishDevProfiles(std::vector<DevProfileDetection> visibleDetections,
                                         const UUID& requestID, Date startedAt, bool visible) {
    if (devProfilesRefreshRequestID_ != requestID)
        return;
    // The IDs are collected before the list is moved away on the way to the setter.
    std::set<DevProfileID> visibleIDs;
    for (const DevProfileDetection& detection : visibleDetections)
        visibleIDs.insert(detection.profile.id);
    setDevProfileDetections(std::move(visibleDetections));
    publishDetectedProfileTitles();
    pruneDevProfileState(visibleIDs);
    DevProfileReadinessStates states = devProfileReadinessStates_;
    // try_emplace fills in only what is missing, so a failed Docker estimate is not turned into
    // ready.
    for (const DevProfileID id : visibleIDs)
        states.try_emplace(id, DevProfileReadinessState::ready);
    setDevProfileReadinessStates(states);
    // A selected profile that has disappeared is cleared first, and then the first one in the list
    // takes its place. With an empty list nothing stays selected.
    if (selectedDevProfileID_ && !visibleIDs.contains(*selectedDevProfileID_))
        setSelectedDevProfileID(std::nullopt);
    if (!selectedDevProfileID_ && !devProfileDetections_.empty())
        setSelectedDevProfileID(devProfileDetections_.front().profile.id);
    setDevProfilesLastRefreshedAt(now_());
    devProfilesRefreshTask_.reset();
    devProfilesRefreshRunning_ = false;
    updateDevCleanupReclaimableStatus();

    const int published = static_cast<int>(devProfileDetections_.size());
    if (isCrashReportingOn()) {
        // An overtaken refresh never gets this far, so it cannot take away the tag that the newer
        // one has set.
        endRefreshScopeTag();
        addBreadcrumb("runtime.dev_cleanup.refresh_finished",
                      "Dev Cleanup profile refresh finished",
                      {{"visible", flagText(visible)},
                       {"visible_profiles", std::to_string(published)},
                       {"measured_profiles", std::to_string(measuredDevProfileCount())}});
    }
    if (visible) {
        // The flag goes down before the closing progress is written, and that progress is marked
        // as not visible. It shows all published profiles as completed, for example 7 of 7.
        setIsDevProfilesRefreshing(false);
        writeProgress(requestID, startedAt, DevCleanupRefreshStage::finished, published, published,
                      published, measuredDevProfileCount(),
                      devCleanupRefreshProgress_
                          ? devCleanupRefreshProgress_->lastCompletedProfileTitle
                          : std::nullopt,
                      false);
    }
}

// Ends a refresh that delivered no closing list. The profiles updated by its events stay as they
// are, nothing is pruned, and the time of the last refresh is not moved. The progress is removed
// instead of being shown as finished.
void DevCleanupSlice::endRefreshWithoutSnapshot(const UUID& requestID, bool visible) {
    if (devProfilesRefreshRequestID_ != requestID)
        return;
    devProfilesRefreshTask_.reset();
    devProfilesRefreshRunning_ = false;
    if (visible) {
        setIsDevProfilesRefreshing(false);
        setDevCleanupRefreshProgress(std::nullopt);
    }
    if (isCrashReportingOn()) {
        endRefreshScopeTag();
        addBreadcrumb("runtime.dev_cleanup.refresh_finished_without_snapshot",
                      "Dev Cleanup profile refresh finished without a snapshot",
                      {{"visible", flagText(visible)}});
    }
}

// Returns nullopt when Docker is available, which applyDockerEstimate takes as the sign to show
// the tool's own errors.
std::optional<std::string>
DevCleanupSlice::dockerUnavailableText(DockerAvailability availability) const {
    switch (availability) {
    case DockerAvailability::available:
        return std::nullopt;
    case DockerAvailability::toolMissing:
        return localizedText("dev_cleanup.status.docker_cli_missing",
                             "Docker's command-line tool was not found. Install Docker, then "
                             "press Refresh.");
    case DockerAvailability::daemonUnreachable:
        return localizedText("dev_cleanup.status.docker_daemon_not_running",
                             "The Docker daemon is not running. Start the Docker service, then "
                             "press Refresh.");
    }
    return std::nullopt;
}

void DevCleanupSlice::setRuntimeMissing(DevProfileID id, bool missing) {
    std::set<DevProfileID> without = devProfilesWithoutRuntime_;
    if (missing)
        without.insert(id);
    else
        without.erase(id);
    setDevProfilesWithoutRuntime(std::move(without));
}

// Drops whatever is stored for profiles outside the given set. The setters receive filtered
// copies, so the stored collections are not changed while they are being walked.
void DevCleanupSlice::pruneDevProfileState(const std::set<DevProfileID>& visible) {
    const auto keepVisible = [&](auto collection) {
        std::erase_if(collection, [&](const auto& entry) {
            // Tells the two kinds of collection apart at compile time: a map entry has its ID in
            // first, and an entry of a set is the ID itself.
            if constexpr (requires { entry.first; })
                return !visible.contains(entry.first);
            else
                return !visible.contains(entry);
        });
        return collection;
    };
    std::map<DevProfileID, CleanupResult> dryRuns = devProfileDryRunResults_;
    // The dry run results are handed to their setter only if something was removed; the
    // collections below are set in any case.
    if (std::erase_if(dryRuns, [&](const auto& entry) { return !visible.contains(entry.first); }) >
        0)
        setDevProfileDryRunResults(std::move(dryRuns));
    setDevProfileStatusMessages(keepVisible(devProfileStatusMessages_));
    setDevProfileErrorMessages(keepVisible(devProfileErrorMessages_));
    setDevProfileLastDryRunPaths(keepVisible(devProfileLastDryRunPaths_));
    setDevProfileSelectedPaths(keepVisible(devProfileSelectedPaths_));
    setDevProfileLastDryRunDockerPlan(keepVisible(devProfileLastDryRunDockerPlan_));
    setDevProfileGuidedPreflight(keepVisible(devProfileGuidedPreflight_));
    setDevProfileDryRunInProgress(keepVisible(devProfileDryRunInProgress_));
    setDevProfileApplyInProgress(keepVisible(devProfileApplyInProgress_));
    setDevProfilePreflightInProgress(keepVisible(devProfilePreflightInProgress_));
    setDevProfilesWithoutRuntime(keepVisible(devProfilesWithoutRuntime_));
    setDevProfileReadinessStates(keepVisible(devProfileReadinessStates_));
}

// Looks at the scan alone, as the only disk work that holds back the refresh at launch.
bool DevCleanupSlice::isDiskWorkActive() const {
    return peers_.scan.scanState().isScanning();
}

void DevCleanupSlice::scheduleBootstrapDevProfilesRefresh() {
    bootstrapDevProfilesRefreshTimer_.start(peers_.bootstrapDevProfilesRefreshDelay);
}

// Gives up if profiles are already listed or a visible refresh is running. During a scan it
// restarts the timer with the same delay, so it tries again and again until the scan is over. The
// refresh it starts is silent and shows no progress.
void DevCleanupSlice::runBootstrapDevProfilesRefresh() {
    bootstrapDevProfilesRefreshTimer_.stop();
    if (!devProfileDetections_.empty() || isDevProfilesRefreshing())
        return;
    if (isDiskWorkActive()) {
        if (isCrashReportingOn())
            addBreadcrumb("runtime.dev_cleanup.bootstrap_refresh_postponed",
                          "Bootstrap Dev Cleanup refresh postponed during active disk work",
                          {{"scan_running", flagText(peers_.scan.scanState().isScanning())},
                           {"duplicate_files_running", flagText(false)},
                           {"duplicate_folders_running", flagText(false)}});
        scheduleBootstrapDevProfilesRefresh();
        return;
    }
    refreshDevProfiles(false);
}

// The pointer is tested first, so the later conditions and the callers that rely on a true result
// may use the client. Both the user's setting and the client itself have to be switched on.
bool DevCleanupSlice::isCrashReportingOn() const {
    return crashReporting_ && peers_.crashReportingEnabled() && crashReporting_->isEnabled();
}

// Uses the client without a test, so callers ask isCrashReportingOn first. The same holds for
// endRefreshScopeTag.
void DevCleanupSlice::addBreadcrumb(std::string category, std::string message,
                                    std::map<std::string, std::string> data) {
    crashReporting_->addBreadcrumb({CrashReportLevel::info, std::move(category), "state",
                                    "kelvane.runtime", std::move(message), std::move(data)});
}

void DevCleanupSlice::endRefreshScopeTag() {
    crashReporting_->removeTag(refreshScopeTag);
}

} // namespace kelvane
