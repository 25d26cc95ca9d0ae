// The Dev Cleanup workspace itself: its inputs, view state, header, undo banner and cards.

#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"

#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevProfileCardActions.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <QPointer>
#include <QVariant>
#include <algorithm>

namespace kelvane {

// All slice pointers start out null and are set one at a time afterwards, so every path here has
// to cope with some of them missing. The signals are wired in followSlices, not here.
DevCleanupWorkspacePresenter::DevCleanupWorkspacePresenter(QObject* parent)
    : QObject(parent), accessStep_(this) {}

// ---- Inputs

void DevCleanupWorkspacePresenter::sliceDidSet(const QObject*) {
    // Setting any one slice drops the connections to all of them and builds them again. Without
    // this, a second setter call would connect the slices already followed twice, and each signal
    // would then run its handler twice.
    connections_.disconnectAll();
    followSlices();
    // Runs at once rather than through scheduleSlicesChanged, so the rows and texts match the new
    // slice by the time the setter returns.
    slicesChanged();
}

// Reached when the language, the dark flag or the contrast changes. The slice data is the same
// then, so the raised counter, passed to makeListRows with the other inputs, is what marks the new
// rows as belonging to a new appearance.
void DevCleanupWorkspacePresenter::appearanceChanged() {
    ++appearance_;
    slicesChanged();
}

// Each slice is followed only if it is set, so the order in which they arrive doesn't matter.
// Passing `this` as the context object makes Qt drop a connection when the presenter is destroyed,
// so no lambda runs on a dead object.
void DevCleanupWorkspacePresenter::followSlices() {
    if (devCleanup_ != nullptr) {
        const auto changed = [this] { scheduleSlicesChanged(); };
        // A braced list in a range-for needs one common element type, so only signals of the same
        // signature can be listed here. One with different parameters needs its own connect call.
        for (const auto signal : {
                 &DevCleanupSlice::devProfileDetectionsChanged,
                 &DevCleanupSlice::devProfileReadinessStatesChanged,
                 &DevCleanupSlice::devCleanupRefreshProgressChanged,
                 &DevCleanupSlice::devProfileStatusMessagesChanged,
                 &DevCleanupSlice::devProfileErrorMessagesChanged,
                 &DevCleanupSlice::devProfileLastDryRunPathsChanged,
                 &DevCleanupSlice::devProfileSelectedPathsChanged,
                 &DevCleanupSlice::devProfileLastDryRunDockerPlanChanged,
                 &DevCleanupSlice::devProfileDryRunInProgressChanged,
                 &DevCleanupSlice::devProfileApplyInProgressChanged,
                 &DevCleanupSlice::devProfilePreflightInProgressChanged,
                 &DevCleanupSlice::isDockerStopInProgressChanged,
                 &DevCleanupSlice::devProfileGuidedPreflightChanged,
                 &DevCleanupSlice::devProfilesLastRefreshedAtChanged,
                 &DevCleanupSlice::dockerCleanupPresetChanged,
                 &DevCleanupSlice::dockerIncludeStoppedContainerPruneChanged,
                 &DevCleanupSlice::dockerIncludeVolumePruneChanged,
                 &DevCleanupSlice::devProfileDryRunResultsChanged,
                 &DevCleanupSlice::devCleanupAccessDiagnosticsChanged,
                 &DevCleanupSlice::isDevCleanupAccessRefreshingChanged,
                 &DevCleanupSlice::devProfilesGoneNoticeChanged,
             })
            connections_.add(connect(devCleanup_, signal, this, changed));
    }
    // The undo toast and its countdown feed only getters that read the cleanup slice directly.
    // Announcing the outputs is enough, and the profiles are not derived again on each countdown
    // change.
    if (cleanup_ != nullptr) {
        const auto changed = [this] { Q_EMIT outputsChanged(); };
        connections_.add(connect(cleanup_, &CleanupSlice::undoMoveToastChanged, this, changed));
        connections_.add(
            connect(cleanup_, &CleanupSlice::undoCountdownSecondsChanged, this, changed));
        connections_.add(connect(cleanup_, &CleanupSlice::isCleanupRunningChanged, this,
                                 [this] { undoRunningChanged(); }));
    }
    if (settings_ != nullptr)
        connections_.add(connect(settings_, &SettingsSlice::appLanguagePreferenceChanged, this,
                                 [this] { appearanceChanged(); }));
    if (onboarding_ != nullptr)
        connections_.add(connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged,
                                 this, [this] { Q_EMIT outputsChanged(); }));
}

