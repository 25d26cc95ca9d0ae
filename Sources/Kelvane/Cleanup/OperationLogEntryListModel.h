#pragma once

#include "Kelvane/Core/RecordListModel.h"

// Qt 6.4's moc cannot parse the concepts this header brings in; it needs only the model.
#ifndef Q_MOC_RUN
#include "DomainModels/OperationLogEntry.h"
#endif

namespace kelvane {

/// The clean-up history, one role per field of OperationLogEntry, identified by the entry's id.
class OperationLogEntryListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the cleanup slice")

public:
    enum class Role {
        id = Qt::UserRole + 1,
        timestamp,
        action,
        targetsCount,
        bytesFreed,
    };
    Q_ENUM(Role)

    explicit OperationLogEntryListModel(QObject* parent = nullptr);

    const std::vector<OperationLogEntry>& entries() const { return rows_.records(); }
    void setEntries(std::vector<OperationLogEntry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<OperationLogEntry, UUID OperationLogEntry::*> rows_;
};

} // namespace kelvane
