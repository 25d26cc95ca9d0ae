/*
 * Serves a flat list of scanned items to views, one field per role. The rows object holds the
 * records and is given the model and the id member; the count and the data are both read from it.
 */
#include "Kelvane/Core/FileNodeListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

FileNodeListModel::FileNodeListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &FileNode::id) {}

void FileNodeListModel::setNodes(std::vector<FileNode> nodes) {
    rows_.replace(std::move(nodes));
}

int FileNodeListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant FileNodeListModel::data(const QModelIndex& index, int role) const {
    const FileNode* node = rows_.at(index.row());
    // No record at that row gives an empty value.
    if (node == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(node->id);
    case Role::parentID:
        return toQmlValue(node->parentID);
    case Role::path:
        return toQmlValue(node->path);
    case Role::name:
        return toQmlValue(node->name);
    case Role::sizeInBytes:
        return toQmlValue(node->sizeInBytes);
    case Role::kind:
        return toQmlValue(node->kind);
    case Role::modifiedAt:
        return toQmlValue(node->modifiedAt);
    case Role::isAccessible:
        return toQmlValue(node->flags.isAccessible);
    case Role::isPackage:
        return toQmlValue(node->flags.isPackage);
    }
    // Roles outside the enum, such as Qt::DisplayRole, end here.
    return {};
}

} // namespace kelvane
