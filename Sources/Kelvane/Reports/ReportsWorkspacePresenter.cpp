/*
 * Turns the state of the reports, scan and onboarding slices into the texts, colours, card lists
 * and flags of one screen. followSlices connects the slices' change signals to refresh, which
 * reads a ReportsScreenState, refills the list models from it and then emits outputsChanged. The
 * output getters answer from that stored state or directly from the slices, and give an empty or
 * neutral value when what they need is absent. Actions such as stepRows only call a slice and let
 * its signals bring the screen up to date, while showInFiles refreshes the rows itself.
 */
#include "Kelvane/Reports/ReportsWorkspacePresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DesignSystem/HomeFirstRunSystemColors.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Reports/ReportsDuplicateEvidenceTexts.h"
#include "Kelvane/Reports/SnapshotDisplayName.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StoreFiles.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

// In megabytes, like the slice's setting; stepMinimumDelta keeps the value between 0 and the
// maximum below.
constexpr std::int64_t minimumDeltaStep = 5;
constexpr std::int64_t minimumDeltaMaximum = 2048;
// The step and both limits are multiples of 10, so a row limit that starts on a multiple of 10
// stays on one.
constexpr std::int64_t rowsStep = 10;
constexpr std::int64_t rowsMinimum = 20;
constexpr std::int64_t rowsMaximum = 2000;

// The totals of the latest scan as Home and Disk Analysis show them: after a cleanup, without
// the cleaned items, which the completed scan state carries.
const ScanStats& shownLatestStats(const ScanSlice& scan, const ScanSession& latest) {
    // The result refers either into the scan state or into the session passed in, so it must not
    // outlive them. The id check keeps the totals of a completed scan from being shown for a
    // different session.
    const auto* completed = std::get_if<ScanState::Completed>(&scan.scanState().value);
    return completed && completed->session.id == latest.id ? completed->session.stats
                                                           : latest.stats;
}

// Works on a copy, so the slice's own session keeps its original totals.
std::optional<ScanSession> shownLatestSession(const ScanSlice& scan) {
    std::optional<ScanSession> latest = scan.latestSession();
    // Without a matching completed scan the function returns these same stats, and the assignment
    // changes nothing.
    if (latest)
        latest->stats = shownLatestStats(scan, *latest);
    return latest;
}

// Only the totals can follow the scan state; any other change of the latest session comes with
// its own signal. Read in place, so that a progress step copies no session.
bool scanStateChangesShownTotals(const ScanSlice& scan, const std::optional<ScanSession>& shown) {
    const std::optional<ScanSession>& latest = scan.latestSession();
    // With a session missing on either side, only its appearance or disappearance counts; if both
    // are missing, nothing has changed.
    if (!latest || !shown)
        return latest.has_value() != shown.has_value();
    return latest->id != shown->id || !(shownLatestStats(scan, *latest) == shown->stats);
}

// Entry 0 of the picker is the "Select" prompt, so snapshots are shifted by one: a snapshot at
// position 2 gives index 3. No selection, or an id that is no longer among the choices, gives 0.
int pickerIndex(const SnapshotSessionListModel& choices, const std::optional<UUID>& selected) {
    if (!selected)
        return 0;
    const std::vector<SnapshotSession>& snapshots = choices.snapshots();
    const auto found = std::ranges::find(snapshots, *selected, &SnapshotSession::id);
    return found == snapshots.end() ? 0 : static_cast<int>(found - snapshots.begin()) + 1;
}

} // namespace

ReportsWorkspacePresenter::ReportsWorkspacePresenter(QObject* parent) : QObject(parent) {}

// Null means that no localization is set yet; callers test for this before they build any text.
LocalizationLookup* ReportsWorkspacePresenter::lookup() const {
    return localization_ != nullptr ? &localization_->lookup() : nullptr;
}

QString ReportsWorkspacePresenter::text(const char* key, const char* englishDefault) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(texts->localizedString(key, englishDefault));
}

