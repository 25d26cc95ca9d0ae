/*
 * Turns the state of the scan, cleanup, onboarding, settings and duplicates slices into the texts,
 * colours, visibility flags and coach mark of a tabbed Qt workspace. Getters compute their answer
 * when called, so a change needs a signal rather than a cached value; the tip's content and
 * actions are the part that is stored. Slice signals and the DidSet hooks mostly meet in
 * stateChanged(), which rebuilds the tip before announcing outputs, while width changes take a
 * lighter route. Slices and localization may still be unset, so getters fall back to empty texts
 * or zeros. User actions go the other way, through guarded calls into the slices.
 */
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspacePresenter.h"

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/DiskAnalysis/DiskMapTabPresenter.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Onboarding/CoachMarkSteps.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using WorkspaceTab = StorageCleanupWorkspaceTab;
// One step ID covers all three coach mark variants, so once it is marked seen, none of them shows
// again while it stays in seenStepIDs.
constexpr auto workflowStep = GuidedOnboardingStepID::storageCleanupWorkflow;

// The last component of a folder path as a directory URL names it: trailing slashes do not
// count, and the root keeps its own name.
std::string folderDisplayName(const std::string& path) {
    // For "/a/docs/" end is 6 (the "s") and slash is 2, so the result is substr(3, 4), "docs". For
    // a bare "docs" no slash is found and the first end + 1 = 4 characters are returned.
    const std::size_t end = path.find_last_not_of('/');
    // Reached when the path has nothing but slashes, and also when it is empty; both come back
    // unchanged.
    if (end == std::string::npos)
        return path;
    const std::size_t slash = path.rfind('/', end);
    return path.substr(slash == std::string::npos ? 0 : slash + 1,
                       slash == std::string::npos ? end + 1 : end - slash);
}

} // namespace

StorageCleanupWorkspacePresenter::StorageCleanupWorkspacePresenter(QObject* parent)
    : QObject(parent), tip_(this) {}

// ---- Inputs

void StorageCleanupWorkspacePresenter::sliceDidSet(const QObject*) {
    // The old connections go first: otherwise a replaced slice would still drive this presenter,
    // and an unchanged one would be connected twice and report each change twice.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    followSlices();
    // Takes the new slices' state as the baseline, so that the next scan signal is compared with
    // them and not with the slices they replaced.
    lastIdleWithoutResult_ = isIdleWithoutResult();
    stateChanged();
}

void StorageCleanupWorkspacePresenter::localizationDidSet(Localizer*) {
    stateChanged();
}

// The coach mark does not read dark_, so the colours are announced without rebuilding the tip.
void StorageCleanupWorkspacePresenter::darkDidSet(bool) {
    Q_EMIT outputsChanged();
}

void StorageCleanupWorkspacePresenter::selectedTabRawValueDidSet(const QString&) {
    stateChanged();
}

// Width inputs affect the usesWide… getters and not the state behind the other outputs, so they
// have their own signal and skip stateChanged().
void StorageCleanupWorkspacePresenter::layoutInputDidSet(qreal) {
    Q_EMIT layoutChanged();
}

// The Disk Map tab is as wide as the frame: its tip names where the details panel is.
void StorageCleanupWorkspacePresenter::availableWidthDidSet(qreal width) {
    layoutInputDidSet(width);
    // The tip text depends on which side of the compact limit the width falls, not on the width
    // itself. Comparing the flag keeps a resize from rebuilding the tip at every step.
    const bool compact = isCompactDiskMapTab(width);
    if (compact == diskMapTabCompact_)
        return;
    // Must be stored before the refresh, because refreshCoachMark() picks the body text from this
    // member.
    diskMapTabCompact_ = compact;
    refreshCoachMark();
}

