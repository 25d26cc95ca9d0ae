/*
 * Answers QML's reads of the comparison rows: a row is found by its index and one field is
 * returned per role. The path is the rows' identity and has no role, so QML gets only its display
 * form, pathText.
 */
#include "Kelvane/Reports/ReportsDiffRowListModel.h"

namespace kelvane {

ReportsDiffRowListModel::ReportsDiffRowListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &ReportsDiffRow::path) {}

int ReportsDiffRowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant ReportsDiffRowListModel::data(const QModelIndex& index, int role) const {
    const ReportsDiffRow* row = rows_.at(index.row());
    // A null row means the index matches no record, and the view then gets an invalid QVariant.
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::title:
        return row->title;
    case Role::pathText:
        return row->pathText;
    case Role::changeKindLabel:
        return row->changeKindLabel;
    case Role::deltaText:
        return row->deltaText;
    case Role::oldSizeText:
        return row->oldSizeText;
    case Role::newSizeText:
        return row->newSizeText;
    case Role::tint:
        return row->tint;
    case Role::canDrillInto:
        return row->canDrillInto;
    case Role::missingNote:
        return row->missingNote;
    }
    return {};
}

} // namespace kelvane
