#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"

#include <QColor>
#include <vector>

namespace kelvane {

/// The member rows of one file group card, keyed by the member's stored path; chips and the
/// badge reach QML with their tints in the presenter's colour scheme.
class DuplicateReviewFileMemberListModel : public RecordListModel {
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

    void setRows(std::vector<DuplicateReviewFileMemberRow> rows, ColorScheme scheme);
    /// The row's stored path; none for a row the model does not have.
    const std::string* pathAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        DuplicateReviewFileMemberRow member;
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static const std::string& identity(const Row& row) { return row.member.path; }

    RecordRows<Row, const std::string& (*)(const Row&)> rows_;
};

} // namespace kelvane
