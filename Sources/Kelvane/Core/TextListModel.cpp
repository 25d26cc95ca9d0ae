/*
 * Serves a flat list of strings to Qt views, with the rows kept in `rows_` and UTF-8 input
 * converted to QString before it replaces them.
 */
#include "Kelvane/Core/TextListModel.h"

namespace kelvane {

TextListModel::TextListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, std::identity()) {}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // Null means there is no text for this row, so it is tested before the dereference below.
    const QString* text = rows_.at(index.row());
    if (text == nullptr || role != static_cast<int>(Role::text))
        return {};
    return *text;
}

void TextListModel::setTextsFromUtf8(const std::vector<std::string>& texts) {
    std::vector<QString> converted;
    converted.reserve(texts.size());
    for (const std::string& text : texts)
        converted.push_back(QString::fromStdString(text));
    setTexts(std::move(converted));
}

} // namespace kelvane
