// The guided apply sheet itself: its inputs, state, header, hero panel, review list and footer.

#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"

#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Core/DevProfileTitles.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/PluralPattern.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/CoreSimulatorReviewGroup.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetRecords.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"
#include "Kelvane/DevCleanup/GuidedHints.h"
#include "Kelvane/DevCleanup/ReviewGroupSummary.h"
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Kelvane/DevCleanupSlice/ReviewTextFormatting.h"
#include "Support/ByteCountFormatter.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <array>
#include <filesystem>

namespace kelvane {

namespace {

using Kind = DevProfileGuidedReviewItem::Kind;

// The texts of one review list of the sheet.
struct ListTexts {
    KeyedText title;
    KeyedText message;
    KeyedText status;
    KeyedText clear;
    KeyedText summary;
    KeyedText emptyTitle;
    KeyedText emptyMessage;
    KeyedText explanation;
};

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
    default:
        return carthage;
    }
}

const ListTexts& itemListTexts(DevProfileID id) {
    static const ListTexts avd{
        {"dev_cleanup.avd.guided_apply.list_title", "AVD list and related files"},
        {"dev_cleanup.avd.guided_apply.list_message",
         "Tick only the devices you really want to remove. Unticked emulators remain in "
         "~/.android/avd."},
        {"dev_cleanup.avd.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.avd.guided_apply.list_clear", "Clear"},
        {"dev_cleanup.avd.selection.devices_summary", "Selected emulators: %@"},
        {"dev_cleanup.avd.guided_apply.list_empty_title", "The list is not ready yet"},
        {"dev_cleanup.avd.guided_apply.list_empty_message",
         "Preflight did not resolve individual AVD items yet. Open the root path below in the "
         "file manager and verify the contents manually."},
        {"dev_cleanup.avd.guided_apply.list_explanation",
         "Kelvane shows AVDs per device. For each selected emulator, its .avd folder and "
         "related .ini file will be removed."}};
    static const ListTexts archives{
        {"dev_cleanup.archives.guided_apply.list_title", "Archive list"},
        {"dev_cleanup.archives.guided_apply.list_message",
         "Keep only the archives you no longer need for releases, symbols or rollback. Unticked "
         "archives stay in Xcode Archives."},
        {"dev_cleanup.archives.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.archives.guided_apply.list_clear", "Clear all"},
        // The archives' own summary line counts them.
        {},
        {"dev_cleanup.archives.guided_apply.list_empty_title", "The list is not ready yet"},
        {"dev_cleanup.archives.guided_apply.list_empty_message",
         "Preflight did not resolve individual Xcode archives yet. Open the root path below in "
         "the file manager and verify the contents manually."},
        {"dev_cleanup.archives.guided_apply.list_explanation",
         "Kelvane lists Xcode archives one by one. For each selected item, the matching "
         ".xcarchive bundle will be removed and unticked archives will stay in place."}};
    static const ListTexts simulator{
        {"dev_cleanup.core_simulator.guided_apply.list_title",
         "Simulator devices and support data"},
        {"dev_cleanup.core_simulator.guided_apply.list_message",
         "Untick the simulator devices and folders you want to keep. Devices are grouped by "
         "runtime so old iOS/tvOS sets are easier to spot."},
        {"dev_cleanup.core_simulator.selection.status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.core_simulator.guided_apply.list_clear", "Clear all"},
        {"dev_cleanup.core_simulator.selection.devices_summary", "Selected devices: %@"},
        {"dev_cleanup.core_simulator.guided_apply.list_empty_title",
         "The simulator list is not ready yet"},
        {"dev_cleanup.core_simulator.guided_apply.list_empty_message",
         "Preflight did not resolve individual CoreSimulator items yet. Open the root path below "
         "in the file manager and verify the contents manually."},
        {"dev_cleanup.core_simulator.guided_apply.list_explanation",
         "Kelvane shows CoreSimulator by simulator devices and support folders. Selected devices "
         "remove their local simulator state and app sandboxes; unticked items stay in place."}};
    static const ListTexts deviceSupport{
        {"dev_cleanup.device_support.guided_apply.list_title", "iOS support versions by device"},
        {"dev_cleanup.device_support.guided_apply.list_message",
         "Untick support versions you still need for connected devices. Versions are grouped by "
         "device model so old iOS support is easier to spot."},
        // The support versions' status and count have no localisation key.
        {"dev_cleanup.device_support.guided_apply.list_status", "Selected %1$@ · %2$@"},
        {"dev_cleanup.device_support.guided_apply.list_clear", "Clear all"},
        {"dev_cleanup.device_support.guided_apply.list_summary", "Selected versions: %@"},
        {"dev_cleanup.device_support.guided_apply.list_empty_title",
         "The support list is not ready yet"},
        {"dev_cleanup.device_support.guided_apply.list_empty_message",
         "Preflight did not resolve individual iOS Device Support folders yet. Open the root path "
         "below in the file manager and verify the contents manually."},
        {"dev_cleanup.device_support.guided_apply.list_explanation",
         "Kelvane lists iOS Device Support by connected device model and OS version. Selected "
         "folders remove cached symbols and debugging support for those versions; unticked "
         "support folders stay in place."}};
    switch (id) {
    case DevProfileID::xcodeArchives:
        return archives;
    case DevProfileID::xcodeCoreSimulator:
        return simulator;
    case DevProfileID::xcodeDeviceSupport:
        return deviceSupport;
    default:
        return avd;
    }
}

