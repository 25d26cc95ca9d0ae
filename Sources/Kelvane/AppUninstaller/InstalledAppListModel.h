#pragma once

#include "Kelvane/AppUninstaller/InstalledAppRow.h"
#include "Kelvane/Core/RecordListModel.h"

namespace kelvane {

/// The installed applications as the uninstaller lists them: filtered, ordered, one role per
/// field of InstalledAppRow, identified by the bundle path.
class InstalledAppListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the uninstaller")

public:
    enum class Role {
        id = Qt::UserRole + 1,
        displayName,
        bundleID,
        version,
        sourceRootPath,
        totalBytes,
        bundleBytes,
        dataBytes,
        isCalculating,
        isEstimate,
        isSelected
    };
    Q_ENUM(Role)

    explicit InstalledAppListModel(QObject* parent = nullptr);

    const std::vector<InstalledAppRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<InstalledAppRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<InstalledAppRow, std::string InstalledAppRow::*> rows_;
};

} // namespace kelvane