// Merges a burst of slice signals into one pass. If a change fires five signals in a row, the
// first posts the update and the other four return at the flag, so slicesChanged runs once and
// sees the final values.
void DevCleanupWorkspacePresenter::scheduleSlicesChanged() {
    if (isSlicesChangePending_)
        return;
    isSlicesChangePending_ = true;
    postToMain(this, [this] {
        // Cleared before the update, not after it, so a signal raised while slicesChanged runs
        // posts another pass instead of being swallowed.
        isSlicesChangePending_ = false;
        slicesChanged();
    });
}

// Derives everything the screen shows from the slice and the view state. The order matters: the
// rows are built from the risk sections in visible_, and outputsChanged comes last because QML
// reads the getters again as soon as it fires.
void DevCleanupWorkspacePresenter::slicesChanged() {
    if (!hasInputs()) {
        // Without both inputs the derived data is emptied, which also makes showsEmptyState true.
        // The filter and the expanded cards are left alone, so they apply again once the inputs
        // are back.
        visible_ = {};
        rows_.setRows({});
        Q_EMIT outputsChanged();
        return;
    }
    const DevCleanupSlice& slice = *devCleanup_;
    visible_ = deriveVisibleProfiles(
        slice, filter_, isBatchApplyingSafeProfiles_,
        [&slice](const DevProfile& profile) { return slice.localizedTitle(profile); },
        lookup().interfaceLocale().identifier());
    // An open explanation is closed when its profile is no longer detected. The expanded ids are
    // not pruned in the same way, so a card that disappears and returns is still expanded.
    if (explanationProfile_ && detectionOf(*explanationProfile_) == nullptr)
        explanationProfile_.reset();
    rows_.setRows(makeListRows({slice, lookup(), scheme(), contrast(), appearance_},
                               visible_.riskSections, expanded_));
    refreshAccessStep();
    Q_EMIT outputsChanged();
}

// Reads devCleanup_ and lookup() without checking them, so call it only once hasInputs() holds, as
// slicesChanged does.
void DevCleanupWorkspacePresenter::refreshAccessStep() {
    std::optional<PermissionActionPlan> plan = devCleanup_->devCleanupPermissionActionPlan();
    const std::string language = lookup().interfaceLanguageIdentifier();
    // The Home text needs both conditions: at least one group is blocked, and Home itself has no
    // grant. If groups are blocked although Home is granted, granting Home again would not help,
    // so the text about the grouped parent root is used.
    const bool homeBlocked = !devCleanup_->blockedDevCleanupAccessGroups().empty() &&
                             !devCleanup_->hasGrantedRootAccess(devCleanup_->homePath());
    const std::string message =
        homeBlocked ? lookup().localizedString(
                          "dev_cleanup.workspace.grant_your_home_folder_once_to",
                          "Grant your Home folder once to cover Dev Cleanup locations in "
                          "this account, then refresh access and detections.")
                    : lookup().localizedString(
                          "dev_cleanup.workspace.grant_only_the_grouped_parent_root",
                          "Grant only the grouped parent root needed for the blocked Dev "
                          "Cleanup profiles below, then refresh access and detections.");
    accessStep_.setPlan(std::move(plan), PermissionWorkflowContext::devCleanup,
                        qText(lookup().localizedString("dev_cleanup.workspace.permission_next_step",
                                                       "Permission Next Step")),
                        qText(message), lookup(), dark_);
}

// The running flag changes both when a cleanup starts and when it ends. The start is ignored
// because isCleanupRunning() is true then; the end of an undo begun here triggers the refresh.
void DevCleanupWorkspacePresenter::undoRunningChanged() {
    if (!refreshesAfterUndo_ || cleanup_->isCleanupRunning())
        return;
    // Reset before refreshing, so the end of a later cleanup that wasn't an undo from this screen
    // doesn't refresh the profiles.
    refreshesAfterUndo_ = false;
    if (devCleanup_ != nullptr)
        devCleanup_->refreshDevProfiles(false);
}

// Gives an empty string while there is no localizer, which lets the plain title getters be read
// before the inputs are set.
std::string DevCleanupWorkspacePresenter::text(std::string_view key,
                                               std::string_view english) const {
    if (localization_ == nullptr)
        return {};
    return lookup().localizedString(key, english);
}

// ---- View state

QString DevCleanupWorkspacePresenter::ecosystemFilter() const {
    return qText(rawValue(filter_));
}

