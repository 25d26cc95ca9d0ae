/*
 * Turns the slice's stored Docker state into the next-step button, its sentence, the panel's tint
 * and the warning above the plan. Nothing is kept between calls, so the results are as fresh as
 * the slice. The button and the sentence climb the same ladder: running work, missing preflight,
 * changed settings, blockers, missing or stale dry run, ready. A rung added or moved in one must
 * be added or moved in the other, or the sentence names a different step than the button offers.
 */
#include "Kelvane/DevCleanup/DockerNextStepAction.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr DevProfileID docker = DevProfileID::dockerData;
// Upper limit, not a required number: one consequence shows alone, and of three the last is left
// out.
constexpr std::size_t dangerNoteLineCount = 2;

// Null when no preflight is stored. The pointer leads into the slice's own map, so use it at once
// and don't hold it across a change to the slice.
const DevProfileGuidedPreflight* dockerPreflight(const DevCleanupSlice& slice) {
    const auto found = slice.devProfileGuidedPreflight().find(docker);
    return found == slice.devProfileGuidedPreflight().end() ? nullptr : &found->second;
}

// One answer for the three kinds of work, for callers that treat them alike. The hint asks for
// them one by one because each has its own text.
bool isDockerWorkRunning(const DevCleanupSlice& slice) {
    return slice.isDockerStopInProgress() ||
           slice.devProfilePreflightInProgress().contains(docker) ||
           slice.devProfileDryRunInProgress().contains(docker);
}

// A stored result is not enough: one that the slice marks as outdated counts as missing.
bool lacksCurrentDryRun(const DevCleanupSlice& slice) {
    return !slice.devProfileDryRunResult(docker) || slice.requiresFreshDryRun(docker);
}

} // namespace

// The stored lines are worded with the same lookup that the reader then uses to find their
// localised beginnings; with two different lookups the beginnings would not match.
std::optional<DockerPreflightInsights> dockerPreflightInsights(const DevCleanupSlice& slice,
                                                               LocalizationLookup& lookup) {
    const DevProfileGuidedPreflight* preflight = dockerPreflight(slice);
    if (preflight == nullptr)
        return std::nullopt;
    return readDockerPreflightInsights(wordedLines(preflight->summaryLines, lookup),
                                       slice.currentDockerPlan(), lookup);
}

// Without a stored preflight the answer is false, not true, so callers test for a missing
// preflight themselves.
bool dockerPreflightSettingsChanged(const DevCleanupSlice& slice, LocalizationLookup& lookup) {
    const std::optional<DockerPreflightInsights> insights = dockerPreflightInsights(slice, lookup);
    return insights && dockerPreflightSettingsChanged(*insights, slice.currentDockerPlan(), lookup);
}

std::optional<DockerNextStepAction> dockerNextStepAction(const DevCleanupSlice& slice,
                                                         LocalizationLookup& lookup) {
    using Kind = DockerNextStepAction::Kind;
    // Comes first because the running work may replace the very results that the checks below
    // read.
    if (isDockerWorkRunning(slice))
        return std::nullopt;
    const DevProfileGuidedPreflight* preflight = dockerPreflight(slice);
    // Changed settings outrank blockers, since blockers found for other settings need not hold for
    // the current ones.
    if (preflight == nullptr || dockerPreflightSettingsChanged(slice, lookup))
        return DockerNextStepAction{Kind::rerunPreflight};
    if (!preflight->blockers.empty()) {
        // The count is read back from the worded summary line and is 0 when no such line exists,
        // which then leads to a new preflight.
        const std::int64_t running =
            dockerPreflightCount(DockerPreflightCountLabel::runningContainers,
                                 wordedLines(preflight->summaryLines, lookup), lookup);
        // Stopping is offered only where the plan prunes stopped containers. With the balanced
        // preset, that prune on and "Running containers: 3", the action is stopRunningContainers
        // with count 3; under the conservative preset the same line gives rerunPreflight.
        if (slice.dockerCleanupPreset() != DockerCleanupPreset::conservative &&
            slice.dockerIncludeStoppedContainerPrune() && running > 0)
            return DockerNextStepAction{Kind::stopRunningContainers, running};
        return DockerNextStepAction{Kind::rerunPreflight};
    }
    if (lacksCurrentDryRun(slice))
        return DockerNextStepAction{Kind::runDryRun};
    return std::nullopt;
}

