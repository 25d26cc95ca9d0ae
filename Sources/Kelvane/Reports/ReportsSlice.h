#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/QueuedCaptureFailure.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/Reports/ReportExportOutcome.h"
#include "Kelvane/Reports/SnapshotSessionListModel.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Date.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "Kelvane/Reports/ReportDiffResult.h"
#include "ReportsEngine/DuplicateReport.h"
#include "ReportsEngine/PreparedSnapshotStatus.h"
#include "ReportsEngine/ReportExportFormat.h"
#endif

namespace kelvane {

namespace duplicateindex {
class DuplicateIndexStoreType;
}
class LocalizationLookup;
class PreparedSnapshotStoreType;
class SaveFilePicker;
class SnapshotStoreType;
class TaskPool;

/// Snapshots, their comparison, duplicate evidence and report export. Main thread; the store
/// calls, the comparison, the duplicate report build and the export writes run on the task pool
/// and come back through postToMain, dropped when the slice is gone.
class ReportsSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_STATE(std::optional<UUID>, selectedReportBaselineSnapshotID,
                  setSelectedReportBaselineSnapshotID);
    KELVANE_STATE(std::optional<UUID>, selectedReportTargetSnapshotID,
                  setSelectedReportTargetSnapshotID);
    Q_PROPERTY(SnapshotSessionListModel* reportSnapshots READ reportSnapshots CONSTANT)
    /// The snapshots each picker offers, in list order.
    Q_PROPERTY(SnapshotSessionListModel* reportBaselineChoices READ reportBaselineChoices CONSTANT)
    Q_PROPERTY(SnapshotSessionListModel* reportTargetChoices READ reportTargetChoices CONSTANT)
    /// The published comparison with its caches; null until a build publishes one.
    KELVANE_STATE(std::shared_ptr<const ReportDiffResult>, reportDiffResult, setReportDiffResult);
    KELVANE_STATE(std::vector<SnapshotDiffEntry>, reportVisibleEntries, setReportVisibleEntries);
    KELVANE_STATE(std::vector<std::string>, reportDiffNavigationPath, setReportDiffNavigationPath);
    KELVANE_PROPERTY(qint64, reportsMinimumDeltaMB, setReportsMinimumDeltaMB) = 10;
    KELVANE_PROPERTY(qint64, reportsDiffLimit, setReportsDiffLimit) = 150;
    KELVANE_WORDED_PROPERTY(QString, reportsStatusMessage, setReportsStatusMessage);
    KELVANE_WORDED_STATE(std::optional<QString>, reportsErrorMessage, setReportsErrorMessage);
    KELVANE_WORDED_PROPERTY(QString, reportsExportStatusMessage, setReportsExportStatusMessage);
    /// What the export status line reports, recorded with the line so that its tone does not
    /// depend on the words of a translation.
    KELVANE_STATE(ReportExportOutcome, reportsExportOutcome,
                  setReportsExportOutcome) = ReportExportOutcome::none;
    KELVANE_STATE(std::optional<DuplicateReport>, latestDuplicateReport, setLatestDuplicateReport);
    KELVANE_WORDED_PROPERTY(QString, duplicateReportStatusMessage, setDuplicateReportStatusMessage);
    KELVANE_WORDED_STATE(std::optional<QString>, duplicateReportErrorMessage,
                         setDuplicateReportErrorMessage);
    KELVANE_PROPERTY(bool, isReportsRefreshing, setIsReportsRefreshing) = false;
    KELVANE_PROPERTY(bool, isReportSnapshotCapturing, setIsReportSnapshotCapturing) = false;
    KELVANE_PROPERTY(bool, isReportExportRunning, setIsReportExportRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateReportRefreshing, setIsDuplicateReportRefreshing) = false;
    KELVANE_PROPERTY(bool, isDuplicateReportExportRunning,
                     setIsDuplicateReportExportRunning) = false;
    KELVANE_STATE(std::optional<UUID>, reportsDiffRequestID, setReportsDiffRequestID);
    KELVANE_STATE(std::optional<UUID>, queuedReportSnapshotSessionID,
                  setQueuedReportSnapshotSessionID);

public:
    /// What the slice takes from the view model; the references must outlive it.
    struct Dependencies {
        LocalizationLookup& localization;
        TaskPool& taskPool;
        std::shared_ptr<SnapshotStoreType> snapshotStore;
        std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore;
        std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndex;
        /// Asks where an export goes.
        std::shared_ptr<SaveFilePicker> saveFilePicker;
        /// Expands a leading "~" of the paths compared.
        std::string homeDirectory;
        /// The capture time of new snapshots and the time in export file names.
        std::function<Date()> clock;
        /// Receives the capture's memory lines.
        LogSink log;
        /// The view model's duplicate review lines.
        DuplicateReviewLogger duplicateReviewLogger;
        /// Where the duplicate report builder reads its log level.
        EnvironmentLookup environmentVariables;
        AnalyticsTracker trackAnalytics;
        /// Shows a path in the file manager.
        std::function<bool(const std::string&)> revealInFiles;
    };
    /// What the slice reads of the scan pipeline.
    struct ScanPeer {
        std::function<std::optional<ScanSession>()> latestSession;
        std::function<bool()> isScanPostProcessing;
    };

