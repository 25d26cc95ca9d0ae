/*
 * Feeds the running operations to QML: setStatuses replaces the whole list through rows_, which
 * tells rows apart by the operation's id string, and data picks the field for the asked role.
 */
#include "Kelvane/Core/ActiveOperationStatusListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

ActiveOperationStatusListModel::ActiveOperationStatusListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &ActiveOperationStatus::id) {}

void ActiveOperationStatusListModel::setStatuses(std::vector<ActiveOperationStatus> statuses) {
    rows_.replace(std::move(statuses));
}

int ActiveOperationStatusListModel::rowCount(const QModelIndex& parent) const {
    // Zero under a valid parent keeps views from treating an operation as a branch with children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant ActiveOperationStatusListModel::data(const QModelIndex& index, int role) const {
    const ActiveOperationStatus* status = rows_.at(index.row());
    // An index without a record, such as the invalid one with row -1, gets an empty value.
    if (status == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(status->id);
    case Role::title:
        return toQmlValue(status->title);
    case Role::detail:
        return toQmlValue(status->detail);
    case Role::isCancellable:
        return toQmlValue(status->isCancellable);
    }
    return {};
}

} // namespace kelvane