// The colour depends on dark_ at the time of the call, so rows that store it keep the old scheme
// until they are rebuilt.
QColor ReportsWorkspacePresenter::color(ReportsTint tint) const {
    const ColorScheme scheme = colorSchemeFor(dark_);
    switch (tint) {
    case ReportsTint::blue:
        return systemColor(SystemColor::blue, scheme);
    case ReportsTint::green:
        return systemColor(SystemColor::green, scheme);
    case ReportsTint::teal:
        return systemColor(SystemColor::teal, scheme);
    case ReportsTint::orange:
        return systemColor(SystemColor::orange, scheme);
    case ReportsTint::red:
        return systemColor(SystemColor::red, scheme);
    case ReportsTint::mint:
        return mintColor(scheme);
    case ReportsTint::grey:
        return systemColor(SystemColor::secondaryLabel, scheme);
    // Leaves the switch for the final return, which gives the same colour as grey and also covers
    // a value outside the enum.
    case ReportsTint::secondary:
        break;
    }
    return systemColor(SystemColor::secondaryLabel, scheme);
}

QString ReportsWorkspacePresenter::displayName(const SnapshotSession& snapshot) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(snapshotName(snapshot, *texts));
}

// Prefers the names that refresh computed for the whole list; a snapshot not among them gets its
// name worked out against state_.snapshots.
std::string ReportsWorkspacePresenter::snapshotName(const SnapshotSession& snapshot,
                                                    LocalizationLookup& texts) const {
    const std::string* kept = snapshotNames_.find(snapshot.id);
    return kept ? *kept : snapshotDisplayName(snapshot, state_.snapshots, texts);
}

