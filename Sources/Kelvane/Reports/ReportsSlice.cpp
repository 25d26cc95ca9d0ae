#include "Kelvane/Reports/ReportsSlice.h"

#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Reports/SessionDisplayLabel.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "ReportsEngine/FootprintPaths.h"
#include "ReportsEngine/SnapshotSelectionResolver.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/KelvaneError.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace kelvane {
namespace {

// The message is text, not a format: a "%" in it stays as it is.
std::string replacingPlaceholder(std::string text, std::string_view replacement) {
    static constexpr std::string_view placeholder = "%@";
    for (std::size_t position = text.find(placeholder); position != std::string::npos;
         position = text.find(placeholder, position + replacement.size())) {
        text.replace(position, placeholder.size(), replacement);
    }
    return text;
}

std::optional<UUID> firstComparableReportSnapshotID(const std::vector<SnapshotSession>& snapshots,
                                                    const std::optional<UUID>& excludedID,
                                                    const std::string& rootPath) {
    const std::string root = footprint::standardizedPath(rootPath);
    for (const SnapshotSession& snapshot : snapshots) {
        if (snapshot.id != excludedID && footprint::standardizedPath(snapshot.rootPath) == root)
            return snapshot.id;
    }
    return std::nullopt;
}

std::optional<SnapshotPair>
defaultReportSnapshotPair(const std::vector<SnapshotSession>& newestFirst) {
    for (const SnapshotSession& snapshot : newestFirst) {
        if (const auto baseline =
                firstComparableReportSnapshotID(newestFirst, snapshot.id, snapshot.rootPath))
            return SnapshotPair{baseline, snapshot.id};
    }
    return std::nullopt;
}

} // namespace

ReportsSlice::ReportsSlice(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      reportsStatusMessage_(QString::fromStdString(
          dependencies.localization.localizedString("reports.status.idle", "Reports are idle."))),
      duplicateReportStatusMessage_(
          QString::fromStdString(dependencies.localization.localizedString(
              "reports.duplicates.status.idle", "Duplicate evidence is idle."))),
      localization_(dependencies.localization), taskPool_(dependencies.taskPool),
      clock_(std::move(dependencies.clock)), log_(std::move(dependencies.log)),
      trackAnalytics_(std::move(dependencies.trackAnalytics)) {}

ReportsSlice::~ReportsSlice() {
    stopCaptureTasks();
}

std::optional<SnapshotSession>
ReportsSlice::reportSnapshotWithID(const std::optional<UUID>& id) const {
    if (!id)
        return std::nullopt;
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    const auto found = std::ranges::find(snapshots, *id, &SnapshotSession::id);
    if (found == snapshots.end())
        return std::nullopt;
    return *found;
}

void ReportsSlice::applyReportSnapshots(std::vector<SnapshotSession> snapshots) {
    reportSnapshots_.setSnapshots(std::move(snapshots));
    const std::vector<SnapshotSession>& newestFirst = reportSnapshots_.snapshots();
    if (newestFirst.empty()) {
        setSelectedReportBaselineSnapshotID(std::nullopt);
        setSelectedReportTargetSnapshotID(std::nullopt);
        return;
    }
    if (!reportSnapshotWithID(selectedReportBaselineSnapshotID_))
        setSelectedReportBaselineSnapshotID(std::nullopt);
    if (!reportSnapshotWithID(selectedReportTargetSnapshotID_))
        setSelectedReportTargetSnapshotID(std::nullopt);
    if (!selectedReportTargetSnapshotID_) {
        if (const auto pair = defaultReportSnapshotPair(newestFirst)) {
            setSelectedReportTargetSnapshotID(pair->target);
            setSelectedReportBaselineSnapshotID(pair->baseline);
        }
    }
    if (!selectedReportTargetSnapshotID_)
        setSelectedReportTargetSnapshotID(newestFirst.front().id);
    alignReportBaselineWithTarget();
    if (selectedReportBaselineSnapshotID_ &&
        selectedReportBaselineSnapshotID_ == selectedReportTargetSnapshotID_) {
        if (const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_))
            setSelectedReportBaselineSnapshotID(
                firstComparableReportSnapshotID(newestFirst, target->id, target->rootPath));
    }
}

void ReportsSlice::alignReportBaselineWithTarget() {
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!target)
        return;
    if (const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
        baseline && baseline->id != target->id &&
        footprint::standardizedPath(baseline->rootPath) ==
            footprint::standardizedPath(target->rootPath))
        return;
    setSelectedReportBaselineSnapshotID(firstComparableReportSnapshotID(
        reportSnapshots_.snapshots(), target->id, target->rootPath));
}

