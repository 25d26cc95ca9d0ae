#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <cstddef>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/OperationLogEntry.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// One recorded cleanup as the history of Large Files shows it.
struct LargestCleanupHistoryRow {
    UUID id;
    QString timestampText;
    QString actionText;
    QString itemsText;
    QString bytesText;

    friend bool operator==(const LargestCleanupHistoryRow&,
                           const LargestCleanupHistoryRow&) = default;
};

/// The newest cleanups of the history, at most ten, identified by the entry's id.
class LargestCleanupHistoryListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the Large Files presenter")

public:
    enum class Role {
        timestampText = Qt::UserRole + 1,
        actionText,
        itemsText,
        bytesText,
    };
    Q_ENUM(Role)

    static constexpr std::size_t rowLimit = 10;

    explicit LargestCleanupHistoryListModel(QObject* parent = nullptr);

    /// Shows the first entries of `history` (newest first); the time zone is the system's unless
    /// a test names one.
    void update(const std::vector<OperationLogEntry>& history, LocalizationLookup& lookup,
                std::string_view timeZoneIdentifier = {});

    const std::vector<LargestCleanupHistoryRow>& rows() const { return rows_.records(); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<LargestCleanupHistoryRow, UUID LargestCleanupHistoryRow::*> rows_;
};

} // namespace kelvane
