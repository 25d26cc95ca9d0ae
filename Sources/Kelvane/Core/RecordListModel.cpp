/*
 * Supplies what the list models share: role names read from the enumeration given at construction,
 * and countChanged.
 */
#include "Kelvane/Core/RecordListModel.h"

namespace kelvane {

RecordListModel::RecordListModel(QMetaEnum roles, QObject* parent)
    : QAbstractListModel(parent), roles_(roles) {
    // Inserts, removals and resets can alter the count; moves and data changes cannot, so they are
    // not connected.
    for (const auto rowsChanged : {&RecordListModel::rowsInserted, &RecordListModel::rowsRemoved})
        connect(this, rowsChanged, this, &RecordListModel::countChanged);
    connect(this, &RecordListModel::modelReset, this, &RecordListModel::countChanged);
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int index = 0; index < roles_.keyCount(); ++index)
        names.insert(roles_.value(index), roles_.key(index));
    return names;
}

} // namespace kelvane
