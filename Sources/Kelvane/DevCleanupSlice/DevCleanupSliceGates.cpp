/*
 * Decides which cleanup actions a profile allows, puts the reasons into words, and keeps the set
 * of ticked review items. The gates read the shared maps of detections, preflights and dry runs
 * afresh on each call. canConfirmGuidedApply is the strictest: it needs canStartGuidedApply, a
 * finished preflight without blockers, a selection, and a dry run that requiresFreshDryRun
 * accepts. guidedApplyHint goes through much the same conditions to name the next step for the
 * user. The selection methods at the end replace the ticked paths and set a status that asks for a
 * new dry run or for a selection.
 */
#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Core/DevProfileGuidance.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {
namespace {

// Folding the case first lets "Running Containers" match. The plural is covered because the phrase
// is searched for as a substring.
bool mentionsRunningContainer(const std::string& blocker) {
    return unicode::caseFolded(blocker).find("running container") != std::string::npos;
}

} // namespace

// Gate for applying without preflight or dry run, open only to profiles of safe risk.
// canStartGuidedApply demands the opposite risk, so a profile never passes both.
bool DevCleanupSlice::canApplySafe(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    // The null test has to stay first, as the later conditions go through the pointer.
    return detection && detection->profile.cleanupEnabled &&
           detection->profile.risk == RiskLevel::safe && isDevProfileReady(id) &&
           !detection->existingPaths.empty() && !devProfileApplyInProgress_.contains(id);
}

// Opens the guided flow but does not yet permit the removal; a missing preflight or dry run is no
// obstacle here, since those steps are checked by canConfirmGuidedApply.
bool DevCleanupSlice::canStartGuidedApply(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    return detection && detection->profile.cleanupEnabled &&
           detection->profile.risk != RiskLevel::safe && canStartDevProfileWork(id) &&
           !detection->existingPaths.empty() && !devProfileApplyInProgress_.contains(id);
}

bool DevCleanupSlice::canConfirmGuidedApply(DevProfileID id) const {
    // While a new preflight is running, the stored one may be out of date, so it is not enough to
    // confirm with.
    if (!canStartGuidedApply(id) || devProfilePreflightInProgress_.contains(id))
        return false;
    const auto preflight = devProfileGuidedPreflight_.find(id);
    // A profile that never had a preflight is held back just like one with blockers. The selection
    // is tested here because requiresFreshDryRun answers false when nothing is selected, which
    // alone would let an empty apply through.
    return preflight != devProfileGuidedPreflight_.end() && preflight->second.blockers.empty() &&
           !selectedGuidedRemovalPaths(id).empty() && !requiresFreshDryRun(id);
}

// Tells whether the stored dry run fails to cover what would now be removed. False can also mean
// that there is nothing to compare: an unknown or safe profile, no paths found, or nothing
// selected.
bool DevCleanupSlice::requiresFreshDryRun(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection || detection->profile.risk == RiskLevel::safe ||
        detection->existingPaths.empty())
        return false;
    const std::set<std::string> current = standardizedFilePaths(selectedGuidedRemovalPaths(id));
    if (current.empty())
        return false;
    // The sets must be equal; a subset is not enough. After a dry run of A and B, unticking B asks
    // for a new one, and ticking B again makes the old one valid once more.
    const auto stored = devProfileLastDryRunPaths_.find(id);
    if (stored == devProfileLastDryRunPaths_.end() || stored->second.empty() ||
        stored->second != current)
        return true;
    if (id != DevProfileID::dockerData)
        return false;
    // The paths do not show which prune options were on, so for Docker the plan must match as
    // well. Turning on the volume prune after the dry run therefore asks for a new one, even with
    // the same paths.
    const auto plan = devProfileLastDryRunDockerPlan_.find(id);
    return plan == devProfileLastDryRunDockerPlan_.end() ||
           plan->second != DockerCleanupPlanSignature{dockerCleanupPreset_,
                                                      dockerIncludeStoppedContainerPrune_,
                                                      dockerIncludeVolumePrune_};
}

// Hands out a copy, which stays valid when a later dry run replaces the map. No value means that
// none was finished or that it was erased since.
std::optional<CleanupResult> DevCleanupSlice::devProfileDryRunResult(DevProfileID id) const {
    const auto found = devProfileDryRunResults_.find(id);
    if (found == devProfileDryRunResults_.end())
        return std::nullopt;
    return found->second;
}

