#pragma once

#include "Kelvane/Core/RecordListModel.h"

// Qt 6.4's moc cannot parse the concepts the engines' headers bring in.
#ifndef Q_MOC_RUN
#include "Kelvane/AppUninstaller/AppUninstallConfirmationSheetTexts.h"
#endif

#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace kelvane {

/// The rows of the removal sheet's "Won't be removed" panel, in their fixed order.
class AppUninstallSkippedItemListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the confirmation sheet presenter")

public:
    enum class Role { symbol = Qt::UserRole + 1, text, showsDivider };
    Q_ENUM(Role)

    explicit AppUninstallSkippedItemListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallSkippedItemRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<AppUninstallSkippedItemRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<AppUninstallSkippedItemRow, std::string AppUninstallSkippedItemRow::*> rows_;
};

} // namespace kelvane
