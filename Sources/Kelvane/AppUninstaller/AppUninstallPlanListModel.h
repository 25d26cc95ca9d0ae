#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTint.h"
#include "Kelvane/Core/RecordListModel.h"

#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace kelvane {

// Holds the enumeration for Qt's meta-object system; the delegates read its case names.
struct AppUninstallPlanRowKindEnum {
    Q_GADGET

public:
    /// What one row of the "File Groups" panel draws.
    enum class AppUninstallPlanRowKind { sectionHeader, candidate, hiddenNote };
    Q_ENUM(AppUninstallPlanRowKind)
};

using AppUninstallPlanRowKind = AppUninstallPlanRowKindEnum::AppUninstallPlanRowKind;

/// One row of the plan's candidate list: a section's header, a candidate, or the note standing
/// for hidden review rows. A candidate's `id` holds its path as bytes; the view passes back the
/// row number and draws `pathText`, where bytes that are not UTF-8 show replacement characters.
struct AppUninstallPlanListRow {
    std::string id;
    AppUninstallPlanRowKind kind = AppUninstallPlanRowKind::candidate;
    /// The colour of the section the row belongs to.
    AppUninstallTint sectionTint = AppUninstallTint::green;
    /// The candidate's own colour; the section's for the other kinds.
    AppUninstallTint tint = AppUninstallTint::green;
    /// The section title, or the candidate's category.
    std::string title;
    /// The section's count badge.
    std::string countText;
    std::string statusText;
    std::string pathText;
    std::string explanation;
    std::string appManagementHint;
    std::string sizeText;
    std::string noteText;
    std::string revealTitle;
    /// The stored selection, so a refused toggle stays off.
    bool isSelected = false;
    bool isToggleEnabled = false;
    bool canReveal = false;
    /// The last row of its section, and the last of the panel.
    bool endsSection = false;
    bool endsPanel = false;

    friend bool operator==(const AppUninstallPlanListRow&,
                           const AppUninstallPlanListRow&) = default;
};

/// The rows of the "File Groups" panel in order: each section's header, then its rows. A toggle
/// or a new plan changes rows by data changes, inserts and removals, never by a reset.
class AppUninstallPlanListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the plan column presenter")

public:
    enum class Role {
        kind = Qt::UserRole + 1,
        sectionTint,
        tint,
        title,
        countText,
        statusText,
        pathText,
        explanation,
        appManagementHint,
        sizeText,
        noteText,
        revealTitle,
        isSelected,
        isToggleEnabled,
        canReveal,
        endsSection,
        endsPanel
    };
    Q_ENUM(Role)

    explicit AppUninstallPlanListModel(QObject* parent = nullptr);

    const std::vector<AppUninstallPlanListRow>& rows() const { return rows_.records(); }
    const AppUninstallPlanListRow* at(int row) const { return rows_.at(row); }
    void setRows(std::vector<AppUninstallPlanListRow> rows) { rows_.replace(std::move(rows)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<AppUninstallPlanListRow, std::string AppUninstallPlanListRow::*> rows_;
};

} // namespace kelvane
