#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFolderGroupCard.h"

#include <QColor>
#include <vector>

namespace kelvane {

/// The member rows of one folder group card, keyed by the member's stored path; the state icon,
/// keeper mark and chips reach QML with their tints in the presenter's colour scheme.
class DuplicateReviewFolderMemberListModel : public RecordListModel {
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

    void setRows(std::vector<DuplicateReviewFolderMemberRow> rows, ColorScheme scheme);
    /// The row's stored path; none for a row the model does not have.
    const std::string* pathAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        DuplicateReviewFolderMemberRow member;
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static const std::string& identity(const Row& row) { return row.member.path; }

    RecordRows<Row, const std::string& (*)(const Row&)> rows_;
};

} // namespace kelvane
