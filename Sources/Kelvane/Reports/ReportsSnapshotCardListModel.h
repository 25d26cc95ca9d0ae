#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <vector>

namespace kelvane {

/// One checkpoint of the snapshot timeline as QML shows it; its buttons address it by index.
struct ReportsSnapshotCard {
    UUID id;
    QString label;
    QString rootPath;
    QString summary;
    bool isBaseline = false;
    bool isTarget = false;

    friend bool operator==(const ReportsSnapshotCard&, const ReportsSnapshotCard&) = default;
};

/// The timeline's cards, newest capture first.
class ReportsSnapshotCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Reports presenter")

public:
    enum class Role { id = Qt::UserRole + 1, label, rootPath, summary, isBaseline, isTarget };
    Q_ENUM(Role)

    explicit ReportsSnapshotCardListModel(QObject* parent = nullptr);

    const std::vector<ReportsSnapshotCard>& cards() const { return rows_.records(); }
    void setCards(std::vector<ReportsSnapshotCard> cards) { rows_.replace(std::move(cards)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<ReportsSnapshotCard, UUID ReportsSnapshotCard::*> rows_;
};

} // namespace kelvane