QString ReportsWorkspacePresenter::pathText(const std::string& path) const {
    // Invalid UTF-8 becomes replacement characters, so the result is for display and may not
    // convert back to the same path.
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// Dropping the old connections first makes this repeatable: without it, a second call would run
// refresh twice for each signal.
void ReportsWorkspacePresenter::followSlices() {
    sliceConnections_.disconnectAll();
    // The refresh is still needed here, because it resets the state and tells the screen that its
    // outputs have gone.
    if (!hasSlices()) {
        refresh();
        return;
    }
    const auto follow = [this](auto* sender, auto signal) {
        sliceConnections_.add(connect(sender, signal, this, &ReportsWorkspacePresenter::refresh));
    };
    // The loop works because these signals share one member pointer type. A signal with another
    // signature needs a follow call of its own, like those below.
    for (auto changed :
         {&ReportsSlice::selectedReportBaselineSnapshotIDChanged,
          &ReportsSlice::selectedReportTargetSnapshotIDChanged,
          &ReportsSlice::reportDiffResultChanged, &ReportsSlice::reportVisibleEntriesChanged,
          &ReportsSlice::reportDiffNavigationPathChanged,
          &ReportsSlice::reportsStatusMessageChanged, &ReportsSlice::reportsErrorMessageChanged,
          &ReportsSlice::reportsExportStatusMessageChanged,
          &ReportsSlice::reportsExportOutcomeChanged, &ReportsSlice::latestDuplicateReportChanged,
          &ReportsSlice::duplicateReportStatusMessageChanged,
          &ReportsSlice::duplicateReportErrorMessageChanged,
          &ReportsSlice::isReportsRefreshingChanged,
          &ReportsSlice::isReportSnapshotCapturingChanged,
          &ReportsSlice::isReportExportRunningChanged,
          &ReportsSlice::isDuplicateReportRefreshingChanged,
          &ReportsSlice::isDuplicateReportExportRunningChanged,
          &ReportsSlice::reportsMinimumDeltaMBChanged, &ReportsSlice::reportsDiffLimitChanged})
        follow(reports_, changed);
    // The count covers added and removed snapshots, and dataChanged covers edits that leave the
    // count alone. Qt lets refresh ignore the signal's arguments.
    follow(reports_->reportSnapshots(), &SnapshotSessionListModel::countChanged);
    follow(reports_->reportSnapshots(), &QAbstractItemModel::dataChanged);
    follow(scan_, &ScanSlice::latestSessionChanged);
    // The scan state changes with every progress step; only a change of the shown totals counts.
    sliceConnections_.add(connect(scan_, &ScanSlice::scanStateChanged, this, [this] {
        // state_.latestSession already carries the totals as shown, so this compares them with
        // what the screen displays now.
        if (scanStateChangesShownTotals(*scan_, state_.latestSession))
            refresh();
    }));
    follow(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged);
    // These two signals are connected a second time on purpose. Qt calls slots in the order of
    // connection, so refresh shows the new filter value first and the rebuild follows; its result
    // arrives through reportDiffResultChanged.
    for (auto changed :
         {&ReportsSlice::reportsMinimumDeltaMBChanged, &ReportsSlice::reportsDiffLimitChanged})
        sliceConnections_.add(
            connect(reports_, changed, this, &ReportsWorkspacePresenter::rebuildAfterFilterChange));
    // Signals report only later changes, so the current values have to be read once here.
    refresh();
}

// Without both ends of the pair there is nothing to rebuild, and the changed filter only takes
// part in the next diff. reports_ needs no check, since the connection is made only when the
// slices are set.
void ReportsWorkspacePresenter::rebuildAfterFilterChange() {
    if (reports_->selectedReportBaselineSnapshotID() && reports_->selectedReportTargetSnapshotID())
        reports_->buildReportDiff();
}

// Requires the slices to be set, as it dereferences them unchecked. It collects the values in one
// place so that the helpers called by refresh work from the same state. The snapshotNames pointer
// is left for refresh to fill in.
ReportsScreenState ReportsWorkspacePresenter::readState() const {
    ReportsScreenState state;
    state.snapshots = reports_->reportSnapshots()->snapshots();
    state.baseline = reports_->reportSnapshotWithID(reports_->selectedReportBaselineSnapshotID());
    state.target = reports_->reportSnapshotWithID(reports_->selectedReportTargetSnapshotID());
    state.diff = reports_->reportDiff();
    if (const auto& error = reports_->reportsErrorMessage())
        state.errorMessage = error->toStdString();
    state.statusMessage = reports_->reportsStatusMessage().toStdString();
    state.isCapturing = reports_->isReportSnapshotCapturing();
    state.isRefreshing = reports_->isReportsRefreshing();
    state.isExportRunning = reports_->isReportExportRunning();
    state.isDuplicateExportRunning = reports_->isDuplicateReportExportRunning();
    state.exportOutcome = reports_->reportsExportOutcome();
    state.canBuildDiff = reports_->canBuildReportDiff();
    state.isSelectedPairSameRoot = reports_->isSelectedReportPairSameRoot();
    // Holds the adjusted totals, not the slice's raw ones; the scan state handler in followSlices
    // compares against them.
    state.latestSession = shownLatestSession(*scan_);
    // This comes from the presenter itself, so a change of the pending id is not covered by the
    // slice signals.
    state.isDeletionPending = !snapshotPendingDeletionID_.isEmpty();
    state.ownDataFolders = scan_->ownDataFolders();
    return state;
}

// Resolves each tint to a finished colour and each text to a QString, so the rows need no further
// lookup when QML reads them.
std::vector<ReportsCardRow>
ReportsWorkspacePresenter::cardRows(const std::vector<ReportsCard>& cards) const {
    std::vector<ReportsCardRow> rows;
    rows.reserve(cards.size());
    for (const ReportsCard& card : cards)
        rows.push_back({card.id, qText(card.title), qText(card.subject), qText(card.value),
                        qText(card.message), color(card.tint)});
    return rows;
}

// The order matters: the state is read first, then the names, then the models, and outputsChanged
// comes last so that whoever reacts to it finds everything updated.
void ReportsWorkspacePresenter::refresh() {
    LocalizationLookup* texts = lookup();
    // An empty state makes the getters fall back to their neutral answers, for example no diff and
    // no snapshots.
    if (!hasSlices() || texts == nullptr) {
        state_ = {};
        Q_EMIT outputsChanged();
        return;
    }
    state_ = readState();
    // Names depend on the whole snapshot list and the localization, so they are kept across
    // refreshes and recomputed only when areFor says that they no longer match.
    if (!snapshotNames_.areFor(state_.snapshots, *texts))
        snapshotNames_ = SnapshotDisplayNames(state_.snapshots, *texts);
    // Has to be set again after every readState, because the assignment above replaces the whole
    // state. The target is a member, so the pointer stays valid when the names are recomputed.
    state_.snapshotNames = &snapshotNames_;
    const auto rowName = [this](const std::string& path) {
        return reports_->reportDiffDisplayName(path);
    };
    // There may be no strongest entry, for instance without a diff; the hero then gets an empty
    // name.
    const SnapshotDiffEntry* strongest = strongestDiffEntry(state_);
    hero_ = reportsHero(state_, *texts, strongest ? rowName(strongest->path) : std::string());
    banner_ = reportsOperationBanner(state_, *texts);
    noDiff_ = reportsNoDiffCard(state_, *texts);
    previewMessage_ = qText(reportsPreviewMessage(state_, *texts));
    summaryMetrics_.setCards(cardRows(reportsSummaryMetrics(state_, *texts)));
    // An empty list is set when there is no session, because skipping the call would leave the
    // previous cards on screen. The diff metrics below do the same.
    latestScanMetrics_.setCards(
        state_.latestSession ? cardRows(reportsLatestScanMetrics(*state_.latestSession, *texts))
                             : std::vector<ReportsCardRow>{});
    previewSignals_.setCards(cardRows(reportsPreviewSignals(state_, *texts, rowName)));
    diffMetrics_.setCards(state_.diff ? cardRows(reportsDiffSummaryMetrics(*state_.diff, *texts))
                                      : std::vector<ReportsCardRow>{});
    const InterfaceLocale locale = texts->interfaceLocale();
    std::vector<ReportsSnapshotCard> cards;
    // The summary is filled in two steps. pluralText picks the form for the item count, so 1 gives
    // "1 item" and 3 gives "3 items"; formatString then puts the date and the size into the %@
    // places in that order, which the arguments must follow.
    for (const SnapshotSession& snapshot : state_.snapshots)
        cards.push_back(
            {snapshot.id, displayName(snapshot), pathText(snapshot.rootPath),
             qText(formatString(
                 pluralText(*texts, "reports.snapshot.captured_summary",
                            "Captured %@ \u00b7 %@ \u00b7 {count, plural, =1 {# item} other {# "
                            "items}}",
                            snapshot.scannedItemsCount),
                 locale, abbreviatedDateShortTimeText(snapshot.capturedAt, locale),
                 fileByteCountFormatter(snapshot.discoveredBytes, locale))),
             state_.baseline && state_.baseline->id == snapshot.id,
             state_.target && state_.target->id == snapshot.id});
    // Cards follow the order of state_.snapshots, and snapshotIDAt later translates a row through
    // this same list.
    snapshotCards_.setCards(std::move(cards));
    refreshRows();
    refreshDuplicates();
    Q_EMIT outputsChanged();
}

// Requires reports_ and a lookup; both callers check for them. It is separate from refresh so that
// showInFiles can update the row notes without rebuilding the rest of the screen.
void ReportsWorkspacePresenter::refreshRows() {
    LocalizationLookup& texts = *lookup();
    const InterfaceLocale locale = texts.interfaceLocale();
    std::vector<QString> crumbs;
    for (const std::string& element : reports_->reportDiffNavigationPath())
        crumbs.push_back(qText(reports_->reportDiffDisplayName(element)));
    breadcrumb_.setTexts(std::move(crumbs));
    std::vector<ReportsDiffRow> rows;
    // Rows keep the order of reportVisibleEntries, which showInFiles depends on when it uses a row
    // number as an index into that list.
    for (const SnapshotDiffEntry& entry : reports_->reportVisibleEntries())
        rows.push_back(
            {entry.path, pathText(reports_->reportDiffDisplayName(entry.path)),
             pathText(reports_->reportDiffFinderPath(entry)),
             qText(changeKindLabel(entry.changeKind, texts)),
             qText(formatString(texts.localizedString("reports.diff.row.delta", "Delta %@"), locale,
                                signedByteCountText(entry.deltaBytes, locale))),
             qText(formatString(texts.localizedString("reports.diff.row.old", "Old %@"), locale,
                                fileByteCountFormatter(entry.oldBytes, locale))),
             qText(formatString(texts.localizedString("reports.diff.row.new", "New %@"), locale,
                                fileByteCountFormatter(entry.newBytes, locale))),
             color(changeKindTint(entry.changeKind)), reports_->canDrillIntoReportDiffEntry(entry),
             missingNote(entry)});
    diffRows_.setRows(std::move(rows));
}

// Why the file manager shows nothing for the row last asked: its path is gone, or the file
// manager could not be opened.
QString ReportsWorkspacePresenter::missingNote(const SnapshotDiffEntry& entry) const {
    // Only the entry whose last reveal failed carries a note; the others leave here without
    // touching the file system.
    if (entry.path != missingRevealPath_)
        return {};
    LocalizationLookup& texts = *lookup();
    const std::string path = reports_->reportDiffFinderPath(entry);
    // Checked anew whenever the rows are rebuilt, so the note can change from "could not show" to
    // "no longer exists" if the path disappears in between.
    if (!pathExists(path))
        return qText(formatString(texts.localizedString("reports.diff.open_in_finder.missing_path",
                                                        "Path no longer exists: %@"),
                                  texts.interfaceLocale(), path));
    return qText(formatString(texts.localizedString("reports.diff.open_in_finder.failed",
                                                    "The file manager could not show %@."),
                              texts.interfaceLocale(), path));
}

// Like refreshRows, it relies on refresh having checked reports_ and the lookup.
void ReportsWorkspacePresenter::refreshDuplicates() {
    LocalizationLookup& texts = *lookup();
    const std::optional<DuplicateReport>& report = reports_->latestDuplicateReport();
    // Called without a report too, since a refresh in progress can have a status of its own; a
    // null pointer stands for "no report".
    const std::optional<std::string> status = duplicateEvidenceStatusText(
        report ? &*report : nullptr, reports_->isDuplicateReportRefreshing(), texts);
    duplicatesStatus_ = status ? qText(*status) : QString();
    duplicatesDeltaMessage_ = report ? qText(duplicateDeltaMessage(*report, texts)) : QString();
    // Without a report the cards are replaced by an empty list, so that no evidence from an
    // earlier one remains.
    duplicateMetrics_.setCards(report ? cardRows(duplicateEvidenceMetrics(*report, texts))
                                      : std::vector<ReportsCardRow>{});
    duplicateLocations_.setCards(report ? cardRows(duplicateTopLocations(*report, texts))
                                        : std::vector<ReportsCardRow>{});
}

// The lines come in a fixed order: name, size, root path, capture time. No snapshot gives an empty
// list, not four blank lines.
QStringList
ReportsWorkspacePresenter::summaryLines(const std::optional<SnapshotSession>& snapshot) const {
    LocalizationLookup* texts = lookup();
    if (!snapshot || texts == nullptr)
        return {};
    const InterfaceLocale locale = texts->interfaceLocale();
    return {displayName(*snapshot),
            qText(fileByteCountFormatter(snapshot->discoveredBytes, locale)),
            pathText(snapshot->rootPath),
            qText(abbreviatedDateShortTimeText(snapshot->capturedAt, locale))};
}

// ---- Actions

void ReportsWorkspacePresenter::appeared() {
    // Once a report is held, showing the screen again loads nothing; as long as there is none,
    // each appearance asks again.
    if (reports_ != nullptr && !reports_->latestDuplicateReport())
        reports_->refreshDuplicateEvidence();
}

// Reads the cards as last shown, so the row matches what the user clicked even if the slice's list
// has changed since. A row out of range gives an empty string.
QString ReportsWorkspacePresenter::snapshotIDAt(int row) const {
    const std::vector<ReportsSnapshotCard>& cards = snapshotCards_.cards();
    if (row < 0 || static_cast<std::size_t>(row) >= cards.size())
        return {};
    return QString::fromStdString(cards[static_cast<std::size_t>(row)].id.uuidString());
}

void ReportsWorkspacePresenter::confirmSnapshotDeletion() {
    if (reports_ != nullptr && !snapshotPendingDeletionID_.isEmpty())
        reports_->deleteReportSnapshotWithID(snapshotPendingDeletionID_);
    // Runs even when nothing was deleted, so a confirmation cannot leave an old id pending. It
    // must follow the deletion, which still needs the id.
    setSnapshotPendingDeletionID({});
}

void ReportsWorkspacePresenter::showInFiles(int row) {
    if (reports_ == nullptr || lookup() == nullptr)
        return;
    const std::vector<SnapshotDiffEntry>& entries = reports_->reportVisibleEntries();
    // The row comes from the view and may be out of range by now; such a request is dropped.
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return;
    // Copied before the call below, because entries refers to the slice's own list, which could
    // change while the file manager is being opened.
    const std::string path = entries[static_cast<std::size_t>(row)].path;
    // Success clears the note of an earlier failure, and a new failure moves the note to this row.
    missingRevealPath_ = reports_->openReportDiffEntryInFilesAt(row) ? std::string() : path;
    refreshRows();
}

// Negative steps lower the value. The maximum is not a multiple of 5, so one step up from 2045
// gives 2050, clamped to 2048, and one step down from there gives 2043.
void ReportsWorkspacePresenter::stepMinimumDelta(int steps) {
    if (reports_ != nullptr)
        reports_->setReportsMinimumDeltaMB(std::clamp<qint64>(
            reports_->reportsMinimumDeltaMB() + steps * minimumDeltaStep, 0, minimumDeltaMaximum));
}

// With a limit of 25, one step down would give 15 and is clamped to 20.
void ReportsWorkspacePresenter::stepRows(int steps) {
    if (reports_ != nullptr)
        reports_->setReportsDiffLimit(std::clamp<qint64>(
            reports_->reportsDiffLimit() + steps * rowsStep, rowsMinimum, rowsMaximum));
}

// Both calls are needed: hasCoachMark decides from the guided onboarding snapshot, while the
// active coach mark is a separate value.
void ReportsWorkspacePresenter::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    onboarding_->markScreenSeen(GuidedOnboardingScreenID::reports);
    onboarding_->setActiveCoachMark(std::nullopt);
}