    ReportsSlice(Dependencies dependencies, ScanPeer scan, QObject* parent = nullptr);
    /// Waits for the running tasks (see stopTasks).
    ~ReportsSlice() override;

    SnapshotSessionListModel* reportSnapshots() { return &reportSnapshots_; }
    const SnapshotSessionListModel* reportSnapshots() const { return &reportSnapshots_; }
    SnapshotSessionListModel* reportBaselineChoices() { return &reportBaselineChoices_; }
    SnapshotSessionListModel* reportTargetChoices() { return &reportTargetChoices_; }
    /// The first listed snapshot whose id is `id`; none for an absent id or one not listed.
    std::optional<SnapshotSession> reportSnapshotWithID(const std::optional<UUID>& id) const;
    /// The comparison last published; null without one.
    const SnapshotDiffReport* reportDiff() const {
        return reportDiffResult_ ? &reportDiffResult_->report : nullptr;
    }

    // ---- Snapshot list and selection

    /// Reloads the snapshot list from the store, then builds the comparison of a non-empty list.
    Q_INVOKABLE void refreshReportSnapshots();
    /// Shows `snapshots` newest first and keeps or repairs the selected pair: selections no
    /// longer listed are dropped; without a target, the newest snapshot of the first root with
    /// two snapshots becomes it (its next newest the baseline), else the newest of all; the
    /// baseline is then aligned with the target. An empty list clears the comparison.
    void applyReportSnapshots(std::vector<SnapshotSession> snapshots);
    /// Keeps a listed baseline that differs from the target and shares its root; otherwise the
    /// baseline becomes the newest other listed snapshot of the target's root, or none. Nothing
    /// changes while the target is not listed.
    void alignReportBaselineWithTarget();
    /// The mirror of alignReportBaselineWithTarget.
    void alignReportTargetWithBaseline();
    /// True unless both sides resolve to snapshots of different roots.
    bool isSelectedReportPairSameRoot() const;
    Q_INVOKABLE bool canBuildReportDiff() const;
    /// Makes the snapshot of `id` (none: no snapshot) that side of the pair, repairs the other
    /// side and builds the comparison.
    void selectReportBaseline(const std::optional<UUID>& id);
    void selectReportTarget(const std::optional<UUID>& id);
    /// The same for a row of reportSnapshots; -1 or a row out of range clears that side.
    Q_INVOKABLE void selectReportBaselineAt(int row);
    Q_INVOKABLE void selectReportTargetAt(int row);
    /// The same for a row of the baseline or target choices; -1 is the placeholder.
    Q_INVOKABLE void chooseReportBaselineAt(int choiceRow);
    Q_INVOKABLE void chooseReportTargetAt(int choiceRow);
    /// Deletes the snapshot, reloads the list and rebuilds the comparison.
    void deleteReportSnapshot(const UUID& snapshotID);
    /// deleteReportSnapshot of the snapshot whose id reads `snapshotID`; other texts do nothing.
    Q_INVOKABLE void deleteReportSnapshotWithID(const QString& snapshotID);

    // ---- Capture

    /// Captures the latest scan from its prepared snapshot: now when it is ready, queued while
    /// it is prepared, failed otherwise.
    Q_INVOKABLE void captureReportSnapshot();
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
    /// the target (the newest other snapshot of its root the baseline), the status reports it,
    /// the analytics event is tracked and the comparison is built.
    void completeReportSnapshotCapture(std::vector<SnapshotSession> snapshots,
                                       const SnapshotSession& captured);
    /// Fails the running or queued capture with the store's `error`, worded when shown.
    void failReportSnapshotCapture(const std::exception_ptr& error);
    /// Fails the capture queued for `scanSessionID` with `message`; any other state stays.
    void failQueuedSnapshotCapture(const UUID& scanSessionID, const QueuedCaptureFailure& failure);

    // ---- Comparison

