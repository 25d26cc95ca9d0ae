// The guided apply sheet's Docker mode and plan sections: presets, prunes, plan and usage.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetRecords.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Support/StringFormat.h"

#include <QVariant>
#include <algorithm>
#include <array>

namespace kelvane {

namespace {

// selectDockerPreset() takes an index into this array, and presetOptions() lists its rows in the
// same order, so a row's position is its index: 0 is conservative, 1 balanced, 2 aggressive.
// Reordering or adding entries here changes both at once, while a list ordered elsewhere would
// make a click pick the wrong preset.
constexpr std::array presetOrder{DockerCleanupPreset::conservative, DockerCleanupPreset::balanced,
                                 DockerCleanupPreset::aggressive};

} // namespace

// ---- Docker mode and plan

QString DevCleanupGuidedApplySheetPresenter::modeTitle() const {
    return qtext("dev_cleanup.cleanup_mode.title", "Cleanup Mode");
}

// Describes the preset that is active now, while presetOptions() gives the same kind of summary
// for every preset. Without a cleanup slice the text is empty.
QString DevCleanupGuidedApplySheetPresenter::modeSummary() const {
    if (devCleanup_ == nullptr)
        return {};
    return devCleanup_->dockerCleanupPresetSummary(devCleanup_->dockerCleanupPreset());
}

QString DevCleanupGuidedApplySheetPresenter::selectedBadgeTitle() const {
    return qtext("common.selected", "Selected");
}

// Builds the rows afresh on each call. The selected mark comes from comparing each preset with the
// slice's current one, so the presenter holds no selection of its own that could drift from it.
QVariantList DevCleanupGuidedApplySheetPresenter::presetOptions() const {
    if (!isDocker() || !hasInputs())
        return {};
    QVariantList options;
    for (const DockerCleanupPreset preset : presetOrder) {
        DevCleanupDockerPresetOption option;
        option.title = devCleanup_->dockerCleanupPresetTitle(preset);
        option.summary = devCleanup_->dockerCleanupPresetSummary(preset);
        option.selected = devCleanup_->dockerCleanupPreset() == preset;
        option.tint = presetTint(preset);
        // A QVariantList holds only QVariants, so each record has to be wrapped before it is
        // added.
        options.push_back(QVariant::fromValue(option));
    }
    return options;
}

// The 10 days are wording only: nothing in this presenter passes that number to the prune, so the
// text must be kept in step with the limit really used.
QString DevCleanupGuidedApplySheetPresenter::stoppedPruneLabel() const {
    return qtext("dev_cleanup.docker.prune_stopped_toggle",
                 "Prune stopped containers (older than 10 days)");
}

// Reports the stored flag without looking at the preset, so whether the toggle is on and whether
// it can be changed are two separate questions. canToggleStoppedPrune() answers the second.
bool DevCleanupGuidedApplySheetPresenter::stoppedPruneValue() const {
    return devCleanup_ != nullptr && devCleanup_->dockerIncludeStoppedContainerPrune();
}

// Also the gate for setStoppedContainerPrune(), so the toggle's enabled state and the setter
// follow one rule. The null check comes first because isBusy() says nothing here about the pointer
// read after it.
bool DevCleanupGuidedApplySheetPresenter::canToggleStoppedPrune() const {
    return devCleanup_ != nullptr && !isBusy() &&
           devCleanup_->dockerCleanupPreset() != DockerCleanupPreset::conservative;
}

// Explains the disabled toggle: it has text just when the preset is conservative, the one preset
// that canToggleStoppedPrune() refuses. In the other two modes it is empty.
QString DevCleanupGuidedApplySheetPresenter::conservativeHint() const {
    if (devCleanup_ == nullptr ||
        devCleanup_->dockerCleanupPreset() != DockerCleanupPreset::conservative)
        return {};
    return qtext("dev_cleanup.docker.conservative_hint",
                 "Conservative keeps containers/images. Stopped container prune is available in "
                 "Balanced/Aggressive.");
}

QString DevCleanupGuidedApplySheetPresenter::volumePruneLabel() const {
    return qtext("dev_cleanup.docker.prune_volumes_toggle", "Prune unused volumes");
}

bool DevCleanupGuidedApplySheetPresenter::volumePruneValue() const {
    return devCleanup_ != nullptr && devCleanup_->dockerIncludeVolumePrune();
}

QString DevCleanupGuidedApplySheetPresenter::dangerTitle() const {
    return qtext("dev_cleanup.explanation.danger.title", "Inspect live runtime data before apply");
}

// The note is worked out from the slice's present state, so it can change while the sheet is open.
// Outside Docker mode there is no note and the result is empty.
QString DevCleanupGuidedApplySheetPresenter::dangerMessage() const {
    if (!isDocker() || !hasInputs())
        return {};
    return qText(dockerDangerNoteMessage(*devCleanup_, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::planTitle() const {
    return qtext("dev_cleanup.docker.plan.title", "Docker Cleanup Plan");
}

QString DevCleanupGuidedApplySheetPresenter::planMessage() const {
    return qtext("dev_cleanup.docker.what_can_be_cleaned", "What Can Be Cleaned");
}

// Needs a detection as well as Docker mode, so no cards appear until one exists. The first two
// cards take the preset's tint, and the last two are coloured by their own counts.
QVariantList DevCleanupGuidedApplySheetPresenter::planCards() const {
    const DevProfileDetection* found = detection();
    if (!isDocker() || found == nullptr || !hasInputs())
        return {};
    const QColor tint = presetTint(devCleanup_->dockerCleanupPreset());
    const DevProfileGuidedPreflight* stored = preflight();
    // A missing preflight counts as zero, so a grey 0 can mean either that the preflight found
    // nothing or that none is stored. Both branches are 64-bit because count() is given a signed
    // number and size() is unsigned.
    const auto warningCount =
        stored == nullptr ? std::int64_t{0} : static_cast<std::int64_t>(stored->warnings.size());
    const auto blockerCount =
        stored == nullptr ? std::int64_t{0} : static_cast<std::int64_t>(stored->blockers.size());
    return {
        metricCard("common.estimated", "Estimated", bytes(dockerEstimatedBytes()), tint),
        dryRunCard(tint),
        metricCard("common.warnings", "Warnings", count(warningCount),
                   color(warningCount > 0 ? SystemColor::orange : SystemColor::secondaryLabel)),
        metricCard("common.blockers", "Blockers", count(blockerCount),
                   color(blockerCount > 0 ? SystemColor::red : SystemColor::secondaryLabel)),
    };
}

// Computes the insights anew on each call and caches nothing, so callers that need several values
// should keep the result, as usageGroups() does. An empty optional means the sheet is not in
// Docker mode or lacks its inputs.
std::optional<DockerPreflightInsights> DevCleanupGuidedApplySheetPresenter::dockerInsights() const {
    if (!isDocker() || !hasInputs())
        return std::nullopt;
    return dockerPreflightInsights(*devCleanup_, localization_->lookup());
}

// The larger of what the preflight reads as reclaimable and the detection's estimate.
std::int64_t DevCleanupGuidedApplySheetPresenter::dockerEstimatedBytes() const {
    // With entries of 300, -1 and 200 bytes the sum is 500, because the negative entry is raised
    // to 0 and cannot eat into the others. An estimate of 400 then gives 500, and an estimate of
    // 800 gives 800; the two figures are never added together.
    std::int64_t reclaimable = 0;
    if (const std::optional<DockerPreflightInsights> insights = dockerInsights())
        for (const DockerUsageEntry& entry : insights->usageEntries)
            reclaimable += std::max<std::int64_t>(entry.reclaimableBytes, 0);
    const DevProfileDetection* found = detection();
    const std::int64_t estimated = found == nullptr ? 0 : found->estimatedBytes;
    // The explicit zero keeps the result from going negative when the detection's estimate is
    // below zero, and its type must match the other two for the initializer list to compile.
    return std::max({reclaimable, estimated, std::int64_t{0}});
}

// Groups the usage entries by how far the current plan covers them, then turns each group into a
// record with its rows. An engaged optional from dockerInsights() means the Docker and input
// checks have passed, so they are not repeated before the pointers are used.
QVariantList DevCleanupGuidedApplySheetPresenter::usageGroups() const {
    const std::optional<DockerPreflightInsights> insights = dockerInsights();
    if (!insights)
        return {};
    QVariantList groups;
    for (const auto& [disposition, entries] :
         dockerUsageGroups(*insights, devCleanup_->currentDockerPlan())) {
        DevCleanupDockerUsageGroup group;
        group.title = qText(dockerUsageDispositionTitle(disposition, localization_->lookup()));
        // The badge shows how many entries the group has, not their size: four entries show as 4.
        group.status = count(static_cast<std::int64_t>(entries.size()));
        // Green marks entries covered automatically and orange those covered in part. Any other
        // disposition falls through to grey, including one added later, so a new one that needs
        // its own colour must be named here.
        group.tint =
            color(disposition == DockerUsageDisposition::automatic ? SystemColor::green
                  : disposition == DockerUsageDisposition::partial ? SystemColor::orange
                                                                   : SystemColor::secondaryLabel);
        for (const DockerUsageEntry& entry : entries) {
            DevCleanupDockerUsageRow row;
            row.title = qText(entry.title);
            row.coverage = qText(entry.autoApplyCoverageText);
            row.reclaimable = qText(entry.reclaimableText);
            // The placeholders are filled in argument order, active before total: texts of 3 and
            // 10 give "Active 3 · Total 10". A translation that swaps the two needs numbered
            // placeholders.
            row.activeTotal = qText(formatString(
                text("dev_cleanup.docker.usage.active_total", "Active %@ · Total %@"),
                localization_->lookup().interfaceLocale(), entry.activeText, entry.totalText));
            group.rows.push_back(QVariant::fromValue(row));
        }
        groups.push_back(QVariant::fromValue(group));
    }
    return groups;
}

// The single source of a preset's colour for the preset rows, the plan and hero cards and the
// Apply button, so they match for the same preset.
QColor DevCleanupGuidedApplySheetPresenter::presetTint(DockerCleanupPreset preset) const {
    return color(dockerPresetSystemColor(preset));
}

// An index outside 0 to 2 is ignored, as is a call while work is running or outside Docker mode.
// The negative test must come before the cast, since -1 as std::size_t would be a huge index.
void DevCleanupGuidedApplySheetPresenter::selectDockerPreset(int index) {
    if (!isDocker() || devCleanup_ == nullptr || isBusy() || index < 0 ||
        index >= static_cast<int>(presetOrder.size()))
        return;
    devCleanup_->selectDockerPreset(presetOrder[static_cast<std::size_t>(index)]);
}

// The null check sits inside canToggleStoppedPrune(), so devCleanup_ may be used once it returns
// true. In conservative mode the call changes nothing.
void DevCleanupGuidedApplySheetPresenter::setStoppedContainerPrune(bool on) {
    if (canToggleStoppedPrune())
        devCleanup_->setDockerIncludeStoppedContainerPrune(on);
}

// Unlike the stopped container prune, this flag can be changed in conservative mode too; only the
// Docker, slice and busy checks apply.
void DevCleanupGuidedApplySheetPresenter::setVolumePrune(bool on) {
    if (isDocker() && devCleanup_ != nullptr && !isBusy())
        devCleanup_->setDockerIncludeVolumePrune(on);
}

} // namespace kelvane
