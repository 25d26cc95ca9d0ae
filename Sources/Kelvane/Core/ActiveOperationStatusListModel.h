#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/Core/Records/ActiveOperationStatus.h"

namespace kelvane {

/// The running operations the titlebar strip shows, one role per field of
/// ActiveOperationStatus, identified by the operation's id.
class ActiveOperationStatusListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the active operations")

public:
    enum class Role { id = Qt::UserRole + 1, title, detail, isCancellable };
    Q_ENUM(Role)

    explicit ActiveOperationStatusListModel(QObject* parent = nullptr);

    const std::vector<ActiveOperationStatus>& statuses() const { return rows_.records(); }
    void setStatuses(std::vector<ActiveOperationStatus> statuses);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<ActiveOperationStatus, std::string ActiveOperationStatus::*> rows_;
};

} // namespace kelvane
