/*
 * Serves the held cards to QML as a flat list: the constructor makes the id member each card's
 * identity, and a read finds the card by row and returns the field its role names.
 */
#include "Kelvane/Reports/ReportsCardListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

ReportsCardListModel::ReportsCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &ReportsCardRow::id) {}

int ReportsCardListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would be a card, and cards have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant ReportsCardListModel::data(const QModelIndex& index, int role) const {
    const ReportsCardRow* card = rows_.at(index.row());
    if (card == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(card->id);
    case Role::title:
        return card->title;
    case Role::subject:
        return card->subject;
    case Role::value:
        return card->value;
    case Role::message:
        return card->message;
    case Role::tint:
        return card->tint;
    }
    return {};
}

} // namespace kelvane
