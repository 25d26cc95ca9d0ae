// The guided apply sheet itself: its inputs, lifecycle, state, header and formatting.

#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"

#include "Kelvane/Core/DevProfileTitles.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Support/ByteCountFormatter.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <QTimer>
#include <algorithm>

namespace kelvane {

DevCleanupGuidedApplySheetPresenter::DevCleanupGuidedApplySheetPresenter(QObject* parent)
    : QObject(parent) {}

// ---- Inputs

QString DevCleanupGuidedApplySheetPresenter::profileID() const {
    // No profile reads as empty text.
    return profile_ ? qText(rawValue(*profile_)) : QString();
}

void DevCleanupGuidedApplySheetPresenter::setProfileID(const QString& rawID) {
    // A text that names no profile becomes "no profile", so two different unknown texts in a row
    // count as no change.
    const std::optional<DevProfileID> next = fromRawValue<DevProfileID>(rawID.toStdString());
    if (next == profile_)
        return;
    profile_ = next;
    // Makes sliceChanged() treat the new profile as just coming on screen even though the sheet
    // was already shown, so the acknowledgement given for the previous profile is withdrawn.
    wasAvailable_ = false;
    if (isShown_ && devCleanup_ != nullptr)
        devCleanup_->setGuidedReviewProfileID(profileID());
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::sliceDidSet(const QObject*) {
    // The old connections go first, so that a replaced slice can no longer drive this sheet. The
    // direct refresh at the end is needed because connecting delivers no signal for values the
    // slice already holds.
    connections_.disconnectAll();
    followSlice();
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::followSlice() {
    if (devCleanup_ == nullptr)
        return;
    const auto changed = [this] { scheduleSliceChanged(); };
    // These signals lead to one deferred refresh. A slice member that starts to feed an output
    // needs its signal here, or the sheet would show the old value until something else changes.
    // The preset is connected twice: here for the refresh, and below for its immediate effect.
    for (const auto signal : {
             &DevCleanupSlice::devProfileDetectionsChanged,
             &DevCleanupSlice::devProfileStatusMessagesChanged,
             &DevCleanupSlice::devProfileLastDryRunPathsChanged,
             &DevCleanupSlice::devProfileSelectedPathsChanged,
             &DevCleanupSlice::devProfileLastDryRunDockerPlanChanged,
             &DevCleanupSlice::devProfileDryRunInProgressChanged,
             &DevCleanupSlice::devProfileApplyInProgressChanged,
             &DevCleanupSlice::devProfilePreflightInProgressChanged,
             &DevCleanupSlice::isDockerStopInProgressChanged,
             &DevCleanupSlice::devProfileGuidedPreflightChanged,
             &DevCleanupSlice::devProfileDryRunResultsChanged,
             &DevCleanupSlice::dockerCleanupPresetChanged,
             &DevCleanupSlice::dockerIncludeStoppedContainerPruneChanged,
             &DevCleanupSlice::dockerIncludeVolumePruneChanged,
         })
        connections_.add(connect(devCleanup_, signal, this, changed));
    // These run at the change itself, not after the writes settle, so that no acknowledgement
    // outlives a changed selection or Docker plan even for one frame.
    connections_.add(connect(devCleanup_, &DevCleanupSlice::dockerCleanupPresetChanged, this,
                             [this] { dockerPresetDidChange(); }));
    // The signal carries the raw text of a profile, so an invalidation meant for another profile
    // leaves this sheet's acknowledgement alone.
    connections_.add(connect(devCleanup_, &DevCleanupSlice::guidedAcknowledgementInvalidated, this,
                             [this](const QString& rawID) {
                                 if (rawID == profileID())
                                     setConfirmationAcknowledged(false);
                             }));
}

// The slice writes several members for one change and updates its detection index only after
// announcing the detections: the sheet follows once they all have landed.
void DevCleanupGuidedApplySheetPresenter::scheduleSliceChanged() {
    // Collapses a burst of signals into one refresh: if five arrive before control returns to the
    // event loop, the first starts the timer and the other four return here.
    if (isSliceChangePending_)
        return;
    isSliceChangePending_ = true;
    // Passing `this` as the context object drops the pending call if the presenter is destroyed
    // before the timer fires.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a slice signal raised during it, for instance by a
        // preflight it starts, schedules a further refresh instead of being lost.
        isSliceChangePending_ = false;
        sliceChanged();
    });
}

// Looks for the moment at which a shown sheet goes from unavailable to available. The first call
// that finds it so runs layoutAppeared(), which resets the view state and refreshes the outputs
// itself; later calls find wasAvailable_ true and only refresh. If the profile becomes unavailable
// and then returns, that counts as a new appearance.
void DevCleanupGuidedApplySheetPresenter::sliceChanged() {
    const bool available = hasInputs() && isAvailable();
    const bool cameOnScreen = isShown_ && available && !wasAvailable_;
    // Stored before layoutAppeared() runs, so that a nested call to this method would not be taken
    // for a second appearance. A hidden sheet is recorded as not available.
    wasAvailable_ = available && isShown_;
    if (cameOnScreen) {
        layoutAppeared();
        return;
    }
    outputsDidChange();
}

void DevCleanupGuidedApplySheetPresenter::outputsDidChange() {
    // The rows are replaced before the signal goes out, so a handler that reads them sees the same
    // state as in the other outputs. Missing inputs empty the list.
    reviewRows_.setRows(hasInputs() ? makeReviewRows() : std::vector<DevCleanupGuidedReviewRow>{});
    Q_EMIT outputsChanged();
}

// ---- Lifecycle

void DevCleanupGuidedApplySheetPresenter::appeared() {
    isShown_ = true;
    // Opening the sheet again counts as a new appearance even when the profile was available all
    // along, so an earlier acknowledgement does not carry over.
    wasAvailable_ = false;
    if (devCleanup_ != nullptr)
        devCleanup_->setGuidedReviewProfileID(profileID());
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::disappeared() {
    isShown_ = false;
    // The slice's review profile is cleared only while it is still this sheet's own; an id set by
    // someone else in the meantime stays.
    if (devCleanup_ != nullptr && devCleanup_->guidedReviewProfileID() == profileID())
        devCleanup_->setGuidedReviewProfileID({});
}

void DevCleanupGuidedApplySheetPresenter::layoutAppeared() {
    // The fields are written directly, because the setters would each announce a change; this way
    // the outputs are announced once for the whole reset.
    confirmationAcknowledged_ = false;
    technicalDetailsExpanded_ = false;
    consequencesExpanded_ = false;
    pathsExpanded_ = false;
    outputsDidChange();
    // The slice is used without a null test because sliceChanged(), which calls this, has already
    // required hasInputs(). The preflight starts last, after the reset has been announced.
    if (autoPrepareOnAppear_ && profile_)
        devCleanup_->runGuidedPreflight(*profile_);
}

// A conservative preset, from the sheet or elsewhere, never prunes stopped containers.
void DevCleanupGuidedApplySheetPresenter::dockerPresetDidChange() {
    if (isDocker() && devCleanup_ != nullptr &&
        devCleanup_->dockerCleanupPreset() == DockerCleanupPreset::conservative)
        devCleanup_->setDockerIncludeStoppedContainerPrune(false);
}

// ---- View state

void DevCleanupGuidedApplySheetPresenter::setConfirmationAcknowledged(bool acknowledged) {
    // An unchanged value sends no signal, which keeps a two-way binding in QML from going round in
    // circles. The setters below follow the same rule.
    if (confirmationAcknowledged_ == acknowledged)
        return;
    confirmationAcknowledged_ = acknowledged;
    // The shared signal is needed here because canApply() depends on the acknowledgement as well.
    Q_EMIT outputsChanged();
}

void DevCleanupGuidedApplySheetPresenter::setTechnicalDetailsExpanded(bool expanded) {
    if (technicalDetailsExpanded_ == expanded)
        return;
    technicalDetailsExpanded_ = expanded;
    Q_EMIT outputsChanged();
}

void DevCleanupGuidedApplySheetPresenter::setConsequencesExpanded(bool expanded) {
    if (consequencesExpanded_ == expanded)
        return;
    consequencesExpanded_ = expanded;
    Q_EMIT outputsChanged();
}

void DevCleanupGuidedApplySheetPresenter::setPathsExpanded(bool expanded) {
    if (pathsExpanded_ == expanded)
        return;
    pathsExpanded_ = expanded;
    Q_EMIT outputsChanged();
}

// ---- Derived state

const DevProfileDetection* DevCleanupGuidedApplySheetPresenter::detection() const {
    if (devCleanup_ == nullptr || !profile_)
        return nullptr;
    const std::vector<DevProfileDetection>& detections = devCleanup_->devProfileDetections();
    const auto found =
        std::find_if(detections.begin(), detections.end(),
                     [this](const DevProfileDetection& d) { return d.profile.id == *profile_; });
    // The pointer leads into the vector of detections, so it must not be kept across a change of
    // the slice; callers look it up afresh each time they need it.
    return found == detections.end() ? nullptr : &*found;
}

const DevProfileGuidedPreflight* DevCleanupGuidedApplySheetPresenter::preflight() const {
    if (devCleanup_ == nullptr || !profile_)
        return nullptr;
    const DevProfileGuidedPreflights& preflights = devCleanup_->devProfileGuidedPreflight();
    const auto found = preflights.find(*profile_);
    // Null means that no preflight is stored for the profile, which differs from a stored one
    // without blockers. As with detection(), the pointer is for immediate use.
    return found == preflights.end() ? nullptr : &found->second;
}

std::vector<DevProfileGuidedReviewItem> DevCleanupGuidedApplySheetPresenter::reviewItems() const {
    if (!hasInputs() || !profile_)
        return {};
    return devCleanup_->guidedReviewItems(*profile_);
}

bool DevCleanupGuidedApplySheetPresenter::isItemListProfile() const {
    // An optional without a value equals none of these ids, so an unset profile gives false
    // without a separate test.
    return profile_ == DevProfileID::androidEmulatorArtifacts ||
           profile_ == DevProfileID::xcodeArchives ||
           profile_ == DevProfileID::xcodeCoreSimulator ||
           profile_ == DevProfileID::xcodeDeviceSupport;
}

bool DevCleanupGuidedApplySheetPresenter::isFolderProfile() const {
    return profile_ == DevProfileID::rustCargoRegistry || profile_ == DevProfileID::rustCargoGit ||
           profile_ == DevProfileID::cocoapodsArtifacts ||
           profile_ == DevProfileID::carthageArtifacts;
}

bool DevCleanupGuidedApplySheetPresenter::requiresSelectionForDryRun() const {
    return isItemListProfile();
}

QString DevCleanupGuidedApplySheetPresenter::unavailableTitle() const {
    return qtext("dev_cleanup.profile_not_available.title", "Profile not available");
}

QString DevCleanupGuidedApplySheetPresenter::unavailableMessage() const {
    return qtext("dev_cleanup.profile_not_available.message",
                 "Refresh Dev Cleanup profiles and retry.");
}

QString DevCleanupGuidedApplySheetPresenter::layout() const {
    if (isDocker())
        return QStringLiteral("docker");
    if (isItemListProfile())
        return QStringLiteral("itemList");
    if (isFolderProfile())
        return QStringLiteral("folders");
    // Also the result for a profile that none of the three tests above claims, so a new profile id
    // gets a layout without a change here.
    return QStringLiteral("generic");
}

bool DevCleanupGuidedApplySheetPresenter::isBusy() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    // The three sets are kept per profile, so work on another profile does not make this sheet
    // busy. The Docker stop is a single flag, which is why it counts for the Docker profile alone.
    return devCleanup_->devProfileApplyInProgress().contains(*profile_) ||
           devCleanup_->devProfileDryRunInProgress().contains(*profile_) ||
           devCleanup_->devProfilePreflightInProgress().contains(*profile_) ||
           (isDocker() && devCleanup_->isDockerStopInProgress());
}

bool DevCleanupGuidedApplySheetPresenter::requiresRiskAcknowledgement() const {
    // Only Docker with the conservative preset goes without the acknowledgement. The negation puts
    // doubtful cases on the strict side: with no slice set, the acknowledgement is required.
    return !(isDocker() && devCleanup_ != nullptr &&
             devCleanup_->dockerCleanupPreset() == DockerCleanupPreset::conservative);
}

bool DevCleanupGuidedApplySheetPresenter::canApply() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    // The slice's own verdict comes first, then the acknowledgement where one is required. The
    // last test keeps a second apply from starting while one is running for the same profile.
    return devCleanup_->canConfirmGuidedApply(*profile_) &&
           (!requiresRiskAcknowledgement() || confirmationAcknowledged_) &&
           !devCleanup_->devProfileApplyInProgress().contains(*profile_);
}

