/*
 * Feeds the Overview's source cards to QML: the cards live in `rows_`, keyed by their `source`,
 * the base class is given the `Role` meta-enum, and `data` maps a role to the matching field of
 * one card.
 */
#include "Kelvane/ScanPipeline/OverviewSourceCardListModel.h"

namespace kelvane {

OverviewSourceCardListModel::OverviewSourceCardListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent),
      rows_(*this, &OverviewSourceCard::source) {}

int OverviewSourceCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant OverviewSourceCardListModel::data(const QModelIndex& index, int role) const {
    const OverviewSourceCard* card = rows_.at(index.row());
    // When the row has no card the answer is an invalid variant, as it is for an unknown role at
    // the end.
    if (card == nullptr)
        return {};
    switch (static_cast<Role>(role)) {
    case Role::source:
        return card->source;
    case Role::title:
        return card->title;
    case Role::subtitle:
        return card->subtitle;
    case Role::pathHint:
        return card->pathHint;
    case Role::systemImage:
        return card->systemImage;
    case Role::tint:
        return card->tint;
    case Role::isSelected:
        return card->isSelected;
    case Role::badge:
        return card->badge;
    case Role::emphasis:
        return card->emphasis;
    }
    return {};
}

} // namespace kelvane
