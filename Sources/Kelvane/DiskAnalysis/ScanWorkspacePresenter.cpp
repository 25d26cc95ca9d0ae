/*
 * Turns the state of the scan, onboarding and settings slices into the texts, cards, section
 * order, banner and tip that QML reads. Most outputs are computed on each read, while the source
 * cards, the section list and the two permission panels are stored and have to be refreshed.
 * Changes arrive through the connections made in the constructor and in followSlices, and end in
 * outputsChanged, which also refreshes the sections and the panels. Code that touches the scan or
 * onboarding slice from an action or a getter first checks hasSlices, so the three slices can be
 * set in any order.
 */
#include "Kelvane/DiskAnalysis/ScanWorkspacePresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Onboarding/CoachMarkSteps.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Kelvane/ScanPipeline/HomeScanStart.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanStartCalls.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <array>

namespace kelvane {

namespace {

// One row of the card table. The views point at string literals, so they stay valid for the whole
// run. An empty badgeKey means the card has no badge, as for developer and custom. Home has to
// stay the first row, because refreshSourceCards takes the first card for the home row and the
// rest for the grid.
struct SourceCardTexts {
    HomeLauncherScanSource source;
    std::string_view subtitleKey;
    std::string_view subtitle;
    std::string_view badgeKey;
    std::string_view badge;
};

// In the order the cards and the rescan menu list them: home (full width), then the grid.
constexpr std::array<SourceCardTexts, 4> sourceCardTexts{{
    {HomeLauncherScanSource::home, "scan_workspace.source.home.subtitle",
     "Best safe starting point for most users.", "home.scan_sources.recommended_badge",
     "Recommended"},
    {HomeLauncherScanSource::developer,
     "scan_workspace.source.developer.subtitle",
     "Xcode, Docker, Node, simulators and SDK caches.",
     {},
     {}},
    {HomeLauncherScanSource::custom,
     "scan_workspace.source.custom.subtitle",
     "Project, external drive or any folder you choose.",
     {},
     {}},
    {HomeLauncherScanSource::system, "scan_workspace.source.system.subtitle",
     "Deep analysis of the full volume. Slower and may require more access.",
     "scan_workspace.source.system.badge", "Advanced"},
}};

} // namespace

// The models and panels are members with this object as QObject parent. They are destroyed as
// members before the QObject base would delete its children, so they are not deleted twice.
ScanWorkspacePresenter::ScanWorkspacePresenter(QObject* parent)
    : QObject(parent), sourceCards_(this), homeSourceCards_(this), gridSourceCards_(this),
      sourcesPermissionPlan_(this), rescanPermissionPlan_(this) {
    // These three inputs change what the cards show, so they need the full refresh and not just
    // outputsChanged.
    for (const auto changed :
         {&ScanWorkspacePresenter::localizationChanged, &ScanWorkspacePresenter::darkChanged,
          &ScanWorkspacePresenter::selectedScanSourceRawValueChanged})
        connect(this, changed, this, &ScanWorkspacePresenter::refresh);
    // The banner also decides whether the tip shows, so a new or cleared feedback announces all
    // outputs. The cards do not depend on it and are not rebuilt.
    connect(this, &ScanWorkspacePresenter::actionFeedbackChanged, this,
            &ScanWorkspacePresenter::outputsChanged);
    // The slots on outputsChanged must not emit it themselves. Connecting refresh here, for
    // instance, would recurse without end, since refresh emits outputsChanged.
    connect(this, &ScanWorkspacePresenter::outputsChanged, this,
            &ScanWorkspacePresenter::refreshSections);
    connect(this, &ScanWorkspacePresenter::outputsChanged, this,
            &ScanWorkspacePresenter::refreshPermissionPlans);
    // Fills the list before any slice is set, so that the first read gives "sources",
    // "currentState", "warnings" and not an empty list.
    refreshSections();
}

// Gives both panels the same plan and title; just the message differs. It runs on each
// outputsChanged, so a change of plan, language or colour scheme reaches the panels by the same
// path. Without a localizer the panels keep what they hold.
void ScanWorkspacePresenter::refreshPermissionPlans() {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return;
    // Needs the settings slice alone. An absent plan is still passed on below, so that a plan
    // shown earlier does not stay in the panels.
    const std::optional<PermissionActionPlan> plan =
        settings_ != nullptr ? settings_->scanPermissionActionPlan() : std::nullopt;
    sourcesPermissionPlan_.setPlan(plan, PermissionWorkflowContext::scan, sourcesPermissionTitle(),
                                   sourcesPermissionMessage(), *texts, dark_);
    rescanPermissionPlan_.setPlan(plan, PermissionWorkflowContext::scan, rescanPermissionTitle(),
                                  rescanPermissionMessage(), *texts, dark_);
}

// Compares before storing, since outputsChanged fires far more often than the order changes. For
// example, starting a scan while a session is displayed moves "rescan" from last to first and
// emits sectionsChanged once; later progress yields an equal list and returns early.
void ScanWorkspacePresenter::refreshSections() {
    QStringList next = sectionsForState();
    if (next == sections_)
        return;
    sections_ = std::move(next);
    Q_EMIT sectionsChanged();
}

// ---- Following the slices

void ScanWorkspacePresenter::followSlices() {
    // Runs again whenever one of the three slices is set, so the old connections go first.
    // Otherwise a replaced slice would keep calling in, and an unchanged one would call each slot
    // twice.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    followedLatestSessionID_.reset();
    if (scan_ != nullptr) {
        // Remembers the session already present, so that a later signal about this same session
        // does not count as a new one in latestSessionChanged.
        const auto& session = scan_->latestSession();
        if (session)
            followedLatestSessionID_ = session->id;
        connections_ = {
            connect(scan_, &ScanSlice::scanStateChanged, this,
                    &ScanWorkspacePresenter::scanStateChanged),
            connect(scan_, &ScanSlice::homeCustomScanPathChanged, this,
                    &ScanWorkspacePresenter::customScanPathChanged),
            connect(scan_, &ScanSlice::latestSessionChanged, this,
                    &ScanWorkspacePresenter::latestSessionChanged),
        };
    }
    if (settings_ != nullptr)
        connections_.push_back(connect(settings_, &SettingsSlice::scanPermissionActionPlanChanged,
                                       this, &ScanWorkspacePresenter::outputsChanged));
    if (onboarding_ != nullptr)
        connections_.push_back(connect(onboarding_,
                                       &OnboardingSlice::guidedOnboardingSnapshotChanged, this,
                                       &ScanWorkspacePresenter::outputsChanged));
    refresh();
}

// Reads scan_ without a null check because the signal is connected only while a scan slice is set,
// and followSlices disconnects it when the slice is replaced.
void ScanWorkspacePresenter::latestSessionChanged() {
    const auto& session = scan_->latestSession();
    const std::optional<UUID> id = session ? std::optional(session->id) : std::nullopt;
    // The signal can come again for a session with the same id; the disk map is then left alone
    // and only the outputs are announced. Going from a session to none also counts as a change.
    // The id is stored before the call, so a nested signal for the same session would not prepare
    // the map a second time.
    if (id != followedLatestSessionID_) {
        followedLatestSessionID_ = id;
        scan_->prepareDiskMapIfNeeded();
    }
    Q_EMIT outputsChanged();
}

// Rebuilds the cards before the signal, so that whoever reacts to outputsChanged finds them up to
// date.
void ScanWorkspacePresenter::refresh() {
    refreshSourceCards();
    Q_EMIT outputsChanged();
}

void ScanWorkspacePresenter::scanStateChanged() {
    // Matching by id clears just the banner of the start itself. A banner shown later, such as one
    // from showFeedback, has another id and stays when the scan ends. With no remembered id the
    // comparison is false.
    if (actionFeedback_ && actionFeedback_->id == scanStartFeedbackID_ && !isScanning())
        setActionFeedback(std::nullopt);
    Q_EMIT outputsChanged();
}

// Ends in refresh and not in a bare outputsChanged, because the custom card's path hint is stored
// in the models and has to be rebuilt from the new path.
void ScanWorkspacePresenter::customScanPathChanged() {
    if (actionFeedback_ && !feedbackStillHolds(*actionFeedback_, customPath()))
        setActionFeedback(std::nullopt);
    refresh();
}

// Covers the session that was there when the slices were set, for which followSlices records the
// id without preparing the map. Does nothing until all three slices are set.
void ScanWorkspacePresenter::appeared() {
    if (hasSlices())
        scan_->prepareDiskMapIfNeeded();
}

// ---- Helpers

LocalizationLookup* ScanWorkspacePresenter::lookup() const {
    return localization_ == nullptr ? nullptr : &localization_->lookup();
}

// Falls back to the English text when no localizer is set, unlike text, which then returns an
// empty string. It serves the permission texts and the feedback built here.
std::string ScanWorkspacePresenter::plainText(std::string_view key,
                                              std::string_view english) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? std::string(english) : texts->localizedString(key, english);
}

