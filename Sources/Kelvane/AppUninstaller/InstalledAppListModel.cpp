/*
 * Serves the installed-app rows to QML views, one role per row field. Rows arrive whole through
 * setRows and live in rows_, which works on this model and tells rows apart by their id. Views
 * then read them back through rowCount and data.
 */
#include "Kelvane/AppUninstaller/InstalledAppListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

InstalledAppListModel::InstalledAppListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &InstalledAppRow::id) {}

void InstalledAppListModel::setRows(std::vector<InstalledAppRow> rows) {
    rows_.replace(std::move(rows));
}

// The list is flat, so a valid parent, which is itself a row, has no children.
int InstalledAppListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant InstalledAppListModel::data(const QModelIndex& index, int role) const {
    const InstalledAppRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    // The roles start above Qt::UserRole, so a built-in one such as Qt::DisplayRole matches no
    // case and ends in the empty QVariant below.
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(row->id);
    case Role::displayName:
        return toQmlValue(row->displayName);
    case Role::bundleID:
        return toQmlValue(row->bundleID);
    case Role::version:
        return toQmlValue(row->version);
    case Role::sourceRootPath:
        return toQmlValue(row->sourceRootPath);
    case Role::totalBytes:
        return toQmlValue(row->totalBytes);
    case Role::bundleBytes:
        return toQmlValue(row->bundleBytes);
    case Role::dataBytes:
        return toQmlValue(row->dataBytes);
    case Role::isCalculating:
        return toQmlValue(row->isCalculating);
    case Role::isEstimate:
        return toQmlValue(row->isEstimate);
    case Role::isSelected:
        return toQmlValue(row->isSelected);
    }
    return {};
}

} // namespace kelvane
