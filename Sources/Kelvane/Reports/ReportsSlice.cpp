// The reports slice itself: its dependencies and the snapshot list and selection.

#include "Kelvane/Reports/ReportsSlice.h"

#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Reports/ReportsSliceParts.h"
#include "Kelvane/Reports/SessionDisplayLabel.h"
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Platform/SaveFilePicker.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "ReportsEngine/DuplicateReportExporter.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/ReportExporter.h"
#include "ReportsEngine/SnapshotSelectionResolver.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <utility>
#include <variant>

namespace kelvane {

// Keeps the listed snapshots and the selected baseline and target consistent with one another, so
// that a comparison pairs two different snapshots of one root wherever the list has such a pair.
// Store calls run in pool tasks, and their results return through postToMain, where
// applyReportSnapshots replaces the list, repairs the pair and rebuilds the picker choices before
// buildReportDiff is called. A selection by row is first turned into an id, then the opposite side
// is aligned and the comparison is built. The three list models and the two selected ids are
// shared state, touched here on the main thread only.
ReportsSlice::ReportsSlice(Dependencies dependencies, ScanPeer scan, QObject* parent)
    : QObject(parent), reportsStatusMessage_(qText(dependencies.localization.localizedString(
                           "reports.status.idle", "Reports are idle."))),
      duplicateReportStatusMessage_(qText(dependencies.localization.localizedString(
          "reports.duplicates.status.idle", "Duplicate evidence is idle."))),
      dependencies_(std::move(dependencies)), scan_(std::move(scan)) {
    // The choices of one side depend on the selection of the other, so a change of either id
    // rebuilds both lists.
    for (auto changed : {&ReportsSlice::selectedReportBaselineSnapshotIDChanged,
                         &ReportsSlice::selectedReportTargetSnapshotIDChanged})
        connect(this, changed, this, &ReportsSlice::refreshChoices);
}

// The tasks capture `this`, so they have to end before the members they reach are destroyed.
ReportsSlice::~ReportsSlice() {
    stopTasks();
}

std::string ReportsSlice::localized(const char* key, const char* englishDefault) const {
    return dependencies_.localization.localizedString(key, englishDefault);
}

std::string ReportsSlice::standardizedReportPath(std::string_view path) const {
    return standardizedPathString(path, dependencies_.homeDirectory);
}

// ---- Snapshot list and selection

std::optional<SnapshotSession>
ReportsSlice::reportSnapshotWithID(const std::optional<UUID>& id) const {
    if (!id)
        return std::nullopt;
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    const auto found = std::ranges::find(snapshots, *id, &SnapshotSession::id);
    if (found == snapshots.end())
        return std::nullopt;
    // Returned as a copy, so the caller's snapshot stays valid when the list is replaced later.
    return *found;
}

namespace {

// Takes the first match in list order, which is the newest one because callers pass the
// newest-first list. With A2 (/a), B1 (/b), A1 (/a), excluding A2 and asking for /a gives A1;
// excluding B1 and asking for /b gives none. An absent `excludedID` excludes nothing.
std::optional<UUID> firstComparableSnapshotID(const std::vector<SnapshotSession>& snapshots,
                                              const std::optional<UUID>& excludedID,
                                              const std::string& standardizedRoot,
                                              const ReportsSlice& slice) {
    for (const SnapshotSession& snapshot : snapshots) {
        if (snapshot.id != excludedID &&
            slice.standardizedReportPath(snapshot.rootPath) == standardizedRoot)
            return snapshot.id;
    }
    return std::nullopt;
}

} // namespace

void ReportsSlice::refreshReportSnapshots() {
    cancelReportDiffBuild();
    // canBuildReportDiff answers false while this flag is set, so no pair of the old list counts
    // as ready during the reload.
    setIsReportsRefreshing(true);
    setReportsErrorMessage(std::nullopt);
    // The task holds its own shared pointer to the store, so it need not read `dependencies_` off
    // the main thread.
    runTask([this, store = dependencies_.snapshotStore](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots = store->listSnapshots();
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots)]() mutable {
            // Cleared before buildReportDiff below, since canBuildReportDiff refuses while the
            // flag is set.
            setIsReportsRefreshing(false);
            // Read before the move on the next line, after which the vector's size can no longer
            // be relied on.
            const std::size_t count = snapshots.size();
            applyReportSnapshots(std::move(snapshots));
            if (count == 0) {
                setReportsStatusMessage([=, this] {
                    return qText(localized("reports.status.no_snapshots",
                                           "No snapshots yet. Capture one from the latest scan."));
                });
                // applyReportSnapshots has already cleared the comparison of an empty list, so
                // there is nothing to build.
                return;
            }
            setReportsStatusMessage([=, this] {
                return qText(formatString(
                    pluralText(dependencies_.localization, "reports.status.loaded_snapshots",
                               "Loaded {count, plural, =1 {# snapshot} other {# snapshots}}.",
                               static_cast<std::int64_t>(count)),
                    dependencies_.localization.interfaceLocale()));
            });
            buildReportDiff();
        });
    });
}

