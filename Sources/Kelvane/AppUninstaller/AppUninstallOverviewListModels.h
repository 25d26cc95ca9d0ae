/*
 * Declares the list models that carry the rows of the plan overview to QML, with the display
 * record for one composition cell. Whoever holds a model passes a whole new vector to setRows, and
 * the rows_ member takes it over as the new content. QML reads through rowCount and data and
 * cannot create these models itself.
 */
#pragma once

#include "Kelvane/AppUninstaller/AppUninstallMetricTile.h"
#include "Kelvane/AppUninstaller/AppUninstallSummaryCards.h"
#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <string>
#include <vector>

namespace kelvane {

/// The tiles of one row of the plan overview, in order.
class AppUninstallMetricTileListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the plan overview presenter")

public:
    // Starting at Qt::UserRole + 1 keeps the numbers clear of Qt's built-in roles: UserRole is
    // 256, so tileTitle is 257 and tileValue 258. Q_ENUM is required as well, because the
    // constructor calls QMetaEnum::fromType on this enum.
    enum class Role { tileTitle = Qt::UserRole + 1, tileValue };
    Q_ENUM(Role)

    explicit AppUninstallMetricTileListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallMetricTile>& rows() const { return rows_.records(); }
    // Takes the vector by value and moves it on, so a caller that passes a temporary pays for no
    // copy.
    void setRows(std::vector<AppUninstallMetricTile> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The second template argument is the type of the key, a pointer to a string field. The
    // constructor supplies the actual field, the title.
    RecordRows<AppUninstallMetricTile, std::string AppUninstallMetricTile::*> rows_;
};

/// One piece of the composition bar with its legend cell, coloured for the scheme.
struct AppUninstallCompositionCellDisplay {
    // Identifies the cell in rows_ and has no role, so QML does not see it. Keep it the same for
    // the same piece across updates and different between pieces.
    std::string id;
    std::string title;
    std::string bytesText;
    std::string countText;
    QColor tint;
    double barWidth = 0;
    double barOpacity = 0;

    // Compares every field, so a new tint or bar width alone makes two cells unequal even when id
    // and texts match.
    friend bool operator==(const AppUninstallCompositionCellDisplay&,
                           const AppUninstallCompositionCellDisplay&) = default;
};

class AppUninstallCompositionCellListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the plan overview presenter")

public:
    enum class Role { title = Qt::UserRole + 1, bytesText, countText, tint, barWidth, barOpacity };
    Q_ENUM(Role)

    explicit AppUninstallCompositionCellListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallCompositionCellDisplay>& rows() const { return rows_.records(); }
    void setRows(std::vector<AppUninstallCompositionCellDisplay> rows) {
        rows_.replace(std::move(rows));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<AppUninstallCompositionCellDisplay,
               std::string AppUninstallCompositionCellDisplay::*>
        rows_;
};

/// The candidate summary cards, in order; the view passes back the row number of a button.
class AppUninstallSummaryCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the plan overview presenter")

public:
    // A role added here also needs a case in data, or the view gets an empty value for it.
    enum class Role {
        cardTone = Qt::UserRole + 1,
        cardTitle,
        cardMessage,
        cardHighlights,
        hasAction,
        actionTitle
    };
    Q_ENUM(Role)

    explicit AppUninstallSummaryCardListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallSummaryCard>& rows() const { return rows_.records(); }
    // Lets the owner turn a row number from the view back into its card. The result is null for a
    // row that does not exist, so test it first, and do not keep the pointer across setRows, which
    // replaces the rows.
    const AppUninstallSummaryCard* at(int row) const { return rows_.at(row); }
    void setRows(std::vector<AppUninstallSummaryCard> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<AppUninstallSummaryCard, std::string AppUninstallSummaryCard::*> rows_;
};

} // namespace kelvane