// ---- Outputs

bool ReportsWorkspacePresenter::canCapture() const {
    // A snapshot is made from a scan, so capture stays off until a latest session exists, and
    // during a running capture.
    return state_.latestSession.has_value() && !state_.isCapturing;
}

bool ReportsWorkspacePresenter::canRefresh() const {
    return hasSlices() && !state_.isRefreshing && !state_.isCapturing;
}

bool ReportsWorkspacePresenter::showsProgress() const {
    return state_.isCapturing || state_.isRefreshing;
}

QString ReportsWorkspacePresenter::explainerMessage() const {
    return text("reports.empty.explainer.message",
                "Capture a snapshot after a trusted scan, then capture the same root again later. "
                "Reports turns those checkpoints into growth, shrink, and exportable before / "
                "after evidence.");
}

QString ReportsWorkspacePresenter::previewStatus() const {
    LocalizationLookup* texts = lookup();
    // No value means that the selected pair has no net change to show, which is different from a
    // change of zero bytes.
    const auto net = selectedPairNetDelta(state_);
    if (!net || texts == nullptr)
        return {};
    return qText(signedByteCountText(*net, texts->interfaceLocale()));
}

QString ReportsWorkspacePresenter::previewEmptyMessage() const {
    return text("reports.preview.empty.message",
                "As soon as baseline and target point at the same root, Reports can summarize the "
                "strongest growth, shrink, and new areas here.");
}

