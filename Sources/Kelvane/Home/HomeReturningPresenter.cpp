/*
 * Gathers the state of several slices and the Home screen into the texts, figures, button lists
 * and section order of the everyday Home screen. A change in a followed object leads to refresh(),
 * which takes a snapshot into inputs_, rebuilds the five list models, announces the outputs and
 * then compares the section list. The getters compute their value when called, from that snapshot
 * or straight from the slices, and give an empty or neutral value until the slices and the
 * localizer are set. User actions come in as strings and go out to the Home presenter or to the
 * frame slice's selected destination.
 */
#include "Kelvane/Home/HomeReturningPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeAttentionTexts.h"
#include "Kelvane/Home/HomeLocalizedText.h"
#include "Kelvane/Home/HomeReturningLayout.h"
#include "Kelvane/Home/HomeTextInputsReader.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Turns an action into the name that a button carries and that perform() later matches as text. A
// name changed here must be changed there too, or the button stops working without an error.
QString nameOf(HomeReturningAction action) {
    switch (action) {
    case HomeReturningAction::openPermissions:
        return QStringLiteral("openPermissions");
    case HomeReturningAction::openDiskMap:
        return QStringLiteral("openDiskMap");
    case HomeReturningAction::startSelectedScan:
        return QStringLiteral("startSelectedScan");
    case HomeReturningAction::showGuidedStart:
        return QStringLiteral("showGuidedStart");
    }
    // Reached only by a value outside the four enumerators. The empty name matches nothing in
    // perform(), so such a button would do nothing.
    return {};
}

// Only the prominence is decided by the caller; the title, the enabled state and the action come
// from the layout's button.
HomeActionButton actionButton(const HomeReturningButton& button, bool prominent) {
    return {.actionName = nameOf(button.action),
            .title = qText(button.title),
            .prominent = prominent,
            .isEnabled = button.isEnabled};
}

} // namespace

HomeTextInputs readReturningDashboardInputs(const HomeTextSources& sources,
                                            const HomeDashboardPresenter* home) {
    // Stays without a value when there is no Home presenter, which keeps "no source known" apart
    // from a source whose raw value is an empty string.
    std::optional<std::string> storedSource;
    if (home != nullptr)
        storedSource = home->selectedScanSourceRawValue().toStdString();
    return readHomeTextInputs(sources, storedSource);
}

// The dark flag and the localizer have no setter hook that refreshes, unlike the slices and home,
// so their change signals are connected here. Dark mode matters because nextStepTint() depends on
// it and is re-read on outputsChanged.
HomeReturningPresenter::HomeReturningPresenter(QObject* parent)
    : QObject(parent), emptyHeroButtons_(this), nextStepButtons_(this), freshScanSources_(this),
      resultMetrics_(this), quickActions_(this) {
    connect(this, &HomeReturningPresenter::darkChanged, this, &HomeReturningPresenter::refresh);
    connect(this, &HomeReturningPresenter::localizationChanged, this,
            &HomeReturningPresenter::refresh);
}

// ---- Following the slices and the Home screen

void HomeReturningPresenter::homeDidSet(HomeDashboardPresenter* home) {
    // Drops the links to the previous Home presenter first; otherwise it would go on refreshing
    // this object after being replaced.
    homeConnections_.disconnectAll();
    if (home != nullptr)
        for (auto changed : {&HomeDashboardPresenter::outputsChanged,
                             &HomeDashboardPresenter::actionFeedbackChanged})
            homeConnections_.add(connect(home, changed, this, &HomeReturningPresenter::refresh));
    // Runs for a null home as well, so that the lists built from the old one are emptied.
    refresh();
}