// Connects nothing until hasSlices() holds. sliceDidSet() calls this again after each slice is
// set, so the slices can arrive in any order.
void StorageCleanupWorkspacePresenter::followSlices() {
    if (!hasSlices())
        return;
    const auto changed = [this] { stateChanged(); };
    ScanSlice* scan = scan_;
    CleanupSlice* cleanup = cleanup_;
    // Detects the moment the idle-without-result state flips. The new value is stored even before
    // the view has appeared, so a later signal is not mistaken for a change; the cleanup skipped
    // until then is done by appeared().
    const auto scanResultChanged = [this] {
        const bool idleWithoutResult = isIdleWithoutResult();
        const bool flagChanged = idleWithoutResult != lastIdleWithoutResult_;
        lastIdleWithoutResult_ = idleWithoutResult;
        // Runs before stateChanged(), so the tip is rebuilt after an outdated scan mark has been
        // cleared and not while it still holds the screen.
        if (flagChanged && hasAppeared_)
            cleanUpScanCoachMarks();
        stateChanged();
    };
    // The handles are kept so that sliceDidSet() can drop exactly these connections. Passing this
    // as the context object also makes Qt end them when the presenter is destroyed, which the
    // captured this relies on.
    connections_ = {
        connect(scan, &ScanSlice::scanStateChanged, this, scanResultChanged),
        connect(scan, &ScanSlice::latestSessionChanged, this, scanResultChanged),
        connect(cleanup->collectorNodes(), &FileNodeListModel::countChanged, this, changed),
        connect(cleanup, &CleanupSlice::collectorTotalBytesChanged, this, changed),
        connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged, this, changed),
        connect(settings_, &SettingsSlice::scanPermissionActionPlanChanged, this, changed),
        connect(duplicates_, &DuplicatesSlice::duplicateReviewOpenDiskMapRequestIDChanged, this,
                [this] {
                    // A request that arrives before the view appears is left in the slice
                    // unconsumed; appeared() reads the same ID and handles it then.
                    if (hasAppeared_)
                        handleOpenDiskMapRequest(
                            duplicates_->duplicateReviewOpenDiskMapRequestID());
                }),
        // Queued: the language is applied after the preference has been announced.
        connect(settings_, &SettingsSlice::appLanguagePreferenceChanged, this, changed,
                Qt::QueuedConnection),
    };
}

// The shared end point for changes that can affect both the tip and the outputs. The tip is
// brought up to date first, so a listener to outputsChanged() that reads it gets the new content.
void StorageCleanupWorkspacePresenter::stateChanged() {
    refreshCoachMark();
    Q_EMIT outputsChanged();
}

// ---- Tabs and requests

StorageCleanupWorkspaceTab StorageCleanupWorkspacePresenter::selectedWorkspaceTab() const {
    return selectedStorageCleanupWorkspaceTab(selectedTabRawValue_.toStdString());
}

// The raw text is the stored selection and the enum is derived from it on each read, so every tab
// change made in this class goes through this one setter.
void StorageCleanupWorkspacePresenter::selectWorkspaceTab(StorageCleanupWorkspaceTab tab) {
    setSelectedTabRawValue(QString::fromUtf8(rawValue(tab)));
}

void StorageCleanupWorkspacePresenter::selectTab(const QString& rawValueText) {
    // Text that matches no tab is ignored and the current selection stays.
    if (const auto tab = fromRawValue<WorkspaceTab>(rawValueText.toStdString()))
        selectWorkspaceTab(*tab);
}

// The index counts in allCases order, the same order tabTitles() uses, so a title's position can
// be passed back as it is. Values outside the range, such as -1 for no selection, change nothing.
void StorageCleanupWorkspacePresenter::selectTabIndex(int index) {
    const auto tabs = allCases<WorkspaceTab>();
    if (index >= 0 && index < static_cast<int>(tabs.size()))
        selectWorkspaceTab(tabs[static_cast<std::size_t>(index)]);
}

void StorageCleanupWorkspacePresenter::appeared() {
    // Set before the slice check, so the signal handlers already act if the slices are connected
    // after the view has appeared.
    hasAppeared_ = true;
    if (!hasSlices())
        return;
    handleOpenDiskMapRequest(duplicates_->duplicateReviewOpenDiskMapRequestID());
    // The baseline is taken again and the cleanup then runs without waiting for a flip: a scan may
    // have started or finished before the view appeared, when the handler skipped the cleanup.
    lastIdleWithoutResult_ = isIdleWithoutResult();
    cleanUpScanCoachMarks();
}

void StorageCleanupWorkspacePresenter::handleOpenDiskMapRequest(
    const std::optional<UUID>& requestID) {
    // An empty ID means that no request is pending, so the user's current tab is left alone.
    if (!requestID)
        return;
    selectWorkspaceTab(WorkspaceTab::diskMap);
    // Hands the ID back as consumed, so that the request does not pull the user to the Disk Map
    // again the next time the view appears.
    duplicates_->consumeDuplicateReviewOpenDiskMapRequest(requestID);
}

