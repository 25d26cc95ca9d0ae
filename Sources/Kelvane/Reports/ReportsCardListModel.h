#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One card of a Reports grid as QML shows it: a metric, a preview signal or a duplicate
/// location, tinted in the screen's scheme.
struct ReportsCardRow {
    /// Stable within one list: the row's identity.
    std::string id;
    QString title;
    QString subject;
    QString value;
    QString message;
    QColor tint;

    friend bool operator==(const ReportsCardRow&, const ReportsCardRow&) = default;
};

/// The cards of one Reports grid, in the order they stand.
class ReportsCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Reports presenter")

public:
    enum class Role { id = Qt::UserRole + 1, title, subject, value, message, tint };
    Q_ENUM(Role)

    explicit ReportsCardListModel(QObject* parent = nullptr);

    const std::vector<ReportsCardRow>& cards() const { return rows_.records(); }
    void setCards(std::vector<ReportsCardRow> cards) { rows_.replace(std::move(cards)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<ReportsCardRow, std::string ReportsCardRow::*> rows_;
};

} // namespace kelvane
