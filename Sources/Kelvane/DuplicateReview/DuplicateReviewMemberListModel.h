#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <vector>

namespace kelvane {

/// The member rows of one group card, keyed by the member's stored path, with the colour scheme
/// their tints are shown in. Both modes' rows carry the fields answered here under the same role
/// names; `Model` (the subclass, whose Q_ENUM `Role` names every role) answers the rest in
/// `modeValue`. Instantiated for the two modes only, in its source.
template <typename Model, typename Member>
class DuplicateReviewMemberListModel : public RecordListModel {
public:
    void setRows(std::vector<Member> rows, ColorScheme scheme) {
        std::vector<Row> next;
        next.reserve(rows.size());
        for (Member& row : rows)
            next.push_back({std::move(row), scheme});
        rows_.replace(std::move(next));
    }

    /// The row's stored path; none for a row the model does not have.
    const std::string* pathAt(int row) const {
        const Row* found = rows_.at(row);
        return found != nullptr ? &found->member.path : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const final {
        return parent.isValid() ? 0 : rows_.count();
    }

    QVariant data(const QModelIndex& index, int role) const final;

protected:
    DuplicateReviewMemberListModel(QMetaEnum roles, QObject* parent)
        : RecordListModel(roles, parent), rows_(*this, &identity) {}

    /// The value of a role only this mode's rows have.
    virtual QVariant modeValue(const Member& member, int role, ColorScheme scheme) const = 0;

private:
    struct Row {
        Member member;
        ColorScheme scheme = ColorScheme::light;
        friend bool operator==(const Row&, const Row&) = default;
    };
    static const std::string& identity(const Row& row) { return row.member.path; }

    RecordRows<Row, const std::string& (*)(const Row&)> rows_;
};

} // namespace kelvane
