/*
 * Gives QML read access to the tiles, composition cells and summary cards of the plan overview.
 * Each model keeps its records in rows_, and data finds the record by row number, then picks the
 * field by role. A row without a record or a role outside the model's enum yields an empty
 * QVariant.
 */
#include "Kelvane/AppUninstaller/AppUninstallOverviewListModels.h"

#include "Kelvane/Core/QmlValue.h"

#include <QStringList>

namespace kelvane {

// Hands the base the model's own Role enum and tells rows_ which field identifies a row. Tiles
// have no id, so the title does that job here, and tiles in one model should have different
// titles.
AppUninstallMetricTileListModel::AppUninstallMetricTileListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallMetricTile::title) {}

int AppUninstallMetricTileListModel::rowCount(const QModelIndex& parent) const {
    // These are flat lists: a valid parent is itself a row, and rows have no children, so it must
    // report 0.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallMetricTileListModel::data(const QModelIndex& index, int role) const {
    // at gives null for a row it does not have, so an invalid index, whose row is -1, ends in an
    // empty value instead of a bad read.
    const AppUninstallMetricTile* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::tileTitle:
        return toQmlValue(row->title);
    case Role::tileValue:
        return toQmlValue(row->value);
    }
    return {};
}

AppUninstallCompositionCellListModel::AppUninstallCompositionCellListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallCompositionCellDisplay::id) {}

int AppUninstallCompositionCellListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallCompositionCellListModel::data(const QModelIndex& index, int role) const {
    const AppUninstallCompositionCellDisplay* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::title:
        return toQmlValue(row->title);
    case Role::bytesText:
        return toQmlValue(row->bytesText);
    case Role::countText:
        return toQmlValue(row->countText);
    case Role::tint:
        // QColor and double fit a QVariant as they are, unlike the std::string fields, which need
        // toQmlValue.
        return row->tint;
    case Role::barWidth:
        return row->barWidth;
    case Role::barOpacity:
        return row->barOpacity;
    }
    return {};
}

AppUninstallSummaryCardListModel::AppUninstallSummaryCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &AppUninstallSummaryCard::id) {}

int AppUninstallSummaryCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant AppUninstallSummaryCardListModel::data(const QModelIndex& index, int role) const {
    const AppUninstallSummaryCard* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::cardTone:
        return toQmlValue(row->tone);
    case Role::cardTitle:
        return toQmlValue(row->title);
    case Role::cardMessage:
        return toQmlValue(row->message);
    // Copies the std::string list into a QStringList, which QML can use as a list. The order is
    // kept, and no highlights give an empty list.
    case Role::cardHighlights: {
        QStringList highlights;
        for (const std::string& highlight : row->highlights)
            highlights.append(QString::fromStdString(highlight));
        return highlights;
    }
    case Role::hasAction:
        // Tells the view only whether to show a button. Which action it runs stays on this side
        // and is found again from the row number.
        return row->action != AppUninstallSummaryCardAction::none;
    case Role::actionTitle:
        return toQmlValue(row->actionTitle);
    }
    return {};
}

} // namespace kelvane