// The first source that applies wins: a stored message, then the readiness state, then what the
// detection says. A stored message is shown even if the profile itself is no longer detected.
std::string DevCleanupSlice::devProfileStatusText(DevProfileID id) const {
    // An empty stored message counts as none, so the profile falls back to its general state
    // instead of showing a blank line.
    if (const auto stored = devProfileStatusMessages_.find(id);
        stored != devProfileStatusMessages_.end() && !stored->second.empty())
        return stored->second;
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection)
        return localizedText("dev_cleanup.profile_not_available.title", "Profile not available.");
    // A profile without a readiness entry is treated like a ready one and goes on to the checks
    // below.
    if (const auto state = devProfileReadinessStates_.find(id);
        state != devProfileReadinessStates_.end()) {
        switch (state->second) {
        case DevProfileReadinessState::discovered:
            return localizedText("dev_cleanup.status.profile_found_estimating_next",
                                 "Paths found. Size estimate starts next.");
        case DevProfileReadinessState::sizing:
            return localizedText("dev_cleanup.status.profile_estimating_size",
                                 "Estimating reclaimable size...");
        case DevProfileReadinessState::refining:
            return localizedText("dev_cleanup.status.profile_refining_runtime_estimate",
                                 "Refining runtime estimate...");
        case DevProfileReadinessState::failedEstimate:
            return localizedText("dev_cleanup.status.profile_estimate_failed",
                                 "The latest estimate could not be refreshed.");
        case DevProfileReadinessState::ready:
            break;
        }
    }
    // Has to come before the next test, or an enabled profile with nothing to clean would be shown
    // as ready.
    if (detection->existingPaths.empty())
        return localizedText("dev_cleanup.status.no_matching_paths_found",
                             "No matching paths found.");
    if (detection->profile.cleanupEnabled)
        return localizedText("common.ready", "Ready.");
    // Reached only by profiles that cannot be cleaned. Localized guidance is preferred to the text
    // the profile brings along, and the read-only sentence is the last resort.
    if (auto guidance = localizedDevProfileGuidance(localization_, id))
        return *std::move(guidance);
    if (detection->profile.guidance)
        return *detection->profile.guidance;
    return localizedText("dev_cleanup.status.read_only_profile", "Read-only profile.");
}

// Names one next step, the first condition not met, so the order of the tests is the order in
// which the user is guided. No value means there is nothing to say: the profile is unknown, is
// safe, or has passed the checks below.
std::optional<std::string> DevCleanupSlice::guidedApplyHint(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection || detection->profile.risk == RiskLevel::safe)
        return std::nullopt;
    if (devProfilePreflightInProgress_.contains(id))
        return localizedText("dev_cleanup.guided_hint.preflight_running",
                             "Guided preflight is running...");
    // Null for profiles that have no texts of their own, so it is tested before each use and a
    // general sentence takes over.
    const GuidedReviewKindTexts* kindTexts = guidedReviewKindTexts(id);
    const auto inlineText = [&](const KeyedText& text) {
        return localizedText(text.key, text.english);
    };
    // Without such texts an empty selection gets no hint of its own. It also passes the dry run
    // test further down, because requiresFreshDryRun answers false for it.
    if (kindTexts && selectedGuidedRemovalPaths(id).empty())
        return inlineText(kindTexts->nothingSelected);
    const bool isDocker = id == DevProfileID::dockerData;
    const auto preflight = devProfileGuidedPreflight_.find(id);
    const bool hasPreflight = preflight != devProfileGuidedPreflight_.end();
    if (hasPreflight && !preflight->second.blockers.empty()) {
        if (!isDocker)
            return localizedText("dev_cleanup.guided_hint.apply_blocked_preflight_checks",
                                 "Apply blocked by preflight checks. Resolve blockers and retry.");
        const std::vector<std::string> blockers =
            wordedLines(preflight->second.blockers, localization_);
        // One such blocker among several is enough to choose this hint, as stopping the containers
        // is something the user can do at once.
        if (std::any_of(blockers.begin(), blockers.end(), mentionsRunningContainer))
            return localizedText(
                "dev_cleanup.guided_hint.apply_blocked_stop_containers",
                "Apply blocked: stop running containers, then click Re-run Preflight.");
        return localizedText("dev_cleanup.guided_hint.apply_blocked_resolve_blockers_rerun",
                             "Apply blocked: resolve preflight blockers in Technical Details, then "
                             "click Re-run Preflight.");
    }
    // Tested before the missing preflight, so a profile lacking both is sent to the dry run first.
    // For Docker that also starts the preflight, because finishDockerDryRun ends with it.
    if (requiresFreshDryRun(id)) {
        if (isDocker)
            return localizedText(
                "dev_cleanup.guided_hint.apply_blocked_run_dry_run_docker",
                "Apply blocked: click Run Dry Run for current Docker mode/settings.");
        if (kindTexts)
            return inlineText(kindTexts->dryRunNeeded);
        return localizedText("dev_cleanup.guided_hint.apply_blocked_run_dry_run",
                             "Apply blocked: run Dry Run for current profile paths.");
    }
    // The preflight exists, has no blockers, and no new dry run is needed. Below this point the
    // preflight is the only thing missing.
    if (hasPreflight)
        return std::nullopt;
    if (isDocker)
        return localizedText("dev_cleanup.guided_hint.apply_blocked_click_rerun_preflight",
                             "Apply blocked: click Re-run Preflight.");
    if (kindTexts)
        return inlineText(kindTexts->noPreflight);
    return localizedText("dev_cleanup.guided_hint.run_preflight_before_apply",
                         "Run guided preflight before apply.");
}

