/*
 * Serves a flat list of strings to Qt views, answering one role, the text.
 */
#include "Kelvane/App/TextListModel.h"

namespace kelvane {

TextListModel::TextListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, std::identity()) {}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // Null when there is no such row; the view then gets an empty QVariant.
    const QString* text = rows_.at(index.row());
    if (text == nullptr || role != static_cast<int>(Role::text))
        return {};
    return *text;
}

} // namespace kelvane
