/*
 * Derives what the Home screen shows from the scan, onboarding, frame and settings slices, and
 * carries the screen's actions back to them. Most outputs are computed when read, so changes end
 * in the outputsChanged signal, on which QML reads them again. Setting a slice runs followSlices,
 * which drops the old subscriptions, resets the reveal and reads the stored settings. Most work
 * waits until the four slices are present. A new latest session is judged for a reveal from the
 * event queue, and until then the dashboard mode is computed as if the scan were still running.
 */
#include "Kelvane/Home/HomeDashboardPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Kelvane/ScanPipeline/HomeScanStart.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanStartCalls.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Copies the id out, so that it can still be compared after the slice has replaced its session. No
// session gives nullopt, which also counts as a value to compare: going from none to a first
// session is a change.
std::optional<UUID> latestSessionID(const ScanSlice& scan) {
    const auto& session = scan.latestSession();
    return session ? std::optional(session->id) : std::nullopt;
}

// The tour the start tip opens has six steps; this is the first.
constexpr int homeStartTipStep = 1;
constexpr int guidedTourLength = 6;

} // namespace

// The banner and text properties name outputsChanged as their notifier. Without these two
// forwards, a new banner or another language would not make QML read them again.
HomeDashboardPresenter::HomeDashboardPresenter(QObject* parent) : QObject(parent) {
    connect(this, &HomeDashboardPresenter::localizationChanged, this,
            &HomeDashboardPresenter::outputsChanged);
    connect(this, &HomeDashboardPresenter::actionFeedbackChanged, this,
            &HomeDashboardPresenter::outputsChanged);
}

// The settings observers capture this, so their handles are released while the members they touch
// still exist.
HomeDashboardPresenter::~HomeDashboardPresenter() {
    settingsObservations_.clear();
}

// ---- Following the slices and the settings

void HomeDashboardPresenter::followSlices() {
    // This method runs again for a new slice and on startOver. Connections left from the previous
    // run would deliver the same signal twice, or keep listening to a slice that has been
    // replaced.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    settingsObservations_.clear();
    reveal_ = {};
    followedLatestSessionID_.reset();
    // latestSessionChanged has two listeners below. The direct one refreshes the outputs at once,
    // while the queued one judges the session later; isScanSessionUnjudged keeps the mode steady
    // between the two.
    if (ScanSlice* scan = scan_) {
        // The baseline for spotting a new session: one that is already here when following starts
        // equals this id, so latestSessionChanged does not judge it.
        followedLatestSessionID_ = latestSessionID(*scan);
        // The slice publishes a finished scan's session before its completed state; the reveal
        // must see both, so the session's change is handled once the slice is done.
        connections_ = {
            connect(scan, &ScanSlice::latestSessionChanged, this,
                    &HomeDashboardPresenter::latestSessionChanged, Qt::QueuedConnection),
            connect(scan, &ScanSlice::hasRestoredLatestSessionFromStoreChanged, this,
                    &HomeDashboardPresenter::seedInitialSessionStateIfNeeded, Qt::QueuedConnection),
            connect(scan, &ScanSlice::scanStateChanged, this,
                    &HomeDashboardPresenter::outputsChanged),
            connect(scan, &ScanSlice::latestSessionChanged, this,
                    &HomeDashboardPresenter::outputsChanged),
            connect(scan, &ScanSlice::liveScanRuntimeChanged, this,
                    &HomeDashboardPresenter::outputsChanged),
            connect(scan, &ScanSlice::hasRestoredLatestSessionFromStoreChanged, this,
                    &HomeDashboardPresenter::outputsChanged),
            connect(scan, &ScanSlice::homeCustomScanPathChanged, this,
                    &HomeDashboardPresenter::customScanPathChanged),
        };
    }
    // Appended after the scan block, because the assignment there replaces the whole list. The
    // tour is followed even while there is no scan slice.
    if (onboarding_ != nullptr)
        connections_.push_back(connect(onboarding_,
                                       &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                                       &HomeDashboardPresenter::outputsChanged));
    // Observing starts before the first read, so a write that lands between the two is still
    // noticed. The read also emits outputsChanged, which is how QML learns of the replaced slices.
    followSettings();
    readSettings();
}