// Runs after any one slice is set and rewires them all from scratch. Clearing first keeps a slice
// that was already connected from being connected twice, which would double each refresh. The
// slices can arrive one at a time and in any order, so each pointer is tested on its own instead
// of waiting for hasSlices().
void HomeReturningPresenter::followSlices() {
    sliceConnections_.disconnectAll();
    if (scan_ != nullptr) {
        // The signals can share one loop because they have the same member-pointer type; one with
        // different parameters would need its own connect call.
        for (auto changed : {&ScanSlice::scanStateChanged, &ScanSlice::liveScanRuntimeChanged,
                             &ScanSlice::latestSessionChanged})
            sliceConnections_.add(connect(scan_, changed, this, &HomeReturningPresenter::refresh));
        sliceConnections_.followModel(scan_->scanWarnings(), this, [this] { refresh(); });
    }
    if (devCleanup_ != nullptr)
        sliceConnections_.followModel(devCleanup_->detectedProfiles(), this, [this] { refresh(); });
    if (settings_ != nullptr) {
        for (auto changed : {&SettingsSlice::permissionsLastCheckedAtChanged,
                             &SettingsSlice::scanPermissionActionPlanChanged})
            sliceConnections_.add(
                connect(settings_, changed, this, &HomeReturningPresenter::refresh));
        // Queued: the language is applied after the preference has been announced.
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this, [this] { refresh(); },
            Qt::QueuedConnection));
    }
    if (frame_ != nullptr)
        sliceConnections_.add(connect(frame_, &FrameSlice::systemDiskSpaceStatusChanged, this,
                                      &HomeReturningPresenter::refresh));
    // Until the last dependency arrives this produces empty output; the call that completes the
    // set fills the screen.
    refresh();
}

// The order matters. The snapshot comes first because the lists, several getters and the section
// choice read inputs_. The lists are filled before outputsChanged, so a listener finds both in
// step. The sections come last, so a section that appears already has its contents.
void HomeReturningPresenter::refresh() {
    readTextInputs();
    refreshLists();
    Q_EMIT outputsChanged();
    QStringList next = sectionsForState();
    // Replacing an equal list would make the view rebuild its sections on every refresh, for
    // example on each live scan update, so the signal is held back unless the names or their order
    // differ.
    if (next != sections_) {
        sections_ = std::move(next);
        Q_EMIT sectionsChanged();
    }
}

// ---- Helpers

LocalizationLookup* HomeReturningPresenter::lookup() const {
    // A non-null result also means that hasSlices() holds. Other methods rely on this and use the
    // slices after testing only the lookup, so the condition must not be loosened here alone.
    return !hasSlices() ? nullptr : &localization_->lookup();
}

// Looks up `key` with the English default, and gives an empty string while a dependency is
// missing, so bindings can be evaluated before setup is complete.
QString HomeReturningPresenter::text(std::string_view key, std::string_view english) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(texts->localizedString(key, english));
}

// The session to show is chosen from the scan state and the latest session together, so it need
// not be the latest one. The result is a plain pointer and null when there is nothing to show;
// callers here use it within one call and do not store it.
const ScanSession* HomeReturningPresenter::displayedSession() const {
    if (!hasSlices())
        return nullptr;
    const ScanSlice* scan = scan_;
    return displayedScanSession(scan->scanState(), scan->latestSession());
}

void HomeReturningPresenter::readTextInputs() {
    // The test has to come first because textSources() dereferences four slice pointers. Without
    // the slices the snapshot is reset to defaults, so nothing from an earlier set is left behind.
    inputs_ = !hasSlices() ? HomeTextInputs{} : readReturningDashboardInputs(textSources(), home_);
}

bool HomeReturningPresenter::hasDetectedProfiles() const {
    return hasSlices() && devCleanup_->detectedProfiles()->count() > 0;
}

// False also means "not known yet", when a slice is missing.
bool HomeReturningPresenter::isScanning() const {
    return hasSlices() && scan_->scanState().isScanning();
}

// Collects yes-or-no facts and leaves the choice and order of the sections to returningSections().
// The attention fact comes from inputs_, so readTextInputs() must have run before; the others are
// read from the slices directly.
QStringList HomeReturningPresenter::sectionsForState() const {
    if (!hasSlices())
        return {};
    const HomeTextInputs& inputs = inputs_;
    const HomeReturningSituation situation{
        .hasLiveScanRuntime = scan_->liveScanRuntime().has_value(),
        .hasDisplayedSession = displayedSession() != nullptr,
        .hasSystemDiskSpaceStatus = frame_->systemDiskSpaceStatus().has_value(),
        .hasHomeAttention = hasHomeAttention(inputs),
        .hasDetectedProfiles = hasDetectedProfiles(),
    };
    QStringList names;
    for (const HomeReturningSection section : returningSections(scan_->scanState(), situation))
        names.push_back(qText(sectionName(section)));
    return names;
}

