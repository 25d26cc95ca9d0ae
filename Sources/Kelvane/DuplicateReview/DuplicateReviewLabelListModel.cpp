/*
 * Keeps a list of tinted labels for QML in two forms: the rows, each with its colour already
 * resolved, and the plain labels that labels() returns. setLabels() replaces both together, and
 * data() reads only the rows. qmlChipList() serves labels nested inside another model's row, where
 * a plain list of maps takes the place of a model.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"

#include "Kelvane/Core/QmlValue.h"

#include <QVariantMap>

namespace kelvane {

// The map keys are the names a QML delegate reads from modelData, so renaming one here breaks the
// delegate without a compile error.
QVariantList qmlChipList(const std::vector<DuplicateReviewLabel>& chips, ColorScheme scheme) {
    QVariantList list;
    for (const DuplicateReviewLabel& chip : chips)
        list.append(QVariantMap{{QStringLiteral("title"), toQmlValue(chip.title)},
                                {QStringLiteral("symbol"), toQmlValue(chip.symbol)},
                                {QStringLiteral("tint"), systemColor(chip.tint, scheme)}});
    return list;
}

DuplicateReviewLabelListModel::DuplicateReviewLabelListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

void DuplicateReviewLabelListModel::setLabels(std::vector<DuplicateReviewLabel> labels,
                                              ColorScheme scheme) {
    std::vector<Row> rows;
    rows.reserve(labels.size());
    // Labels are copied, not moved, because the list itself is still needed for labels_ below. The
    // tint is resolved now, so a new scheme needs another setLabels() call.
    for (const DuplicateReviewLabel& label : labels)
        rows.push_back({label, systemColor(label.tint, scheme)});
    // Set before the rows change, so labels() already gives the new list to code that reacts to
    // the row change.
    labels_ = std::move(labels);
    rows_.replace(std::move(rows));
}

int DuplicateReviewLabelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DuplicateReviewLabelListModel::data(const QModelIndex& index, int role) const {
    const Row* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(row->label.id);
    case Role::title:
        return toQmlValue(row->label.title);
    case Role::detail:
        return toQmlValue(row->label.detail);
    case Role::status:
        return toQmlValue(row->label.status);
    case Role::symbol:
        return toQmlValue(row->label.symbol);
    case Role::tint:
        return row->tint;
    case Role::fraction:
        return row->label.fraction;
    }
    return {};
}

} // namespace kelvane