void DevCleanupWorkspacePresenter::setEcosystemFilter(const QString& rawValue) {
    const DevCleanupEcosystemFilter filter =
        parseEcosystemFilter(rawValue.toStdString()).value_or(DevCleanupEcosystemFilter::all);
    // Writing the current filter again changes nothing and emits nothing, so a two-way QML binding
    // settles instead of looping. An unknown text counts as `all` here, so it is also a no-op when
    // `all` is already selected.
    if (filter == filter_)
        return;
    filter_ = filter;
    slicesChanged();
}

QString DevCleanupWorkspacePresenter::expandedProfileIDs() const {
    QStringList ids;
    // A std::set iterates in sorted order, so the same expanded cards give the same text whatever
    // order they were opened in.
    for (const DevProfileID id : expanded_)
        ids.push_back(qText(rawValue(id)));
    return ids.join(QLatin1Char(','));
}

// Empty parts and unknown ids are dropped and duplicates collapse, so for a known id `a` the text
// ",a,,a" means just that one card. The comparison is between sets, so a reordered list does not
// rebuild the rows.
void DevCleanupWorkspacePresenter::setExpandedProfileIDs(const QString& rawValues) {
    std::set<DevProfileID> expanded;
    for (const QString& raw : rawValues.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const std::optional<DevProfileID> id = profileOf(raw))
            expanded.insert(*id);
    }
    if (expanded == expanded_)
        return;
    expanded_ = std::move(expanded);
    slicesChanged();
}

QString DevCleanupWorkspacePresenter::explanationPopoverProfileID() const {
    return explanationProfile_ ? qText(rawValue(*explanationProfile_)) : QString();
}

std::optional<DevProfileID> DevCleanupWorkspacePresenter::profileOf(const QString& rawID) const {
    return fromRawValue<DevProfileID>(rawID.toStdString());
}

// Null means either that there is no slice or that the profile isn't detected. A non-null result
// therefore proves devCleanup_ is set, and the card actions rely on that when they use the slice
// without another check.
const DevProfileDetection* DevCleanupWorkspacePresenter::detectionOf(DevProfileID id) const {
    return devCleanup_ == nullptr ? nullptr : devCleanup_->devProfileDetection(id);
}

// ---- Header

QString DevCleanupWorkspacePresenter::title() const {
    return qText(text("dev_cleanup.title", "Dev Cleanup"));
}

QString DevCleanupWorkspacePresenter::subtitle() const {
    return qText(
        text("dev_cleanup.subtitle",
             "Profile-based developer cleanup with dry-run preview and risk-aware apply."));
}

QString DevCleanupWorkspacePresenter::lastRefreshText() const {
    // The same text covers missing inputs and a slice that has never been refreshed, so the date
    // below is dereferenced only when it exists.
    if (!hasInputs() || !devCleanup_->devProfilesLastRefreshedAt())
        return qText(text("dev_cleanup.last_refresh.empty", "Profiles not refreshed yet."));
    const InterfaceLocale locale = lookup().interfaceLocale();
    return qText(formatString(
        text("dev_cleanup.last_refresh.value", "Last refresh: %@"), locale,
        abbreviatedDateShortTimeText(*devCleanup_->devProfilesLastRefreshedAt(), locale)));
}

QString DevCleanupWorkspacePresenter::refreshTitle() const {
    return qText(text("common.refresh", "Refresh"));
}

// ---- Undo

bool DevCleanupWorkspacePresenter::showsUndoBanner() const {
    // Only a move made from Dev Cleanup counts; a toast left by another screen does not show here.
    // The null checks also protect undoSummaryText and undoLastMove, which use cleanup_ only after
    // this returns true.
    return cleanup_ != nullptr && localization_ != nullptr &&
           cleanup_->hasUndoMoveToastFrom(SidebarDestination::devCleanup);
}

QString DevCleanupWorkspacePresenter::undoTitle() const {
    return qText(text("largest.undo.moved_to_trash", "Moved to Trash"));
}

QString DevCleanupWorkspacePresenter::undoSummaryText() const {
    return showsUndoBanner() ? qText(undoOfferSummaryText(*cleanup_, lookup())) : QString();
}

QString DevCleanupWorkspacePresenter::undoButtonTitle() const {
    return qText(text("largest.undo.button", "Undo"));
}

// ---- Gone from disk

bool DevCleanupWorkspacePresenter::showsGoneNotice() const {
    return devCleanup_ != nullptr && localization_ != nullptr &&
           !devCleanup_->devProfilesGoneNotice().isEmpty();
}

