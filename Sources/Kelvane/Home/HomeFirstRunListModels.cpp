/*
 * Exposes checklist rows, feature cards and workflow steps to QML as three flat list models built
 * to one pattern. Each hands its Role enum to RecordListModel and keeps its records in rows_,
 * which is told which field identifies a record; data then finds the record by row and picks the
 * field by role.
 */
#include "Kelvane/Home/HomeFirstRunListModels.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// The Role enum is read through Qt's meta-object system, so it must stay registered there.
HomeFirstRunChecklistListModel::HomeFirstRunChecklistListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &HomeFirstRunChecklistRow::id) {}

int HomeFirstRunChecklistListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a view is asking for children of a row. Qt expects 0 there for a flat
    // list.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeFirstRunChecklistListModel::data(const QModelIndex& index, int role) const {
    const HomeFirstRunChecklistRow* row = rows_.at(index.row());
    // No record for this row yields an invalid QVariant, so the pointer is never dereferenced when
    // null.
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        // The id goes through toQmlValue, unlike the other fields, which are returned as they are.
        return toQmlValue(row->id);
    case Role::title:
        return row->title;
    case Role::message:
        return row->message;
    case Role::systemImage:
        return row->systemImage;
    case Role::tint:
        return row->tint;
    case Role::status:
        return row->status;
    case Role::statusTitle:
        return row->statusTitle;
    case Role::badge:
        return row->badge;
    case Role::actionTargets:
        return row->actionTargets;
    case Role::actionTitles:
        return row->actionTitles;
    case Role::actionSymbols:
        return row->actionSymbols;
    }
    // Reached by roles without a case, such as Qt's built-in display role. A role added to the
    // enum also ends here until it gets a case.
    return {};
}

HomeFirstRunCardListModel::HomeFirstRunCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &HomeFirstRunCard::id) {}

int HomeFirstRunCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeFirstRunCardListModel::data(const QModelIndex& index, int role) const {
    const HomeFirstRunCard* card = rows_.at(index.row());
    if (card == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(card->id);
    case Role::title:
        return card->title;
    case Role::subtitle:
        return card->subtitle;
    case Role::systemImage:
        return card->systemImage;
    case Role::tint:
        return card->tint;
    case Role::badge:
        return card->badge;
    }
    return {};
}

// Steps are identified by their number, so two steps should not share one.
HomeFirstRunStepListModel::HomeFirstRunStepListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &HomeFirstRunStep::number) {}

int HomeFirstRunStepListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant HomeFirstRunStepListModel::data(const QModelIndex& index, int role) const {
    const HomeFirstRunStep* step = rows_.at(index.row());
    if (step == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::number:
        // Returned without toQmlValue, unlike the ids of the other two models.
        return step->number;
    case Role::title:
        return step->title;
    case Role::subtitle:
        return step->subtitle;
    }
    return {};
}

} // namespace kelvane
