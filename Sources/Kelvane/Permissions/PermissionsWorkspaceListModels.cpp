/*
 * Exposes permission rows, their groups and the granted folders to QML as three flat list models.
 * Each model keeps its records in a keyed RecordRows and answers data() by turning a role number
 * into one field of the record. The group model nests the others' level: a group's `rows` role
 * hands out the row model that holds its locations.
 */
#include "Kelvane/Permissions/PermissionsWorkspaceListModels.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

PermissionDiagnosticRowListModel::PermissionDiagnosticRowListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PermissionDiagnosticRow::path) {}

int PermissionDiagnosticRowListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a row is being asked for children; a flat list has none.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PermissionDiagnosticRowListModel::data(const QModelIndex& index, int role) const {
    const PermissionDiagnosticRow* row = rows_.at(index.row());
    // An index that matches no record gives an empty QVariant.
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::path:
        // The path is a std::string of raw bytes, so it needs a conversion that the QString fields
        // do not.
        return toQmlValue(row->path);
    case Role::pathText:
        return row->pathText;
    case Role::title:
        return row->title;
    case Role::summary:
        return row->summary;
    case Role::statusLabel:
        return row->statusLabel;
    case Role::statusSymbol:
        return row->statusSymbol;
    case Role::statusTint:
        return row->statusTint;
    case Role::reason:
        return row->reason;
    case Role::impact:
        return row->impact;
    case Role::nextStep:
        return row->nextStep;
    case Role::primaryLabel:
        return row->primaryLabel;
    case Role::secondaryLabel:
        return row->secondaryLabel;
    case Role::notice:
        return row->notice;
    }
    // Reached for roles outside the enum, such as Qt::DisplayRole, which is 0 while these start at
    // Qt::UserRole + 1.
    return {};
}

PermissionDiagnosticGroupListModel::PermissionDiagnosticGroupListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PermissionDiagnosticGroupRow::groupID) {}

int PermissionDiagnosticGroupListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PermissionDiagnosticGroupListModel::data(const QModelIndex& index, int role) const {
    const PermissionDiagnosticGroupRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::groupID:
        return row->groupID;
    case Role::title:
        return row->title;
    case Role::message:
        return row->message;
    case Role::countText:
        return row->countText;
    case Role::tint:
        return row->tint;
    case Role::rows:
        // Passed as a QObject pointer, still owned elsewhere. Group records compare this pointer
        // and not the rows behind it, so a change inside the nested model leaves the group record
        // equal.
        return QVariant::fromValue(static_cast<QObject*>(row->rows));
    }
    return {};
}

PermissionGrantedFolderListModel::PermissionGrantedFolderListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &PermissionGrantedFolderRow::rootPath) {}

int PermissionGrantedFolderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant PermissionGrantedFolderListModel::data(const QModelIndex& index, int role) const {
    const PermissionGrantedFolderRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::rootPath:
        return toQmlValue(row->rootPath);
    case Role::pathText:
        return row->pathText;
    case Role::sourcesText:
        return row->sourcesText;
    }
    return {};
}

} // namespace kelvane