QString DevCleanupWorkspacePresenter::goneNoticeTitle() const {
    return qText(text("dev_cleanup.gone_notice.title", "Already gone from disk"));
}

QString DevCleanupWorkspacePresenter::goneNoticeText() const {
    // The notice comes from the slice as finished text, so it doesn't go through text() as the
    // title does.
    return showsGoneNotice() ? devCleanup_->devProfilesGoneNotice() : QString();
}

// ---- List

QString DevCleanupWorkspacePresenter::metricsLine() const {
    if (!hasInputs())
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    // Filled in two steps: pluralText picks the branch for the detected count, then formatString
    // fills the two %@ in order. With 5 detected, 3 measured and 2 of those in the filter, it
    // reads "Measured for 3 of 5 detected profiles. Current filter: 2 ready."
    const std::string pattern =
        pluralText(lookup(), "dev_cleanup.metrics.measured_qualifier",
                   "Measured for %@ of {count, plural, =1 {# detected profile} other {# detected "
                   "profiles}}. Current filter: %@ ready.",
                   visible_.detectedCount);
    return qText(formatString(pattern, locale, groupedIntegerText(visible_.measuredCount, locale),
                              groupedIntegerText(visible_.visibleMeasuredCount, locale)));
}

QString DevCleanupWorkspacePresenter::emptyTitle() const {
    if (!hasInputs())
        return {};
    const bool refreshing = visibleRefreshProgress().has_value();
    // Tests all detections, not the filtered ones. That separates "nothing found at all" from
    // "nothing in this ecosystem", and each has its own wording while a refresh is visible.
    // emptyMessage makes the same choice, so change both together.
    if (devCleanup_->devProfileDetections().empty())
        return refreshing ? qText(text("dev_cleanup.empty.still_checking.title",
                                       "Still checking known developer locations"))
                          : qText(text("dev_cleanup.empty.no_profiles.title",
                                       "No Dev Profile Paths Found"));
    return refreshing ? qText(text("dev_cleanup.empty.selected_ecosystem_pending.title",
                                   "No profiles in this ecosystem yet"))
                      : qText(text("dev_cleanup.empty.no_profiles_in_ecosystem.title",
                                   "No Profiles in Selected Ecosystem"));
}

QString DevCleanupWorkspacePresenter::emptyMessage() const {
    if (!hasInputs())
        return {};
    const bool refreshing = visibleRefreshProgress().has_value();
    if (devCleanup_->devProfileDetections().empty())
        return refreshing ? qText(text("dev_cleanup.empty.still_checking.message",
                                       "The first Dev Cleanup profiles appear here as soon as they "
                                       "are detected."))
                          : qText(text("dev_cleanup.empty.no_profiles.message",
                                       "No known developer cache paths were detected in this "
                                       "account."));
    return refreshing ? qText(text("dev_cleanup.empty.selected_ecosystem_pending.message",
                                   "Keep this filter selected or switch ecosystems while the "
                                   "remaining locations continue refreshing."))
                      : qText(text("dev_cleanup.empty.no_profiles_in_ecosystem.message",
                                   "Try another ecosystem filter or refresh detections."));
}

QString DevCleanupWorkspacePresenter::emptySymbol() const {
    if (!hasInputs())
        return {};
    if (devCleanup_->devProfileDetections().empty())
        return visibleRefreshProgress() ? QStringLiteral("hourglass")
                                        : QStringLiteral("wrench.and.screwdriver");
    // Profiles exist but the filter hides them, so the symbol is that of the chosen ecosystem,
    // whether or not a refresh is running.
    return qText(ecosystemFilterSymbol(filter_));
}

// ---- Operations

void DevCleanupWorkspacePresenter::appeared() {
    if (devCleanup_ != nullptr)
        devCleanup_->devCleanupDestinationDidOpen();
}

void DevCleanupWorkspacePresenter::refresh() {
    if (devCleanup_ == nullptr)
        return;
    devCleanup_->refreshDevCleanupAccess();
    devCleanup_->refreshDevProfiles(true);
}

