/*
 * Implements three flat list models on one pattern: RecordRows holds the records and identifies
 * each by the member passed to it, while data() maps a role to a field. The setters replace the
 * whole record list, so callers hand over complete lists, not single edits.
 */
#include "Kelvane/Home/HomeReturningListModels.h"

namespace kelvane {

// The Role enum is handed to the base as meta-object data, which is why it must stay registered
// with Q_ENUM.
HomeActionButtonListModel::HomeActionButtonListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &HomeActionButton::actionName) {}

int HomeActionButtonListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeActionButtonListModel::data(const QModelIndex& index, int role) const {
    const HomeActionButton* button = rows_.at(index.row());
    // A row without a record gives an invalid QVariant, as does a role outside the enum, such as
    // Qt::DisplayRole.
    if (button == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::actionName:
        return button->actionName;
    case Role::title:
        return button->title;
    case Role::prominent:
        return button->prominent;
    case Role::isEnabled:
        return button->isEnabled;
    }
    return {};
}

// Rows are identified by destination, so a list should hold each destination once.
HomeQuickActionListModel::HomeQuickActionListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &HomeQuickActionTile::destination) {}

int HomeQuickActionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeQuickActionListModel::data(const QModelIndex& index, int role) const {
    const HomeQuickActionTile* tile = rows_.at(index.row());
    if (tile == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::destination:
        return tile->destination;
    case Role::title:
        return tile->title;
    case Role::subtitle:
        return tile->subtitle;
    case Role::systemImage:
        return tile->systemImage;
    case Role::isEnabled:
        return tile->isEnabled;
    }
    return {};
}

// Identity rests on the key and not the displayed title, so a translated caption still belongs to
// the same row.
HomeResultMetricListModel::HomeResultMetricListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &HomeResultMetric::key) {}

int HomeResultMetricListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeResultMetricListModel::data(const QModelIndex& index, int role) const {
    const HomeResultMetric* metric = rows_.at(index.row());
    if (metric == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::key:
        return metric->key;
    case Role::title:
        return metric->title;
    case Role::value:
        return metric->value;
    }
    return {};
}

} // namespace kelvane
