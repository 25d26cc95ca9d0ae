/*
 * Exposes two flat record lists, the hidden items of a grouped node and the breadcrumbs, to QML by
 * role. Both models keep their records in rows keyed by path, and a setter hands over a whole new
 * list at a time.
 */
#include "Kelvane/DiskAnalysis/DiskMapTextListModels.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

DiskMapHiddenItemListModel::DiskMapHiddenItemListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &DiskMapHiddenItem::path) {
}

int DiskMapHiddenItemListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DiskMapHiddenItemListModel::data(const QModelIndex& index, int role) const {
    const DiskMapHiddenItem* item = rows_.at(index.row());
    if (item == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::path:
        // The path stays bytes until here; the text form may lose bytes that are not UTF-8.
        return QString::fromUtf8(item->path);
    case Role::name:
        return item->name;
    case Role::sizeText:
        return item->sizeText;
    }
    return {};
}

DiskMapBreadcrumbListModel::DiskMapBreadcrumbListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &DiskMapBreadcrumb::path) {
}

int DiskMapBreadcrumbListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DiskMapBreadcrumbListModel::data(const QModelIndex& index, int role) const {
    // A row out of range gives null, answered with an empty QVariant.
    const DiskMapBreadcrumb* crumb = rows_.at(index.row());
    if (crumb == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::path:
        return QString::fromUtf8(crumb->path);
    case Role::name:
        return crumb->name;
    case Role::isLast:
        return crumb->isLast;
    }
    return {};
}

} // namespace kelvane