QString ScanWorkspacePresenter::text(std::string_view key, std::string_view english) const {
    return lookup() == nullptr ? QString() : qText(plainText(key, english));
}

// Puts the value into the localized pattern using the interface locale. With the English pattern
// "Latest root: %@" and the value "/data", the result is "Latest root: /data".
QString ScanWorkspacePresenter::formatted(std::string_view key, std::string_view english,
                                          const std::string& value) const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    return qText(
        formatString(texts->localizedString(key, english), texts->interfaceLocale(), value));
}

// Gives no path both when none is stored and when a slice is still unset, so callers treat the two
// cases alike.
std::optional<std::string> ScanWorkspacePresenter::customPath() const {
    return !hasSlices() ? std::nullopt : storedCustomScanPath(*scan_);
}

// ---- Layout

bool ScanWorkspacePresenter::isScanning() const {
    return hasSlices() && scan_->scanState().isScanning();
}

bool ScanWorkspacePresenter::hasDisplayedScanSession() const {
    if (!hasSlices())
        return false;
    const ScanSlice* scan = scan_;
    return displayedScanSession(scan->scanState(), scan->latestSession()) != nullptr;
}

// The scanning test comes first, so a running scan decides the order even if a session can be
// displayed. "sources" and "rescan" are never listed together. Before the slices are set both
// tests are false and the list is the one with "sources".
QStringList ScanWorkspacePresenter::sectionsForState() const {
    if (isScanning())
        return {"rescan", "currentState", "keyMetrics", "findings", "warnings"};
    if (hasDisplayedScanSession())
        return {"currentState", "keyMetrics", "findings", "warnings", "rescan"};
    return {"sources", "currentState", "warnings"};
}