// Null only while no settings slice is set. Callers then keep working on the values held in
// memory.
Settings* HomeDashboardPresenter::settingsStore() const {
    return settings_ == nullptr ? nullptr : &settings_->settingsStore();
}

// Adds observers without removing earlier ones; followSlices clears the list first, otherwise one
// write would cause several reads.
void HomeDashboardPresenter::followSettings() {
    Settings* store = settingsStore();
    if (store == nullptr)
        return;
    for (const std::string_view key : {selectedSourceKey, firstRunDismissedKey})
        // Writes on other threads reach this object on its own.
        settingsObservations_.push_back(store->observe(
            std::string(key), [this](const std::string&, const std::optional<SettingsValue>&) {
                // The callback ignores the key and value it is given and reads both settings
                // afresh. On this object's own thread the call runs at once, inside the write that
                // caused it; from another thread it is queued.
                QMetaObject::invokeMethod(this, [this] { readSettings(); });
            }));
}

// Assigns the fields directly, not through the setters, so that reading never writes back to the
// store. Without a store the fields keep their values. The signal goes out even if nothing
// changed, and followSlices relies on that.
void HomeDashboardPresenter::readSettings() {
    if (Settings* store = settingsStore()) {
        selectedScanSourceRawValue_ = QString::fromStdString(
            store->stringForKey(std::string(selectedSourceKey)).value_or("home"));
        hasDismissedFirstRunWelcome_ = store->boolForKey(std::string(firstRunDismissedKey));
    }
    Q_EMIT outputsChanged();
}

// Reached from the screen and, queued, from the slice's restored signal, so it may run before the
// session is restored; the restored flag is passed on for that reason. The slice check also covers
// applyRevealEffects, which uses the onboarding slice unchecked.
void HomeDashboardPresenter::seedInitialSessionStateIfNeeded() {
    if (!hasSlices())
        return;
    const ScanSlice& scan = *scan_;
    applyRevealEffects(
        reveal_.seedIfNeeded(scan.hasRestoredLatestSessionFromStore(), latestSessionID(scan)));
    Q_EMIT outputsChanged();
}

// The two stored settings survive, since followSlices reads them again. The pending reveal and the
// banner live only in this object and followSlices leaves them alone, so they are cleared here.
void HomeDashboardPresenter::startOver() {
    followSlices();
    setFirstSessionRevealPending(false);
    setActionFeedback(std::nullopt);
}

// The final signal is needed even if the banner stays, because outputs that depend on the folder
// may have changed.
void HomeDashboardPresenter::customScanPathChanged() {
    if (actionFeedback_ && !feedbackStillHolds(*actionFeedback_, customPath()))
        setActionFeedback(std::nullopt);
    Q_EMIT outputsChanged();
}

void HomeDashboardPresenter::latestSessionChanged() {
    if (!hasSlices())
        return;
    const ScanSlice& scan = *scan_;
    const std::optional<UUID> id = latestSessionID(scan);
    // Delivery is queued, so the id read here is the current one, not the one at the time of the
    // signal. If two notifications wait for the same session, the first judges it and the second
    // stops here.
    if (id == followedLatestSessionID_)
        return;
    // Judged before it counts as followed, so that the mode stays the scan's until the outcome
    // is known.
    applyRevealEffects(reveal_.latestSessionIDChanged(id, scan.scanState(), realHomePath()));
    followedLatestSessionID_ = id;
    Q_EMIT outputsChanged();
}

// Needs a non-null onboarding slice; both callers check hasSlices first. The welcome is dismissed
// through the plain setter, which leaves the banner alone, so the banner goes only when a reveal
// starts.
void HomeDashboardPresenter::applyRevealEffects(const HomeSessionRevealEffects& effects) {
    if (effects.completeRunFirstScan)
        onboarding_->completeChecklistItem(GuidedOnboardingChecklistItemID::runFirstScan);
    if (effects.dismissFirstRunWelcome)
        setHasDismissedFirstRunWelcome(true);
    if (effects.startFirstSessionReveal) {
        setFirstSessionRevealPending(true);
        setActionFeedback(std::nullopt);
    }
}

std::string HomeDashboardPresenter::realHomePath() const {
    return scan_ == nullptr ? std::string() : scan_->homePath();
}