// ---- Scan controls

void StorageCleanupWorkspacePresenter::runHomeScan() {
    // isScanning() is also false when slices are unset, so it cannot stand in for hasSlices():
    // without the first test scan_ would be dereferenced while null. The other two run methods
    // need both tests for the same reason.
    if (hasSlices() && !isScanning())
        scan_->startHomeScan();
}

void StorageCleanupWorkspacePresenter::runDeveloperScan() {
    if (hasSlices() && !isScanning())
        scan_->startDeveloperFolderScan();
}

void StorageCleanupWorkspacePresenter::runSystemScan() {
    // Scans from the filesystem root and passes the system source along, where the other two scans
    // leave the folder to the slice.
    if (hasSlices() && !isScanning())
        scan_->startScan("/", std::nullopt, HomeLauncherScanSource::system);
}

void StorageCleanupWorkspacePresenter::cancelScan() {
    if (hasSlices())
        scan_->cancelScan();
}

// ---- Header and rows

QStringList StorageCleanupWorkspacePresenter::tabTitles() const {
    QStringList titles;
    // Without a localizer the list is empty, so a view must not assume that there is one title per
    // tab.
    if (localization_ == nullptr)
        return titles;
    for (const WorkspaceTab tab : allCases<WorkspaceTab>())
        titles.append(qText(storageCleanupWorkspaceTabTitle(tab, localization_->lookup())));
    return titles;
}

QString StorageCleanupWorkspacePresenter::pickerLabel() const {
    return localizedText(localization_, "storage_cleanup.workspace.picker", "Workspace");
}

QString StorageCleanupWorkspacePresenter::title() const {
    return localizedText(localization_, "storage_cleanup.title", "Disk Analysis");
}

QFont StorageCleanupWorkspacePresenter::titleFont() {
    return makeRoundedSystemFont(30, QFont::Bold);
}

qreal StorageCleanupWorkspacePresenter::stackSpacing() const {
    return selectedWorkspaceTab() == WorkspaceTab::diskMap ? 10 : 14;
}

bool StorageCleanupWorkspacePresenter::usesWideHeader() const {
    // An exact fit still counts as wide: an implicit width of 600 in 600 available keeps the wide
    // layout, 601 does not. The other usesWide… getters follow the same rule.
    return wideHeaderImplicitWidth_ <= availableWidth_;
}

QString StorageCleanupWorkspacePresenter::subheaderText() const {
    switch (selectedWorkspaceTab()) {
    case WorkspaceTab::scan:
        return localizedText(
            localization_, "storage_cleanup.workspace.scan.guided_subtitle",
            "Open Overview, run analysis and then continue to Disk Map or Large Files.");
    case WorkspaceTab::largest:
        return localization_ == nullptr ? QString()
                                        : qText(storageCleanupWorkspaceTabSubtitle(
                                              WorkspaceTab::largest, localization_->lookup()));
    case WorkspaceTab::diskMap:
        // Disk Map has no subheader; showsFocusHeader() is true for that tab instead.
        break;
    }
    return {};
}

bool StorageCleanupWorkspacePresenter::showsFocusHeader() const {
    return selectedWorkspaceTab() == WorkspaceTab::diskMap;
}

bool StorageCleanupWorkspacePresenter::showsStatusStrip() const {
    return selectedWorkspaceTab() == WorkspaceTab::diskMap;
}

bool StorageCleanupWorkspacePresenter::showsMetricGrid() const {
    return selectedWorkspaceTab() == WorkspaceTab::largest;
}

bool StorageCleanupWorkspacePresenter::showsActionRow() const {
    return selectedWorkspaceTab() == WorkspaceTab::largest;
}

bool StorageCleanupWorkspacePresenter::usesWideFocusHeader() const {
    return wideFocusHeaderImplicitWidth_ <= availableWidth_;
}

bool StorageCleanupWorkspacePresenter::usesWideStatusStrip() const {
    return wideStatusStripImplicitWidth_ <= availableWidth_;
}

