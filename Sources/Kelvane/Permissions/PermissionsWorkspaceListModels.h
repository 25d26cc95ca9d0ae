#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One probed location as its row in the Access Diagnostics section shows it.
struct PermissionDiagnosticRow {
    /// The path's bytes, which the row's actions act on.
    std::string path;
    QString pathText;
    QString title;
    QString summary;
    QString statusLabel;
    QString statusSymbol;
    QColor statusTint;
    QString reason;
    QString impact;
    QString nextStep;
    /// Empty without that button.
    QString primaryLabel;
    QString secondaryLabel;
    /// Why the row's last action showed nothing; empty while there is nothing to tell.
    QString notice;

    friend bool operator==(const PermissionDiagnosticRow&,
                           const PermissionDiagnosticRow&) = default;
};

/// The rows of one group, in the check's order, keyed by path.
class PermissionDiagnosticRowListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Permissions workspace presenter")

public:
    enum class Role {
        path = Qt::UserRole + 1,
        pathText,
        title,
        summary,
        statusLabel,
        statusSymbol,
        statusTint,
        reason,
        impact,
        nextStep,
        primaryLabel,
        secondaryLabel,
        notice,
    };
    Q_ENUM(Role)

    explicit PermissionDiagnosticRowListModel(QObject* parent = nullptr);

    const std::vector<PermissionDiagnosticRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<PermissionDiagnosticRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<PermissionDiagnosticRow, std::string PermissionDiagnosticRow::*> rows_;
};

/// One non-empty group of the Access Diagnostics section, with its rows' model.
struct PermissionDiagnosticGroupRow {
    /// "blockedRequired", "blockedSupplemental", "accessible" or "missing".
    QString groupID;
    QString title;
    QString message;
    QString countText;
    QColor tint;
    PermissionDiagnosticRowListModel* rows = nullptr;

    friend bool operator==(const PermissionDiagnosticGroupRow&,
                           const PermissionDiagnosticGroupRow&) = default;
};

/// The groups that have rows, in section order, keyed by group id.
class PermissionDiagnosticGroupListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Permissions workspace presenter")

public:
    enum class Role { groupID = Qt::UserRole + 1, title, message, countText, tint, rows };
    Q_ENUM(Role)

    explicit PermissionDiagnosticGroupListModel(QObject* parent = nullptr);

    const std::vector<PermissionDiagnosticGroupRow>& groups() const { return rows_.records(); }
    void setGroups(std::vector<PermissionDiagnosticGroupRow> groups) {
        rows_.replace(std::move(groups));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<PermissionDiagnosticGroupRow, QString PermissionDiagnosticGroupRow::*> rows_;
};

/// One folder the user granted, as the granted-folders list shows it.
struct PermissionGrantedFolderRow {
    /// The folder's bytes, which Remove acts on.
    std::string rootPath;
    QString pathText;
    QString sourcesText;

    friend bool operator==(const PermissionGrantedFolderRow&,
                           const PermissionGrantedFolderRow&) = default;
};

/// The granted folders in byte order of their paths, keyed by path.
class PermissionGrantedFolderListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Permissions workspace presenter")

public:
    enum class Role { rootPath = Qt::UserRole + 1, pathText, sourcesText };
    Q_ENUM(Role)

    explicit PermissionGrantedFolderListModel(QObject* parent = nullptr);

    const std::vector<PermissionGrantedFolderRow>& folders() const { return rows_.records(); }
    void setFolders(std::vector<PermissionGrantedFolderRow> folders) {
        rows_.replace(std::move(folders));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<PermissionGrantedFolderRow, std::string PermissionGrantedFolderRow::*> rows_;
};

} // namespace kelvane
