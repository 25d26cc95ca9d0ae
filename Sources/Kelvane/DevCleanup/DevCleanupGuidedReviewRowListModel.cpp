/*
 * Serves the review rows to QML as a flat list, answering each request for a row and a role with
 * one field of the stored record. The rows are held by a member tied to this model and to the
 * record's key, and setRows replaces them as a whole.
 */
#include "Kelvane/DevCleanup/DevCleanupGuidedReviewRowListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

DevCleanupGuidedReviewRowListModel::DevCleanupGuidedReviewRowListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &DevCleanupGuidedReviewRow::key) {}

int DevCleanupGuidedReviewRowListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DevCleanupGuidedReviewRowListModel::data(const QModelIndex& index, int role) const {
    const DevCleanupGuidedReviewRow* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::key:
        // The key is the one std::string among the fields, so it alone needs converting.
        return toQmlValue(row->key);
    case Role::isGroupHeader:
        return row->isGroupHeader;
    case Role::title:
        return row->title;
    case Role::summary:
        return row->summary;
    case Role::kindLabel:
        return row->kindLabel;
    case Role::kindTint:
        return row->kindTint;
    case Role::sizeText:
        return row->sizeText;
    case Role::pathText:
        return row->pathText;
    case Role::detailLine:
        return row->detailLine;
    case Role::badgeText:
        return row->badgeText;
    case Role::selected:
        return row->selected;
    case Role::tint:
        return row->tint;
    }
    return {};
}

} // namespace kelvane