bool StorageCleanupWorkspacePresenter::usesWideActionRow() const {
    return wideActionRowImplicitWidth_ <= availableWidth_;
}

QString StorageCleanupWorkspacePresenter::focusModeText() const {
    return localizedText(localization_, "storage_cleanup.focus_mode.disk_map",
                         "Focus Mode: Disk Map");
}

bool StorageCleanupWorkspacePresenter::isScanning() const {
    // Unset slices read as not scanning, so the pill shows the idle text and colour until they are
    // there.
    return hasSlices() && scan_->scanState().isScanning();
}

QString StorageCleanupWorkspacePresenter::scanStatePillText() const {
    return isScanning()
               ? localizedText(localization_, "scan.state.running_short", "Scan is running…")
               : localizedText(localization_, "scan.state.idle_short", "Scan is idle");
}

QColor StorageCleanupWorkspacePresenter::scanStatePillTextColor() const {
    const ColorScheme scheme = colorSchemeFor(dark_);
    return systemColor(isScanning() ? SystemColor::orange : SystemColor::secondaryLabel, scheme);
}

QColor StorageCleanupWorkspacePresenter::quietFillColor() const {
    return withOpacity(QColor(Qt::white), dark_ ? 0.08 : 0.22);
}

QString StorageCleanupWorkspacePresenter::runScanTitle() const {
    return localizedText(localization_, "scan.action.run", "Run Scan");
}

QString StorageCleanupWorkspacePresenter::runHomeScanTitle() const {
    return localizedText(localization_, "scan.action.run_home", "Run Home Scan");
}

QString StorageCleanupWorkspacePresenter::runDeveloperScanTitle() const {
    return localizedText(localization_, "scan.action.run_developer", "Run Developer Scan");
}

QString StorageCleanupWorkspacePresenter::runSystemScanTitle() const {
    return localizedText(localization_, "scan.action.run_system", "Run System Scan");
}

QString StorageCleanupWorkspacePresenter::cancelTitle() const {
    return localizedText(localization_, "common.cancel", "Cancel");
}

// ---- Figures

QString StorageCleanupWorkspacePresenter::latestText() const {
    // The lookup and the locale both come from the localizer, so there is nothing to format with
    // until it is set. The language signal is followed, so the text is read again after a change.
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(lookup.localizedString("scan.latest.value", "Latest: %@"),
                              lookup.interfaceLocale(), latestFinishTimeText().toStdString()));
}

QString StorageCleanupWorkspacePresenter::discoveredText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(lookup.localizedString("scan.discovered.value", "Discovered: %@"),
                              lookup.interfaceLocale(), discoveredBytesText().toStdString()));
}

QString StorageCleanupWorkspacePresenter::collectorText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(lookup.localizedString("scan.collector.value", "Collector: %@"),
                              lookup.interfaceLocale(),
                              groupedIntegerText(collectorCount(), lookup.interfaceLocale())));
}

QString StorageCleanupWorkspacePresenter::latestScanMetricTitle() const {
    return localizedText(localization_, "scan.metric.latest_scan", "Latest Scan");
}

QString StorageCleanupWorkspacePresenter::latestFinishTimeText() const {
    if (localization_ == nullptr)
        return {};
    // Two levels can be empty: the pointer is null when slices are unset, and the optional it
    // points to is empty when there is no latest session. Both must be tested before finishedAt is
    // read, and both give "n/a" with the English fallback.
    const auto* session = !hasSlices() ? nullptr : &scan_->latestSession();
    if (session == nullptr || !*session)
        return localizedText(localization_, "common.not_available_short", "n/a");
    return qText(abbreviatedDateShortTimeText((*session)->finishedAt,
                                              localization_->lookup().interfaceLocale()));
}

QString StorageCleanupWorkspacePresenter::scannedMetricTitle() const {
    return localizedText(localization_, "scan.metric.scanned", "Scanned");
}

QString StorageCleanupWorkspacePresenter::scannedItemsText() const {
    if (localization_ == nullptr)
        return {};
    const auto* session = !hasSlices() ? nullptr : &scan_->latestSession();
    // Zero stands for both missing slices and a missing session, so this figure, unlike the finish
    // time, shows a number in either case.
    const std::int64_t scanned =
        session != nullptr && *session ? (*session)->stats.scannedItemsCount : 0;
    return qText(groupedIntegerText(scanned, localization_->lookup().interfaceLocale()));
}

