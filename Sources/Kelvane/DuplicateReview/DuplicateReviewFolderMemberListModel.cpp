#include "Kelvane/DuplicateReview/DuplicateReviewFolderMemberListModel.h"

#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"

namespace kelvane {

DuplicateReviewFolderMemberListModel::DuplicateReviewFolderMemberListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

void DuplicateReviewFolderMemberListModel::setRows(std::vector<DuplicateReviewFolderMemberRow> rows,
                                                   ColorScheme scheme) {
    std::vector<Row> next;
    next.reserve(rows.size());
    for (DuplicateReviewFolderMemberRow& row : rows)
        next.push_back({std::move(row), scheme});
    rows_.replace(std::move(next));
}

const std::string* DuplicateReviewFolderMemberListModel::pathAt(int row) const {
    const Row* found = rows_.at(row);
    return found != nullptr ? &found->member.path : nullptr;
}

int DuplicateReviewFolderMemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DuplicateReviewFolderMemberListModel::data(const QModelIndex& index, int role) const {
    const Row* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    const DuplicateReviewFolderMemberRow& member = row->member;
    const DuplicateReviewLabel keeper = member.keeperMark.value_or(DuplicateReviewLabel{});
    switch (static_cast<Role>(role)) {
    case Role::path:
        return toQmlValue(member.path);
    case Role::displayName:
        return toQmlValue(member.displayName);
    case Role::fullPath:
        return toQmlValue(member.fullPath);
    case Role::sizeText:
        return toQmlValue(member.sizeText);
    case Role::fileCountText:
        return toQmlValue(member.fileCountText);
    case Role::isMarked:
        return member.isMarked;
    case Role::isCheckEnabled:
        return member.isCheckEnabled;
    case Role::checkToolTip:
        return toQmlValue(member.checkToolTip);
    case Role::stateSymbol:
        return toQmlValue(member.stateIcon.symbol);
    case Role::stateTint:
        return systemColor(member.stateIcon.tint, row->scheme);
    case Role::hasKeeperMark:
        return member.keeperMark.has_value();
    case Role::keeperTitle:
        return toQmlValue(keeper.title);
    case Role::keeperSymbol:
        return toQmlValue(keeper.symbol);
    case Role::keeperTint:
        return systemColor(keeper.tint, row->scheme);
    case Role::chips:
        return qmlChipList(member.chips, row->scheme);
    case Role::isKeepEnabled:
        return member.isKeepEnabled;
    case Role::showsDivider:
        return member.showsDivider;
    }
    return {};
}

} // namespace kelvane