QString DevCleanupGuidedApplySheetPresenter::dryRunValueText() const {
    if (!hasInputs() || !profile_)
        return {};
    const std::optional<CleanupResult> result = devCleanup_->devProfileDryRunResult(*profile_);
    if (!result)
        return qtext("common.run_dry_run", "Run Dry Run");
    // Tested before the size is shown, so that a result the slice wants renewed does not appear as
    // a current figure.
    if (devCleanup_->requiresFreshDryRun(*profile_))
        return qtext("common.retry", "Retry");
    // A negative estimate is shown as zero: -512 becomes 0 before it is formatted.
    return bytes(std::max<std::int64_t>(result->estimatedFreedBytes, 0));
}

int DevCleanupGuidedApplySheetPresenter::selectedItemCount() const {
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [this](const DevProfileGuidedReviewItem& item) {
            // Both dereferences depend on reviewItems() being empty when the slice or the profile
            // is missing; the lambda then never runs and the count is 0.
            return devCleanup_->isGuidedReviewItemSelected(item, *profile_);
        }));
}

// Green once the apply can be confirmed; red for a selection that a blocked preflight stops;
// orange otherwise.
QColor DevCleanupGuidedApplySheetPresenter::reviewTint() const {
    // Needs a slice and a profile, so callers have to establish both before asking for the tint.
    if (devCleanup_->canConfirmGuidedApply(*profile_))
        return color(SystemColor::green);
    const DevProfileGuidedPreflight* found = preflight();
    if (devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0 && found != nullptr &&
        !found->blockers.empty())
        return color(SystemColor::red);
    return color(SystemColor::orange);
}