QString ReportsWorkspacePresenter::builderMessage() const {
    return text("reports.builder.message", "Keep the selectors and filters compact here. The "
                                           "result panel below should stay visually dominant.");
}

QString ReportsWorkspacePresenter::builderStatus() const {
    return state_.canBuildDiff ? text("reports.builder.status.ready", "Pair Ready")
                               : text("reports.builder.status.incomplete", "Select Pair");
}

bool ReportsWorkspacePresenter::arePickersEnabled() const {
    // A comparison needs a baseline and a target, hence at least two snapshots.
    return state_.snapshots.size() >= 2 && !state_.isRefreshing;
}

QStringList ReportsWorkspacePresenter::baselinePickerOptions() const {
    if (reports_ == nullptr)
        return {};
    // The prompt must stay the first entry and the snapshots must keep the order of the choices,
    // because pickerIndex counts on both.
    QStringList options{text("reports.baseline.select", "Select baseline")};
    for (const SnapshotSession& snapshot : reports_->reportBaselineChoices()->snapshots())
        options.append(displayName(snapshot));
    return options;
}

QStringList ReportsWorkspacePresenter::targetPickerOptions() const {
    if (reports_ == nullptr)
        return {};
    QStringList options{text("reports.target.select", "Select target")};
    for (const SnapshotSession& snapshot : reports_->reportTargetChoices()->snapshots())
        options.append(displayName(snapshot));
    return options;
}