struct FolderTexts {
    KeyedText title;
    KeyedText message;
    KeyedText emptyMessage;
};

const FolderTexts& folderListTexts(DevProfileID id) {
    static const FolderTexts cargoRegistry{
        {"dev_cleanup.cargo_registry.guided_apply.folders_title", "Registry folders"},
        {"dev_cleanup.cargo_registry.guided_apply.folders_message",
         "Select folders to remove. Cache can be safely deleted; index and src will require "
         "re-download."},
        {"dev_cleanup.cargo_registry.guided_apply.folders_empty_message",
         "Preflight did not find any Cargo registry folders."}};
    static const FolderTexts cargoGit{
        {"dev_cleanup.cargo_git.guided_apply.folders_title", "Git cache folders"},
        {"dev_cleanup.cargo_git.guided_apply.folders_message",
         "Select folders to remove. Checkouts and db can be safely deleted; they will be "
         "re-cloned on next cargo build."},
        {"dev_cleanup.cargo_git.guided_apply.folders_empty_message",
         "Preflight did not find any Cargo git folders."}};
    static const FolderTexts cocoaPods{
        {"dev_cleanup.cocoapods.guided_apply.folders_title", "CocoaPods folders"},
        {"dev_cleanup.cocoapods.guided_apply.folders_message",
         "Cache can be safely deleted. Spec repos will require 'pod repo update' to restore."},
        {"dev_cleanup.cocoapods.guided_apply.folders_empty_message",
         "Preflight did not find any CocoaPods folders."}};
    static const FolderTexts carthage{
        {"dev_cleanup.carthage.guided_apply.folders_title", "Carthage folders"},
        {"dev_cleanup.carthage.guided_apply.folders_message",
         "Cache can be safely deleted. Build folder will require 'carthage bootstrap' to restore "
         "frameworks."},
        {"dev_cleanup.carthage.guided_apply.folders_empty_message",
         "Preflight did not find any Carthage folders."}};
    switch (id) {
    case DevProfileID::rustCargoRegistry:
        return cargoRegistry;
    case DevProfileID::rustCargoGit:
        return cargoGit;
    case DevProfileID::cocoapodsArtifacts:
        return cocoaPods;
    default:
        return carthage;
    }
}

std::string chosen(const KeyedText& text, LocalizationLookup& lookup) {
    return text.in(lookup);
}

// The main kind of a list, whose badge carries the list's accent.
Kind mainKind(DevProfileID id) {
    return id == DevProfileID::xcodeArchives ? Kind::archiveBundle : Kind::deviceBundle;
}

// The badge of a review item's kind.
using KindLabel = KeyedText;

KindLabel kindLabel(DevProfileID id, Kind kind) {
    const bool isAVD = id == DevProfileID::androidEmulatorArtifacts;
    const bool isDeviceSupport = id == DevProfileID::xcodeDeviceSupport;
    switch (kind) {
    case Kind::deviceBundle:
        if (isAVD)
            return {"dev_cleanup.avd.kind.device", "AVD"};
        if (id == DevProfileID::xcodeArchives)
            return {"dev_cleanup.guided_apply.bundle", "Bundle"};
        if (isDeviceSupport)
            return {"dev_cleanup.guided_apply.support", "Support"};
        return {"dev_cleanup.guided_apply.simulator", "Simulator"};
    case Kind::archiveBundle:
        return isDeviceSupport ? KindLabel{"dev_cleanup.guided_apply.bundle", "Bundle"}
                               : KindLabel{"dev_cleanup.guided_apply.archive", "Archive"};
    case Kind::metadata:
        if (isAVD)
            return {"dev_cleanup.avd.kind.metadata", "INI"};
        return {"dev_cleanup.guided_apply.metadata", "Metadata"};
    case Kind::support:
        return isDeviceSupport ? KindLabel{"dev_cleanup.guided_apply.additional", "Additional"}
                               : KindLabel{"dev_cleanup.guided_apply.support", "Support"};
    case Kind::folderArtifact:
        return {"dev_cleanup.guided_apply.folder", "Folder"};
    }
    return {};
}

// The last component of each related file, as the emulator rows list them.
std::string relatedFilesText(const DevProfileGuidedReviewItem& item) {
    std::string joined;
    for (const std::string& path : item.secondaryPaths) {
        if (!joined.empty())
            joined += " · ";
        joined += std::filesystem::path(path).filename().string();
    }
    return joined;
}

} // namespace

DevCleanupGuidedApplySheetPresenter::DevCleanupGuidedApplySheetPresenter(QObject* parent)
    : QObject(parent) {}

// ---- Inputs

QString DevCleanupGuidedApplySheetPresenter::profileID() const {
    return profile_ ? qText(rawValue(*profile_)) : QString();
}

