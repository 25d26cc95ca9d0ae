/*
 * Supplies the QML values that folder member rows add to the shared member list model: file count,
 * state icon and keeper mark. Tints are resolved for the colour scheme passed in.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewFolderMemberListModel.h"

#include "Kelvane/Core/QmlValue.h"

namespace kelvane {

DuplicateReviewFolderMemberListModel::DuplicateReviewFolderMemberListModel(QObject* parent)
    : DuplicateReviewMemberListModel(QMetaEnum::fromType<Role>(), parent) {}

QVariant
DuplicateReviewFolderMemberListModel::modeValue(const DuplicateReviewFolderMemberRow& member,
                                                int role, ColorScheme scheme) const {
    // A row without a keeper mark reads its title, symbol and tint from a default label, so no
    // empty optional is dereferenced; hasKeeperMark tells the two cases apart.
    const DuplicateReviewLabel keeper = member.keeperMark.value_or(DuplicateReviewLabel{});
    switch (static_cast<Role>(role)) {
    case Role::fileCountText:
        return toQmlValue(member.fileCountText);
    case Role::stateSymbol:
        return toQmlValue(member.stateIcon.symbol);
    case Role::stateTint:
        return systemColor(member.stateIcon.tint, scheme);
    case Role::hasKeeperMark:
        return member.keeperMark.has_value();
    case Role::keeperTitle:
        return toQmlValue(keeper.title);
    case Role::keeperSymbol:
        return toQmlValue(keeper.symbol);
    case Role::keeperTint:
        return systemColor(keeper.tint, scheme);
    // Roles not handled above, such as path or chips, give an invalid QVariant here.
    default:
        return {};
    }
}

} // namespace kelvane