// Reads the choices and the selection straight from the slice, as baselinePickerOptions does, so
// that index and options agree.
int ReportsWorkspacePresenter::baselinePickerIndex() const {
    return reports_ == nullptr ? 0
                               : pickerIndex(*reports_->reportBaselineChoices(),
                                             reports_->selectedReportBaselineSnapshotID());
}

int ReportsWorkspacePresenter::targetPickerIndex() const {
    return reports_ == nullptr ? 0
                               : pickerIndex(*reports_->reportTargetChoices(),
                                             reports_->selectedReportTargetSnapshotID());
}

QString ReportsWorkspacePresenter::minimumDeltaText() const {
    LocalizationLookup* texts = lookup();
    if (reports_ == nullptr || texts == nullptr)
        return {};
    // Taken from the slice and not from state_, which does not hold the filter values.
    return qText(wholeMegabytesText(reports_->reportsMinimumDeltaMB(), texts->interfaceLocale()));
}

QString ReportsWorkspacePresenter::rowsText() const {
    LocalizationLookup* texts = lookup();
    if (reports_ == nullptr || texts == nullptr)
        return {};
    return qText(groupedIntegerText(reports_->reportsDiffLimit(), texts->interfaceLocale()));
}

QString ReportsWorkspacePresenter::timelineMessage() const {
    return text("reports.timeline.message", "Use these checkpoints as evidence. The comparison "
                                            "story reads from the selected pair, not from the "
                                            "controls.");
}

