/*
 * Presents HomeMetric records to QML as a flat list, with RecordRows holding them and data()
 * mapping each role to one field.
 */
#include "Kelvane/Home/HomeMetricListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

HomeMetricListModel::HomeMetricListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &HomeMetric::id) {}

int HomeMetricListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for children of a row, which a flat list doesn't have.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeMetricListModel::data(const QModelIndex& index, int role) const {
    const HomeMetric* metric = rows_.at(index.row());
    if (metric == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(metric->id);
    case Role::title:
        return metric->title;
    case Role::value:
        return metric->value;
    case Role::tint:
        return metric->tint;
    }
    return {};
}

} // namespace kelvane
