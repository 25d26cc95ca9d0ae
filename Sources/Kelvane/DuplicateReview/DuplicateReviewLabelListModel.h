#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <vector>

namespace kelvane {

/// The tinted labels of one list of the Duplicate Review screen, in the order they stand; tints
/// in the colour scheme the presenter gives.
class DuplicateReviewLabelListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a Duplicate Review presenter")

public:
    enum class Role { id = Qt::UserRole + 1, title, detail, status, symbol, tint, fraction };
    Q_ENUM(Role)

    explicit DuplicateReviewLabelListModel(QObject* parent = nullptr);

    const std::vector<DuplicateReviewLabel>& labels() const { return labels_; }
    void setLabels(std::vector<DuplicateReviewLabel> labels, ColorScheme scheme);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        DuplicateReviewLabel label;
        QColor tint;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static const std::string& identity(const Row& row) { return row.label.id; }

    RecordRows<Row, const std::string& (*)(const Row&)> rows_;
    std::vector<DuplicateReviewLabel> labels_;
};

/// Chips inside a list row, for a Repeater over `modelData`: title, symbol and tint of each.
QVariantList qmlChipList(const std::vector<DuplicateReviewLabel>& chips, ColorScheme scheme);

} // namespace kelvane