    /// Cancels a running build, then builds the comparison of the selected pair off the main
    /// thread, or clears it and says why it cannot.
    Q_INVOKABLE void buildReportDiff();
    /// Goes to the breadcrumb `path` (cutting the breadcrumb back to it) or one folder below the
    /// deepest breadcrumb.
    void navigateReportDiff(const std::string& path);
    /// navigateReportDiff of breadcrumb element `index`.
    Q_INVOKABLE void navigateReportDiffToLevel(int index);
    /// Recomputes the visible rows of the deepest breadcrumb from the cached entries.
    void refreshReportVisibleEntries();
    bool canDrillIntoReportDiffEntry(const SnapshotDiffEntry& entry) const;
    void drillIntoReportDiffEntry(const SnapshotDiffEntry& entry);
    /// The path a row opens in the file manager: its own, or a direct-files row's folder.
    std::string reportDiffFinderPath(const SnapshotDiffEntry& entry) const;
    /// Shows the row's path in the file manager and reports it in the status line; false when
    /// it no longer exists.
    bool openReportDiffEntryInFiles(const SnapshotDiffEntry& entry);
    /// The same for row `row` of reportVisibleEntries.
    Q_INVOKABLE void drillIntoReportDiffEntryAt(int row);
    /// False also when there is no such row.
    Q_INVOKABLE bool openReportDiffEntryInFilesAt(int row);
    /// "Direct files" for a direct-files row, "/" for the root, else the last component.
    std::string reportDiffDisplayName(const std::string& path) const;
    /// The path as the comparison keys it: tilde from the home folder, "." and ".." resolved.
    std::string standardizedReportPath(std::string_view path) const;

    // ---- Export

    /// Asks where the comparison goes and writes it there in `format` ("json", "markdown",
    /// "csv").
    void exportReportDiff(ReportExportFormat format);
    Q_INVOKABLE void exportReportDiff(const QString& format);
    /// "Kelvane-Diff-yyyyMMdd-HHmmss.<extension>" in local time.
    std::string defaultReportDiffFileName(ReportExportFormat format) const;

    // ---- Duplicate evidence

    /// Builds the duplicate report of the latest completed duplicate scan.
    Q_INVOKABLE void refreshDuplicateEvidence();
    void exportDuplicateReport(ReportExportFormat format);
    Q_INVOKABLE void exportDuplicateReport(const QString& format);
    /// "Kelvane-Duplicates-yyyyMMdd-HHmmss.<extension>" in local time.
    std::string defaultDuplicateReportFileName(ReportExportFormat format) const;

    /// Stops the running tasks and waits for them; their results are dropped. Main thread.
    void stopTasks();

private:
    struct ExportRequest {
        std::string title;
        std::string message;
        std::string fileName;
        ReportExportFormat format;
    };
    struct ExportFailure {
        /// Worded when shown, in the language of that moment.
        std::exception_ptr error;
        std::string errorKind;
    };

    void clearReportDiff();
    void cancelReportDiffBuild();
    void failCapture(TextRecipe<QString> errorMessage);
    // A capture whose prepared snapshot failed, with the failure worded when shown.
    void failPreparedCapture(const QueuedCaptureFailure& failure);
    /// `failure` in the interface language: an error worded now, a text of the app as it is.
    std::string queuedCaptureFailureText(const QueuedCaptureFailure& failure) const;
    void queueCapture(const ScanSession& session);
    void answerPreparedStatus(const ScanSession& session, const PreparedSnapshotStatus& status,
                              const std::optional<std::string>& entriesFile);
    void publishReportDiff(const UUID& requestID, std::shared_ptr<const ReportDiffResult> result);
    void refreshChoices();
    /// The chosen local path; a choice that is no local file leaves its URI in `nonLocalURI`.
    std::optional<std::string> chooseExportDestination(const ExportRequest& request,
                                                       std::optional<std::string>& nonLocalURI);
    QString nonLocalDestinationText(const std::string& uri);
    void finishDiffExport(ReportExportFormat format, const std::string& path,
                          const std::optional<ExportFailure>& failure);
    void finishDuplicateExport(ReportExportFormat format, const std::string& path,
                               const std::optional<ExportFailure>& failure);
    template <typename Function>
    void runTask(Function&& function);
    /// Runs `write` on the pool and hands its failure, if any, to `finish` on the main thread.
    template <typename Write, typename Finish>
    void runExportWrite(Write write, Finish finish);
    void trackExport(const std::string& formatValue, bool failed);
    std::string localized(const char* key, const char* englishDefault) const;
    std::string exportFileName(std::string_view prefix, ReportExportFormat format) const;

    SnapshotSessionListModel reportSnapshots_{this};
    SnapshotSessionListModel reportBaselineChoices_{this};
    SnapshotSessionListModel reportTargetChoices_{this};
    Dependencies dependencies_;
    WordedTexts wordedTexts_{dependencies_.localization};
    ScanPeer scan_;
    std::vector<TaskHandle<>> tasks_;
    std::optional<TaskHandle<>> reportsDiffTask_;
    /// True while a save dialog is open: its nested event loop still delivers clicks.
    bool isChoosingExportDestination_ = false;
};

} // namespace kelvane