std::string dockerGuidedHint(const DevCleanupSlice& slice, LocalizationLookup& lookup) {
    if (slice.isDockerStopInProgress())
        return lookup.localizedString("dev_cleanup.docker.status.stopping_running_containers",
                                      "Stopping running Docker containers...");
    if (slice.devProfilePreflightInProgress().contains(docker))
        return lookup.localizedString("dev_cleanup.guided_hint.preflight_running",
                                      "Guided preflight is running...");
    if (slice.devProfileDryRunInProgress().contains(docker))
        return slice.devProfileStatusText(docker);
    const DevProfileGuidedPreflight* preflight = dockerPreflight(slice);
    if (preflight == nullptr)
        return lookup.localizedString("dev_cleanup.guided_hint.apply_blocked_click_rerun_preflight",
                                      "Apply blocked: click Re-run Preflight.");
    if (dockerPreflightSettingsChanged(slice, lookup))
        return lookup.localizedString(
            "dev_cleanup.docker.step.rerun_preflight_required_settings_changed",
            "Click Re-run Preflight (required: settings changed).");
    // The slice's own hint takes precedence; the general sentence serves only when it has none.
    if (!preflight->blockers.empty()) {
        if (const std::optional<std::string> hint = slice.guidedApplyHint(docker))
            return *hint;
        return lookup.localizedString(
            "dev_cleanup.guided_hint.apply_blocked_resolve_blockers_rerun",
            "Apply blocked: resolve preflight blockers in Technical Details, then click Re-run "
            "Preflight.");
    }
    if (lacksCurrentDryRun(slice))
        return lookup.localizedString(
            "dev_cleanup.guided_hint.apply_blocked_run_dry_run_docker",
            "Apply blocked: click Run Dry Run for current Docker mode/settings.");
    if (slice.dockerCleanupPreset() == DockerCleanupPreset::conservative)
        return lookup.localizedString(
            "dev_cleanup.docker.next_step.ready_conservative",
            "Preflight and Dry Run match the current conservative Docker mode. If the plan looks "
            "right, you can apply cleanup without additional risk acknowledgement.");
    return lookup.localizedString("dev_cleanup.docker.next_step.ready",
                                  "Preflight and Dry Run match the current Docker mode. If the "
                                  "plan looks right, enable the risk acknowledgement and apply "
                                  "cleanup.");
}

// The switch has no default label, so a compiler can warn about an enumerator without a case. The
// last return serves values outside the enumeration.
SystemColor dockerPresetSystemColor(DockerCleanupPreset preset) {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return SystemColor::blue;
    case DockerCleanupPreset::balanced:
        return SystemColor::orange;
    case DockerCleanupPreset::aggressive:
        return SystemColor::red;
    }
    return SystemColor::blue;
}

SystemColor dockerGuidedHintTint(const DevCleanupSlice& slice) {
    if (isDockerWorkRunning(slice))
        return dockerPresetSystemColor(slice.dockerCleanupPreset());
    // Asked before the blockers, so green wins over red whenever the slice allows the
    // confirmation.
    if (slice.canConfirmGuidedApply(docker))
        return SystemColor::green;
    if (const DevProfileGuidedPreflight* preflight = dockerPreflight(slice);
        preflight != nullptr && !preflight->blockers.empty())
        return SystemColor::red;
    return dockerPresetSystemColor(slice.dockerCleanupPreset());
}

// Joins the leading consequences with single spaces: "A.", "B." and "C." give "A. B.". The
// preset's general advice appears only when the slice lists no consequence at all.
std::string dockerDangerNoteMessage(const DevCleanupSlice& slice, LocalizationLookup& lookup) {
    const std::vector<std::string> consequences = slice.guidedApplyConsequences(docker);
    std::string note;
    for (std::size_t index = 0; index < std::min(consequences.size(), dangerNoteLineCount); ++index)
        note += (index == 0 ? "" : " ") + consequences[index];
    if (!consequences.empty())
        return note;
    if (slice.dockerCleanupPreset() == DockerCleanupPreset::conservative)
        return lookup.localizedString("dev_cleanup.docker.before_apply_hint.conservative",
                                      "Conservative mode clears only build cache and unused "
                                      "networks. Images and stopped containers stay in place.");
    return lookup.localizedString("dev_cleanup.docker.before_apply_hint",
                                  "Before Apply: 1) Run Dry Run  2) Re-run Preflight  3) Enable "
                                  "risk checkbox. Stopped-container prune removes only items "
                                  "older than 10 days.");
}

} // namespace kelvane