// ---- Sources section

QString ScanWorkspacePresenter::title() const {
    return text("scan_workspace.title", "Analysis Overview");
}

QString ScanWorkspacePresenter::subtitle() const {
    return text("scan_workspace.subtitle",
                "Choose one source, run analysis and then continue to Disk Map or Large Files "
                "without duplicate control panels.");
}

QString ScanWorkspacePresenter::chooseSourceTitle() const {
    return text("scan_workspace.choose_source.title", "1. Choose a Scan Source");
}

// The qualified name is needed: inside the class, the plain name finds this member, which takes no
// argument, and hides the free function that parses the text.
HomeLauncherScanSource ScanWorkspacePresenter::selectedScanSource() const {
    return kelvane::selectedScanSource(selectedScanSourceRawValue_.toStdString());
}

bool ScanWorkspacePresenter::isCustomSourceSelected() const {
    return selectedScanSource() == HomeLauncherScanSource::custom;
}

// Rebuilds all three models from one list, so they always agree on texts and selection. Without a
// localizer or with a slice unset they are emptied, so no card shows outdated text.
void ScanWorkspacePresenter::refreshSourceCards() {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr || !hasSlices()) {
        sourceCards_.setCards({});
        homeSourceCards_.setCards({});
        gridSourceCards_.setCards({});
        return;
    }
    const std::string realHome = scan_->homePath();
    const HomeLauncherScanSource selected = selectedScanSource();
    const CustomScanPathState customState = customScanPathState(customPath());
    std::vector<OverviewSourceCard> cards;
    for (const SourceCardTexts& entry : sourceCardTexts) {
        std::string pathHint;
        // The custom card shows the prompt only when no folder is selected. In its other states it
        // shows the path, even if the folder is not ready, so the user can see which one is meant.
        if (entry.source != HomeLauncherScanSource::custom)
            pathHint = scanSourcePathHint(entry.source, realHome, *texts);
        else if (customState.kind == CustomScanPathState::Kind::notSelected)
            pathHint = texts->localizedString("scan_workspace.custom.path_missing",
                                              "Choose in file manager");
        else
            pathHint = customState.standardizedPath;
        // The source is stored as its raw value, the same form that selectSource and
        // startFromRescanMenu accept.
        cards.push_back({
            .source = qText(std::string(rawValue(entry.source))),
            .title = qText(scanSourceTitle(entry.source, *texts)),
            .subtitle = qText(texts->localizedString(entry.subtitleKey, entry.subtitle)),
            .pathHint = qText(pathHint),
            .systemImage = qText(std::string(scanSourceSystemImage(entry.source))),
            .tint = scanSourceTint(entry.source),
            .isSelected = entry.source == selected,
            .badge = entry.badgeKey.empty()
                         ? QString()
                         : qText(texts->localizedString(entry.badgeKey, entry.badge)),
            .emphasis = entry.source == HomeLauncherScanSource::home ? QStringLiteral("primary")
                                                                     : QStringLiteral("secondary"),
        });
    }
    // The table has four rows, so front and begin + 1 are valid: one card goes to the home row and
    // three to the grid. Both copies have to be taken before the list is moved into sourceCards_.
    homeSourceCards_.setCards({cards.front()});
    gridSourceCards_.setCards({cards.begin() + 1, cards.end()});
    sourceCards_.setCards(std::move(cards));
}