void HomeReturningPresenter::refreshLists() {
    LocalizationLookup* texts = lookup();
    // Both are needed: the slices for the data and the Home presenter for the selected source. If
    // either is missing, the five lists are cleared so that no old button or figure stays on
    // screen.
    if (texts == nullptr || home_ == nullptr) {
        emptyHeroButtons_.setButtons({});
        nextStepButtons_.setButtons({});
        freshScanSources_.setButtons({});
        resultMetrics_.setMetrics({});
        quickActions_.setTiles({});
        return;
    }
    const HomeTextInputs& inputs = inputs_;
    // Computed once and used for both the hero buttons and the quick-action tiles, so the two
    // agree within a refresh.
    const bool coverage = hasCoverageFindings(inputs);

    std::vector<HomeActionButton> heroButtons;
    // The namespace is written out because the member function of the same name would otherwise
    // hide the free one. The same holds for the other qualified calls in this class.
    for (const HomeReturningButton& button :
         kelvane::emptyHeroButtons(isScanning(), home_->selectedScanSource(), coverage, *texts))
        heroButtons.push_back(
            actionButton(button, button.action == HomeReturningAction::startSelectedScan));
    // Only the button that starts a scan is prominent; the guided start and the permissions button
    // stay plain.
    emptyHeroButtons_.setButtons(std::move(heroButtons));

    const ScanSession* displayed = displayedSession();
    const HomeNextStepButtons next = kelvane::nextStepButtons(
        hasBlockedPathsAttention(inputs), hasOpenSkippedEntries(inputs), *texts);
    // Both may open the disk map; the list tells them apart by their action name.
    HomeActionButton secondary = actionButton(next.secondary, false);
    // When both buttons carry openDiskMap, the names become "openDiskMap" and
    // "openDiskMapSecondary". perform() matches that action by its prefix, so both still open the
    // disk map.
    if (next.secondary.action == next.primary.action)
        secondary.actionName += QStringLiteral("Secondary");
    nextStepButtons_.setButtons({actionButton(next.primary, true), std::move(secondary)});

    std::vector<HomeActionButton> sources;
    // The action name is the source's raw value, the form in which startFreshScan() takes its
    // argument.
    for (const HomeLauncherScanSource source : freshScanMenuSources)
        sources.push_back({.actionName = qText(rawValue(source)),
                           .title = qText(scanSourceTitle(source, *texts))});
    freshScanSources_.setButtons(std::move(sources));

    // Stays empty without a displayed session, and setting the empty list then removes the figures
    // of an earlier one.
    std::vector<HomeResultMetric> metrics;
    if (displayed != nullptr) {
        const InterfaceLocale locale = texts->interfaceLocale();
        // Both times are converted to seconds from the same reference date, so their difference is
        // the length of the scan whatever that date is.
        const double seconds =
            sessionDurationSeconds(displayed->startedAt.secondsSinceReferenceDate(),
                                   displayed->finishedAt.secondsSinceReferenceDate());
        metrics = {
            {"scanned", text("scan.metric.scanned", "Scanned"),
             qText(groupedIntegerText(displayed->stats.scannedItemsCount, locale))},
            {"discovered", text("scan.metric.discovered", "Discovered"),
             qText(fileByteCountFormatter(displayed->stats.discoveredBytes, locale))},
            {"duration", text("scan.metric.duration", "Duration"),
             qText(formatElapsedDuration(seconds, *texts))},
        };
    }
    resultMetrics_.setMetrics(std::move(metrics));

    std::vector<HomeQuickActionTile> tiles;
    // Asks whether a latest session exists, not whether one is displayed; the displayed session
    // also depends on the scan state, so the two questions can have different answers.
    for (const HomeQuickAction& action : kelvane::quickActions(
             hasDetectedProfiles(), scan_->latestSession().has_value(), coverage, *texts))
        tiles.push_back({.destination = qText(rawValue(action.destination)),
                         .title = qText(action.title),
                         .subtitle = qText(action.subtitle),
                         .systemImage = qText(action.systemImage),
                         .isEnabled = action.isEnabled});
    quickActions_.setTiles(std::move(tiles));
}

// ---- Header and empty hero

QString HomeReturningPresenter::headerTitle() const {
    return text("home.title", "Home");
}