// Works out the card's action from the slice as it is now instead of taking it from QML. A click
// on a card drawn a moment earlier therefore runs what the card offers now, or nothing if that is
// disabled.
void DevCleanupWorkspacePresenter::performPrimaryAction(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    // An unknown id also ends as a null detection, so past the check below `*id` is known to hold
    // a value.
    const DevProfileDetection* detection = id ? detectionOf(*id) : nullptr;
    if (detection == nullptr)
        return;
    const DevProfileCardSignature card =
        makeCardSignature(*devCleanup_, *detection, expanded_.contains(*id));
    const DevProfileCardPrimaryAction action = primaryCardAction(card);
    if (isPrimaryCardActionDisabled(action, card))
        return;
    switch (action) {
    case DevProfileCardPrimaryAction::toggleItems:
        toggleExpanded(profileID);
        return;
    case DevProfileCardPrimaryAction::dryRun:
        devCleanup_->runDevProfileDryRun(*id);
        return;
    case DevProfileCardPrimaryAction::runPreflight:
        devCleanup_->runGuidedPreflight(*id);
        return;
    case DevProfileCardPrimaryAction::reviewAndApply:
        // Nothing is applied here; this only asks QML to open the guided review. Of these actions,
        // only applySafe goes straight to an apply.
        openGuidedApply(*id);
        return;
    case DevProfileCardPrimaryAction::applySafe:
        devCleanup_->applyDevProfile(*id, false);
        return;
    }
}

void DevCleanupWorkspacePresenter::performMenuAction(const QString& profileID,
                                                     const QString& action) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    const std::optional<DevProfileCardMenuAction> menuAction =
        fromRawValue<DevProfileCardMenuAction>(action.toStdString());
    const DevProfileDetection* detection = id ? detectionOf(*id) : nullptr;
    if (detection == nullptr || !menuAction)
        return;
    const DevProfileCardSignature card =
        makeCardSignature(*devCleanup_, *detection, expanded_.contains(*id));
    // The menu is rebuilt because its entries depend on the primary action and the card's state.
    // The requested action runs only if that fresh menu lists it as enabled, so a stale or
    // misspelt action string does nothing.
    const std::vector<DevProfileCardMenuItem> items = moreMenuItems(primaryCardAction(card), card);
    const bool offered = std::any_of(items.begin(), items.end(), [&](const auto& item) {
        return item.action == *menuAction && item.enabled;
    });
    if (!offered)
        return;
    switch (*menuAction) {
    case DevProfileCardMenuAction::toggleItems:
        toggleExpanded(profileID);
        return;
    case DevProfileCardMenuAction::dryRun:
        devCleanup_->runDevProfileDryRun(*id);
        return;
    case DevProfileCardMenuAction::runPreflight:
        devCleanup_->runGuidedPreflight(*id);
        return;
    case DevProfileCardMenuAction::reviewAndApply:
        openGuidedApply(*id);
        return;
    }
}

// Both callers have already found a detection, so devCleanup_ is set here.
void DevCleanupWorkspacePresenter::openGuidedApply(DevProfileID id) {
    guidedAutoPrepareOnAppear_ = !devCleanup_->devProfileGuidedPreflight().contains(id);
    // Emitted before the request, so guidedAutoPrepareOnAppear already has its new value when the
    // sheet opens in response to the signal below.
    Q_EMIT outputsChanged();
    Q_EMIT guidedApplyRequested(qText(rawValue(id)));
}

void DevCleanupWorkspacePresenter::toggleExpanded(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    if (!id)
        return;
    // erase returns how many ids it removed: 1 means the card was open and is now closed, 0 means
    // it was closed and has to be inserted.
    if (!expanded_.erase(*id))
        expanded_.insert(*id);
    slicesChanged();
}

void DevCleanupWorkspacePresenter::stopRunningDockerContainers() {
    if (devCleanup_ != nullptr)
        devCleanup_->stopRunningDockerContainers();
}

void DevCleanupWorkspacePresenter::revealPath(const QString& profileID, int index) {
    if (devCleanup_ != nullptr)
        devCleanup_->revealDetectedPath(profileID, index);
}

void DevCleanupWorkspacePresenter::undoLastMove() {
    if (!showsUndoBanner())
        return;
    // Set before the undo starts, so undoRunningChanged sees it even if the running flag changes
    // during the call.
    refreshesAfterUndo_ = true;
    cleanup_->undoLastMoveToTrash();
}

void DevCleanupWorkspacePresenter::setGuidedConfirmationProfileID(const QString& rawID) {
    // Kept as raw text without parsing. An unchanged id returns early, so outputsChanged isn't
    // sent for nothing.
    if (guidedConfirmationProfileID_ == rawID)
        return;
    guidedConfirmationProfileID_ = rawID;
    Q_EMIT outputsChanged();
}

} // namespace kelvane