// Names what the button will do, which depends on access for home and on the folder's state for
// custom. A custom folder that is selected but not ready gets "Choose Folder and Start", just like
// none at all.
QString ScanWorkspacePresenter::startActionTitle() const {
    switch (selectedScanSource()) {
    case HomeLauncherScanSource::home:
        // With a slice unset the access cannot be asked for, so the plain start title is used. The
        // order of the two tests also keeps scan_ from being read while null.
        if (!hasSlices() || scan_->hasHomeFolderAccess())
            return text("scan_workspace.action.start_home", "Start Home Folder Analysis");
        return text("scan_workspace.action.choose_home", "Choose Home Folder and Start");
    case HomeLauncherScanSource::developer:
        return text("scan_workspace.action.start_developer", "Start Developer Folder Analysis");
    case HomeLauncherScanSource::system:
        return text("scan_workspace.action.start_system", "Start System Volume Analysis");
    case HomeLauncherScanSource::custom:
        if (customScanPathState(customPath()).kind == CustomScanPathState::Kind::ready)
            return text("scan_workspace.action.start_custom", "Start Selected Folder Analysis");
        return text("scan_workspace.action.choose_custom", "Choose Folder and Start");
    }
    // Reached only if the enum holds a value outside the cases above.
    return {};
}

QString ScanWorkspacePresenter::chooseCustomSecondaryTitle() const {
    return text("scan_workspace.action.choose_custom_secondary", "Choose Folder");
}