QString ReportsWorkspacePresenter::timelineStatus() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    // The count selects the wording: 1 gives "1 checkpoint", while 0 and 2 give "0 checkpoints"
    // and "2 checkpoints".
    return qText(formatString(pluralText(*texts, "reports.timeline.status.count",
                                         "{count, plural, =1 {# checkpoint} other {# checkpoints}}",
                                         static_cast<std::int64_t>(state_.snapshots.size())),
                              texts->interfaceLocale()));
}

bool ReportsWorkspacePresenter::canDeleteSnapshot() const {
    // Requiring two snapshots means that the last remaining one is not offered for deletion.
    return state_.snapshots.size() >= 2 && !state_.isRefreshing && !state_.isCapturing;
}

QString ReportsWorkspacePresenter::deleteDialogMessage() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const std::string pendingID = snapshotPendingDeletionID_.toStdString();
    // The pending id is kept as text, so the comparison uses the same uuidString form that
    // snapshotIDAt hands out.
    const auto pending =
        std::ranges::find_if(state_.snapshots, [&](const SnapshotSession& snapshot) {
            return snapshot.id.uuidString() == pendingID;
        });
    // The end check has to come first, as it guards the dereference. A snapshot that has gone or
    // has no label gets the general wording without a name.
    if (pending == state_.snapshots.end() || pending->label.empty())
        return text("reports.delete_snapshot.confirmation.message",
                    "The snapshot metadata will be removed from local reports history.");
    return qText(
        formatString(texts->localizedString("reports.delete_snapshot.confirmation.message_named",
                                            "The snapshot “%@” will be removed from local reports "
                                            "history."),
                     texts->interfaceLocale(), snapshotName(*pending, *texts)));
}

QString ReportsWorkspacePresenter::resultsMessage() const {
    return hasDiff() ? text("reports.results.message.ready",
                            "This is the payoff area: row-level changes, drill-down paths, and "
                            "export once the pair looks right.")
                     : text("reports.results.message.waiting",
                            "Once the pair is ready, this area becomes the dominant before / after "
                            "view.");
}

QString ReportsWorkspacePresenter::resultsStatus() const {
    LocalizationLookup* texts = lookup();
    // hasDiff is tested before state_.diff is dereferenced; netDeltaText and netDeltaTint do the
    // same.
    if (!hasDiff() || texts == nullptr)
        return {};
    return qText(reportsResultsStatus(*state_.diff, *texts));
}

