#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/Reports/SnapshotSessionListModel.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace kelvane {

class LocalizationLookup;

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
    explicit ReportsSlice(LocalizationLookup& localization, QObject* parent = nullptr);

    SnapshotSessionListModel* reportSnapshots() { return &reportSnapshots_; }
    const SnapshotSessionListModel* reportSnapshots() const { return &reportSnapshots_; }
    /// The first listed snapshot whose id is `id`; none for an absent id or one not listed.
    std::optional<SnapshotSession> reportSnapshotWithID(const std::optional<UUID>& id) const;

private:
    SnapshotSessionListModel reportSnapshots_{this};
};

} // namespace kelvane
