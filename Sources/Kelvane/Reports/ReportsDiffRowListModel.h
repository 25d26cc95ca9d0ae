#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One comparison row as QML shows it. The row's actions address it by its index, so its path
/// stays bytes (only `pathText` may show replacement characters).
struct ReportsDiffRow {
    /// The entry's path as stored: the row's identity.
    std::string path;
    QString title;
    QString pathText;
    QString changeKindLabel;
    QString deltaText;
    QString oldSizeText;
    QString newSizeText;
    QColor tint;
    bool canDrillInto = false;
    /// "Path no longer exists: …" after Show in Files found the path gone; empty otherwise.
    QString missingNote;

    friend bool operator==(const ReportsDiffRow&, const ReportsDiffRow&) = default;
};

/// The rows of the comparison level shown, in the order the comparison gives them.
class ReportsDiffRowListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Reports presenter")

public:
    enum class Role {
        title = Qt::UserRole + 1,
        pathText,
        changeKindLabel,
        deltaText,
        oldSizeText,
        newSizeText,
        tint,
        canDrillInto,
        missingNote,
    };
    Q_ENUM(Role)

    explicit ReportsDiffRowListModel(QObject* parent = nullptr);

    const std::vector<ReportsDiffRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<ReportsDiffRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<ReportsDiffRow, std::string ReportsDiffRow::*> rows_;
};

} // namespace kelvane