// ---- Helpers

LocalizationLookup* HomeDashboardPresenter::lookup() const {
    return localization_ == nullptr ? nullptr : &localization_->lookup();
}

// Falls back to the English text without a localizer, so a banner built from it has words even
// then.
std::string HomeDashboardPresenter::plainText(std::string_view key,
                                              std::string_view english) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? std::string(english) : texts->localizedString(key, english);
}

// Unlike plainText, gives an empty string and not the English text while there is no localizer.
QString HomeDashboardPresenter::text(std::string_view key, std::string_view english) const {
    return lookup() == nullptr ? QString() : qText(plainText(key, english));
}

std::string HomeDashboardPresenter::formatted(std::string_view key, std::string_view english,
                                              const std::string& value) const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    return formatString(texts->localizedString(key, english), texts->interfaceLocale(), value);
}

std::optional<std::string> HomeDashboardPresenter::customPath() const {
    return !hasSlices() ? std::nullopt : storedCustomScanPath(*scan_);
}

// ---- State

bool HomeDashboardPresenter::isScanSessionUnjudged() const {
    // Uses the scan slice unchecked, so the caller must have tested hasSlices.
    const ScanSlice& scan = *scan_;
    const ScanState& state = scan.scanState();
    // Example: nothing is followed yet and a scan completes with session A. A differs from none,
    // so this is true until latestSessionChanged records A. A session that arrives in a state
    // other than scanning or completed, or before seeding, is not held back.
    return hasSeededInitialSessionState() &&
           (state.isScanning() || std::holds_alternative<ScanState::Completed>(state.value)) &&
           latestSessionID(scan) != followedLatestSessionID_;
}

kelvane::HomeDashboardMode HomeDashboardPresenter::engineDashboardMode() const {
    if (!hasSlices())
        return kelvane::HomeDashboardMode::loading;
    const ScanSlice& scan = *scan_;
    // Until its session is judged the scan counts as running with the session it started from,
    // so that the mode goes from the scan straight to its outcome, not through the returning
    // dashboard on the way to a first result.
    const bool awaitsReveal = isScanSessionUnjudged();
    // For a first scan the inputs are "no session, scanning". When session A is published they
    // stay so, because the followed id is still empty and awaitsReveal stands in for the scan
    // state. In a later scan the followed id is set, so hasLatestSession stays true throughout.
    return homeDashboardMode({
        .hasRestoredLatestSessionFromStore = scan.hasRestoredLatestSessionFromStore(),
        .hasLatestSession =
            awaitsReveal ? followedLatestSessionID_.has_value() : scan.latestSession().has_value(),
        .isScanning = awaitsReveal || scan.scanState().isScanning(),
        .isFirstSessionRevealPending = isFirstSessionRevealPending_,
        .hasDismissedFirstRunWelcome = hasDismissedFirstRunWelcome_,
    });
}

// The cast goes by number, so both enums must list their cases in the same order. A case added to
// only one of them, or in another place, would show the wrong surface.
HomeDashboardPresenter::HomeDashboardMode HomeDashboardPresenter::dashboardMode() const {
    return static_cast<HomeDashboardMode>(engineDashboardMode());
}

// Without a default case, a compiler that checks enum switches can report a case added later. The
// empty string is reached only by a value outside the enum.
QString HomeDashboardPresenter::dashboardModeRawValue() const {
    switch (engineDashboardMode()) {
    case kelvane::HomeDashboardMode::loading:
        return QStringLiteral("loading");
    case kelvane::HomeDashboardMode::firstRun:
        return QStringLiteral("firstRun");
    case kelvane::HomeDashboardMode::firstScanRunning:
        return QStringLiteral("firstScanRunning");
    case kelvane::HomeDashboardMode::firstResultReveal:
        return QStringLiteral("firstResultReveal");
    case kelvane::HomeDashboardMode::returning:
        return QStringLiteral("returning");
    }
    return {};
}