// ---- Header

QString DevCleanupGuidedApplySheetPresenter::sheetTitle() const {
    return qtext("dev_cleanup.action.review_and_apply", "Review & Apply");
}

QString DevCleanupGuidedApplySheetPresenter::profileTitle() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !hasInputs())
        return {};
    return qText(
        localizedDevProfileTitle(localization_->lookup(), found->profile.id, found->profile.title));
}

QString DevCleanupGuidedApplySheetPresenter::badgeText() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !hasInputs())
        return {};
    // For Docker the badge names the chosen preset in place of the profile's risk level, so it
    // changes with the preset.
    if (isDocker())
        return devCleanup_->dockerCleanupPresetTitle(devCleanup_->dockerCleanupPreset());
    return qText(riskLevelTitle(found->profile.risk, localization_->lookup()));
}

QColor DevCleanupGuidedApplySheetPresenter::badgeTint() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr)
        return {};
    // A detection that was found implies a slice, since detection() returns null without one;
    // hence no further test. The preset goes in along with the profile so that the tint can take
    // it into account.
    return devProfileRiskTint(found->profile, devCleanup_->dockerCleanupPreset(), scheme(),
                              colorSchemeContrastFor(increasedContrast_));
}

// ---- Formatting

QColor DevCleanupGuidedApplySheetPresenter::color(SystemColor systemColorName) const {
    return systemColor(systemColorName, scheme());
}

QString DevCleanupGuidedApplySheetPresenter::count(std::int64_t value) const {
    // Without a localizer there is no locale to group the digits by, so the text stays empty;
    // bytes() and text() do the same.
    if (localization_ == nullptr)
        return {};
    return qText(groupedIntegerText(value, localization_->lookup().interfaceLocale()));
}

QString DevCleanupGuidedApplySheetPresenter::bytes(std::int64_t value) const {
    if (localization_ == nullptr)
        return {};
    return qText(fileByteCountFormatter(value, localization_->lookup().interfaceLocale()));
}

std::string DevCleanupGuidedApplySheetPresenter::text(std::string_view key,
                                                      std::string_view english) const {
    if (localization_ == nullptr)
        return {};
    return localization_->lookup().localizedString(key, english);
}

QString DevCleanupGuidedApplySheetPresenter::qtext(std::string_view key,
                                                   std::string_view english) const {
    return qText(text(key, english));
}

} // namespace kelvane
