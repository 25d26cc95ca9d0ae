#pragma once

// The list model base first: moc cannot parse <concepts> once the card header has pulled it in.
// clang-format off
#include "Kelvane/DuplicateReview/DuplicateReviewMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"
// clang-format on

namespace kelvane {

/// The member rows of one file group card; chips and the badge reach QML with their tints in the
/// presenter's colour scheme.
class DuplicateReviewFileMemberListModel
    : public DuplicateReviewMemberListModel<DuplicateReviewFileMemberListModel,
                                            DuplicateReviewFileMemberRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a file group card presenter")

public:
    enum class Role {
        path = Qt::UserRole + 1,
        displayName,
        fullPath,
        sizeText,
        dateText,
        isChecked,
        isCheckEnabled,
        checkToolTip,
        isMarked,
        isKeepEnabled,
        badgeTitle,
        badgeSymbol,
        badgeTint,
        chips,
        blockedExplanation,
        showsDivider,
        canRevealInDiskMap
    };
    Q_ENUM(Role)

    explicit DuplicateReviewFileMemberListModel(QObject* parent = nullptr);

private:
    QVariant modeValue(const DuplicateReviewFileMemberRow& member, int role,
                       ColorScheme scheme) const override;
};

} // namespace kelvane
