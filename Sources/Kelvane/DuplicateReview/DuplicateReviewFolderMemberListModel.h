#pragma once

// The list model base first: moc cannot parse <concepts> once the card header has pulled it in.
// clang-format off
#include "Kelvane/DuplicateReview/DuplicateReviewMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCard.h"
// clang-format on

namespace kelvane {

/// The member rows of one folder group card; the state icon, keeper mark and chips reach QML
/// with their tints in the presenter's colour scheme.
class DuplicateReviewFolderMemberListModel
    : public DuplicateReviewMemberListModel<DuplicateReviewFolderMemberListModel,
                                            DuplicateReviewFolderMemberRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a folder group card presenter")

public:
    enum class Role {
        path = Qt::UserRole + 1,
        displayName,
        fullPath,
        sizeText,
        fileCountText,
        isMarked,
        isCheckEnabled,
        checkToolTip,
        stateSymbol,
        stateTint,
        hasKeeperMark,
        keeperTitle,
        keeperSymbol,
        keeperTint,
        chips,
        isKeepEnabled,
        showsDivider
    };
    Q_ENUM(Role)

    explicit DuplicateReviewFolderMemberListModel(QObject* parent = nullptr);

private:
    QVariant modeValue(const DuplicateReviewFolderMemberRow& member, int role,
                       ColorScheme scheme) const override;
};

} // namespace kelvane
