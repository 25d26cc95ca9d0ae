#include "Kelvane/DuplicateReview/DuplicateReviewFileMemberListModel.h"

#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"

namespace kelvane {

DuplicateReviewFileMemberListModel::DuplicateReviewFileMemberListModel(QObject* parent)
    : RecordListModel(QMetaEnum::fromType<Role>(), parent), rows_(*this, &identity) {}

void DuplicateReviewFileMemberListModel::setRows(std::vector<DuplicateReviewFileMemberRow> rows,
                                                 ColorScheme scheme) {
    std::vector<Row> next;
    next.reserve(rows.size());
    for (DuplicateReviewFileMemberRow& row : rows)
        next.push_back({std::move(row), scheme});
    rows_.replace(std::move(next));
}

const std::string* DuplicateReviewFileMemberListModel::pathAt(int row) const {
    const Row* found = rows_.at(row);
    return found != nullptr ? &found->member.path : nullptr;
}

int DuplicateReviewFileMemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.count();
}

QVariant DuplicateReviewFileMemberListModel::data(const QModelIndex& index, int role) const {
    const Row* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    const DuplicateReviewFileMemberRow& member = row->member;
    switch (static_cast<Role>(role)) {
    case Role::path:
        return toQmlValue(member.path);
    case Role::displayName:
        return toQmlValue(member.displayName);
    case Role::fullPath:
        return toQmlValue(member.fullPath);
    case Role::sizeText:
        return toQmlValue(member.sizeText);
    case Role::dateText:
        return toQmlValue(member.dateText);
    case Role::isChecked:
        return member.isChecked;
    case Role::isCheckEnabled:
        return member.isCheckEnabled;
    case Role::checkToolTip:
        return toQmlValue(member.checkToolTip);
    case Role::isMarked:
        return member.isMarked;
    case Role::isKeepEnabled:
        return member.isKeepEnabled;
    case Role::badgeTitle:
        return toQmlValue(member.badge.title);
    case Role::badgeSymbol:
        return toQmlValue(member.badge.symbol);
    case Role::badgeTint:
        return systemColor(member.badge.tint, row->scheme);
    case Role::chips:
        return qmlChipList(member.chips, row->scheme);
    case Role::blockedExplanation:
        return toQmlValue(member.blockedExplanation);
    case Role::showsDivider:
        return member.showsDivider;
    case Role::canRevealInDiskMap:
        return member.canRevealInDiskMap;
    }
    return {};
}

} // namespace kelvane
