/*
 * Answers the roles that file and folder member rows share, and leaves the others to the subclass.
 * The template body lives here and not in the header, so the two instantiations at the end are
 * what give the subclasses their data().
 */
#include "Kelvane/DuplicateReview/DuplicateReviewMemberListModel.h"

#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"

namespace kelvane {

// Role is looked up inside the body because Model derives from this template and is still
// incomplete while the class itself is being instantiated.
template <typename Model, typename Member>
QVariant DuplicateReviewMemberListModel<Model, Member>::data(const QModelIndex& index,
                                                             int role) const {
    const Row* row = rows_.at(index.row());
    if (row == nullptr)
        return {};
    const Member& member = row->member;
    using Role = typename Model::Role;
    switch (static_cast<Role>(role)) {
    case Role::path:
        return toQmlValue(member.path);
    case Role::displayName:
        return toQmlValue(member.displayName);
    case Role::fullPath:
        return toQmlValue(member.fullPath);
    case Role::sizeText:
        return toQmlValue(member.sizeText);
    case Role::isMarked:
        return member.isMarked;
    case Role::isCheckEnabled:
        return member.isCheckEnabled;
    case Role::checkToolTip:
        return toQmlValue(member.checkToolTip);
    case Role::isKeepEnabled:
        return member.isKeepEnabled;
    case Role::chips:
        return qmlChipList(member.chips, row->scheme);
    case Role::showsDivider:
        return member.showsDivider;
    // Also catches Qt's built-in roles, so modeValue() must cope with a role number that is not in
    // its enum.
    default:
        return modeValue(member, role, row->scheme);
    }
}

// Needs both row types and both models complete, hence their headers above. A third mode would
// compile against the header but fail to link without a line of its own here.
template class DuplicateReviewMemberListModel<DuplicateReviewFileMemberListModel,
                                              DuplicateReviewFileMemberRow>;
template class DuplicateReviewMemberListModel<DuplicateReviewFolderMemberListModel,
                                              DuplicateReviewFolderMemberRow>;

} // namespace kelvane