QString StorageCleanupWorkspacePresenter::discoveredMetricTitle() const {
    return localizedText(localization_, "scan.metric.discovered", "Discovered");
}

// The displayed session's total leaves out what was cleaned since the scan.
QString StorageCleanupWorkspacePresenter::discoveredBytesText() const {
    // Picks the session through displayedScanSession(), while the scanned count and finish time
    // read latestSession() directly. Reading the bytes from there as well would lose the
    // adjustment for cleaned items.
    const ScanSession* session =
        !hasSlices() ? nullptr : displayedScanSession(scan_->scanState(), scan_->latestSession());
    return byteCountText(localization_, session != nullptr ? session->stats.discoveredBytes : 0);
}

QString StorageCleanupWorkspacePresenter::collectorMetricTitle() const {
    return localizedText(localization_, "scan.metric.collector", "Collector");
}

QString StorageCleanupWorkspacePresenter::collectorMetricText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    // The placeholders are numbered so that a translation may swap them: %1$@ is the item count
    // and %2$@ the total size. Arguments must stay in this order, here and in bridgePillText().
    return qText(formatString(
        lookup.localizedString("storage_cleanup.metric.collector.bridge", "%1$@ · %2$@"),
        lookup.interfaceLocale(), groupedIntegerText(collectorCount(), lookup.interfaceLocale()),
        byteCountText(localization_, !hasSlices() ? 0 : cleanup_->collectorTotalBytes())
            .toStdString()));
}

QColor StorageCleanupWorkspacePresenter::latestScanTint() const {
    return systemColor(SystemColor::indigo, colorSchemeFor(dark_));
}

QColor StorageCleanupWorkspacePresenter::scannedTint() const {
    return systemColor(SystemColor::blue, colorSchemeFor(dark_));
}

QColor StorageCleanupWorkspacePresenter::discoveredTint() const {
    return systemColor(SystemColor::teal, colorSchemeFor(dark_));
}

QColor StorageCleanupWorkspacePresenter::collectorTint() const {
    return diskMapMintColor(dark_);
}

bool StorageCleanupWorkspacePresenter::showsBridgePill() const {
    // An empty collector hides the pill, and so do unset slices, since collectorCount() is then 0.
    return selectedWorkspaceTab() == WorkspaceTab::largest && collectorCount() > 0;
}

QString StorageCleanupWorkspacePresenter::bridgePillText() const {
    if (localization_ == nullptr)
        return {};
    LocalizationLookup& lookup = localization_->lookup();
    return qText(formatString(
        lookup.localizedString("storage_cleanup.collector.bridge.inline",
                               "Collector ready: %1$@ · %2$@"),
        lookup.interfaceLocale(), groupedIntegerText(collectorCount(), lookup.interfaceLocale()),
        byteCountText(localization_, !hasSlices() ? 0 : cleanup_->collectorTotalBytes())
            .toStdString()));
}

QColor StorageCleanupWorkspacePresenter::bridgePillFillColor() const {
    return withOpacity(diskMapMintColor(dark_), 0.12);
}

std::int64_t StorageCleanupWorkspacePresenter::collectorCount() const {
    return !hasSlices() ? 0 : cleanup_->collectorNodes()->count();
}

// ---- Coach mark

bool StorageCleanupWorkspacePresenter::hasScanResult() const {
    const ScanSlice& scan = *scan_;
    return std::holds_alternative<ScanState::Completed>(scan.scanState().value) ||
           scan.latestSession().has_value();
}

// False can mean scanning, a result, or unset slices. A caller that must tell the last case apart
// tests hasSlices() itself, as cleanUpScanCoachMarks() does.
bool StorageCleanupWorkspacePresenter::isIdleWithoutResult() const {
    return hasSlices() && !scan_->scanState().isScanning() && !hasScanResult();
}

// Needs settings_ and scan_ to be set; coachMarkVariant() checks that before calling. A missing
// plan, or one without steps, counts as not blocking.
bool StorageCleanupWorkspacePresenter::showsScanPermissionStep() const {
    const auto& plan = settings_->scanPermissionActionPlan();
    const bool hasBlockingStep =
        plan && std::ranges::any_of(plan->steps, &PermissionActionStep::isBlockingCurrentAction);
    return hasBlockingStep && !hasScanResult() && selectedWorkspaceTab() == WorkspaceTab::scan;
}