void ReportsSlice::applyReportSnapshots(std::vector<SnapshotSession> snapshots) {
    reportSnapshots_.setSnapshots(std::move(snapshots));
    // Read back from the model because the argument has been moved from, and because the steps
    // below rely on the model's newest-first order.
    const std::vector<SnapshotSession>& newestFirst = reportSnapshots_.snapshots();
    if (newestFirst.empty()) {
        setSelectedReportBaselineSnapshotID(std::nullopt);
        setSelectedReportTargetSnapshotID(std::nullopt);
        clearReportDiff();
        refreshChoices();
        return;
    }
    if (!reportSnapshotWithID(selectedReportBaselineSnapshotID_))
        setSelectedReportBaselineSnapshotID(std::nullopt);
    if (!reportSnapshotWithID(selectedReportTargetSnapshotID_))
        setSelectedReportTargetSnapshotID(std::nullopt);
    // For B1 (/b), A2 (/a), A1 (/a), B1 finds no partner, then A2 finds A1: the target is A2 and
    // the baseline A1. The first snapshot to find a partner is the newest of its root, as a newer
    // one would have matched earlier, so the baseline comes later in the list. A baseline kept
    // from before is overwritten here.
    if (!selectedReportTargetSnapshotID_) {
        for (const SnapshotSession& snapshot : newestFirst) {
            if (const auto baseline = firstComparableSnapshotID(
                    newestFirst, snapshot.id, standardizedReportPath(snapshot.rootPath), *this)) {
                setSelectedReportTargetSnapshotID(snapshot.id);
                setSelectedReportBaselineSnapshotID(baseline);
                break;
            }
        }
    }
    // Reached without a target only when no root has two snapshots; the alignment below then
    // leaves the baseline empty.
    if (!selectedReportTargetSnapshotID_)
        setSelectedReportTargetSnapshotID(newestFirst.front().id);
    alignReportBaselineWithTarget();
    if (selectedReportBaselineSnapshotID_ &&
        selectedReportBaselineSnapshotID_ == selectedReportTargetSnapshotID_) {
        if (const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_))
            setSelectedReportBaselineSnapshotID(firstComparableSnapshotID(
                newestFirst, target->id, standardizedReportPath(target->rootPath), *this));
    }
    // Needed even when the pair stays the same: the list under it may have changed, and the
    // choices are copies of its rows.
    refreshChoices();
}

// Changes only the baseline, which makes it the repair to use after the target was chosen; its
// mirror would replace the user's choice instead.
void ReportsSlice::alignReportBaselineWithTarget() {
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!target)
        return;
    const std::string root = standardizedReportPath(target->rootPath);
    if (const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
        baseline && baseline->id != target->id &&
        standardizedReportPath(baseline->rootPath) == root)
        return;
    setSelectedReportBaselineSnapshotID(
        firstComparableSnapshotID(reportSnapshots_.snapshots(), target->id, root, *this));
}

void ReportsSlice::alignReportTargetWithBaseline() {
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    if (!baseline)
        return;
    const std::string root = standardizedReportPath(baseline->rootPath);
    if (const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
        target && target->id != baseline->id && standardizedReportPath(target->rootPath) == root)
        return;
    setSelectedReportTargetSnapshotID(
        firstComparableSnapshotID(reportSnapshots_.snapshots(), baseline->id, root, *this));
}

bool ReportsSlice::isSelectedReportPairSameRoot() const {
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!baseline || !target)
        return true;
    // Roots are compared in standardized form, so with the home folder /home/me, "~/Data" and
    // "/home/me/Data" count as the same root.
    return standardizedReportPath(baseline->rootPath) == standardizedReportPath(target->rootPath);
}

// The two id checks can't be left to the root check, which also passes when a side is missing.
bool ReportsSlice::canBuildReportDiff() const {
    return reportSnapshots_.snapshots().size() >= 2 && !isReportsRefreshing_ &&
           !isReportSnapshotCapturing_ && selectedReportBaselineSnapshotID_ &&
           selectedReportTargetSnapshotID_ && isSelectedReportPairSameRoot();
}

