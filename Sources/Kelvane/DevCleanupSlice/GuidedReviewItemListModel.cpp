/*
 * Presents guided review items and their selection to QML as a flat list, with one role for each
 * value. The rows are replaced as a whole through setRows, and data and itemAt then read from that
 * one store, where an unknown row gives an empty answer.
 */
#include "Kelvane/DevCleanupSlice/GuidedReviewItemListModel.h"

#include "Kelvane/Core/QmlValue.h"

#include <QStringList>

namespace kelvane {

namespace {

// Takes a pointer to a metadata field so that one function serves all metadata roles. An item
// without metadata gives an invalid QVariant.
template <typename Value>
QVariant metadataValue(const DevProfileGuidedReviewItem& item,
                       std::optional<Value> DevProfileGuidedReviewItem::Metadata::*field) {
    return item.metadata ? toQmlValue((*item.metadata).*field) : QVariant();
}

QStringList qmlTextList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list.push_back(QString::fromStdString(text));
    return list;
}

} // namespace

GuidedReviewItemListModel::GuidedReviewItemListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &rowID) {}

// The pointer refers to the stored row, so it should not be kept across a call of setRows.
const DevProfileGuidedReviewItem* GuidedReviewItemListModel::itemAt(int row) const {
    const GuidedReviewItemRow* found = rows_.at(row);
    return found == nullptr ? nullptr : &found->item;
}

void GuidedReviewItemListModel::setRows(std::vector<GuidedReviewItemRow> rows) {
    rows_.replace(std::move(rows));
}

// Rows of a flat list have no children, so a valid parent gets 0, as Qt expects.
int GuidedReviewItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant GuidedReviewItemListModel::data(const QModelIndex& index, int role) const {
    const GuidedReviewItemRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    using Metadata = DevProfileGuidedReviewItem::Metadata;
    const DevProfileGuidedReviewItem& item = row->item;
    // Views may ask for roles outside this enum; they match no case and end at the empty value
    // below.
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(item.id);
    case Role::title:
        return toQmlValue(item.title);
    case Role::primaryPath:
        return toQmlValue(item.primaryPath);
    case Role::secondaryPaths:
        return qmlTextList(item.secondaryPaths);
    case Role::bytes:
        return toQmlValue(item.bytes);
    case Role::kind:
        return toQmlValue(item.kind);
    case Role::bundleIdentifier:
        return metadataValue(item, &Metadata::bundleIdentifier);
    case Role::schemeName:
        return metadataValue(item, &Metadata::schemeName);
    case Role::creationDate:
        return metadataValue(item, &Metadata::creationDate);
    case Role::sourceGroupName:
        return metadataValue(item, &Metadata::sourceGroupName);
    case Role::runtimeName:
        return metadataValue(item, &Metadata::runtimeName);
    case Role::stateCode:
        return metadataValue(item, &Metadata::stateCode);
    case Role::identifier:
        return metadataValue(item, &Metadata::identifier);
    case Role::buildVersion:
        return metadataValue(item, &Metadata::buildVersion);
    case Role::modelIdentifier:
        return metadataValue(item, &Metadata::modelIdentifier);
    case Role::selected:
        // The selection belongs to the row, not to the review item.
        return toQmlValue(row->selected);
    }
    return {};
}

} // namespace kelvane