std::string StorageCleanupWorkspacePresenter::resultRootDisplayName() const {
    const auto& session = scan_->latestSession();
    // A session whose root path is empty is treated like no session, so the sentence built from
    // this name does not start with a gap. A root of "/data/photos/" gives "photos", and "/" stays
    // "/".
    if (session && !session->rootPath.empty())
        return folderDisplayName(session->rootPath);
    return localization_->lookup().localizedString("storage_cleanup.onboarding.result.default_root",
                                                   "the scan result");
}

// Needs localization_ to be set. refreshCoachMark() meets this by calling it when the variant is
// not none, which coachMarkVariant() rules out without a localizer.
std::string StorageCleanupWorkspacePresenter::texts(const char* key, const char* english) const {
    return localization_->lookup().localizedString(key, english);
}

// Decides from current state which tip applies, without changing anything. The early returns give
// the priority: first the reasons to show nothing, then access, then the map, then the tabs tip.
StorageCleanupWorkspacePresenter::CoachMarkVariant
StorageCleanupWorkspacePresenter::coachMarkVariant() const {
    if (!hasSlices() || localization_ == nullptr)
        return CoachMarkVariant::none;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    // One coach mark is active at a time across the onboarding. This presenter may show its tip
    // when no mark is active or when the active one is its own; with scanSource active, for
    // example, the result is none.
    const bool ownsScreen =
        !onboarding.activeCoachMarkID ||
        *onboarding.activeCoachMarkID == GuidedOnboardingCoachMarkID::diskAnalysisTabs;
    if (!onboarding.isTipsEnabled || isScanning() ||
        onboarding.seenStepIDs.contains(workflowStep) || !ownsScreen)
        return CoachMarkVariant::none;
    // Has to come before the tabs case: a blocked scan on the scan tab without a result fits both,
    // and advice to run an analysis would not help before access is granted.
    if (showsScanPermissionStep())
        return CoachMarkVariant::access;
    if (hasScanResult() && selectedWorkspaceTab() == WorkspaceTab::diskMap)
        return CoachMarkVariant::mapReady;
    // The tabs tip tells to run a first analysis: once a result exists it no longer holds.
    if (hasScanResult())
        return CoachMarkVariant::none;
    return CoachMarkVariant::tabs;
}

// Null tells the view to show no tip. Otherwise the pointer is to a member of this presenter, so
// it must not be deleted or outlive it. The cast is needed because tip_ is const inside a const
// getter.
OnboardingCoachMarkTip* StorageCleanupWorkspacePresenter::coachMarkTip() const {
    return coachMarkVariant() == CoachMarkVariant::none
               ? nullptr
               : const_cast<OnboardingCoachMarkTip*>(&tip_);
}

