/*
 * Serves issue cards to QML as a flat list. setCards() pairs the cards with a colour scheme and
 * hands the whole new list to rows_, which data() then reads by row and role. Texts and colours
 * are converted on reading, not when the cards are set.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewIssueCardListModel.h"

#include "Kelvane/Core/QmlValue.h"

#include <QStringList>

namespace kelvane {

DuplicateReviewIssueCardListModel::DuplicateReviewIssueCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

void DuplicateReviewIssueCardListModel::setCards(std::vector<DuplicateReviewIssueCard> cards,
                                                 ColorScheme scheme) {
    std::vector<Row> rows;
    rows.reserve(cards.size());
    // The cards were taken by value, so their strings and sample paths can be moved into the rows.
    for (DuplicateReviewIssueCard& card : cards)
        rows.push_back({std::move(card), scheme});
    rows_.replace(std::move(rows));
}

int DuplicateReviewIssueCardListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DuplicateReviewIssueCardListModel::data(const QModelIndex& index, int role) const {
    const Row* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    const DuplicateReviewIssueCard& card = row->card;
    switch (static_cast<Role>(role)) {
    case Role::id:
        return toQmlValue(card.id);
    case Role::title:
        return toQmlValue(card.title);
    case Role::countText:
        return toQmlValue(card.countText);
    case Role::message:
        return toQmlValue(card.message);
    case Role::samplePaths: {
        QStringList paths;
        for (const std::string& path : card.samplePaths)
            paths.append(QString::fromStdString(path));
        return paths;
    }
    case Role::symbol:
        return toQmlValue(card.symbol);
    case Role::tint:
        return systemColor(card.tint, row->scheme);
    }
    // Reached for a role outside the enum, such as Qt::DisplayRole, which is 0 while the roles
    // here start above Qt::UserRole.
    return {};
}

} // namespace kelvane