QString ScanWorkspacePresenter::permissionsFootnote() const {
    return text("scan_workspace.permissions_footnote",
                "Kelvane requests folder access only at the moment you start an analysis.");
}

bool ScanWorkspacePresenter::showsPermissionStep() const {
    return hasSlices() && settings_->scanPermissionActionPlan().has_value();
}

QString ScanWorkspacePresenter::sourcesPermissionTitle() const {
    return qText(plainText("scan_workspace.permission_plan.title", "Permission Next Step"));
}

QString ScanWorkspacePresenter::sourcesPermissionMessage() const {
    return qText(plainText("scan_workspace.permission_plan.sources_message",
                           "Resolve the blocker below before you rely on the next scan result."));
}

// ---- Feedback

KLFeedbackTone ScanWorkspacePresenter::feedbackTone() const {
    // The info tone is just a filler for when there is no banner; hasFeedback tells whether one is
    // shown.
    return actionFeedback_ ? actionFeedback_->tone : KLFeedbackTone::info;
}

QString ScanWorkspacePresenter::feedbackTitle() const {
    return actionFeedback_ ? qText(actionFeedback_->title) : QString();
}

QString ScanWorkspacePresenter::feedbackMessage() const {
    return actionFeedback_ ? qText(actionFeedback_->message) : QString();
}

QString ScanWorkspacePresenter::dismissTitle() const {
    return text("common.dismiss", "Dismiss");
}

// The fresh id differs from scanStartFeedbackID_, so the end of a scan does not remove this
// banner.
void ScanWorkspacePresenter::showFeedback(KLFeedbackTone tone, const QString& title,
                                          const QString& message) {
    setActionFeedback(makeActionFeedback(tone, title.toStdString(), message.toStdString()));
}

// ---- Rescan card

QString ScanWorkspacePresenter::rescanTitle() const {
    return text("scan_workspace.rescan.title", "Run Another Scan");
}

QString ScanWorkspacePresenter::rescanMessage() const {
    if (isScanning())
        return text("scan_workspace.rescan.message.scanning",
                    "Current analysis is already running. Stop it if you need to switch to "
                    "another source.");
    return text("scan_workspace.rescan.message.completed",
                "When the result needs an update or a different scope, launch a new analysis "
                "from the compact menu.");
}

QString ScanWorkspacePresenter::rescanPillTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(scanSourceTitle(selectedScanSource(), *texts));
}

QString ScanWorkspacePresenter::rescanPillSymbol() const {
    return qText(std::string(scanSourceSystemImage(selectedScanSource())));
}

QColor ScanWorkspacePresenter::rescanPillFillColor() const {
    QColor fill(Qt::white);
    fill.setAlphaF(dark_ ? 0.1f : 0.24f);
    return fill;
}

bool ScanWorkspacePresenter::showsLatestRoot() const {
    return hasDisplayedScanSession();
}

// Empty under the same conditions that make showsLatestRoot false: a slice unset or no session to
// display.
QString ScanWorkspacePresenter::latestRootText() const {
    if (!hasSlices())
        return {};
    const ScanSlice* scan = scan_;
    const ScanSession* session = displayedScanSession(scan->scanState(), scan->latestSession());
    return session == nullptr ? QString()
                              : formatted("scan_workspace.rescan.latest_root", "Latest root: %@",
                                          session->rootPath);
}

QString ScanWorkspacePresenter::rescanPermissionTitle() const {
    return sourcesPermissionTitle();
}

QString ScanWorkspacePresenter::rescanPermissionMessage() const {
    return qText(
        plainText("scan_workspace.permission_plan.rescan_message",
                  "The latest scan still has a meaningful access blocker. Resolve it before "
                  "comparing totals."));
}

QString ScanWorkspacePresenter::rescanActionTitle() const {
    return text("scan_workspace.rescan.action", "Run Another Scan");
}