// Keeps the text exactly as given, even if it names no source; selectScanSource is the way in that
// normalises it. The comparison and the assignment come before the write, because the store's
// observer may read the setting back during it.
void HomeDashboardPresenter::setSelectedScanSourceRawValue(const QString& rawValue) {
    const bool changed = rawValue != selectedScanSourceRawValue_;
    selectedScanSourceRawValue_ = rawValue;
    if (Settings* store = settingsStore())
        store->setString(std::string(selectedSourceKey), rawValue.toStdString());
    if (changed)
        Q_EMIT outputsChanged();
}

HomeLauncherScanSource HomeDashboardPresenter::selectedScanSource() const {
    // The qualifier is required: inside the class the bare name finds this member, which takes no
    // argument and hides the free function.
    return kelvane::selectedScanSource(selectedScanSourceRawValue_.toStdString());
}

QString HomeDashboardPresenter::selectedScanSourceTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(scanSourceTitle(selectedScanSource(), *texts));
}

void HomeDashboardPresenter::setFirstRunWelcomeDismissed(bool dismissed) {
    setHasDismissedFirstRunWelcome(dismissed);
    setActionFeedback(std::nullopt);
}

void HomeDashboardPresenter::setHasDismissedFirstRunWelcome(bool dismissed) {
    // Decided before the store is written: its observer already reads the new value back.
    const bool changed = dismissed != hasDismissedFirstRunWelcome_;
    hasDismissedFirstRunWelcome_ = dismissed;
    if (Settings* store = settingsStore())
        store->setBool(std::string(firstRunDismissedKey), dismissed);
    // The store has been written even if the value is the same, but the signals mark real changes
    // only. A listener that sets the same value again therefore gets no second signal.
    if (!changed)
        return;
    Q_EMIT firstRunWelcomeDismissedWritten(dismissed);
    Q_EMIT outputsChanged();
}

void HomeDashboardPresenter::setFirstSessionRevealPending(bool pending) {
    if (pending == isFirstSessionRevealPending_)
        return;
    isFirstSessionRevealPending_ = pending;
    Q_EMIT outputsChanged();
}

// Follows the scan state alone. Between completion and the judging of the new session this is
// already false, while engineDashboardMode still counts the scan as running.
bool HomeDashboardPresenter::isScanning() const {
    return hasSlices() && scan_->scanState().isScanning();
}

bool HomeDashboardPresenter::hasDisplayedScanSession() const {
    if (!hasSlices())
        return false;
    const ScanSlice* scan = scan_;
    return displayedScanSession(scan->scanState(), scan->latestSession()) != nullptr;
}

// Independent of which tip is active: it asks only for enabled tips, a welcome not yet dismissed
// and no session to display. shownCoachMark decides about the start tip itself.
bool HomeDashboardPresenter::isFirstRunTipActive() const {
    return hasSlices() && onboarding_->guidedOnboardingSnapshot().isTipsEnabled &&
           !hasDismissedFirstRunWelcome_ && !hasDisplayedScanSession();
}

// Nullopt means there is no progress to show, which differs from a scan at 0. The QML value turns
// both into 0, so hasLiveScanProgressFraction has to be read with it.
std::optional<double> HomeDashboardPresenter::liveScanProgressFraction() const {
    if (!hasSlices())
        return std::nullopt;
    const ScanSlice* scan = scan_;
    return kelvane::liveScanProgressFraction(scan->scanState(), scan->liveScanRuntime());
}

// ---- Action feedback

void HomeDashboardPresenter::setActionFeedback(std::optional<HomeLauncherActionFeedback> feedback) {
    // Clearing when there is no banner stops here without a signal, so actions can clear freely.
    if (feedback == actionFeedback_)
        return;
    actionFeedback_ = std::move(feedback);
    Q_EMIT actionFeedbackChanged();
}

QString HomeDashboardPresenter::actionFeedbackID() const {
    return actionFeedback_ ? qText(actionFeedback_->id.uuidString()) : QString();
}

QString HomeDashboardPresenter::actionFeedbackTone() const {
    switch (actionFeedbackToneValue()) {
    case KLFeedbackTone::info:
        return QStringLiteral("info");
    case KLFeedbackTone::success:
        return QStringLiteral("success");
    case KLFeedbackTone::warning:
        return QStringLiteral("warning");
    case KLFeedbackTone::error:
        return QStringLiteral("error");
    }
    return {};
}

