#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QColor>
#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One row of the guided review list: a group's heading, or one review item with its
/// selection. Texts are display texts (a name that is not UTF-8 shows replacement characters);
/// the presenter acts on the item through `key`, which keeps its bytes.
struct DevCleanupGuidedReviewRow {
    /// "group:<group id>" or the review item's id.
    std::string key;
    bool isGroupHeader = false;
    /// The item's row in the slice's guided review rows; -1 for a heading.
    int itemRow = -1;
    QString title;
    /// A heading's count and size; an item's summary line.
    QString summary;
    QString kindLabel;
    QColor kindTint;
    QString sizeText;
    QString pathText;
    QString detailLine;
    /// The Safe badge of a package-cache folder; empty without one.
    QString badgeText;
    bool selected = false;
    QColor tint;

    friend bool operator==(const DevCleanupGuidedReviewRow&,
                           const DevCleanupGuidedReviewRow&) = default;
};

/// The review rows of the guided apply sheet, keyed by group and item.
class DevCleanupGuidedReviewRowListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the guided apply presenter")

public:
    enum class Role {
        key = Qt::UserRole + 1,
        isGroupHeader,
        title,
        summary,
        kindLabel,
        kindTint,
        sizeText,
        pathText,
        detailLine,
        badgeText,
        selected,
        tint,
    };
    Q_ENUM(Role)

    explicit DevCleanupGuidedReviewRowListModel(QObject* parent = nullptr);

    const std::vector<DevCleanupGuidedReviewRow>& rows() const { return rows_.records(); }
    void setRows(std::vector<DevCleanupGuidedReviewRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<DevCleanupGuidedReviewRow, std::string DevCleanupGuidedReviewRow::*> rows_;
};

} // namespace kelvane
