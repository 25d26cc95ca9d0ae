/*
 * Exposes the skipped-item rows to QML as a flat list, each role answering from one field of the
 * row.
 */
#include "Kelvane/AppUninstaller/AppUninstallSkippedItemListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

AppUninstallSkippedItemListModel::AppUninstallSkippedItemListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallSkippedItemRow::kind) {}

// Rows have no children, so a valid parent counts zero, as Qt expects of a list model.
int AppUninstallSkippedItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallSkippedItemListModel::data(const QModelIndex& index, int role) const {
    const AppUninstallSkippedItemRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    // A new role needs a case here, else it reads as an invalid variant.
    switch (static_cast<Role>(role)) {
    case Role::symbol:
        return toQmlValue(row->symbol);
    case Role::text:
        return toQmlValue(row->text);
    case Role::showsDivider:
        return row->showsDivider;
    }
    return {};
}

} // namespace kelvane
