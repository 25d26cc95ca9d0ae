/*
 * Serves five flat lists of Overview records to QML, one model class for each record type. The
 * models share one pattern: the constructor passes the Role enum to RecordListModel and ties the
 * row store rows_ to the model and to the field that identifies a record. After that, rowCount and
 * data just read rows_, which the setters in the header replace as a whole. A new field of a
 * record needs a new role and a new case in that model's data.
 */
#include "Kelvane/DiskAnalysis/OverviewResultListModels.h"

namespace kelvane {

// The row store receives the model itself, which works because the RecordListModel base is
// constructed before the member rows_.
OverviewMetricCardListModel::OverviewMetricCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewMetricCard::metricID) {}

int OverviewMetricCardListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means that a view asks for the children of a row. A flat list has none, so
    // the answer is 0 there and the row total at the root.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewMetricCardListModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, which is passed on as it is; a null record ends in an invalid
    // QVariant.
    const OverviewMetricCard* card = rows_.at(index.row());
    if (card == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::metricID:
        return card->metricID;
    case Role::title:
        return card->title;
    case Role::value:
        return card->value;
    case Role::tint:
        return card->tint;
    }
    // Reached for roles outside the enum, such as Qt::DisplayRole, which match no case.
    return {};
}

OverviewVisibleItemListModel::OverviewVisibleItemListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewVisibleItem::nodeID) {}

int OverviewVisibleItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewVisibleItemListModel::data(const QModelIndex& index, int role) const {
    const OverviewVisibleItem* item = rows_.at(index.row());
    if (item == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::nodeID:
        return item->nodeID;
    case Role::name:
        return item->name;
    case Role::path:
        return item->path;
    case Role::sizeText:
        return item->sizeText;
    case Role::isLast:
        return item->isLast;
    }
    return {};
}

// Findings are told apart by findingID, so two findings with the same title remain different
// records.
OverviewFindingListModel::OverviewFindingListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewFindingRow::findingID) {}

int OverviewFindingListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewFindingListModel::data(const QModelIndex& index, int role) const {
    const OverviewFindingRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::findingID:
        return row->findingID;
    case Role::title:
        return row->title;
    case Role::subtitle:
        return row->subtitle;
    case Role::bytesText:
        return row->bytesText;
    case Role::systemImage:
        return row->systemImage;
    case Role::isLast:
        return row->isLast;
    }
    return {};
}

// The raw value is the identity here, which is why the presenter removes repeated destinations
// before it builds the buttons.
OverviewDestinationListModel::OverviewDestinationListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewDestinationButton::rawValue) {}

int OverviewDestinationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewDestinationListModel::data(const QModelIndex& index, int role) const {
    const OverviewDestinationButton* destination = rows_.at(index.row());
    if (destination == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::rawValue:
        return destination->rawValue;
    case Role::title:
        return destination->title;
    case Role::isPrimary:
        return destination->isPrimary;
    }
    return {};
}

// Keyed by an int, unlike the other four models, because warning texts may repeat.
OverviewWarningListModel::OverviewWarningListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewWarningRow::position) {}

int OverviewWarningListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewWarningListModel::data(const QModelIndex& index, int role) const {
    const OverviewWarningRow* warning = rows_.at(index.row());
    if (warning == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::position:
        return warning->position;
    case Role::text:
        return warning->text;
    }
    return {};
}

} // namespace kelvane