void DevCleanupGuidedApplySheetPresenter::setProfileID(const QString& rawID) {
    const std::optional<DevProfileID> next = fromRawValue<DevProfileID>(rawID.toStdString());
    if (next == profile_)
        return;
    profile_ = next;
    wasAvailable_ = false;
    if (isShown_ && devCleanup_ != nullptr)
        devCleanup_->setGuidedReviewProfileID(profileID());
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::sliceDidSet(const QObject*) {
    connections_.disconnectAll();
    followSlice();
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::followSlice() {
    if (devCleanup_ == nullptr)
        return;
    const auto changed = [this] { scheduleSliceChanged(); };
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
    connections_.add(connect(devCleanup_, &DevCleanupSlice::guidedAcknowledgementInvalidated, this,
                             [this](const QString& rawID) {
                                 if (rawID == profileID())
                                     setConfirmationAcknowledged(false);
                             }));
}

// The slice writes several members for one change and updates its detection index only after
// announcing the detections: the sheet follows once they all have landed.
void DevCleanupGuidedApplySheetPresenter::scheduleSliceChanged() {
    if (isSliceChangePending_)
        return;
    isSliceChangePending_ = true;
    QTimer::singleShot(0, this, [this] {
        isSliceChangePending_ = false;
        sliceChanged();
    });
}

void DevCleanupGuidedApplySheetPresenter::sliceChanged() {
    const bool available = hasInputs() && isAvailable();
    const bool cameOnScreen = isShown_ && available && !wasAvailable_;
    wasAvailable_ = available && isShown_;
    if (cameOnScreen) {
        layoutAppeared();
        return;
    }
    outputsDidChange();
}

void DevCleanupGuidedApplySheetPresenter::outputsDidChange() {
    reviewRows_.setRows(hasInputs() ? makeReviewRows() : std::vector<DevCleanupGuidedReviewRow>{});
    Q_EMIT outputsChanged();
}

// ---- Lifecycle

void DevCleanupGuidedApplySheetPresenter::appeared() {
    isShown_ = true;
    wasAvailable_ = false;
    if (devCleanup_ != nullptr)
        devCleanup_->setGuidedReviewProfileID(profileID());
    sliceChanged();
}

void DevCleanupGuidedApplySheetPresenter::disappeared() {
    isShown_ = false;
    if (devCleanup_ != nullptr && devCleanup_->guidedReviewProfileID() == profileID())
        devCleanup_->setGuidedReviewProfileID({});
}

void DevCleanupGuidedApplySheetPresenter::layoutAppeared() {
    confirmationAcknowledged_ = false;
    technicalDetailsExpanded_ = false;
    consequencesExpanded_ = false;
    pathsExpanded_ = false;
    outputsDidChange();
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
    if (confirmationAcknowledged_ == acknowledged)
        return;
    confirmationAcknowledged_ = acknowledged;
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
    return found == detections.end() ? nullptr : &*found;
}

const DevProfileGuidedPreflight* DevCleanupGuidedApplySheetPresenter::preflight() const {
    if (devCleanup_ == nullptr || !profile_)
        return nullptr;
    const DevProfileGuidedPreflights& preflights = devCleanup_->devProfileGuidedPreflight();
    const auto found = preflights.find(*profile_);
    return found == preflights.end() ? nullptr : &found->second;
}

std::vector<DevProfileGuidedReviewItem> DevCleanupGuidedApplySheetPresenter::reviewItems() const {
    if (!hasInputs() || !profile_)
        return {};
    return devCleanup_->guidedReviewItems(*profile_);
}

bool DevCleanupGuidedApplySheetPresenter::isItemListProfile() const {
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
    return QStringLiteral("generic");
}

bool DevCleanupGuidedApplySheetPresenter::isBusy() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    return devCleanup_->devProfileApplyInProgress().contains(*profile_) ||
           devCleanup_->devProfileDryRunInProgress().contains(*profile_) ||
           devCleanup_->devProfilePreflightInProgress().contains(*profile_) ||
           (isDocker() && devCleanup_->isDockerStopInProgress());
}

bool DevCleanupGuidedApplySheetPresenter::requiresRiskAcknowledgement() const {
    return !(isDocker() && devCleanup_ != nullptr &&
             devCleanup_->dockerCleanupPreset() == DockerCleanupPreset::conservative);
}

bool DevCleanupGuidedApplySheetPresenter::canApply() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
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
    if (devCleanup_->requiresFreshDryRun(*profile_))
        return qtext("common.retry", "Retry");
    return bytes(std::max<std::int64_t>(result->estimatedFreedBytes, 0));
}

int DevCleanupGuidedApplySheetPresenter::selectedItemCount() const {
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [this](const DevProfileGuidedReviewItem& item) {
            return devCleanup_->isGuidedReviewItemSelected(item, *profile_);
        }));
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
    if (isDocker())
        return devCleanup_->dockerCleanupPresetTitle(devCleanup_->dockerCleanupPreset());
    return qText(riskLevelTitle(found->profile.risk, localization_->lookup()));
}

QColor DevCleanupGuidedApplySheetPresenter::badgeTint() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr)
        return {};
    return devProfileRiskTint(found->profile, devCleanup_->dockerCleanupPreset(), scheme(),
                              colorSchemeContrastFor(increasedContrast_));
}

// ---- Hero panel

QString DevCleanupGuidedApplySheetPresenter::heroEyebrow() const {
    if (!isDocker() || devCleanup_ == nullptr)
        return {};
    return devCleanup_->dockerCleanupPresetTitle(devCleanup_->dockerCleanupPreset());
}