// Reads as info when there is no banner too, so the tone does not tell whether one exists;
// hasActionFeedback does.
KLFeedbackTone HomeDashboardPresenter::actionFeedbackToneValue() const {
    return actionFeedback_ ? actionFeedback_->tone : KLFeedbackTone::info;
}

QString HomeDashboardPresenter::actionFeedbackTitle() const {
    return actionFeedback_ ? qText(actionFeedback_->title) : QString();
}

QString HomeDashboardPresenter::actionFeedbackMessage() const {
    return actionFeedback_ ? qText(actionFeedback_->message) : QString();
}

QString HomeDashboardPresenter::dismissTitle() const {
    return text("common.dismiss", "Dismiss");
}

QString HomeDashboardPresenter::pageTitle() const {
    return text("sidebar.destination.home.title", "Home");
}

void HomeDashboardPresenter::showActionFeedback(KLFeedbackTone tone, const QString& title,
                                                const QString& message) {
    setActionFeedback(makeActionFeedback(tone, title.toStdString(), message.toStdString()));
}

// ---- The start tip

std::optional<GuidedOnboardingCoachMarkID> HomeDashboardPresenter::shownCoachMark() const {
    if (!hasSlices())
        return std::nullopt;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    const kelvane::HomeDashboardMode mode = engineDashboardMode();
    // While loading or during the first scan the tip is only hidden. The active tip in the
    // onboarding slice is left as it is, so the start tip comes back when the mode changes, if it
    // is still the active one.
    if (!onboarding.isTipsEnabled ||
        onboarding.activeCoachMarkID != GuidedOnboardingCoachMarkID::homeStartScan ||
        mode == kelvane::HomeDashboardMode::loading ||
        mode == kelvane::HomeDashboardMode::firstScanRunning)
        return std::nullopt;
    return GuidedOnboardingCoachMarkID::homeStartScan;
}

bool HomeDashboardPresenter::hasCoachMark() const {
    return shownCoachMark().has_value();
}

QString HomeDashboardPresenter::coachMarkID() const {
    return hasCoachMark() ? QStringLiteral("homeStartScan") : QString();
}

// The anchor goes by the tip's own id, and is empty whenever the tip is not shown.
QString HomeDashboardPresenter::coachMarkAnchorID() const {
    return coachMarkID();
}

QString HomeDashboardPresenter::coachMarkTitle() const {
    if (!hasCoachMark())
        return {};
    return text("home.onboarding.start.title", "Start here");
}

QString HomeDashboardPresenter::coachMarkBody() const {
    if (!hasCoachMark())
        return {};
    // The same test picks the branch in continueHomeStartScanCoachMark. The two must stay in step,
    // or the text would promise another next step than the button takes.
    if (hasDisplayedScanSession())
        return text("home.onboarding.resume.body",
                    "Open the latest analysis with this button. The next tip will "
                    "continue inside Disk Analysis.");
    return text("home.onboarding.first_scan.body",
                "Start the first local scan from this button, then review the result "
                "before any cleanup.");
}

QString HomeDashboardPresenter::coachMarkProgressText() const {
    if (!hasCoachMark())
        return {};
    return qText(
        kelvane::coachMarkProgressText(homeStartTipStep, guidedTourLength).value_or(std::string()));
}

QString HomeDashboardPresenter::coachMarkSkipTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    // Skip and Next come from the action set made with true, Done from the one made with false.
    // These titles need only a localizer and do not depend on the tip being shown.
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(true, *texts);
    return actions.skip ? qText(actions.skip->title) : QString();
}

QString HomeDashboardPresenter::coachMarkNextTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(true, *texts);
    return actions.next ? qText(actions.next->title) : QString();
}

QString HomeDashboardPresenter::coachMarkDoneTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(false, *texts);
    return actions.done ? qText(actions.done->title) : QString();
}

QString HomeDashboardPresenter::coachMarkCloseTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(makeCoachMarkActionSet(true, *texts).close.title);
}

bool HomeDashboardPresenter::isHomeFolderSession(const ScanSession& session,
                                                 const std::string& realHomePath) {
    return kelvane::isHomeFolderSession(session, realHomePath);
}

// ---- Actions

