/*
 * Serves the cards held in rows_ to QML as a flat list with one role per card field; a row without
 * a card or an unknown role gives an empty QVariant.
 */
#include "Kelvane/Reports/ReportsSnapshotCardListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

ReportsSnapshotCardListModel::ReportsSnapshotCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &ReportsSnapshotCard::id) {
}

int ReportsSnapshotCardListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a card, and cards have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant ReportsSnapshotCardListModel::data(const QModelIndex& index, int role) const {
    const ReportsSnapshotCard* card = rows_.at(index.row());
    if (card == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(card->id);
    case Role::label:
        return card->label;
    case Role::rootPath:
        return card->rootPath;
    case Role::summary:
        return card->summary;
    case Role::isBaseline:
        return card->isBaseline;
    case Role::isTarget:
        return card->isTarget;
    }
    return {};
}

} // namespace kelvane