void ReportsSlice::refreshChoices() {
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    // Without a resolved other side the whole list is offered. With A2 (/a), B1 (/b), A1 (/a) and
    // A2 as target, the baseline choices are just A1, while an empty baseline leaves all three as
    // target choices.
    const auto choicesBeside = [&](const std::optional<UUID>& otherID) {
        const auto other = reportSnapshotWithID(otherID);
        if (!other)
            return snapshots;
        const std::string root = standardizedReportPath(other->rootPath);
        std::vector<SnapshotSession> choices;
        for (const SnapshotSession& snapshot : snapshots)
            if (snapshot.id != other->id && standardizedReportPath(snapshot.rootPath) == root)
                choices.push_back(snapshot);
        return choices;
    };
    // The arguments are crossed on purpose: baseline choices are filtered by the target, and
    // target choices by the baseline.
    reportBaselineChoices_.setSnapshots(choicesBeside(selectedReportTargetSnapshotID_));
    reportTargetChoices_.setSnapshots(choicesBeside(selectedReportBaselineSnapshotID_));
}

// The alignment must follow the setter, as it reads the new baseline. Choosing A1 (/a) while the
// target is B1 (/b) moves the target to the newest other snapshot of /a, or to none. With an
// absent id the alignment returns early and the target stays.
void ReportsSlice::selectReportBaseline(const std::optional<UUID>& id) {
    setSelectedReportBaselineSnapshotID(id);
    alignReportTargetWithBaseline();
    buildReportDiff();
}

void ReportsSlice::selectReportTarget(const std::optional<UUID>& id) {
    setSelectedReportTargetSnapshotID(id);
    alignReportBaselineWithTarget();
    buildReportDiff();
}

namespace {

// Rows are valid only for the model they came from, so they are turned into ids at once; an id
// still names the same snapshot after the lists are rebuilt.
std::optional<UUID> idAtRow(const SnapshotSessionListModel& model, int row) {
    const std::vector<SnapshotSession>& snapshots = model.snapshots();
    if (row < 0 || static_cast<std::size_t>(row) >= snapshots.size())
        return std::nullopt;
    return snapshots[static_cast<std::size_t>(row)].id;
}

} // namespace

void ReportsSlice::selectReportBaselineAt(int row) {
    selectReportBaseline(idAtRow(reportSnapshots_, row));
}

void ReportsSlice::selectReportTargetAt(int row) {
    selectReportTarget(idAtRow(reportSnapshots_, row));
}

// The row counts within the filtered choices, not the full list: row 0 may be A1 here while row 0
// of `reportSnapshots_` is A2. The id is copied out before the selection changes and the choices
// are rebuilt.
void ReportsSlice::chooseReportBaselineAt(int choiceRow) {
    selectReportBaseline(idAtRow(reportBaselineChoices_, choiceRow));
}

void ReportsSlice::chooseReportTargetAt(int choiceRow) {
    selectReportTarget(idAtRow(reportTargetChoices_, choiceRow));
}

void ReportsSlice::deleteReportSnapshotWithID(const QString& snapshotID) {
    if (const auto id = UUID::fromString(snapshotID.toStdString()))
        deleteReportSnapshot(*id);
}

// Deleting one side of the pair lets applyReportSnapshots choose again. With A3, A2, A1 of one
// root and the pair A3 against A2, deleting A2 makes A1 the baseline, and deleting A3 gives A2
// against A1.
void ReportsSlice::deleteReportSnapshot(const UUID& snapshotID) {
    // The running comparison may involve the snapshot about to go; on success a new one is
    // requested after the list is applied.
    cancelReportDiffBuild();
    setReportsErrorMessage(std::nullopt);
    setReportsStatusMessage(
        [=, this] { return qText(localized("reports.status.deleting", "Deleting snapshot...")); });
    runTask([this, store = dependencies_.snapshotStore, snapshotID](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots;
        try {
            // Both calls share one task so that the list is read after the deletion and no longer
            // holds the deleted snapshot.
            store->deleteSnapshot(snapshotID);
            snapshots = store->listSnapshots();
        } catch (...) {
            if (stopToken.stop_requested())
                return;
            // The exception pointer keeps the error alive beyond this catch block, so the main
            // thread can word it later. The shown list and the selected pair stay as they were.
            postToMain(this, [this, error = std::current_exception()] {
                setReportsErrorMessage([=, this] {
                    return qText(formatString(
                        localized("reports.error.delete_failed", "Snapshot delete failed: %@"),
                        dependencies_.localization.interfaceLocale(),
                        errorDescriptionText(error, dependencies_.localization)));
                });
                setReportsStatusMessage([=, this] {
                    return qText(
                        localized("reports.status.delete_failed", "Snapshot delete failed."));
                });
                // A comparison requested since the deletion began has its id set here, and its
                // refreshing flag must not be cleared by this failure.
                if (!reportsDiffRequestID_)
                    setIsReportsRefreshing(false);
            });
            return;
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots)]() mutable {
            applyReportSnapshots(std::move(snapshots));
            setReportsStatusMessage([=, this] {
                return qText(localized("reports.status.deleted", "Snapshot deleted."));
            });
            buildReportDiff();
        });
    });
}

} // namespace kelvane
