/*
 * Declares the list model whose rows join an issue card with the scheme its tint is resolved in.
 */
#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesSection.h"

#include <vector>

namespace kelvane {

/// The issue cards of the access and policy notes, keyed by their ids; tints in the presenter's
/// colour scheme.
class DuplicateReviewIssueCardListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the issues presenter")

public:
    // Starting above Qt::UserRole keeps clear of Qt's own roles: id is 257, title 258 and so on up
    // to tint at 263.
    enum class Role { id = Qt::UserRole + 1, title, countText, message, samplePaths, symbol, tint };
    Q_ENUM(Role)

    explicit DuplicateReviewIssueCardListModel(QObject* parent = nullptr);

    void setCards(std::vector<DuplicateReviewIssueCard> cards, ColorScheme scheme);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The scheme takes part in the comparison, so the same card under another scheme makes an
    // unequal row and its new tint counts as a change.
    struct Row {
        DuplicateReviewIssueCard card;
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static const std::string& identity(const Row& row) { return row.card.id; }

    RecordRows<Row, const std::string& (*)(const Row&)> rows_;
};

} // namespace kelvane
