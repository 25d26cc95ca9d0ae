#pragma once

#include "Kelvane/Core/RecordListModel.h"

// Qt 6.4's moc cannot parse the concepts this header brings in; it needs only the model.
#ifndef Q_MOC_RUN
#include "ReportsEngine/SnapshotSession.h"
#endif

namespace kelvane {

/// The report snapshots, one role per field of SnapshotSession, identified by the snapshot's id,
/// always in `reportSnapshotOrder` (newest first) whatever order they are given in.
class SnapshotSessionListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the reports slice")

public:
    enum class Role {
        id = Qt::UserRole + 1,
        sourceScanSessionID,
        rootPath,
        label,
        capturedAt,
        scannedItemsCount,
        discoveredBytes,
        footprintEntriesCount,
    };
    Q_ENUM(Role)

    explicit SnapshotSessionListModel(QObject* parent = nullptr);

    const std::vector<SnapshotSession>& snapshots() const { return rows_.records(); }
    void setSnapshots(std::vector<SnapshotSession> snapshots);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<SnapshotSession, UUID SnapshotSession::*> rows_;
};

} // namespace kelvane
