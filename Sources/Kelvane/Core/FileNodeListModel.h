#pragma once

#include "DomainModels/FileNode.h"
#include "Kelvane/Core/RecordListModel.h"

namespace kelvane {

/// A list of scanned items a view shows (largest items, preview, top found, the collector), one
/// role per field of FileNode and of its flags, identified by the node's id.
class FileNodeListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a slice")

public:
    enum class Role {
        id = Qt::UserRole + 1,
        parentID,
        path,
        name,
        sizeInBytes,
        kind,
        modifiedAt,
        isAccessible,
        isPackage,
    };
    Q_ENUM(Role)

    explicit FileNodeListModel(QObject* parent = nullptr);

    const std::vector<FileNode>& nodes() const { return rows_.records(); }
    void setNodes(std::vector<FileNode> nodes);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<FileNode, UUID FileNode::*> rows_;
};

} // namespace kelvane