QString HomeReturningPresenter::headerSubtitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(homeSubtitle(*texts));
}

QString HomeReturningPresenter::emptyHeroEyebrow() const {
    return text("home.returning_empty.eyebrow", "What to do next");
}

QString HomeReturningPresenter::emptyHeroTitle() const {
    return text("home.returning_empty.title", "Home is ready for the first scan");
}

QString HomeReturningPresenter::emptyHeroMessage() const {
    return text("home.returning_empty.message",
                "Choose a scan source below to build the first storage map. Guided Start stays "
                "available if you want the calmer step-by-step intro back.");
}

// ---- System disk

double HomeReturningPresenter::systemDiskTotalBytes() const {
    // The byte counts become doubles because the property is one; whole numbers are exact up to
    // 2^53, far above the size of a usual disk. Zero stands for "no status", as it does for the
    // free bytes and the ratio.
    const auto status = systemDiskStatus();
    return status ? static_cast<double>(status->totalBytes) : 0;
}

double HomeReturningPresenter::systemDiskFreeBytes() const {
    const auto status = systemDiskStatus();
    return status ? static_cast<double>(status->freeBytes) : 0;
}

double HomeReturningPresenter::systemDiskFreeRatio() const {
    const auto status = systemDiskStatus();
    return status ? status->freeRatio : 0;
}

// Gives the tone as a name for the view. An unknown status reads as "normal", so nothing is
// coloured as a warning before the disk has been measured.
QString HomeReturningPresenter::systemDiskTone() const {
    const auto status = systemDiskStatus();
    if (!status)
        return QStringLiteral("normal");
    switch (status->tone) {
    case SystemDiskSpaceStatus::Tone::normal:
        return QStringLiteral("normal");
    case SystemDiskSpaceStatus::Tone::warning:
        return QStringLiteral("warning");
    case SystemDiskSpaceStatus::Tone::critical:
        return QStringLiteral("critical");
    }
    return QStringLiteral("normal");
}

// Gives one optional for two cases, missing slices and a disk without a status yet, so the four
// getters above need a single test.
std::optional<SystemDiskSpaceStatus> HomeReturningPresenter::systemDiskStatus() const {
    return !hasSlices() ? std::nullopt : frame_->systemDiskSpaceStatus();
}

// ---- Latest result

QString HomeReturningPresenter::latestResultTitle() const {
    return text("home.latest_result.section_title", "Latest result");
}

// The message depends on how the current scan state ended, not on the session shown. After a
// cancelled scan of /data it names /data as the stopped scan; after a failed one it says so
// without a path; in any other state it is the plain message.
QString HomeReturningPresenter::latestResultMessage() const {
    if (!hasSlices())
        return {};
    const ScanState& state = scan_->scanState();
    if (const auto* cancelled = std::get_if<ScanState::Cancelled>(&state.value))
        return qText(formatString(
            localization_->lookup().localizedString(
                "home.latest_result.later_scan_stopped",
                "A later scan of %@ was stopped before it finished: this is the last complete "
                "result."),
            localization_->lookup().interfaceLocale(), cancelled->progress.rootPath));
    if (std::holds_alternative<ScanState::Failed>(state.value))
        return text("home.latest_result.later_scan_failed",
                    "A later scan could not finish: this is the last complete result.");
    return text("home.latest_result.section_message",
                "Your most recent local disk analysis is ready to resume.");
}

// The finishing time of the displayed session in the interface's locale, or empty when there is no
// session.
QString HomeReturningPresenter::latestResultStatus() const {
    const ScanSession* displayed = displayedSession();
    LocalizationLookup* texts = lookup();
    if (displayed == nullptr || texts == nullptr)
        return {};
    return qText(abbreviatedDateShortTimeText(displayed->finishedAt, texts->interfaceLocale()));
}

QString HomeReturningPresenter::rootLineText() const {
    const ScanSession* displayed = displayedSession();
    LocalizationLookup* texts = lookup();
    if (displayed == nullptr || texts == nullptr)
        return {};
    return qText(formatString(texts->localizedString("scan.root_path.value", "Root: %@"),
                              texts->interfaceLocale(), displayed->rootPath));
}

// ---- Attention