// Builds the lines from one of three sources: the texts for the profile's kind, else the Docker
// settings, else the risk level. Guidance, if there is any, comes last. An unknown profile gets an
// empty list.
std::vector<std::string> DevCleanupSlice::guidedApplyConsequences(DevProfileID id) const {
    const DevProfileDetection* detection = devProfileDetection(id);
    if (!detection)
        return {};
    const DevProfile& profile = detection->profile;
    std::vector<std::string> lines;
    if (const GuidedReviewKindTexts* kindTexts = guidedReviewKindTexts(id)) {
        const KeyedText& onlySelected = kindTexts->onlySelectedItemsRemoved;
        lines.push_back(localizedText(onlySelected.key, onlySelected.english));
        // Needs a name of its own because the loop takes the addresses of its members; they must
        // stay alive until the texts have been looked up.
        const DevProfileExplanation about = explanation(id);
        for (const DevProfileLocalizedCopy* copy :
             {&about.ifRemoved, &about.recreatedLater, &about.recommendation})
            lines.push_back(localizedText(copy->key, copy->english));
    } else if (id == DevProfileID::dockerData) {
        lines.push_back(formatString(
            localizedText("dev_cleanup.consequence.docker.mode",
                          "Guided Docker apply (%@) follows the selected cleanup mode."),
            localization_.interfaceLocale(),
            dockerCleanupPresetTitle(dockerCleanupPreset_).toStdString()));
        lines.push_back(localizedText("dev_cleanup.consequence.docker.directories_not_trashed",
                                      "Docker Desktop data directories are not moved to Trash by "
                                      "this flow."));
        lines.push_back(localizedText("dev_cleanup.consequence.docker.not_undoable",
                                      "Changes are not undoable; removed images and layers may "
                                      "need to be pulled or rebuilt."));
        // The ticked option alone is not enough: under the conservative preset the prune is still
        // described as disabled. The sentence gives the age twice, 10 days and 240 hours (10 ×
        // 24), so the two have to change together.
        if (dockerIncludeStoppedContainerPrune_ &&
            dockerCleanupPreset_ != DockerCleanupPreset::conservative)
            lines.push_back(localizedText("dev_cleanup.consequence.docker.stopped_prune_enabled",
                                          "Stopped container prune is enabled and targets "
                                          "containers older than 10 days (until=240h)."));
        else
            lines.push_back(localizedText("dev_cleanup.consequence.docker.stopped_prune_disabled",
                                          "Stopped container prune is disabled in the current "
                                          "plan."));
        // Unlike the container prune above, this line depends on the option alone and not on the
        // preset.
        if (dockerIncludeVolumePrune_)
            lines.push_back(localizedText("dev_cleanup.consequence.docker.volume_prune_enabled",
                                          "Unused volume prune is enabled. Removed volume data "
                                          "may require restore from backup."));
        else
            lines.push_back(localizedText("dev_cleanup.consequence.docker.volume_prune_disabled",
                                          "Unused volume prune is disabled in the current plan."));
    } else {
        // There is no default branch, so a risk level added later would contribute no line until
        // it gets a case here.
        switch (profile.risk) {
        case RiskLevel::safe:
            lines.push_back(localizedText("dev_cleanup.consequence.safe",
                                          "Cache data will be cleaned. Working source files and "
                                          "project files should remain unaffected."));
            break;
        case RiskLevel::caution:
            lines.push_back(localizedText("dev_cleanup.consequence.caution.rebuild",
                                          "Toolchains may need to re-index or rebuild on the next "
                                          "launch."));
            lines.push_back(localizedText("dev_cleanup.consequence.caution.redownload",
                                          "Some artifacts may need to be downloaded or "
                                          "regenerated."));
            break;
        case RiskLevel::dangerous:
            lines.push_back(localizedText("dev_cleanup.consequence.dangerous.runtime_data",
                                          "Container runtime data may be removed, including local "
                                          "images and layers."));
            lines.push_back(localizedText("dev_cleanup.consequence.dangerous.stop_processes",
                                          "Active runtime processes must be stopped before "
                                          "apply."));
            break;
        }
    }
    // The profile's own guidance steps in only when no localized text exists. A localized text
    // that is present but empty blocks it and adds no line.
    std::optional<std::string> guidance = localizedDevProfileGuidance(localization_, id);
    if (!guidance)
        guidance = profile.guidance;
    if (guidance && !guidance->empty())
        lines.push_back(*guidance);
    return lines;
}

