#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One item a grouped node of the hover card stands for.
struct DiskMapHiddenItem {
    /// The item's path as bytes: its identity.
    std::string path;
    QString name;
    QString sizeText;

    friend bool operator==(const DiskMapHiddenItem&, const DiskMapHiddenItem&) = default;
};

/// The hidden items of the hovered grouped node, in the order the node stores them.
class DiskMapHiddenItemListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the hover card presenter")

public:
    enum class Role { path = Qt::UserRole + 1, name, sizeText };
    Q_ENUM(Role)

    explicit DiskMapHiddenItemListModel(QObject* parent = nullptr);

    const std::vector<DiskMapHiddenItem>& items() const { return rows_.records(); }
    void setItems(std::vector<DiskMapHiddenItem> items) { rows_.replace(std::move(items)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<DiskMapHiddenItem, std::string DiskMapHiddenItem::*> rows_;
};

/// One crumb of the breadcrumb bar: a folder from the root down to the one shown.
struct DiskMapBreadcrumb {
    std::string path;
    QString name;
    /// The folder shown: green capsule, no chevron after it.
    bool isLast = false;

    friend bool operator==(const DiskMapBreadcrumb&, const DiskMapBreadcrumb&) = default;
};

class DiskMapBreadcrumbListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the disk-map tab presenter")

public:
    enum class Role { path = Qt::UserRole + 1, name, isLast };
    Q_ENUM(Role)

    explicit DiskMapBreadcrumbListModel(QObject* parent = nullptr);

    const std::vector<DiskMapBreadcrumb>& crumbs() const { return rows_.records(); }
    void setCrumbs(std::vector<DiskMapBreadcrumb> crumbs) { rows_.replace(std::move(crumbs)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<DiskMapBreadcrumb, std::string DiskMapBreadcrumb::*> rows_;
};

} // namespace kelvane