QString DevCleanupGuidedApplySheetPresenter::heroTitle() const {
    if (!profile_ || !hasInputs())
        return {};
    if (isDocker())
        return qtext("dev_cleanup.docker.next_step.title", "Next Step");
    if (!isItemListProfile() && !isFolderProfile())
        return requirementsTitle();
    return qText(chosen(heroTitleText(*profile_), localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::heroMessage() const {
    return footerHint();
}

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

// Green once the apply can be confirmed; red for a selection that a blocked preflight stops;
// orange otherwise.
QColor DevCleanupGuidedApplySheetPresenter::reviewTint() const {
    if (devCleanup_->canConfirmGuidedApply(*profile_))
        return color(SystemColor::green);
    const DevProfileGuidedPreflight* found = preflight();
    if (devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0 && found != nullptr &&
        !found->blockers.empty())
        return color(SystemColor::red);
    return color(SystemColor::orange);
}

QVariantList DevCleanupGuidedApplySheetPresenter::heroCards() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !hasInputs())
        return {};
    if (isDocker()) {
        const DockerCleanupPreset preset = devCleanup_->dockerCleanupPreset();
        const DevProfileGuidedPreflight* stored = preflight();
        const std::int64_t blockerCount =
            stored == nullptr ? 0 : static_cast<std::int64_t>(stored->blockers.size());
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
    const bool current = devCleanup_->devProfileDryRunResult(*profile_).has_value() &&
                         !devCleanup_->requiresFreshDryRun(*profile_);
    return metricCard("common.dry_run", "Dry Run", dryRunValueText(),
                      current ? color(SystemColor::green) : pendingTint,
                      devCleanup_->devProfileDryRunInProgress().contains(*profile_));
}

QString DevCleanupGuidedApplySheetPresenter::explanationTitle() const {
    static const KeyedText title{"dev_cleanup.guided_apply.what_goes_into_cleanup",
                                 "What goes into cleanup"};
    return qText(chosen(title, localization_->lookup()));
}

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

QString DevCleanupGuidedApplySheetPresenter::explanationMessage() const {
    if (!isItemListProfile() || !hasInputs())
        return {};
    return qText(chosen(itemListTexts(*profile_).explanation, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::runDryRunTitle() const {
    return qtext("common.run_dry_run", "Run Dry Run");
}

bool DevCleanupGuidedApplySheetPresenter::canRunDryRun() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    if (devCleanup_->devProfileDryRunInProgress().contains(*profile_) ||
        devCleanup_->devProfileApplyInProgress().contains(*profile_))
        return false;
    return !requiresSelectionForDryRun() ||
           devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0;
}

QString DevCleanupGuidedApplySheetPresenter::rerunPreflightTitle() const {
    return qtext("common.rerun_preflight", "Re-run Preflight");
}

bool DevCleanupGuidedApplySheetPresenter::canRerunPreflight() const {
    if (devCleanup_ == nullptr || !profile_)
        return false;
    return !devCleanup_->devProfilePreflightInProgress().contains(*profile_) &&
           !devCleanup_->devProfileApplyInProgress().contains(*profile_);
}

QString DevCleanupGuidedApplySheetPresenter::nextStepTitle() const {
    if (!isDocker() || !hasInputs())
        return {};
    const std::optional<DockerNextStepAction> step =
        dockerNextStepAction(*devCleanup_, localization_->lookup());
    if (!step)
        return {};
    switch (step->kind) {
    case DockerNextStepAction::Kind::stopRunningContainers:
        return qText(formatString(
            text("dev_cleanup.docker.step.stop_running_containers", "Stop running containers (%@)"),
            localization_->lookup().interfaceLocale(), count(step->count).toStdString()));
    case DockerNextStepAction::Kind::rerunPreflight:
        return rerunPreflightTitle();
    case DockerNextStepAction::Kind::runDryRun:
        return runDryRunTitle();
    }
    return {};
}

QString DevCleanupGuidedApplySheetPresenter::dryRunCardTitle() const {
    return qtext("common.dry_run", "Dry Run");
}

QString DevCleanupGuidedApplySheetPresenter::staleDryRunMessage() const {
    if (!isDocker() || !hasInputs() || !devCleanup_->devProfileDryRunResult(*profile_) ||
        !devCleanup_->requiresFreshDryRun(*profile_))
        return {};
    if (const std::optional<std::string> hint = devCleanup_->guidedApplyHint(*profile_))
        return qText(*hint);
    return qtext("dev_cleanup.guided_hint.apply_blocked_run_dry_run_docker",
                 "Apply blocked: click Run Dry Run for current Docker mode/settings.");
}

std::optional<DockerPreflightInsights> DevCleanupGuidedApplySheetPresenter::dockerInsights() const {
    if (!isDocker() || !hasInputs())
        return std::nullopt;
    return dockerPreflightInsights(*devCleanup_, localization_->lookup());
}

// The larger of what the preflight reads as reclaimable and the detection's estimate.
std::int64_t DevCleanupGuidedApplySheetPresenter::dockerEstimatedBytes() const {
    std::int64_t reclaimable = 0;
    if (const std::optional<DockerPreflightInsights> insights = dockerInsights())
        for (const DockerUsageEntry& entry : insights->usageEntries)
            reclaimable += std::max<std::int64_t>(entry.reclaimableBytes, 0);
    const DevProfileDetection* found = detection();
    const std::int64_t estimated = found == nullptr ? 0 : found->estimatedBytes;
    return std::max({reclaimable, estimated, std::int64_t{0}});
}

QVariantList DevCleanupGuidedApplySheetPresenter::usageGroups() const {
    const std::optional<DockerPreflightInsights> insights = dockerInsights();
    if (!insights)
        return {};
    QVariantList groups;
    for (const auto& [disposition, entries] :
         dockerUsageGroups(*insights, devCleanup_->currentDockerPlan())) {
        DevCleanupDockerUsageGroup group;
        group.title = qText(dockerUsageDispositionTitle(disposition, localization_->lookup()));
        group.status = count(static_cast<std::int64_t>(entries.size()));
        group.tint =
            color(disposition == DockerUsageDisposition::automatic ? SystemColor::green
                  : disposition == DockerUsageDisposition::partial ? SystemColor::orange
                                                                   : SystemColor::secondaryLabel);
        for (const DockerUsageEntry& entry : entries) {
            DevCleanupDockerUsageRow row;
            row.title = qText(entry.title);
            row.coverage = qText(entry.autoApplyCoverageText);
            row.reclaimable = qText(entry.reclaimableText);
            row.activeTotal = qText(formatString(
                text("dev_cleanup.docker.usage.active_total", "Active %@ · Total %@"),
                localization_->lookup().interfaceLocale(), entry.activeText, entry.totalText));
            group.rows.push_back(QVariant::fromValue(row));
        }
        groups.push_back(QVariant::fromValue(group));
    }
    return groups;
}

// ---- Review list

QString DevCleanupGuidedApplySheetPresenter::listTitle() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile())
        return qText(chosen(folderListTexts(*profile_).title, localization_->lookup()));
    return qText(chosen(itemListTexts(*profile_).title, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::listMessage() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile())
        return qText(chosen(folderListTexts(*profile_).message, localization_->lookup()));
    return qText(chosen(itemListTexts(*profile_).message, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::listStatusText() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    const ListTexts& texts = itemListTexts(*profile_);
    return qText(formatString(
        chosen(texts.status, localization_->lookup()), localization_->lookup().interfaceLocale(),
        count(devCleanup_->selectedGuidedReviewItemCount(*profile_)).toStdString(),
        bytes(devCleanup_->selectedGuidedReviewBytes(*profile_)).toStdString()));
}

bool DevCleanupGuidedApplySheetPresenter::hasReviewItems() const {
    return !reviewItems().empty();
}

bool DevCleanupGuidedApplySheetPresenter::showsSelectionControls() const {
    return isItemListProfile() && hasReviewItems();
}

QString DevCleanupGuidedApplySheetPresenter::selectAllTitle() const {
    static const KeyedText title{"dev_cleanup.guided_apply.select_all", "Select all"};
    return qText(chosen(title, localization_->lookup()));
}

bool DevCleanupGuidedApplySheetPresenter::canSelectAll() const {
    if (isBusy() || !hasInputs())
        return false;
    return devCleanup_->selectedGuidedReviewItemCount(*profile_) !=
           static_cast<int>(reviewItems().size());
}

QString DevCleanupGuidedApplySheetPresenter::clearTitle() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    const ListTexts& texts = itemListTexts(*profile_);
    if (profile_ == DevProfileID::androidEmulatorArtifacts)
        return qtext("common.clear", texts.clear.english);
    return qText(chosen(texts.clear, localization_->lookup()));
}

bool DevCleanupGuidedApplySheetPresenter::canClear() const {
    return !isBusy() && hasInputs() && devCleanup_->selectedGuidedReviewItemCount(*profile_) > 0;
}

QString DevCleanupGuidedApplySheetPresenter::selectionSummaryText() const {
    if (!hasInputs() || !isItemListProfile())
        return {};
    const ListTexts& texts = itemListTexts(*profile_);
    const Kind kind = mainKind(*profile_);
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    const auto selectedMain =
        std::count_if(items.begin(), items.end(), [&](const DevProfileGuidedReviewItem& item) {
            return item.kind == kind && devCleanup_->isGuidedReviewItemSelected(item, *profile_);
        });
    if (profile_ == DevProfileID::xcodeArchives)
        return qText(selectedArchivesSummary(selectedMain, localization_->lookup()));
    return qText(formatString(chosen(texts.summary, localization_->lookup()),
                              localization_->lookup().interfaceLocale(),
                              count(selectedMain).toStdString()));
}

// The archives of the last 14 days, or the newest support version of each device.
std::vector<DevProfileGuidedReviewItem> DevCleanupGuidedApplySheetPresenter::presetItems() const {
    if (profile_ == DevProfileID::xcodeArchives)
        return recentArchiveItems(reviewItems());
    if (profile_ == DevProfileID::xcodeDeviceSupport)
        return latestDeviceSupportItems(reviewItems(),
                                        localization_->lookup().interfaceLocale().identifier());
    return {};
}

bool DevCleanupGuidedApplySheetPresenter::showsKeepPreset() const {
    if (!hasInputs())
        return false;
    if (profile_ == DevProfileID::xcodeArchives)
        return offersKeepRecentArchives(reviewItems());
    return profile_ == DevProfileID::xcodeDeviceSupport && !presetItems().empty();
}

QString DevCleanupGuidedApplySheetPresenter::keepPresetTitle() const {
    return qText(chosen(
        profile_ == DevProfileID::xcodeArchives
            ? KeyedText{"dev_cleanup.guided_apply.keep_recent_14_days", "Keep recent 14 days"}
            : KeyedText{"dev_cleanup.guided_apply.keep_latest_per_device",
                        "Keep latest per device"},
        localization_->lookup()));
}

bool DevCleanupGuidedApplySheetPresenter::canKeepPreset() const {
    if (!showsKeepPreset() || isBusy())
        return false;
    const std::vector<DevProfileGuidedReviewItem> kept = presetItems();
    return std::any_of(kept.begin(), kept.end(), [this](const DevProfileGuidedReviewItem& item) {
        return devCleanup_->isGuidedReviewItemSelected(item, *profile_);
    });
}

// What the preset keeps out of cleanup: "Quick action: leave the most recent 14 days unticked.
// That keeps 2 archive(s) and 1.2 GB out of cleanup."
QString DevCleanupGuidedApplySheetPresenter::keepPresetHint() const {
    if (!showsKeepPreset())
        return {};
    const std::vector<DevProfileGuidedReviewItem> kept = presetItems();
    if (profile_ == DevProfileID::xcodeDeviceSupport)
        return latestSupportHint(kept);
    std::int64_t keptBytes = 0;
    for (const DevProfileGuidedReviewItem& item : kept)
        keptBytes += item.bytes;
    const InterfaceLocale locale = localization_->lookup().interfaceLocale();
    static const KeyedText hint{
        "dev_cleanup.guided_apply.quick_action_leave_the_most_recent",
        "Quick action: leave the most recent %1$@ days unticked. That keeps %2$@ archive(s) and "
        "%3$@ out of cleanup."};
    return qText(formatString(chosen(hint, localization_->lookup()), locale,
                              count(recentArchiveDayCount).toStdString(),
                              count(static_cast<std::int64_t>(kept.size())).toStdString(),
                              bytes(keptBytes).toStdString()));
}

// What Keep latest per device leaves out of cleanup: the newest versions that are selected now.
QString DevCleanupGuidedApplySheetPresenter::latestSupportHint(
    const std::vector<DevProfileGuidedReviewItem>& latest) const {
    std::int64_t selectedCount = 0;
    std::int64_t selectedBytes = 0;
    for (const DevProfileGuidedReviewItem& item : latest) {
        if (!devCleanup_->isGuidedReviewItemSelected(item, *profile_))
            continue;
        ++selectedCount;
        selectedBytes += item.bytes;
    }
    if (selectedCount == 0)
        return {};
    static const KeyedText hint{
        "dev_cleanup.guided_apply.quick_action_keep_the_newest_support",
        "Quick action: keep the newest support version for each device model. This leaves "
        "{count, plural, =1 {# folder} other {# folders}} / %@ outside cleanup."};
    const InterfaceLocale& locale = localization_->lookup().interfaceLocale();
    const std::string pattern(chosen(hint, localization_->lookup()));
    const std::string counted =
        formattedPluralPattern(pattern, locale, {{"count", selectedCount}}).value_or(pattern);
    return qText(formatString(counted, locale, bytes(selectedBytes).toStdString()));
}

QString DevCleanupGuidedApplySheetPresenter::whatMattersTitle() const {
    static const KeyedText title{"dev_cleanup.guided_apply.what_matters_before_removal",
                                 "What matters before removal"};
    return qText(chosen(title, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::whatMattersMessage() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !isItemListProfile() || !hasInputs())
        return {};
    return qText(
        localizedCopy(localization_->lookup(), explanation(found->profile.id).recommendation));
}

QVariantList DevCleanupGuidedApplySheetPresenter::whatMattersCards() const {
    const DevProfileDetection* found = detection();
    if (found == nullptr || !isItemListProfile() || !hasInputs())
        return {};
    const DevProfileExplanation about = explanation(found->profile.id);
    const std::array<DevProfileLocalizedCopy, 5>& headings = explanationHeadingCopies();
    const auto card = [&](const char* symbol, const DevProfileLocalizedCopy& heading,
                          const DevProfileLocalizedCopy& message, QColor tint) {
        return QVariant::fromValue(DevCleanupGuidedExplanationCard{
            QString::fromLatin1(symbol), qText(localizedCopy(localization_->lookup(), heading)),
            qText(localizedCopy(localization_->lookup(), message)), tint});
    };
    return {
        card("info.circle.fill", headings[0], about.whatIsIt, color(SystemColor::secondaryLabel)),
        card("exclamationmark.triangle.fill", headings[2], about.ifRemoved,
             color(SystemColor::orange)),
        card("arrow.clockwise.circle.fill", headings[3], about.recreatedLater,
             color(SystemColor::blue)),
        card("checkmark.shield.fill", headings[4], about.recommendation, reviewTint()),
    };
}

QString DevCleanupGuidedApplySheetPresenter::listEmptyTitle() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile()) {
        static const KeyedText title{"dev_cleanup.guided_apply.no_folders_detected",
                                     "No folders detected"};
        return qText(chosen(title, localization_->lookup()));
    }
    return qText(chosen(itemListTexts(*profile_).emptyTitle, localization_->lookup()));
}

QString DevCleanupGuidedApplySheetPresenter::listEmptyMessage() const {
    if (!hasInputs() || !profile_)
        return {};
    if (isFolderProfile())
        return qText(chosen(folderListTexts(*profile_).emptyMessage, localization_->lookup()));
    return qText(chosen(itemListTexts(*profile_).emptyMessage, localization_->lookup()));
}

std::vector<DevCleanupGuidedApplySheetPresenter::ReviewGroup>
DevCleanupGuidedApplySheetPresenter::reviewGroups(
    const std::vector<DevProfileGuidedReviewItem>& items) const {
    LocalizationLookup& lookup = localization_->lookup();
    std::vector<ReviewGroup> groups;
    const auto add = [&](const auto& found, auto summary) {
        for (const auto& group : found)
            groups.push_back({group.id, group.title, summary(group.items, lookup), group.items});
    };
    if (profile_ == DevProfileID::xcodeArchives)
        add(archiveReviewGroups(items, lookup), archiveGroupSummary);
    else if (profile_ == DevProfileID::xcodeCoreSimulator)
        add(coreSimulatorReviewGroups(items, lookup), coreSimulatorGroupSummary);
    else if (profile_ == DevProfileID::xcodeDeviceSupport)
        add(deviceSupportReviewGroups(items, lookup), deviceSupportGroupSummary);
    return groups;
}

std::vector<DevCleanupGuidedReviewRow> DevCleanupGuidedApplySheetPresenter::makeReviewRows() const {
    if (!profile_ || detection() == nullptr || (!isItemListProfile() && !isFolderProfile()))
        return {};
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    const std::vector<ReviewGroup> groups = reviewGroups(items);
    std::vector<DevCleanupGuidedReviewRow> rows;
    if (groups.empty()) {
        for (std::size_t index = 0; index < items.size(); ++index)
            rows.push_back(makeItemRow(items[index], static_cast<int>(index)));
        return rows;
    }
    // Grouped items stand under their group's heading, in the group's order.
    for (const ReviewGroup& group : groups) {
        DevCleanupGuidedReviewRow heading;
        heading.key = "group:" + group.id;
        heading.isGroupHeader = true;
        heading.title = qText(group.title);
        heading.summary = qText(group.summary);
        rows.push_back(std::move(heading));
        for (const DevProfileGuidedReviewItem& item : group.items) {
            const auto found =
                std::find_if(items.begin(), items.end(),
                             [&](const DevProfileGuidedReviewItem& e) { return e.id == item.id; });
            rows.push_back(makeItemRow(item, static_cast<int>(found - items.begin())));
        }
    }
    return rows;
}

// The summary line of an archive, simulator or device-support row: its known parts, joined by
// " · ".
std::string
DevCleanupGuidedApplySheetPresenter::itemSummaryLine(const DevProfileGuidedReviewItem& item) const {
    if (!item.metadata)
        return {};
    const DevProfileGuidedReviewItem::Metadata& metadata = *item.metadata;
    LocalizationLookup& lookup = localization_->lookup();
    std::vector<std::string> parts;
    const auto addText = [&](const std::optional<std::string>& text) {
        if (text && !text->empty())
            parts.push_back(*text);
    };
    const auto addDate = [&] {
        if (metadata.creationDate)
            parts.push_back(dateTimeText(*metadata.creationDate, lookup));
    };
    if (profile_ == DevProfileID::xcodeArchives) {
        addText(metadata.bundleIdentifier);
        if (metadata.creationDate)
            addDate();
        else
            addText(metadata.sourceGroupName);
    } else if (profile_ == DevProfileID::xcodeCoreSimulator) {
        addText(metadata.runtimeName);
        if (metadata.stateCode)
            parts.push_back(simulatorStateText(*metadata.stateCode, lookup));
        addDate();
    } else if (profile_ == DevProfileID::xcodeDeviceSupport) {
        addText(metadata.runtimeName);
        if (metadata.buildVersion && !metadata.buildVersion->empty())
            parts.push_back(
                formatString(chosen(KeyedText{"dev_cleanup.guided_apply.build", "Build %@"},
                                    localization_->lookup()),
                             lookup.interfaceLocale(), *metadata.buildVersion));
        addDate();
    }
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : " · ") + part;
    return joined;
}

// The detail line under a row's path: the emulator's related files, an archive's scheme, a
// simulator's identifier, or what a device-support version is.
std::string
DevCleanupGuidedApplySheetPresenter::itemDetailLine(const DevProfileGuidedReviewItem& item) const {
    if (profile_ == DevProfileID::androidEmulatorArtifacts)
        return relatedFilesText(item);
    const auto labelled = [&](KeyedText format, const std::optional<std::string>& value) {
        if (!value || value->empty())
            return std::string();
        return formatString(chosen(format, localization_->lookup()),
                            localization_->lookup().interfaceLocale(), *value);
    };
    const std::optional<DevProfileGuidedReviewItem::Metadata>& metadata = item.metadata;
    if (profile_ == DevProfileID::xcodeArchives && metadata)
        return labelled({"dev_cleanup.guided_apply.scheme", "Scheme: %@"}, metadata->schemeName);
    if (profile_ == DevProfileID::xcodeCoreSimulator && metadata)
        return labelled({"dev_cleanup.guided_apply.identifier", "Identifier: %@"},
                        metadata->identifier);
    if (profile_ != DevProfileID::xcodeDeviceSupport)
        return {};
    if (item.kind == Kind::deviceBundle) {
        const std::vector<DevProfileGuidedReviewItem> latest = latestDeviceSupportItems(
            reviewItems(), localization_->lookup().interfaceLocale().identifier());
        if (std::any_of(
                latest.begin(), latest.end(),
                [&](const DevProfileGuidedReviewItem& newest) { return newest.id == item.id; }))
            return chosen(
                KeyedText{"dev_cleanup.guided_apply.newest_detected_support_version_for_this",
                          "Newest detected support version for this device."},
                localization_->lookup());
    }
    return metadata ? labelled({"dev_cleanup.guided_apply.device_model", "Device model: %@"},
                               metadata->modelIdentifier)
                    : std::string();
}

DevCleanupGuidedReviewRow
DevCleanupGuidedApplySheetPresenter::makeItemRow(const DevProfileGuidedReviewItem& item,
                                                 int itemRow) const {
    const QColor accent = isFolderProfile() ? color(SystemColor::orange) : reviewTint();
    static const KeyedText safe{"dev_cleanup.guided_apply.safe", "Safe"};
    DevCleanupGuidedReviewRow row;
    row.key = item.id;
    row.itemRow = itemRow;
    row.title = qText(folderArtifactTitle(*profile_, item.primaryPath, localization_->lookup())
                          .value_or(item.title));
    row.sizeText = bytes(item.bytes);
    row.pathText = qText(item.primaryPath);
    row.selected = devCleanup_->isGuidedReviewItemSelected(item, *profile_);
    row.tint = accent;
    if (isItemListProfile()) {
        const KindLabel label = kindLabel(*profile_, item.kind);
        row.kindLabel = qText(chosen(label, localization_->lookup()));
        row.kindTint =
            item.kind == mainKind(*profile_) ? accent : color(SystemColor::secondaryLabel);
        row.summary = qText(itemSummaryLine(item));
        row.detailLine = qText(itemDetailLine(item));
    }
    // Their caches lie under the caches folder; the titles are worded and say nothing of it in
    // most languages.
    const bool marksSafeFolders =
        profile_ == DevProfileID::cocoapodsArtifacts || profile_ == DevProfileID::carthageArtifacts;
    if (marksSafeFolders && item.primaryPath.find("/Caches/") != std::string::npos)
        row.badgeText = qText(chosen(safe, localization_->lookup()));
    return row;
}

const DevCleanupGuidedReviewRow* DevCleanupGuidedApplySheetPresenter::reviewRowAt(int row) const {
    if (!hasInputs() || row < 0 || row >= reviewRows_.count())
        return nullptr;
    return &reviewRows_.rows()[static_cast<std::size_t>(row)];
}

// ---- Footer and actions

QString DevCleanupGuidedApplySheetPresenter::footerHint() const {
    if (!hasInputs() || !profile_)
        return {};
    return qText(sheetGuidedHint(*devCleanup_, localization_->lookup(), *profile_));
}

QString DevCleanupGuidedApplySheetPresenter::acknowledgementLabel() const {
    return qtext("dev_cleanup.guided_ack_toggle", "I understand the risk and want to continue.");
}

bool DevCleanupGuidedApplySheetPresenter::canAcknowledge() const {
    return devCleanup_ != nullptr && profile_ && devCleanup_->canConfirmGuidedApply(*profile_);
}

QString DevCleanupGuidedApplySheetPresenter::conservativeApplyNote() const {
    return qtext("dev_cleanup.docker.conservative.apply_note",
                 "Conservative mode does not require separate risk acknowledgement.");
}

QString DevCleanupGuidedApplySheetPresenter::cancelTitle() const {
    return qtext("common.cancel", "Cancel");
}

QString DevCleanupGuidedApplySheetPresenter::applyTitle() const {
    return qtext("dev_cleanup.action.apply_cleanup", "Apply Cleanup");
}

QColor DevCleanupGuidedApplySheetPresenter::applyTint() const {
    if (isDocker() && devCleanup_ != nullptr)
        return presetTint(devCleanup_->dockerCleanupPreset());
    return color(SystemColor::accent);
}

// ---- Operations

void DevCleanupGuidedApplySheetPresenter::runDryRun() {
    if (canRunDryRun())
        devCleanup_->runDevProfileDryRun(*profile_);
}

void DevCleanupGuidedApplySheetPresenter::rerunPreflight() {
    if (canRerunPreflight())
        devCleanup_->runGuidedPreflight(*profile_);
}

void DevCleanupGuidedApplySheetPresenter::performNextStep() {
    if (!isDocker() || !hasInputs() || isBusy())
        return;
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

void DevCleanupGuidedApplySheetPresenter::apply() {
    if (!canApply())
        return;
    devCleanup_->applyDevProfile(*profile_, true);
    Q_EMIT dismissRequested();
}

void DevCleanupGuidedApplySheetPresenter::cancel() {
    Q_EMIT dismissRequested();
}

void DevCleanupGuidedApplySheetPresenter::toggleReviewRow(int row) {
    const DevCleanupGuidedReviewRow* shown = reviewRowAt(row);
    if (shown == nullptr || shown->isGroupHeader || isBusy())
        return;
    devCleanup_->setGuidedReviewRowSelected(shown->itemRow, !shown->selected);
}

void DevCleanupGuidedApplySheetPresenter::selectAll() {
    if (canSelectAll())
        devCleanup_->performSelectionChange(*profile_,
                                            DevCleanupSlice::GuidedSelectionChange::selectAll);
}

void DevCleanupGuidedApplySheetPresenter::clearSelection() {
    if (canClear())
        devCleanup_->performSelectionChange(*profile_,
                                            DevCleanupSlice::GuidedSelectionChange::deselectAll);
}

void DevCleanupGuidedApplySheetPresenter::keepPreset() {
    if (!canKeepPreset())
        return;
    devCleanup_->performSelectionChange(
        *profile_, profile_ == DevProfileID::xcodeArchives
                       ? DevCleanupSlice::GuidedSelectionChange::keepRecentArchives
                       : DevCleanupSlice::GuidedSelectionChange::keepLatestPerDevice);
}

void DevCleanupGuidedApplySheetPresenter::openReviewRow(int row) {
    const DevCleanupGuidedReviewRow* shown = reviewRowAt(row);
    if (shown != nullptr && !shown->isGroupHeader)
        devCleanup_->revealGuidedReviewRow(shown->itemRow);
}

// ---- Formatting

QColor DevCleanupGuidedApplySheetPresenter::color(SystemColor systemColorName) const {
    return systemColor(systemColorName, scheme());
}

QString DevCleanupGuidedApplySheetPresenter::count(std::int64_t value) const {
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