KLFeedbackTone HomeReturningPresenter::attentionTone() const {
    // Blocked paths alone raise the tone to a warning; other attention items keep the info tone.
    // nextStepTint() uses the same test, so the card's tone and the tint change together.
    if (!hasSlices())
        return KLFeedbackTone::info;
    return hasBlockedPathsAttention(inputs_) ? KLFeedbackTone::warning : KLFeedbackTone::info;
}

QString HomeReturningPresenter::attentionTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::attentionTitle(inputs_, *texts));
}

QString HomeReturningPresenter::attentionMessage() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::attentionMessage(inputs_, *texts));
}

QStringList HomeReturningPresenter::attentionHighlights() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    QStringList chips;
    for (const std::string& chip : kelvane::attentionHighlights(inputs_, *texts))
        chips.push_back(qText(chip));
    return chips;
}

// Uses the same test as the coverage flag in refreshLists().
bool HomeReturningPresenter::showsOpenPermissions() const {
    return hasSlices() && hasCoverageFindings(inputs_);
}

QString HomeReturningPresenter::openPermissionsTitle() const {
    return text("home.open_permissions_button", "Open Permissions");
}

// ---- Next step

QString HomeReturningPresenter::nextStepEyebrow() const {
    return text("home.next_step.eyebrow", "What to do next");
}

QString HomeReturningPresenter::nextStepTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::nextStepTitle(inputs_, *texts));
}

QString HomeReturningPresenter::nextStepMessage() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::nextStepMessage(inputs_, *texts));
}

// Has a colour even before the slices are set: blue, in the shade for the current scheme.
QColor HomeReturningPresenter::nextStepTint() const {
    const bool blocked = hasSlices() && hasBlockedPathsAttention(inputs_);
    return systemColor(blocked ? SystemColor::orange : SystemColor::blue, colorSchemeFor(dark_));
}

QString HomeReturningPresenter::freshScanTitle() const {
    return text("home.resume.new_scan", "Start Fresh Scan");
}

// Also true while slices are missing, since isScanning() is false then.
bool HomeReturningPresenter::isFreshScanMenuEnabled() const {
    return !isScanning();
}

// ---- Developer cleanup and quick actions

QString HomeReturningPresenter::devCleanupTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr
               ? QString()
               : qText(texts->localizedString("home.dev_profiles.title", "Dev Cleanup is ready"));
}

QString HomeReturningPresenter::devCleanupSummary() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(devProfilesSummary(inputs_, *texts));
}

QString HomeReturningPresenter::devCleanupOpenTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr
               ? QString()
               : qText(texts->localizedString("home.dev_profiles.open_button", "Open Dev Cleanup"));
}

QString HomeReturningPresenter::quickActionsTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::quickActionsTitle(*texts));
}

QString HomeReturningPresenter::quickActionsMessage() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(kelvane::quickActionsMessage(inputs_, *texts));
}

// ---- Actions

void HomeReturningPresenter::perform(const QString& action) {
    // The frame slice and the Home presenter are dereferenced below, so a click that arrives
    // before setup is complete is ignored.
    if (!hasSlices() || home_ == nullptr)
        return;
    if (action == QStringLiteral("openPermissions"))
        frame_->setSelectedDestination(SidebarDestination::permissions);
    else if (action.startsWith(QStringLiteral("openDiskMap")))
        home_->openDiskAnalysis(QStringLiteral("diskMap"));
    else if (action == QStringLiteral("startSelectedScan"))
        home_->startSelectedScan();
    else if (action == QStringLiteral("showGuidedStart"))
        home_->setFirstRunWelcomeDismissed(false);
}

void HomeReturningPresenter::startFreshScan(const QString& sourceRawValue) {
    if (home_ == nullptr)
        return;
    // The source must be selected before the start, because startSelectedScan() takes no argument
    // and goes by the selection. This path needs only the Home presenter, not the slices.
    home_->selectScanSource(sourceRawValue);
    home_->dismissActionFeedback();
    home_->startSelectedScan();
}

void HomeReturningPresenter::openDestination(const QString& destinationRawValue) {
    // The string is parsed to an optional, so a name that is no destination leaves the current one
    // in place.
    const auto destination = fromRawValue<SidebarDestination>(destinationRawValue.toStdString());
    if (hasSlices() && destination)
        frame_->setSelectedDestination(*destination);
}

} // namespace kelvane