QString ScanWorkspacePresenter::cancelTitle() const {
    return text("common.cancel", "Cancel");
}

// ---- Actions

void ScanWorkspacePresenter::writeSelectedSource(HomeLauncherScanSource source) {
    const QString raw = qText(std::string(rawValue(source)));
    setSelectedScanSourceRawValue(raw);
    Q_EMIT selectedScanSourceWritten(raw);
}

// Parsing the text before writing it back means an unknown value is stored as home's raw value and
// not as it came.
void ScanWorkspacePresenter::selectSource(const QString& sourceRawValue) {
    writeSelectedSource(kelvane::selectedScanSource(sourceRawValue.toStdString()));
    setActionFeedback(std::nullopt);
}

// The selection has to be written before the start, because performStartAction takes its source
// from it. While a scan runs, the selection and the banner still change, and only the start is
// ignored.
void ScanWorkspacePresenter::startFromRescanMenu(const QString& sourceRawValue) {
    writeSelectedSource(kelvane::selectedScanSource(sourceRawValue.toStdString()));
    setActionFeedback(std::nullopt);
    performStartAction();
}

// Touches neither the banner nor the sections; both follow when the slice reports its new state
// through scanStateChanged.
void ScanWorkspacePresenter::cancelScan() {
    if (hasSlices())
        scan_->cancelScan();
}

void ScanWorkspacePresenter::performStartAction() {
    LocalizationLookup* texts = lookup();
    if (!hasSlices() || texts == nullptr || isScanning())
        return;
    const HomeScanStartCalls calls = scanStartCalls(*scan_);
    // Without a feedback the present banner stays as it is.
    if (auto feedback = startScanOfSource(selectedScanSource(), calls, *texts)) {
        // Asked after the start, so it tells whether a scan got going. If so, the banner is tied
        // to that scan and scanStateChanged removes it at the end; if not, it explains why nothing
        // started and no scan state clears it. The id has to be read before the feedback is moved
        // away on the next line.
        scanStartFeedbackID_ = isScanning() ? std::optional(feedback->id) : std::nullopt;
        setActionFeedback(std::move(feedback));
    }
}

// A chosen folder clears the banner, and the new path reaches the cards through
// customScanPathChanged. If no folder was chosen, a warning takes the banner's place; its id is
// not remembered, so it does not depend on a scan.
void ScanWorkspacePresenter::chooseCustomFolderFromOverview() {
    if (!hasSlices())
        return;
    if (scan_->chooseCustomScanFolder()) {
        setActionFeedback(std::nullopt);
        return;
    }
    setActionFeedback(makeActionFeedback(
        KLFeedbackTone::warning,
        plainText("scan_workspace.feedback.custom_not_selected.title", "Folder was not selected"),
        plainText("scan_workspace.feedback.custom_not_selected.message",
                  "Choose a folder in the file manager to run custom analysis.")));
}

// ---- Coach mark

std::optional<GuidedOnboardingCoachMarkID> ScanWorkspacePresenter::shownCoachMark() const {
    // The tip gives way to a running scan, a banner or a displayed session. Dismissing the banner
    // can therefore bring the tip back.
    if (!hasSlices() || isScanning() || actionFeedback_ || hasDisplayedScanSession())
        return std::nullopt;
    const GuidedOnboardingSnapshot& onboarding = onboarding_->guidedOnboardingSnapshot();
    if (!onboarding.isTipsEnabled || onboarding.seenStepIDs.contains(GuidedOnboardingStepID::scan))
        return std::nullopt;
    const auto& active = onboarding.activeCoachMarkID;
    // With no active mark, the source tip still opens by itself once the storageCleanupWorkflow
    // step has been seen and the scan step has not.
    if (!active) {
        if (onboarding.seenStepIDs.contains(GuidedOnboardingStepID::storageCleanupWorkflow))
            return GuidedOnboardingCoachMarkID::scanSource;
        return std::nullopt;
    }
    // An active mark other than these two shows no tip here, even though the scan step is still
    // unseen.
    if (*active == GuidedOnboardingCoachMarkID::scanSource ||
        *active == GuidedOnboardingCoachMarkID::scanStart)
        return *active;
    return std::nullopt;
}