bool ReportsSlice::isQueuedReportSnapshotCapture(const UUID& scanSessionID) const {
    return queuedReportSnapshotSessionID_ == scanSessionID;
}

void ReportsSlice::capturePreparedReportSnapshot(const ScanSession& session,
                                                 const std::string& entriesFilePath,
                                                 std::int64_t entryCount,
                                                 std::shared_ptr<SnapshotStoreType> snapshotStore) {
    const auto startedAt = std::chrono::steady_clock::now();
    printMemoryFootprint("[Snapshot] prepared capture START session=" + session.id.uuidString(),
                         log_);
    SnapshotSession captured{UUID::random(),
                             session.id,
                             session.rootPath,
                             sessionDisplayLabel(session, localization_.interfaceLocale()),
                             clock_(),
                             session.stats.scannedItemsCount,
                             session.stats.discoveredBytes,
                             entryCount};
    std::erase_if(captureTasks_, [](const TaskHandle<>& task) { return task.isFinished(); });
    captureTasks_.push_back(taskPool_.submit([this, store = std::move(snapshotStore),
                                              captured = std::move(captured), entriesFilePath,
                                              startedAt](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots;
        try {
            store->saveCopyingEntriesFile(captured, entriesFilePath);
            snapshots = store->listSnapshots();
        } catch (...) {
            if (stopToken.stop_requested())
                return;
            postToMain(this, [this, description = localizedDescription(std::current_exception())] {
                failReportSnapshotCapture(description);
            });
            return;
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots), captured, startedAt] {
            completeReportSnapshotCapture(snapshots, captured);
            const std::chrono::duration<double> elapsed =
                std::chrono::steady_clock::now() - startedAt;
            printMemoryFootprint(
                fmt::format("[Snapshot] prepared capture DONE total={:.2f}s", elapsed.count()),
                log_);
        });
    }));
}

void ReportsSlice::completeReportSnapshotCapture(std::vector<SnapshotSession> snapshots,
                                                 const SnapshotSession& captured) {
    setIsReportSnapshotCapturing(false);
    setQueuedReportSnapshotSessionID(std::nullopt);
    applyReportSnapshots(std::move(snapshots));
    const auto pair =
        SnapshotSelectionResolver::resolvePair(reportSnapshots_.snapshots(), captured.id);
    setSelectedReportTargetSnapshotID(captured.id);
    setSelectedReportBaselineSnapshotID(pair ? pair->baseline : std::nullopt);
    setReportsStatusMessage(QString::fromStdString(
        snapshotCapturedStatusText(localization_, captured.label, captured.footprintEntriesCount)));
    if (trackAnalytics_)
        trackAnalytics_(AnalyticsEvent::reportSnapshotCaptured,
                        {{AnalyticsPropertyKey::entriesBucket,
                          AnalyticsService::countBucket(captured.footprintEntriesCount)}});
}

void ReportsSlice::failReportSnapshotCapture(const std::string& errorDescription) {
    failCapture(QString::fromStdString("Snapshot capture failed: " + errorDescription));
}

void ReportsSlice::failQueuedSnapshotCapture(const UUID& scanSessionID,
                                             const std::string& message) {
    if (!isQueuedReportSnapshotCapture(scanSessionID))
        return;
    failCapture(QString::fromStdString(replacingPlaceholder(
        localized("reports.snapshot.preparation_failed", "Snapshot preparation failed: %@"),
        message)));
}

void ReportsSlice::stopCaptureTasks() {
    for (const TaskHandle<>& task : captureTasks_)
        task.cancel();
    for (const TaskHandle<>& task : captureTasks_)
        task.wait();
    captureTasks_.clear();
}

void ReportsSlice::failCapture(const QString& errorMessage) {
    setIsReportSnapshotCapturing(false);
    setQueuedReportSnapshotSessionID(std::nullopt);
    setIsReportsRefreshing(false);
    setReportsErrorMessage(errorMessage);
    setReportsStatusMessage(QString::fromStdString(
        localized("reports.status.capture_failed", "Snapshot capture failed.")));
}

std::string ReportsSlice::localized(const char* key, const char* englishDefault) const {
    return localization_.localizedString(key, englishDefault);
}

} // namespace kelvane
