/*
 * Presents a menu's entries to QML as a flat list. Entries need no colour scheme, so they serve as
 * the rows themselves: setEntries() moves the list into rows_ and data() reads it from there.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewMenuListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

DuplicateReviewMenuListModel::DuplicateReviewMenuListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

void DuplicateReviewMenuListModel::setEntries(std::vector<DuplicateReviewMenuEntry> entries) {
    rows_.replace(std::move(entries));
}

int DuplicateReviewMenuListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DuplicateReviewMenuListModel::data(const QModelIndex& index, int role) const {
    const DuplicateReviewMenuEntry* entry = rows_.at(index.row());
    // A row outside the list, such as -1 from an invalid index, gives an empty value.
    if (entry == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(entry->id);
    case Role::title:
        return toQmlValue(entry->title);
    case Role::isEnabled:
        return entry->isEnabled;
    case Role::isSeparator:
        return entry->isSeparator;
    }
    return {};
}

} // namespace kelvane