QString ScanWorkspacePresenter::coachMarkID() const {
    const auto shown = shownCoachMark();
    return shown ? qText(std::string(rawValue(*shown))) : QString();
}

QString ScanWorkspacePresenter::coachMarkTitle() const {
    const auto shown = shownCoachMark();
    if (!shown)
        return {};
    if (*shown == GuidedOnboardingCoachMarkID::scanSource)
        return text("scan_workspace.onboarding.source.title", "Choose one scan source");
    return text("scan_workspace.onboarding.start.title", "Run analysis before cleanup");
}

QString ScanWorkspacePresenter::coachMarkBody() const {
    const auto shown = shownCoachMark();
    if (!shown)
        return {};
    if (*shown == GuidedOnboardingCoachMarkID::scanSource)
        return text("scan_workspace.onboarding.source.body",
                    "Start narrow enough to trust the result. Home is the safest first scan for "
                    "most users.");
    return text("scan_workspace.onboarding.start.body",
                "Kelvane prepares cleanup choices only after scan results exist. Cancel stays "
                "available while scanning.");
}

QString ScanWorkspacePresenter::coachMarkProgressText() const {
    const auto shown = shownCoachMark();
    if (!shown)
        return {};
    // The source tip is step 1 of 2 and the start tip step 2 of 2. The total is fixed, so another
    // tip here would need both numbers changed.
    const int step = *shown == GuidedOnboardingCoachMarkID::scanSource ? 1 : 2;
    return qText(kelvane::coachMarkProgressText(step, 2).value_or(std::string()));
}

// Also false when no tip is shown, since an empty optional equals no mark.
bool ScanWorkspacePresenter::coachMarkHasNext() const {
    return shownCoachMark() == GuidedOnboardingCoachMarkID::scanSource;
}

QString ScanWorkspacePresenter::coachMarkSkipTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(coachMarkHasNext(), *texts);
    return actions.skip ? qText(actions.skip->title) : QString();
}

// Asks for the action set with a next step whatever tip is shown, while coachMarkDoneTitle asks
// for the one without. Both titles are thus available at once, and coachMarkHasNext tells which
// one applies.
QString ScanWorkspacePresenter::coachMarkNextTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(true, *texts);
    return actions.next ? qText(actions.next->title) : QString();
}

QString ScanWorkspacePresenter::coachMarkDoneTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const OnboardingCoachMarkActionSet actions = makeCoachMarkActionSet(false, *texts);
    return actions.done ? qText(actions.done->title) : QString();
}

QString ScanWorkspacePresenter::coachMarkCloseTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString()
                            : qText(makeCoachMarkActionSet(coachMarkHasNext(), *texts).close.title);
}

void ScanWorkspacePresenter::coachMarkNext() {
    if (!hasSlices())
        return;
    // From the source tip this leads to the start tip; otherwise no mark follows. It is worked out
    // before advanceCoachMark gets the onboarding slice, from whose snapshot the current tip is
    // derived.
    const auto next =
        coachMarkHasNext() ? std::optional(GuidedOnboardingCoachMarkID::scanStart) : std::nullopt;
    advanceCoachMark(*onboarding_, GuidedOnboardingStepID::scan, {}, next);
}

// The common end of Skip, Done and Close. They act on the same step that shownCoachMark checks:
// once the scan step is among the seen ones, neither tip shows again.
void ScanWorkspacePresenter::finishCoachMark() {
    if (hasSlices())
        finishCoachMarkStep(*onboarding_, GuidedOnboardingStepID::scan);
}

} // namespace kelvane