// Returns a copy, and an empty list both when there is no preflight and when it found no items;
// the callers below treat the two alike.
std::vector<DevProfileGuidedReviewItem> DevCleanupSlice::guidedReviewItems(DevProfileID id) const {
    const auto preflight = devProfileGuidedPreflight_.find(id);
    if (preflight == devProfileGuidedPreflight_.end())
        return {};
    return preflight->second.reviewItems;
}

// An item is ticked only if all its paths are in the selection. With two paths of which one was
// taken out, it counts as not selected.
bool DevCleanupSlice::isGuidedReviewItemSelected(const DevProfileGuidedReviewItem& item,
                                                 DevProfileID id) const {
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    // The test for empty removal paths is needed because all_of is true for an empty range, which
    // would show an item that removes nothing as ticked.
    if (items.empty() || item.removalPaths.empty())
        return false;
    const std::set<std::string> selection = effectiveDevProfileSelection(id, items);
    return std::all_of(
        item.removalPaths.begin(), item.removalPaths.end(),
        [&](const std::string& path) { return selection.contains(standardizedFilePath(path)); });
}

int DevCleanupSlice::selectedGuidedReviewItemCount(DevProfileID id) const {
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](const DevProfileGuidedReviewItem& item) {
            return isGuidedReviewItemSelected(item, id);
        }));
}

// Sums whole items only, by the same rule as the count above. A negative size counts as 0, so
// sizes of 500 and -1 give 500.
std::int64_t DevCleanupSlice::selectedGuidedReviewBytes(DevProfileID id) const {
    std::int64_t total = 0;
    for (const DevProfileGuidedReviewItem& item : guidedReviewItems(id)) {
        if (isGuidedReviewItemSelected(item, id))
            total += std::max<std::int64_t>(0, item.bytes);
    }
    return total;
}

// Changes only the paths of the given item and leaves the rest of the effective selection as it
// was. If two items share a path, unticking one also unticks the other, since that one no longer
// has all its paths selected.
void DevCleanupSlice::setGuidedReviewItemSelected(bool selected,
                                                  const DevProfileGuidedReviewItem& item,
                                                  DevProfileID id) {
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    if (items.empty())
        return;
    std::set<std::string> selection = effectiveDevProfileSelection(id, items);
    for (const std::string& path : item.removalPaths) {
        if (selected)
            selection.insert(standardizedFilePath(path));
        else
            selection.erase(standardizedFilePath(path));
    }
    // Read before the set is moved into the map, because a moved-from set can no longer be relied
    // on to tell whether it was empty.
    const bool isEmpty = selection.empty();
    DevProfilePathSets selections = devProfileSelectedPaths_;
    selections[id] = std::move(selection);
    setDevProfileSelectedPaths(selections);
    // The answer is captured by value, so the message keeps describing this change even if it is
    // worded after a later one.
    setStatusMessage(id, [=, this] {
        return isEmpty ? localizedText("dev_cleanup.status.select_review_items_before_dry_run",
                                       "Select at least one item to review and remove.")
                       : localizedText("dev_cleanup.status.review_selection_changed_rerun_dry_run",
                                       "Selection changed. Run Dry Run again for the "
                                       "current items.");
    });
}

// Builds the selection from the current items alone, so paths ticked earlier that no longer belong
// to an item drop out. Paths shared by several items are stored once.
void DevCleanupSlice::selectAllGuidedReviewItems(DevProfileID id) {
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    if (items.empty())
        return;
    std::set<std::string> selection;
    for (const DevProfileGuidedReviewItem& item : items) {
        for (const std::string& path : item.removalPaths)
            selection.insert(standardizedFilePath(path));
    }
    DevProfilePathSets selections = devProfileSelectedPaths_;
    selections[id] = std::move(selection);
    setDevProfileSelectedPaths(selections);
    setStatusMessage(id, [=, this] {
        return localizedText("dev_cleanup.status.review_selection_changed_rerun_dry_run",
                             "Selection changed. Run Dry Run again for the current "
                             "items.");
    });
}

void DevCleanupSlice::deselectAllGuidedReviewItems(DevProfileID id) {
    if (guidedReviewItems(id).empty())
        return;
    DevProfilePathSets selections = devProfileSelectedPaths_;
    // Stores an empty set instead of removing the entry, so the profile is recorded as having
    // nothing ticked, which differs from having no stored selection.
    selections[id] = {};
    setDevProfileSelectedPaths(selections);
    setStatusMessage(id, [=, this] {
        return localizedText("dev_cleanup.status.select_review_items_before_dry_run",
                             "Select at least one item to review and remove.");
    });
}

} // namespace kelvane
