// The guided apply sheet's hero panel: next step, figures, explanation, dry-run and preflight.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetListTexts.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetRecords.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Support/StringFormat.h"

#include <QVariant>

namespace kelvane {

namespace {

// Gives the title for an item list or folder profile. The texts are function-local statics, built
// once on first use, so the returned reference stays valid after the call.
const KeyedText& heroTitleText(DevProfileID id) {
    static const KeyedText avd{"dev_cleanup.avd.guided_apply.hero_title",
                               "Choose emulators to remove"};
    static const KeyedText archives{"dev_cleanup.archives.guided_apply.hero_title",
                                    "Choose archives to remove"};
    static const KeyedText simulator{"dev_cleanup.core_simulator.guided_apply.hero_title",
                                     "Choose simulator items to remove"};
    static const KeyedText deviceSupport{"dev_cleanup.device_support.guided_apply.hero_title",
                                         "Choose iOS support versions to remove"};
    static const KeyedText cargoRegistry{"dev_cleanup.cargo_registry.guided_apply.hero_title",
                                         "Choose Cargo registry folders to remove"};
    static const KeyedText cargoGit{"dev_cleanup.cargo_git.guided_apply.hero_title",
                                    "Choose Cargo git folders to remove"};
    static const KeyedText cocoaPods{"dev_cleanup.cocoapods.guided_apply.hero_title",
                                     "Choose CocoaPods folders to remove"};
    static const KeyedText carthage{"dev_cleanup.carthage.guided_apply.hero_title",
                                    "Choose Carthage folders to remove"};
    switch (id) {
    case DevProfileID::androidEmulatorArtifacts:
        return avd;
    case DevProfileID::xcodeArchives:
        return archives;
    case DevProfileID::xcodeCoreSimulator:
        return simulator;
    case DevProfileID::xcodeDeviceSupport:
        return deviceSupport;
    case DevProfileID::rustCargoRegistry:
        return cargoRegistry;
    case DevProfileID::rustCargoGit:
        return cargoGit;
    case DevProfileID::cocoapodsArtifacts:
        return cocoaPods;
    // Every profile without a case of its own lands on the Carthage title. heroTitle() therefore
    // sorts out Docker and the profiles with neither a list nor folders before calling, and a new
    // list or folder profile needs its own case here.
    default:
        return carthage;
    }
}

} // namespace

// ---- Hero panel

QString DevCleanupGuidedApplySheetPresenter::heroEyebrow() const {
    if (!isDocker() || devCleanup_ == nullptr)
        return {};
    return devCleanup_->dockerCleanupPresetTitle(devCleanup_->dockerCleanupPreset());
}

// The order of the checks matters: Docker gets a fixed title, a profile with neither an item list
// nor folders gets the requirements title, and only the rest reach heroTitleText(), whose default
// would mislabel the others.
QString DevCleanupGuidedApplySheetPresenter::heroTitle() const {
    if (!profile_ || !hasInputs())
        return {};
    if (isDocker())
        return qtext("dev_cleanup.docker.next_step.title", "Next Step");
    if (!isItemListProfile() && !isFolderProfile())
        return requirementsTitle();
    return qText(heroTitleText(*profile_).in(localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::heroMessage() const {
    return footerHint();
}

// An item list profile takes the review tint, Docker the tint of its guided hint, and the rest
// turn from orange to green once the slice lets the apply be confirmed. Without a slice or profile
// the result is an invalid QColor, which is Qt's default.
QColor DevCleanupGuidedApplySheetPresenter::heroTint() const {
    if (devCleanup_ == nullptr || !profile_)
        return {};
    if (isItemListProfile())
        return reviewTint();
    if (isDocker())
        return color(dockerGuidedHintTint(*devCleanup_));
    return color(devCleanup_->canConfirmGuidedApply(*profile_) ? SystemColor::green
                                                               : SystemColor::orange);
}

// Docker and item list profiles get four cards each, with different meanings behind the same
// labels. Other profiles, folder ones included, get an empty list.
QVariantList DevCleanupGuidedApplySheetPresenter::heroCards() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !hasInputs())
        return {};
    if (isDocker()) {
        const DockerCleanupPreset preset = devCleanup_->dockerCleanupPreset();
        const DevProfileGuidedPreflight* stored = preflight();
        // A missing preflight reads as 0 blockers in grey, just as in planCards().
        const std::int64_t blockerCount =
            stored == nullptr ? 0 : static_cast<std::int64_t>(stored->blockers.size());
        // Detected counts the paths found on disk here, and the estimate is for Docker as a whole.
        // In the item list cards below, Detected counts review items and Estimated covers the
        // selected ones only.
        return {
            metricCard("common.detected", "Detected",
                       count(static_cast<std::int64_t>(found->existingPaths.size())),
                       color(SystemColor::blue)),
            metricCard("common.estimated", "Estimated", bytes(dockerEstimatedBytes()),
                       presetTint(preset)),
            dryRunCard(presetTint(preset)),
            metricCard("common.blockers", "Blockers", count(blockerCount),
                       color(blockerCount > 0 ? SystemColor::red : SystemColor::secondaryLabel)),
        };
    }
    if (!isItemListProfile())
        return {};
    // One tint serves the selected, estimated and pending dry-run cards, so they change colour
    // together.
    const QColor tint = reviewTint();
    return {
        metricCard("common.detected", "Detected",
                   count(static_cast<std::int64_t>(reviewItems().size())),
                   color(SystemColor::blue)),
        metricCard("common.selected", "Selected",
                   count(devCleanup_->selectedGuidedReviewItemCount(*profile_)), tint),
        metricCard("common.estimated", "Estimated",
                   bytes(devCleanup_->selectedGuidedReviewBytes(*profile_)), tint),
        dryRunCard(tint),
    };
}

// Wraps one labelled figure for the view. The visual state is set only for a loading card and
// otherwise keeps the record's default.
QVariant DevCleanupGuidedApplySheetPresenter::metricCard(std::string_view key,
                                                         std::string_view title, QString value,
                                                         QColor tint, bool loading) const {
    DevCleanupGuidedMetricCard card;
    card.title = qtext(key, title);
    card.value = std::move(value);
    card.tint = tint;
    if (loading)
        card.visualState = QStringLiteral("loading");
    return QVariant::fromValue(card);
}

// Green while the dry run matches the selection, else `pendingTint`; loading while it runs.
QVariant DevCleanupGuidedApplySheetPresenter::dryRunCard(QColor pendingTint) const {
    // A stored result is not enough: once the slice asks for a fresh run, the card loses its green
    // although the old result is still there. Loading is judged separately, so a card can be green
    // and loading at once when a run is repeated with nothing changed.
    const bool current = devCleanup_->devProfileDryRunResult(*profile_).has_value() &&
                         !devCleanup_->requiresFreshDryRun(*profile_);
    return metricCard("common.dry_run", "Dry Run", dryRunValueText(),
                      current ? color(SystemColor::green) : pendingTint,
                      devCleanup_->devProfileDryRunInProgress().contains(*profile_));
}

QString DevCleanupGuidedApplySheetPresenter::explanationTitle() const {
    static const KeyedText title{"dev_cleanup.guided_apply.what_goes_into_cleanup",
                                 "What goes into cleanup"};
    return qText(title.in(localization_->lookup()));
}

// Comparing an empty optional with a value is false rather than an error, so a sheet with no
// profile needs no check and ends at the info symbol.
QString DevCleanupGuidedApplySheetPresenter::explanationSymbol() const {
    if (profile_ == DevProfileID::androidEmulatorArtifacts)
        return QStringLiteral("phone.connection");
    if (profile_ == DevProfileID::xcodeArchives)
        return QStringLiteral("archivebox.fill");
    if (profile_ == DevProfileID::xcodeCoreSimulator ||
        profile_ == DevProfileID::xcodeDeviceSupport)
        return QStringLiteral("iphone.gen3");
    return QStringLiteral("info.circle.fill");
}

// The explanation belongs to the item list texts, so Docker and folder profiles return empty
// before the table is asked for a profile that is not an item list.
QString DevCleanupGuidedApplySheetPresenter::explanationMessage() const {
    if (!isItemListProfile() || !hasInputs())
        return {};
    return qText(guidedItemListTexts(*profile_).explanation.in(localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::runDryRunTitle() const {
    return qtext("common.run_dry_run", "Run Dry Run");
}

// Both running-work tests look up this profile alone, so a dry run of another profile does not
// block this one. A running preflight is not tested here either.
bool DevCleanupGuidedApplySheetPresenter::canRunDryRun() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    if (devCleanup_->devProfileDryRunInProgress().contains(*profile_) ||
        devCleanup_->devProfileApplyInProgress().contains(*profile_))
        return false;
    // A profile that requires a selection is refused with 0 items selected and allowed with 1.
    // Where none is required, the count is not even read.
    return !requiresSelectionForDryRun() ||
           devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0;
}

QString DevCleanupGuidedApplySheetPresenter::rerunPreflightTitle() const {
    return qtext("common.rerun_preflight", "Re-run Preflight");
}

// Blocked by a preflight or an apply of this profile, but not by a running dry run.
bool DevCleanupGuidedApplySheetPresenter::canRerunPreflight() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    return !devCleanup_->devProfilePreflightInProgress().contains(*profile_) &&
           !devCleanup_->devProfileApplyInProgress().contains(*profile_);
}

// Words the step that performNextStep() would carry out. Both ask dockerNextStepAction() on their
// own, so the label and the action agree as long as the state does not change between them, and a
// new kind needs a case in both switches.
QString DevCleanupGuidedApplySheetPresenter::nextStepTitle() const {
    if (!isDocker() || !hasInputs())
        return {};
    const std::optional<DockerNextStepAction> step =
        dockerNextStepAction(*devCleanup_, localization_->lookup());
    if (!step)
        return {};
    switch (step->kind) {
    case DockerNextStepAction::Kind::stopRunningContainers:
        // The count is formatted first and goes in as text: three running containers give "Stop
        // running containers (3)".
        return qText(formatString(
            text("dev_cleanup.docker.step.stop_running_containers", "Stop running containers (%@)"),
            localization_->lookup().interfaceLocale(), count(step->count).toStdString()));
    case DockerNextStepAction::Kind::rerunPreflight:
        return rerunPreflightTitle();
    case DockerNextStepAction::Kind::runDryRun:
        return runDryRunTitle();
    }
    // Reached only when the kind matches no case. Leaving out a default label lets the compiler
    // warn when a new kind has not been handled.
    return {};
}

QString DevCleanupGuidedApplySheetPresenter::dryRunCardTitle() const {
    return qtext("common.dry_run", "Dry Run");
}

// Speaks up only when a dry run exists and has gone out of date. Before the first run it is empty,
// because there is nothing stale to report.
QString DevCleanupGuidedApplySheetPresenter::staleDryRunMessage() const {
    if (!isDocker() || !hasInputs() || !devCleanup_->devProfileDryRunResult(*profile_) ||
        !devCleanup_->requiresFreshDryRun(*profile_))
        return {};
    // The slice's own hint is preferred, since it can name the reason at hand; the general wording
    // below is used when it has none.
    if (const std::optional<std::string> hint = devCleanup_->guidedApplyHint(*profile_))
        return qText(*hint);
    return qtext("dev_cleanup.guided_hint.apply_blocked_run_dry_run_docker",
                 "Apply blocked: click Run Dry Run for current Docker mode/settings.");
}

// Tests canRunDryRun() at the moment of the call, which also guarantees that the slice and the
// profile are present for the line below.
void DevCleanupGuidedApplySheetPresenter::runDryRun() {
    if (canRunDryRun())
        devCleanup_->runDevProfileDryRun(*profile_);
}

// Follows the same pattern as runDryRun(): the gate is tested again here, so a late call during a
// preflight or an apply is dropped.
void DevCleanupGuidedApplySheetPresenter::rerunPreflight() {
    if (canRerunPreflight())
        devCleanup_->runGuidedPreflight(*profile_);
}

// Here isBusy() is the gate for all three kinds, so the narrower canRunDryRun() and
// canRerunPreflight() tests are not used.
void DevCleanupGuidedApplySheetPresenter::performNextStep() {
    if (!isDocker() || !hasInputs() || isBusy())
        return;
    // The step is worked out again rather than remembered from the label. If the last container
    // stopped after the title was read, the step that fits now is the one that runs.
    const std::optional<DockerNextStepAction> step =
        dockerNextStepAction(*devCleanup_, localization_->lookup());
    if (!step)
        return;
    switch (step->kind) {
    case DockerNextStepAction::Kind::stopRunningContainers:
        devCleanup_->stopRunningDockerContainers();
        return;
    case DockerNextStepAction::Kind::rerunPreflight:
        devCleanup_->runGuidedPreflight(*profile_);
        return;
    case DockerNextStepAction::Kind::runDryRun:
        devCleanup_->runDevProfileDryRun(*profile_);
        return;
    }
}

} // namespace kelvane
