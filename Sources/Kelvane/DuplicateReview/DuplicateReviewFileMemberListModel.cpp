/*
 * Supplies the member row values particular to file groups, on top of the shared member list
 * model.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFileMemberListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

// QMetaEnum::fromType works only for a registered enum, so Role has to keep its Q_ENUM.
DuplicateReviewFileMemberListModel::DuplicateReviewFileMemberListModel(QObject* parent)
    : DuplicateReviewMemberListModel(QMetaEnum::fromType<Role>(), parent) {}

// Tints are resolved against the scheme passed in, not stored in the row. A role without a case
// here, such as path or chips, yields an invalid QVariant.
QVariant DuplicateReviewFileMemberListModel::modeValue(const DuplicateReviewFileMemberRow& member,
                                                       int role, ColorScheme scheme) const {
    switch (static_cast<Role>(role)) {
    case Role::dateText:
        return toQmlValue(member.dateText);
    case Role::isChecked:
        return member.isChecked;
    case Role::badgeTitle:
        return toQmlValue(member.badge.title);
    case Role::badgeSymbol:
        return toQmlValue(member.badge.symbol);
    case Role::badgeTint:
        return systemColor(member.badge.tint, scheme);
    case Role::blockedExplanation:
        return toQmlValue(member.blockedExplanation);
    case Role::canRevealInDiskMap:
        return member.canRevealInDiskMap;
    default:
        return {};
    }
}

} // namespace kelvane
