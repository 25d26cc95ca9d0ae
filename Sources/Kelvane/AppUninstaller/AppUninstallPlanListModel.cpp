/*
 * Exposes the panel's rows to QML by role, reading each value from the record that the shared row
 * store holds at that index.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// The row store gets the model itself and the id member as the key by which records are told
// apart, so ids must be unique within the list.
AppUninstallPlanListModel::AppUninstallPlanListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallPlanListRow::id) {}

// A flat list: a valid parent is a row, and rows have no children.
int AppUninstallPlanListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallPlanListModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, for which there is no record, so the answer is an empty
    // variant.
    const AppUninstallPlanListRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::kind:
        return toQmlValue(row->kind);
    case Role::sectionTint:
        return toQmlValue(row->sectionTint);
    case Role::tint:
        return toQmlValue(row->tint);
    case Role::title:
        return toQmlValue(row->title);
    case Role::countText:
        return toQmlValue(row->countText);
    case Role::statusText:
        return toQmlValue(row->statusText);
    case Role::pathText:
        return toQmlValue(row->pathText);
    case Role::explanation:
        return toQmlValue(row->explanation);
    case Role::appManagementHint:
        return toQmlValue(row->appManagementHint);
    case Role::sizeText:
        return toQmlValue(row->sizeText);
    case Role::noteText:
        return toQmlValue(row->noteText);
    case Role::revealTitle:
        return toQmlValue(row->revealTitle);
    case Role::isSelected:
        return row->isSelected;
    case Role::isToggleEnabled:
        return row->isToggleEnabled;
    case Role::canReveal:
        return row->canReveal;
    case Role::endsSection:
        return row->endsSection;
    case Role::endsPanel:
        return row->endsPanel;
    }
    // Roles outside the enumeration, such as Qt::DisplayRole, end here.
    return {};
}

} // namespace kelvane
