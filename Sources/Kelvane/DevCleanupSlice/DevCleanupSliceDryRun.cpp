/*
 * Tries out a profile's cleanup in the background and records the outcome, so that the apply gates
 * can later compare it with the current selection. runDevProfileDryRun checks the preconditions,
 * copies what the work needs and starts a background task, one kind for Docker and one for file
 * paths. The task posts back to the main thread, where the matching finish method first calls
 * endDryRun and then updates the size estimate, the status text and the analytics. Shared maps are
 * changed by copying the member, editing the copy and handing it to the setter. Status and error
 * texts are passed on as callables that build their wording when called.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlan.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

// The Docker cleanup's own refusals, which it writes in English beside the tool's output.
constexpr ItemErrorSentence dockerItemErrorSentences[] = {
    dockerRunningCheckFailedSentence,
    dockerContainersRunningSentence,
    dockerEstimateFailureSentences[0],
    dockerEstimateFailureSentences[1],
    dockerEstimateFailureSentences[2],
    {"dev_cleanup.docker.error.estimate_unavailable",
     "Unable to build Docker reclaimable estimate."},
};

} // namespace

// The early exits differ in what they leave behind. An unknown profile changes nothing, one that
// is not ready gets a message but keeps its previous dry run, and one with no paths to work on
// loses its previous dry run too.
void DevCleanupSlice::runDevProfileDryRun(DevProfileID id) {
    const DevProfileDetection* found = devProfileDetection(id);
    if (!found)
        return;
    if (!canStartDevProfileWork(id)) {
        setStatusMessage(id, [=, this] {
            return localizedText("dev_cleanup.status.wait_for_profile_ready_before_dry_run",
                                 "Wait until the profile is ready before running Dry Run.");
        });
        return;
    }
    // The finish step runs later, when the detections may have been replaced, so the tasks carry
    // this copy. The risk level reported at the end is therefore the one from the start of the
    // run.
    const DevProfileDetection detection = *found;
    std::vector<std::string> paths = selectedGuidedRemovalPaths(id);
    std::optional<TextRecipe<std::string>> refusal;
    if (detection.existingPaths.empty()) {
        refusal = [this] {
            return localizedText("dev_cleanup.status.no_existing_paths_for_dry_run",
                                 "No detected paths are available for Dry Run.");
        };
    } else if (paths.empty()) {
        refusal = [this] {
            const KeyedText& text = selectReviewItemsBeforeDryRunText();
            return localizedText(text.key, text.english);
        };
    }
    // Dropping the stored dry run makes requiresFreshDryRun ask for a new one as soon as something
    // is selected again; an earlier run of the same paths no longer counts.
    if (refusal) {
        setStatusMessage(id, std::move(*refusal));
        eraseDevProfileDryRun(id);
        return;
    }

    // endDryRun takes this mark away again, so work started below has to end in one of the two
    // finish methods, or the profile stays marked as running.
    std::set<DevProfileID> inProgress = devProfileDryRunInProgress_;
    inProgress.insert(id);
    setDevProfileDryRunInProgress(inProgress);
    clearErrorMessages(id);
    setStatusMessage(id, [=, this] {
        return localizedText("dev_cleanup.status.dry_run_in_progress", "Dry Run in progress...");
    });
    peers_.countDryRunStarted();

    // Neither kind is kept as a handle: a dry run cannot be cancelled, and a second one of the
    // same profile simply runs as well, the later finish winning.
    if (id == DevProfileID::dockerData) {
        // Read before the task starts, so the signature stored at the end describes the options
        // that were really used. If the user changes an option meanwhile, requiresFreshDryRun sees
        // the difference.
        const DockerCleanupPlanSignature plan = currentDockerPlan();
        // The Docker work is driven by the plan alone; the paths travel along only for endDryRun
        // to record. The captures are evaluated here, so containerCLI() is called before the task
        // begins.
        runInBackground([this, cli = containerCLI(), id, paths = std::move(paths), plan,
                         detection](std::stop_token) {
            CleanupResult result = dockerDryRunResult(cli, plan);
            postToMain(this, [this, id, result = std::move(result), paths, plan, detection] {
                finishDockerDryRun(id, result, paths, plan, detection);
            });
        });
        return;
    }
    // Granted roots need no opening here: the application is not sandboxed.
    runInBackground(
        [this, engine = actions_, id, paths = std::move(paths), detection](std::stop_token) {
            CleanupResult result = engine->perform(CleanupActionKind::moveToTrash, paths, true);
            // adoptDryRunSizes has to add up sizes per review item, which the one total in the
            // result does not allow, so the paths are measured singly. This happens in the task
            // because walking large folders would hold up the main thread. Both sides standardize
            // the path, otherwise the lookup would miss.
            std::map<std::string, std::int64_t> measuredSizes;
            for (const std::string& path : paths)
                measuredSizes[standardizedFilePath(path)] = pathByteSize(path);
            postToMain(this, [this, id, result = std::move(result), paths, detection,
                              measuredSizes = std::move(measuredSizes)] {
                finishDevProfileDryRun(id, result, paths, detection, measuredSizes);
            });
        });
}

// Common first step of both finish methods. The paths are those captured when the run began, not
// the present selection, so a selection changed during the run is rightly seen as not yet covered.
void DevCleanupSlice::endDryRun(DevProfileID id, const CleanupResult& result,
                                const std::vector<std::string>& paths) {
    std::set<DevProfileID> inProgress = devProfileDryRunInProgress_;
    inProgress.erase(id);
    setDevProfileDryRunInProgress(inProgress);
    std::map<DevProfileID, CleanupResult> results = devProfileDryRunResults_;
    results[id] = result;
    setDevProfileDryRunResults(std::move(results));
    setErrorLines(id, result);
    DevProfilePathSets dryRunPaths = devProfileLastDryRunPaths_;
    // Kept as a set of standardized paths because requiresFreshDryRun compares sets; order and
    // repeated paths make no difference.
    dryRunPaths[id] = standardizedFilePaths(paths);
    setDevProfileLastDryRunPaths(dryRunPaths);
}

void DevCleanupSlice::finishDevProfileDryRun(
    DevProfileID id, const CleanupResult& result, const std::vector<std::string>& paths,
    const DevProfileDetection& detection,
    const std::map<std::string, std::int64_t>& measuredSizes) {
    endDryRun(id, result, paths);
    DevProfileDockerPlans plans = devProfileLastDryRunDockerPlan_;
    if (plans.erase(id) > 0)
        setDevProfileLastDryRunDockerPlan(plans);
    adoptDryRunSizes(id, result, measuredSizes);

    // Only the three figures are captured, so the stored text keeps its numbers without holding on
    // to the whole result and its error list.
    setStatusMessage(id, [=, this, done = result.successfulItemsCount,
                          total = result.attemptedItemsCount, freed = result.estimatedFreedBytes] {
        return countedItemsStatusText("dev_cleanup.status.dry_run_result",
                                      "Dry Run: %@ / {count, plural, =1 {# item} other {# items}} "
                                      "checked · %@ reclaimable.",
                                      done, total, freed);
    });
    trackDryRunCompleted(id, result, detection.profile.risk);
}

// Corrects the stored estimate by what the dry run measured. Without review items the total
// replaces the estimate; with them, only the difference of the measured items is applied. It works
// on the detections as they are now and does nothing if the profile has gone.
void DevCleanupSlice::adoptDryRunSizes(DevProfileID id, const CleanupResult& result,
                                       const std::map<std::string, std::int64_t>& measuredSizes) {
    if (!devProfileDetection(id))
        return;
    std::vector<DevProfileDetection> detections = devProfileDetections_;
    // The index holds positions in the member vector and fits the copy too, as copying keeps the
    // order.
    DevProfileDetection& current = detections[devProfileDetectionIndex_.at(id)];
    std::int64_t estimate = current.estimatedBytes;
    const auto preflight = devProfileGuidedPreflight_.find(id);
    if (preflight == devProfileGuidedPreflight_.end() || preflight->second.reviewItems.empty()) {
        // The dry run covered every detected path; one it could not read says nothing of them.
        const bool measuredAll = std::all_of(
            result.itemErrors.begin(), result.itemErrors.end(), [](const CleanupItemError& error) {
                return error.reason == CleanupErrorReason::missingPath;
            });
        if (measuredAll)
            estimate = std::max<std::int64_t>(result.estimatedFreedBytes, 0);
    } else {
        // The profile's folder holds unticked items too: it changes by what the ticked ones did.
        DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
        bool itemsChanged = false;
        for (DevProfileGuidedReviewItem& item : preflights.at(id).reviewItems) {
            // Reset as soon as one path has no measurement, so an item that was only partly
            // covered keeps its old size instead of getting a partial sum.
            std::optional<std::int64_t> measured = 0;
            for (const std::string& path : item.removalPaths) {
                const auto found = measuredSizes.find(standardizedFilePath(path));
                if (found == measuredSizes.end()) {
                    measured.reset();
                    break;
                }
                *measured += found->second;
            }
            // An item without removal paths would leave the loop with a sum of 0 and wrongly lose
            // its size, hence the separate test.
            if (!measured || item.removalPaths.empty() || *measured == item.bytes)
                continue;
            // With an estimate of 1000 and an item going from 300 to 250, the estimate becomes
            // 950. A negative old size counts as 0, so going from -1 to 400 adds 400.
            estimate += *measured - std::max<std::int64_t>(item.bytes, 0);
            item.bytes = *measured;
            itemsChanged = true;
        }
        if (itemsChanged)
            setDevProfileGuidedPreflight(preflights);
        // The item sizes may shrink by more than the estimate held: 100 with an item going from
        // 300 to 50 gives -150, which becomes 0.
        estimate = std::max<std::int64_t>(estimate, 0);
    }
    if (estimate != current.estimatedBytes) {
        // current refers into detections, so it has to be written before the vector is moved away.
        current.estimatedBytes = estimate;
        setDevProfileDetections(std::move(detections));
    }
}

// Differs from finishDevProfileDryRun in three ways: it stores the plan, it lets the estimate only
// grow, and it starts a new preflight at the end.
void DevCleanupSlice::finishDockerDryRun(DevProfileID id, const CleanupResult& result,
                                         const std::vector<std::string>& paths,
                                         const DockerCleanupPlanSignature& plan,
                                         const DevProfileDetection& detection) {
    endDryRun(id, result, paths);
    DevProfileDockerPlans plans = devProfileLastDryRunDockerPlan_;
    plans[id] = plan;
    setDevProfileLastDryRunDockerPlan(plans);
    if (devProfileDetection(id)) {
        std::vector<DevProfileDetection> detections = devProfileDetections_;
        DevProfileDetection& current = detections[devProfileDetectionIndex_.at(id)];
        // The larger value wins: with 500 stored, a result of 300 leaves 500, while 800 raises it
        // to 800.
        const std::int64_t raised = std::max<std::int64_t>(
            std::max<std::int64_t>(0, result.estimatedFreedBytes), current.estimatedBytes);
        if (raised != current.estimatedBytes) {
            current.estimatedBytes = raised;
            setDevProfileDetections(std::move(detections));
        }
    }

    setStatusMessage(id, [=, this, freed = result.estimatedFreedBytes, preset = plan.preset] {
        return formatString(localizedText("dev_cleanup.status.dry_run_docker_result",
                                          "Dry Run (%@): Docker cleanup may reclaim %@."),
                            localization_.interfaceLocale(),
                            dockerCleanupPresetTitle(preset).toStdString(),
                            fileByteCountFormatter(freed, localization_.interfaceLocale()));
    });
    trackDryRunCompleted(id, result, detection.profile.risk);
    // The dry run learned what the plan would prune; the preflight shows it against the
    // runtime's current state.
    runGuidedPreflight(id);
}

void DevCleanupSlice::trackDryRunCompleted(DevProfileID id, const CleanupResult& result,
                                           RiskLevel risk) {
    trackProfileOutcome(AnalyticsEvent::devCleanupDryRunCompleted, id, result, risk,
                        AnalyticsPropertyKey::reclaimBytesBucket, result.estimatedFreedBytes,
                        AppStoreReviewValueMoment::dryRunCompleted);
}

// The caller chooses the event, the byte property and the review moment, so different outcomes
// share one set of properties. Counts and bytes are sent as buckets, not as exact figures.
void DevCleanupSlice::trackProfileOutcome(AnalyticsEvent event, DevProfileID id,
                                          const CleanupResult& result, RiskLevel risk,
                                          AnalyticsPropertyKey bytesKey, std::int64_t bytes,
                                          AppStoreReviewValueMoment moment) {
    peers_.trackAnalytics(event, {{AnalyticsPropertyKey::profileID, std::string(rawValue(id))},
                                  {AnalyticsPropertyKey::riskLevel, std::string(rawValue(risk))},
                                  {AnalyticsPropertyKey::result, analyticsOutcome(result)},
                                  {AnalyticsPropertyKey::targetCountBucket,
                                   AnalyticsService::countBucket(result.attemptedItemsCount)},
                                  {bytesKey, AnalyticsService::bytesBucket(bytes)}});
    // Three of three without errors counts as a good moment; zero of zero does not, although the
    // two numbers are equal.
    if (result.itemErrors.empty() && result.successfulItemsCount >= 1 &&
        result.successfulItemsCount == result.attemptedItemsCount)
        peers_.recordReviewValueMoment(moment, bytes);
}

// The order of the tests matters: a run with nothing attempted also has no successes and would
// otherwise be reported as failed. Five of five with an error listed is still partial.
std::string DevCleanupSlice::analyticsOutcome(const CleanupResult& result) {
    if (result.attemptedItemsCount == 0)
        return "empty";
    if (result.successfulItemsCount == 0)
        return "failed";
    if (result.successfulItemsCount == result.attemptedItemsCount && result.itemErrors.empty())
        return "success";
    return "partial";
}

// requiresFreshDryRun builds the same three values in the same order. An option added to the
// signature has to be added in both places, or a matching plan would look changed.
DockerCleanupPlanSignature DevCleanupSlice::currentDockerPlan() const {
    return {dockerCleanupPreset_, dockerIncludeStoppedContainerPrune_, dockerIncludeVolumePrune_};
}

// The callable owns a copy of the errors, since the result may be gone when the lines are built.
// The Docker sentences are passed for other profiles too.
void DevCleanupSlice::setErrorLines(DevProfileID id, const CleanupResult& result) {
    constexpr std::size_t maximumErrorLines = 8;
    setErrorMessages(id, [this, errors = result.itemErrors] {
        return itemErrorLines(errors, maximumErrorLines, localization_, dockerItemErrorSentences);
    });
}

// Result, paths and plan belong together and are dropped together. A setter is called only if its
// map held an entry, so an erase without effect announces no change.
void DevCleanupSlice::eraseDevProfileDryRun(DevProfileID id) {
    std::map<DevProfileID, CleanupResult> results = devProfileDryRunResults_;
    if (results.erase(id) > 0)
        setDevProfileDryRunResults(std::move(results));
    DevProfilePathSets paths = devProfileLastDryRunPaths_;
    if (paths.erase(id) > 0)
        setDevProfileLastDryRunPaths(paths);
    DevProfileDockerPlans plans = devProfileLastDryRunDockerPlan_;
    if (plans.erase(id) > 0)
        setDevProfileLastDryRunDockerPlan(plans);
}

} // namespace kelvane
