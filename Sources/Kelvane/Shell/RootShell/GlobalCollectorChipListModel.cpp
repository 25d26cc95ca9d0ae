/*
 * Backs a flat Qt list of chips: `rows_` holds the records, identified by their path, and `data`
 * picks one text of a row's chip by role.
 */
#include "Kelvane/Shell/RootShell/GlobalCollectorChipListModel.h"

namespace kelvane {

GlobalCollectorChipListModel::GlobalCollectorChipListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

int GlobalCollectorChipListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a chip, which has no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant GlobalCollectorChipListModel::data(const QModelIndex& index, int role) const {
    const GlobalCollectorChip* chip = rows_.at(index.row());
    if (chip == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::path:
        return chip->path;
    case Role::name:
        return chip->name;
    case Role::sizeText:
        return chip->sizeText;
    }
    return {};
}

} // namespace kelvane