void HomeDashboardPresenter::selectScanSource(const QString& sourceRawValue) {
    // Turns the text into a source and back, so what gets stored is a known raw value: a text that
    // names no source is stored as home's.
    const QString source =
        qText(std::string(rawValue(kelvane::selectedScanSource(sourceRawValue.toStdString()))));
    setSelectedScanSourceRawValue(source);
    // Sent after the setting is stored, and also when the same source is picked again.
    Q_EMIT selectedScanSourceWritten(source);
    setActionFeedback(std::nullopt);
}

void HomeDashboardPresenter::startSelectedScan() {
    LocalizationLookup* texts = lookup();
    // A scan already running is left alone, and the banner with it.
    if (!hasSlices() || texts == nullptr || isScanning())
        return;
    const HomeScanStartCalls calls = scanStartCalls(*scan_);
    // Without feedback from the start, a banner already shown stays as it is.
    if (auto feedback = startScanOfSource(selectedScanSource(), calls, *texts))
        setActionFeedback(std::move(feedback));
}

void HomeDashboardPresenter::chooseCustomFolderFromScanSources() {
    if (!hasSlices())
        return;
    if (scan_->chooseCustomScanFolder()) {
        setActionFeedback(std::nullopt);
        return;
    }
    // With a folder kept from before, the card above still names it: only the new pick was
    // cancelled.
    if (customPath()) {
        // The text comes from plainText, so the warning is readable without a localizer as well.
        setActionFeedback(makeActionFeedback(
            KLFeedbackTone::warning,
            plainText("home.custom_path.selection_cancelled.title", "Folder selection cancelled"),
            plainText("home.custom_path.selection_cancelled.message",
                      "Pick a folder to start a custom scan.")));
        return;
    }
    setActionFeedback(makeActionFeedback(
        KLFeedbackTone::warning,
        plainText("home.custom_path.no_folder_selected.title", "No custom folder selected"),
        plainText("home.custom_path.no_folder_selected.message",
                  "Start cancelled. Choose a custom folder and run again.")));
}

void HomeDashboardPresenter::cancelScan() {
    if (hasSlices())
        scan_->cancelScan();
}

// Skip, Next, Done and Close all end up here, so whichever way the tip is left, Home is marked as
// seen and the banner is cleared.
void HomeDashboardPresenter::advanceHomeCoachMark(const QString& nextCoachMarkRaw) {
    if (!hasSlices())
        return;
    OnboardingSlice* onboarding = onboarding_;
    onboarding->markScreenSeen(GuidedOnboardingScreenID::home);
    onboarding->setActiveCoachMark(
        fromRawValue<GuidedOnboardingCoachMarkID>(nextCoachMarkRaw.toStdString()));
    setActionFeedback(std::nullopt);
}

void HomeDashboardPresenter::continueHomeStartScanCoachMark() {
    // The tip and the tab are chosen as a pair: with a session the tour goes on at the disk map,
    // without one at the tabs with the scan tab open. The tip is made active before the move, so
    // it is already set when Disk Analysis is selected.
    if (hasDisplayedScanSession()) {
        advanceHomeCoachMark(QStringLiteral("diskMapInspect"));
        openDiskAnalysis(QStringLiteral("diskMap"));
    } else {
        advanceHomeCoachMark(QStringLiteral("diskAnalysisTabs"));
        openDiskAnalysis(QStringLiteral("scan"));
    }
}

void HomeDashboardPresenter::openDiskAnalysis(const QString& tabRaw) {
    if (!hasSlices())
        return;
    // The tab travels through the settings store, not as an argument to the frame. It is written
    // before the destination changes, so that whoever reads it on arrival finds the new value.
    if (Settings* store = settingsStore())
        store->setString(std::string(diskAnalysisTabKey), tabRaw.toStdString());
    frame_->setSelectedDestination(SidebarDestination::storageCleanup);
    scan_->prepareDiskMapIfNeeded();
}

void HomeDashboardPresenter::openHomeDestination(int sidebarDestination) {
    if (!hasSlices())
        return;
    // Compares with the known destinations and does not cast the number, so one that matches none
    // leaves the current selection in place.
    for (const SidebarDestination destination : allCases<SidebarDestination>())
        if (static_cast<int>(destination) == sidebarDestination)
            frame_->setSelectedDestination(destination);
}

} // namespace kelvane
