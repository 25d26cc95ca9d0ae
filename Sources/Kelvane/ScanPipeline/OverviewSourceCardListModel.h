#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <vector>

namespace kelvane {

/// One scan-source card of the Overview, as `HomeFirstRunScanSourceCard` shows it.
struct OverviewSourceCard {
    /// The source's case name ("home"): the card's identity and what selecting it stores.
    QString source;
    QString title;
    QString subtitle;
    QString pathHint;
    QString systemImage;
    QColor tint;
    bool isSelected = false;
    /// Empty when the card has no badge.
    QString badge;
    /// "primary" for the full-width home card, "secondary" for the grid.
    QString emphasis;

    friend bool operator==(const OverviewSourceCard&, const OverviewSourceCard&) = default;
};

/// The four cards: home, then developer, custom and system. The rescan menu lists its entries in
/// the same order with the same titles.
class OverviewSourceCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Overview's presenter")

public:
    enum class Role {
        source = Qt::UserRole + 1,
        title,
        subtitle,
        pathHint,
        systemImage,
        tint,
        isSelected,
        badge,
        emphasis
    };
    Q_ENUM(Role)

    explicit OverviewSourceCardListModel(QObject* parent = nullptr);

    const std::vector<OverviewSourceCard>& cards() const { return rows_.records(); }
    void setCards(std::vector<OverviewSourceCard> cards) { rows_.replace(std::move(cards)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<OverviewSourceCard, QString OverviewSourceCard::*> rows_;
};

} // namespace kelvane