void StorageCleanupWorkspacePresenter::refreshCoachMark() {
    const CoachMarkVariant variant = coachMarkVariant();
    // For none the old content and actions stay in tip_. That does not show, because
    // coachMarkTip() returns null in that case.
    if (variant != CoachMarkVariant::none) {
        OnboardingCoachMarkContent content;
        content.id = GuidedOnboardingCoachMarkID::diskAnalysisTabs;
        content.progressText = coachMarkProgressText(1, 1);
        switch (variant) {
        case CoachMarkVariant::access:
            content.anchorID = OnboardingCoachMarkAnchorID("scanPermissionAction");
            content.title =
                texts("storage_cleanup.onboarding.permission.title", "Grant folder access first");
            content.body =
                texts("storage_cleanup.onboarding.permission.body",
                      "Click Choose Folder in this access step and select the folder shown there. "
                      "After access is granted, refresh or run the scan again.");
            break;
        case CoachMarkVariant::mapReady:
            content.anchorID = OnboardingCoachMarkAnchorID("diskMapInspect");
            content.title =
                texts("storage_cleanup.onboarding.disk_map_ready.title", "Review the map result");
            // Both bodies take the scanned folder's name as their one %@, so a changed translation
            // must keep that placeholder in each.
            content.body = formatString(
                diskMapTabCompact_
                    ? texts("storage_cleanup.onboarding.disk_map_ready.body_below",
                            "%@ is already scanned. Click large segments to see what uses space; "
                            "details appear below the map. Double-click a folder to go deeper.")
                    : texts("storage_cleanup.onboarding.disk_map_ready.body",
                            "%@ is already scanned. Click large segments to see what uses space; "
                            "details appear on the right. Double-click a folder to go deeper."),
                localization_->lookup().interfaceLocale(), resultRootDisplayName());
            break;
        case CoachMarkVariant::tabs:
        // Not reached, as the surrounding test has excluded it; it is listed so that the switch
        // names each variant.
        case CoachMarkVariant::none:
            content.anchorID = OnboardingCoachMarkAnchorID("diskAnalysisTabs");
            content.title = texts("storage_cleanup.onboarding.tabs.title", "Start from Overview");
            content.body = texts("storage_cleanup.onboarding.tabs.body",
                                 "You are on Overview: choose a source and run analysis here. "
                                 "Disk Map and Large Files are useful after a scan result "
                                 "exists.");
            break;
        }
        // After the tabs tip, advancing can lead on to the scan source mark. The access and map
        // tips end here, so their actions are built for a last tip.
        const bool anotherTipFollows = variant == CoachMarkVariant::tabs;
        // This method runs on every collector, scan or settings change, mostly with the same text.
        // Comparing first spares the tip a needless update.
        if (tip_.content() != content)
            tip_.setContent(content);
        OnboardingCoachMarkActionSet actions =
            makeCoachMarkActionSet(anotherTipFollows, localization_->lookup());
        // shownActions_ remembers the set last given to the tip. It is moved into after
        // setActions(), since a moved-from set could no longer be passed on.
        if (actions != shownActions_) {
            tip_.setActions(actions);
            shownActions_ = std::move(actions);
        }
    }
    // Sent for none as well, so that a view showing the tip reads coachMarkTip() again and gets
    // null.
    Q_EMIT coachMarkChanged();
}

void StorageCleanupWorkspacePresenter::skipCoachMark() {
    finishCoachMark();
}

void StorageCleanupWorkspacePresenter::finishCoachMark() {
    if (hasSlices())
        finishCoachMarkStep(*onboarding_, workflowStep);
}

void StorageCleanupWorkspacePresenter::advanceCoachMark() {
    // The qualification is required: inside this class the plain name finds the member, which
    // hides the free function.
    if (hasSlices())
        kelvane::advanceCoachMark(
            *onboarding_, workflowStep, [this] { advanceFromDiskAnalysisCoachMark(); },
            std::nullopt);
}

// Expects onboarding_ to be set, which advanceCoachMark() has checked. The scan tab is selected
// first, so the tab is already in place when the next mark becomes active.
void StorageCleanupWorkspacePresenter::advanceFromDiskAnalysisCoachMark() {
    selectWorkspaceTab(WorkspaceTab::scan);
    OnboardingSlice& onboarding = *onboarding_;
    // With the step seen, coachMarkVariant() returns none, so this tip gives way whichever mark is
    // set next.
    onboarding.markOnboardingStepSeen(workflowStep);
    // Choosing a scan source makes sense while nothing runs and no result exists. From the tabs
    // tip that leads to scanSource; from the map tip a result exists, so the active mark is
    // cleared.
    if (isScanning() || hasScanResult())
        onboarding.setActiveCoachMark(std::nullopt);
    else
        onboarding.setActiveCoachMark(GuidedOnboardingCoachMarkID::scanSource);
}

// The scan source and scan start marks guide towards a first scan, so they are dropped once one is
// running or has a result. While idle without a result they still apply and are left alone.
void StorageCleanupWorkspacePresenter::cleanUpScanCoachMarks() {
    if (!hasSlices() || isIdleWithoutResult())
        return;
    OnboardingSlice& onboarding = *onboarding_;
    // Taken as a copy, so the comparison does not depend on the snapshot that setActiveCoachMark()
    // may replace. An empty value equals neither mark, and any other active mark is kept.
    const auto active = onboarding.guidedOnboardingSnapshot().activeCoachMarkID;
    if (active == GuidedOnboardingCoachMarkID::scanSource ||
        active == GuidedOnboardingCoachMarkID::scanStart)
        onboarding.setActiveCoachMark(std::nullopt);
}

} // namespace kelvane
