/*
 * Prepares the guided review of a profile that is not low risk: it measures the profile's folders
 * and builds the preflight in the background, then stores both on the main thread.
 * runGuidedPreflight rejects cases that need no run and marks the profile as in progress;
 * finishGuidedPreflight clears that mark, stores the preflight and fits the earlier selection to
 * the new review items. State that belongs to several profiles is changed by copying the whole
 * collection, editing the copy and handing it to the setter.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DevContainerCLIProfileSpec.h"
#include "Kelvane/DevCleanupSlice/GuidedPreflightBuilder.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {
namespace {

// A runtime's profile is sized by what its tool reports, every other one by its folders.
bool measuresFolders(DevProfileID id) {
    return !containerCLIProfileSpec(id);
}

// The detection with the sizes just found: the paths that still hold something and their total.
DevProfileDetection measuredDetection(DevProfileDetection detection,
                                      const DevCleanupSlice::RemainingPaths& measured) {
    // The estimate of a container runtime does not come from folder sizes, so an empty measurement
    // must not overwrite it with zero.
    if (!measuresFolders(detection.profile.id))
        return detection;
    std::erase_if(detection.existingPaths,
                  [&](const std::string& path) { return measured.emptied.contains(path); });
    // The total is built up from nothing. With /a and /b detected, /b found empty and /a holding
    // 300 bytes, /a remains and the estimate is 300. A path that is neither emptied nor sized
    // stays in the list and adds nothing.
    detection.estimatedBytes = 0;
    for (const auto& [path, bytes] : measured.sizes)
        detection.estimatedBytes += bytes;
    return detection;
}

} // namespace

void DevCleanupSlice::runGuidedPreflight(DevProfileID id) {
    const DevProfileDetection* found = devProfileDetection(id);
    if (!found)
        return;
    if (!canStartDevProfileWork(id)) {
        setStatusMessage(id, [=, this] {
            return localizedText("dev_cleanup.status.wait_for_profile_ready_before_preflight",
                                 "Wait until the profile is ready before running preflight.");
        });
        return;
    }
    DevProfilePathSets selections = devProfileSelectedPaths_;
    // A profile of the lowest risk has no guided review. Only a selection left over for it is
    // dropped, and no message is shown.
    if (found->profile.risk == RiskLevel::safe) {
        if (selections.erase(id) > 0)
            setDevProfileSelectedPaths(selections);
        return;
    }
    // With nothing to review, an older preflight and selection would describe paths that are gone,
    // so both are removed. The setters run only if there was an entry to remove.
    if (found->existingPaths.empty()) {
        setStatusMessage(id, [=, this] {
            return localizedText("dev_cleanup.status.no_existing_paths_to_review",
                                 "No detected paths are available for review.");
        });
        DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
        if (preflights.erase(id) > 0)
            setDevProfileGuidedPreflight(preflights);
        if (selections.erase(id) > 0)
            setDevProfileSelectedPaths(selections);
        return;
    }

    std::set<DevProfileID> inProgress = devProfilePreflightInProgress_;
    inProgress.insert(id);
    setDevProfilePreflightInProgress(inProgress);
    setStatusMessage(id, [=, this] {
        return localizedText("dev_cleanup.status.running_guided_preflight",
                             "Running guided preflight...");
    });
    // Everything the builder needs is copied now: later changes of the Docker settings do not
    // reach this run. No handle is kept, so a preflight runs to its end.
    runInBackground([this, detection = *found, plan = currentDockerPlan(), cli = containerCLI(),
                     now = now_](std::stop_token) {
        // Walking the folders can take long, so it happens here in the background. A container
        // runtime gets an empty result, which measuredDetection then ignores.
        const RemainingPaths measured = measuresFolders(detection.profile.id)
                                            ? lookAtPaths(detection.existingPaths)
                                            : RemainingPaths{};
        DevProfileGuidedPreflight preflight = buildGuidedPreflight(
            measuredDetection(detection, measured), plan, cli, localization_, now);
        postToMain(this, [this, preflight = std::move(preflight), detection, measured]() mutable {
            finishGuidedPreflight(detection.profile.id, std::move(preflight), detection, measured);
        });
    });
}

void DevCleanupSlice::finishGuidedPreflight(DevProfileID id, DevProfileGuidedPreflight preflight,
                                            const DevProfileDetection& detection,
                                            const RemainingPaths& measured) {
    std::set<DevProfileID> inProgress = devProfilePreflightInProgress_;
    inProgress.erase(id);
    setDevProfilePreflightInProgress(inProgress);
    // The verdict, the blocker count and the review items are taken out now, because the preflight
    // is moved into the map a few steps further on.
    const bool canProceed = preflight.blockers.empty();
    // Stricter than being able to proceed: warnings or an empty list of review items rule it out,
    // and only a clean preflight is recorded as a value moment.
    const bool isClean = canProceed && preflight.warnings.empty() && !preflight.reviewItems.empty();
    const auto blockerCount = static_cast<std::int64_t>(preflight.blockers.size());
    const std::vector<DevProfileGuidedReviewItem> items = preflight.reviewItems;
    DevProfileGuidedPreflights preflights = devProfileGuidedPreflight_;
    preflights[id] = std::move(preflight);
    setDevProfileGuidedPreflight(preflights);
    reconcileGuidedSelection(id, items);
    // The list of profiles may have changed while the preflight ran, so the profile is looked up
    // again and its present paths are used. If it is gone, the measured sizes are dropped.
    if (const DevProfileDetection* current = devProfileDetection(id);
        current && measuresFolders(id)) {
        const std::vector<std::string> paths = current->existingPaths;
        adoptRemainingPaths(id, paths, measured);
    }
    setStatusMessage(id, [=, this] {
        return canProceed ? localizedText("dev_cleanup.status.preflight_ready_review_confirm",
                                          "Preflight is ready. Review the summary and "
                                          "confirm apply.")
                          : localizedText("dev_cleanup.status.preflight_blocked_resolve_retry",
                                          "Preflight blocked apply. Resolve blockers and "
                                          "retry.");
    });
    peers_.trackAnalytics(
        AnalyticsEvent::devCleanupPreflightCompleted,
        {{AnalyticsPropertyKey::profileID, std::string(rawValue(id))},
         {AnalyticsPropertyKey::riskLevel, std::string(rawValue(detection.profile.risk))},
         {AnalyticsPropertyKey::canProceed, canProceed},
         {AnalyticsPropertyKey::blockerCountBucket, AnalyticsService::countBucket(blockerCount)}});
    // A negative estimate is recorded as 0.
    if (isClean)
        peers_.recordReviewValueMoment(AppStoreReviewValueMoment::preflightCompleted,
                                       std::max<std::int64_t>(0, detection.estimatedBytes));
}

// Carries the user's choice over to a new set of review items. Without an earlier entry everything
// is selected. Otherwise an item is kept whole if one of its paths was selected. With items X (/a,
// /b) and Y (/c), an earlier selection of /a gives /a and /b, and no earlier entry gives all
// three.
void DevCleanupSlice::reconcileGuidedSelection(
    DevProfileID id, const std::vector<DevProfileGuidedReviewItem>& items) {
    DevProfilePathSets selections = devProfileSelectedPaths_;
    if (items.empty()) {
        if (selections.erase(id) > 0)
            setDevProfileSelectedPaths(selections);
        return;
    }
    std::set<std::string> reconciled;
    const auto previous = selections.find(id);
    for (const DevProfileGuidedReviewItem& item : items) {
        // The paths are brought to the standard form before they are compared and stored, so the
        // selection holds them in one spelling.
        const std::set<std::string> paths = standardizedFilePaths(item.removalPaths);
        const bool keep = previous == selections.end() ||
                          std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
                              return previous->second.contains(path);
                          });
        if (keep)
            reconciled.insert(paths.begin(), paths.end());
    }
    // Written even when the set is empty. An empty entry means that nothing is chosen, whereas a
    // missing one would make the next preflight select everything.
    selections[id] = std::move(reconciled);
    setDevProfileSelectedPaths(selections);
}

} // namespace kelvane