QString ReportsWorkspacePresenter::netDeltaText() const {
    LocalizationLookup* texts = lookup();
    if (!hasDiff() || texts == nullptr)
        return {};
    return qText(signedByteCountText(state_.diff->summary.netDeltaBytes, texts->interfaceLocale()));
}

QColor ReportsWorkspacePresenter::netDeltaTint() const {
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it. Orange is the colour while there is no diff.
    return color(hasDiff() ? kelvane::netDeltaTint(state_.diff->summary.netDeltaBytes)
                           : ReportsTint::orange);
}

QString ReportsWorkspacePresenter::exportStatusMessage() const {
    return reports_ == nullptr ? QString() : reports_->reportsExportStatusMessage();
}

KLFeedbackTone ReportsWorkspacePresenter::exportStatusTone() const {
    // Both values come from the last refresh, so tone and running state belong to the same reading
    // of the slice.
    return reportsExportStatusTone(state_.isExportRunning, state_.exportOutcome);
}

QString ReportsWorkspacePresenter::duplicatesMessage() const {
    return text("reports.duplicates.message", "Read-only duplicate scan evidence for reports and "
                                              "exports. Physical savings stay labeled as "
                                              "estimates.");
}

bool ReportsWorkspacePresenter::isDuplicatesRefreshing() const {
    return reports_ != nullptr && reports_->isDuplicateReportRefreshing();
}

QString ReportsWorkspacePresenter::duplicatesErrorMessage() const {
    // The message is optional, and the dereference below depends on this check.
    if (reports_ == nullptr || !reports_->duplicateReportErrorMessage())
        return {};
    return *reports_->duplicateReportErrorMessage();
}

bool ReportsWorkspacePresenter::hasDuplicateReport() const {
    return reports_ != nullptr && reports_->latestDuplicateReport().has_value();
}

QString ReportsWorkspacePresenter::duplicatesEmptyMessage() const {
    return reports_ == nullptr ? QString() : reports_->duplicateReportStatusMessage();
}

QString ReportsWorkspacePresenter::duplicatesLocationsEmptyMessage() const {
    return text("reports.duplicates.locations.empty.message",
                "Run Duplicate Review to persist duplicate groups and location evidence.");
}

bool ReportsWorkspacePresenter::isDuplicatesExportRunning() const {
    return reports_ != nullptr && reports_->isDuplicateReportExportRunning();
}

// ---- Coach mark

bool ReportsWorkspacePresenter::hasCoachMark() const {
    // Also guards onboarding_, which is dereferenced below without a check of its own.
    if (!hasSlices())
        return false;
    // A blocking state on the screen hides the tip without marking it as seen, so it can still be
    // offered on a later evaluation.
    return !isReportsOnboardingTipBlocked(state_) &&
           onboarding_->guidedOnboardingSnapshot().offersScreenTip(
               GuidedOnboardingScreenID::reports, GuidedOnboardingCoachMarkID::reportsSnapshot);
}

QString ReportsWorkspacePresenter::coachMarkBody() const {
    return text("reports.onboarding.snapshot.body",
                "Capture snapshots from trusted scans, choose baseline and target from the same "
                "root, then build a diff.");
}

QString ReportsWorkspacePresenter::coachMarkProgressText() const {
    // This screen has a single mark, so it is step 1 of 1; if the helper returns no text for that,
    // the result is empty. The qualifier is needed because this method hides the free function of
    // the same name.
    return qText(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

QString ReportsWorkspacePresenter::coachMarkSkipTitle() const {
    LocalizationLookup* texts = lookup();
    // Relies on the set built with false having a skip action, just as coachMarkDoneTitle relies
    // on its done action. The close action is a plain member and needs no such condition.
    return texts == nullptr ? QString() : qText(makeCoachMarkActionSet(false, *texts).skip->title);
}

QString ReportsWorkspacePresenter::coachMarkDoneTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(makeCoachMarkActionSet(false, *texts).done->title);
}

QString ReportsWorkspacePresenter::coachMarkCloseTitle() const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(makeCoachMarkActionSet(false, *texts).close.title);
}

} // namespace kelvane
