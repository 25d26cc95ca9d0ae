/*
 * Turns cleanup log entries into ready-made display texts and serves them to QML as a list.
 * update() formats the leading entries with one locale and hands the finished rows to rows_, from
 * which rowCount() and data() answer. Texts are fixed when update() runs, so a change of language
 * needs another call.
 */
#include "Kelvane/DiskAnalysis/LargestItems/LargestCleanupHistoryListModel.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

LargestCleanupHistoryListModel::LargestCleanupHistoryListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &LargestCleanupHistoryRow::id) {}

void LargestCleanupHistoryListModel::update(const std::vector<OperationLogEntry>& history,
                                            LocalizationLookup& lookup,
                                            std::string_view timeZoneIdentifier) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // Both action names are looked up once, before the loop, and shared by the rows.
    const std::string deletion =
        lookup.localizedString("cleanup.action.delete_permanently", "Delete Permanently");
    const std::string move =
        lookup.localizedString("cleanup.action.move_to_trash", "Move to Trash");
    std::vector<LargestCleanupHistoryRow> rows;
    // Takes entries from the front without sorting, so the caller's order decides which are shown:
    // 25 entries give the first 10, 3 give 3.
    const std::size_t shown = std::min(history.size(), rowLimit);
    for (std::size_t index = 0; index < shown; ++index) {
        const OperationLogEntry& entry = history[index];
        rows.push_back({
            entry.id,
            QString::fromStdString(
                abbreviatedDateTimeText(entry.timestamp, locale, timeZoneIdentifier)),
            QString::fromStdString(entry.action == CleanupActionKind::deletePermanently ? deletion
                                                                                        : move),
            QString::fromStdString(pluralText(lookup, "largest.cleanup_history.items_count",
                                              "{count, plural, =1 {# item} other {# items}}",
                                              entry.targetsCount)),
            QString::fromStdString(fileByteCountFormatter(entry.bytesFreed, locale)),
        });
    }
    rows_.replace(std::move(rows));
}

int LargestCleanupHistoryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant LargestCleanupHistoryListModel::data(const QModelIndex& index, int role) const {
    const LargestCleanupHistoryRow* row = rows_.at(index.row());
    // No record for this row, so the view gets an empty QVariant.
    if (row == nullptr)
        return {};
    // The switch has no default; a role outside the enum, such as Qt::DisplayRole, leaves it and
    // reaches the empty result below.
    switch (static_cast<Role>(role)) {
    case Role::timestampText:
        return row->timestampText;
    case Role::actionText:
        return row->actionText;
    case Role::itemsText:
        return row->itemsText;
    case Role::bytesText:
        return row->bytesText;
    }
    return {};
}

} // namespace kelvane
