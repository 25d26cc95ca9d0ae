#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Reports/SnapshotSessionListModel.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Date.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;
class SnapshotStoreType;
class TaskPool;

/// Snapshots, their comparison, duplicate evidence and report export.
class ReportsSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(std::optional<UUID>, selectedReportBaselineSnapshotID,
                  setSelectedReportBaselineSnapshotID);
    KELVANE_STATE(std::optional<UUID>, selectedReportTargetSnapshotID,
                  setSelectedReportTargetSnapshotID);
    Q_PROPERTY(SnapshotSessionListModel* reportSnapshots READ reportSnapshots CONSTANT)
    KELVANE_PROPERTY(qint64, reportsMinimumDeltaMB, setReportsMinimumDeltaMB) = 10;
    KELVANE_PROPERTY(qint64, reportsDiffLimit, setReportsDiffLimit) = 150;
    KELVANE_PROPERTY(QString, reportsStatusMessage, setReportsStatusMessage);
    KELVANE_STATE(std::optional<QString>, reportsErrorMessage, setReportsErrorMessage);
    KELVANE_PROPERTY(QString, reportsExportStatusMessage, setReportsExportStatusMessage);
    KELVANE_PROPERTY(QString, duplicateReportStatusMessage, setDuplicateReportStatusMessage);
    KELVANE_STATE(std::optional<QString>, duplicateReportErrorMessage,
                  setDuplicateReportErrorMessage);
    KELVANE_PROPERTY(bool, isReportsRefreshing, setIsReportsRefreshing) = false;
    KELVANE_PROPERTY(bool, isReportSnapshotCapturing, setIsReportSnapshotCapturing) = false;
    KELVANE_PROPERTY(bool, isReportExportRunning, setIsReportExportRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateReportRefreshing, setIsDuplicateReportRefreshing) = false;
    KELVANE_PROPERTY(bool, isDuplicateReportExportRunning,
                     setIsDuplicateReportExportRunning) = false;
    KELVANE_STATE(std::optional<UUID>, queuedReportSnapshotSessionID,
                  setQueuedReportSnapshotSessionID);

public:
    /// What the slice takes from the view model; the references must outlive it.
    struct Dependencies {
        LocalizationLookup& localization;
        /// Runs the snapshot store's calls off the main thread.
        TaskPool& taskPool;
        /// The capture time of new snapshots.
        std::function<Date()> clock;
        /// Receives the capture's memory lines.
        LogSink log;
        AnalyticsTracker trackAnalytics;
    };

    explicit ReportsSlice(Dependencies dependencies, QObject* parent = nullptr);
    /// Waits for the running captures (see stopCaptureTasks).
    ~ReportsSlice() override;

    SnapshotSessionListModel* reportSnapshots() { return &reportSnapshots_; }
    const SnapshotSessionListModel* reportSnapshots() const { return &reportSnapshots_; }
    /// The first listed snapshot whose id is `id`; none for an absent id or one not listed.
    std::optional<SnapshotSession> reportSnapshotWithID(const std::optional<UUID>& id) const;

    /// Shows `snapshots` newest first and keeps or repairs the selected pair: selections no
    /// longer listed are dropped; without a target, the newest snapshot of the first root with
    /// two snapshots becomes it (its next newest the baseline), else the newest of all; the
    /// baseline is then aligned with the target.
    void applyReportSnapshots(std::vector<SnapshotSession> snapshots);
    /// Keeps a listed baseline that differs from the target and shares its root; otherwise the
    /// baseline becomes the newest other listed snapshot of the target's root, or none. Nothing
    /// changes while the target is not listed.
    void alignReportBaselineWithTarget();

    /// Whether a capture is queued for the scan session `scanSessionID`.
    bool isQueuedReportSnapshotCapture(const UUID& scanSessionID) const;
    /// Captures a snapshot of `session` from its prepared entries file: the snapshot store's
    /// calls run on a task of the pool, and the outcome comes back to the main thread, where it
    /// completes the capture (completeReportSnapshotCapture) or fails it
    /// (failReportSnapshotCapture with the store's error), so callers need not. Main thread.
    void capturePreparedReportSnapshot(const ScanSession& session,
                                       const std::string& entriesFilePath, std::int64_t entryCount,
                                       std::shared_ptr<SnapshotStoreType> snapshotStore);
    /// Ends a capture with the store's `snapshots`: the list is applied, `captured` becomes
    /// the target (the newest other snapshot of its root the baseline), the status reports it
    /// and the analytics event is tracked.
    void completeReportSnapshotCapture(std::vector<SnapshotSession> snapshots,
                                       const SnapshotSession& captured);
    /// Fails the running or queued capture with `errorDescription`. Also clears
    /// `isReportsRefreshing`, which no diff build holds.
    void failReportSnapshotCapture(const std::string& errorDescription);
    /// Fails the capture queued for `scanSessionID` with `message`; any other state stays.
    void failQueuedSnapshotCapture(const UUID& scanSessionID, const std::string& message);

    /// Stops the running captures and waits for them; their results are dropped. Main thread.
    void stopCaptureTasks();

private:
    void failCapture(const QString& errorMessage);
    std::string localized(const char* key, const char* englishDefault) const;

    SnapshotSessionListModel reportSnapshots_{this};
    LocalizationLookup& localization_;
    TaskPool& taskPool_;
    std::function<Date()> clock_;
    LogSink log_;
    AnalyticsTracker trackAnalytics_;
    std::vector<TaskHandle<>> captureTasks_;
};

} // namespace kelvane
