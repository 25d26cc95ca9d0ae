/*
 * Declares the menu model, whose rows are the entries themselves, replaced as a whole list.
 */
#pragma once

#include "Kelvane/Core/RecordListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupMenus.h"

#include <vector>

namespace kelvane {

/// The entries of one group card menu, separators included, keyed by their ids.
class DuplicateReviewMenuListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by a Duplicate Review presenter")

public:
    // QML sees these names as the role names, so renaming one also affects the delegates.
    enum class Role { id = Qt::UserRole + 1, title, isEnabled, isSeparator };
    Q_ENUM(Role)

    explicit DuplicateReviewMenuListModel(QObject* parent = nullptr);

    void setEntries(std::vector<DuplicateReviewMenuEntry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Separators are keyed like other entries, so each needs an id of its own within the menu.
    static const std::string& identity(const DuplicateReviewMenuEntry& entry) { return entry.id; }

    RecordRows<DuplicateReviewMenuEntry, const std::string& (*)(const DuplicateReviewMenuEntry&)>
        rows_;
};

} // namespace kelvane
