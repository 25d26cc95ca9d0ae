/*
 * Feeds the cleanup history to QML: setEntries swaps in a whole new vector through rows_, which
 * tells rows apart by the entry's id, and data answers one field of one entry per role.
 */
#include "Kelvane/Cleanup/OperationLogEntryListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

OperationLogEntryListModel::OperationLogEntryListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &OperationLogEntry::id) {}

void OperationLogEntryListModel::setEntries(std::vector<OperationLogEntry> entries) {
    rows_.replace(std::move(entries));
}

int OperationLogEntryListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of this flat list have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OperationLogEntryListModel::data(const QModelIndex& index, int role) const {
    const OperationLogEntry* entry = rows_.at(index.row());
    if (entry == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(entry->id);
    case Role::timestamp:
        return toQmlValue(entry->timestamp);
    case Role::action:
        return toQmlValue(entry->action);
    case Role::targetsCount:
        return toQmlValue(entry->targetsCount);
    case Role::bytesFreed:
        return toQmlValue(entry->bytesFreed);
    }
    // Reached for roles outside the enum, such as Qt::DisplayRole, which get an invalid QVariant.
    return {};
}

} // namespace kelvane
