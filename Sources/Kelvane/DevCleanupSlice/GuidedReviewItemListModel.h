#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <string>
#include <vector>

// Qt 6.4's moc cannot parse the concepts this header brings in; it needs only the model.
#ifndef Q_MOC_RUN
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#endif

namespace kelvane {

#ifndef Q_MOC_RUN
/// One review item of the guided apply with whether it counts as selected.
struct GuidedReviewItemRow {
    DevProfileGuidedReviewItem item;
    bool selected = false;

    friend bool operator==(const GuidedReviewItemRow&, const GuidedReviewItemRow&) = default;
};
#endif

/// The review items of the profile under guided review, in the preflight's order, identified by
/// the item's id: one role per field of the item (its metadata's fields flattened, absent ones
/// undefined; the removal paths stay in C++) and `selected`. Operations take a row number, so an
/// item whose path is not valid UTF-8 is still acted on by its bytes.
class GuidedReviewItemListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the dev-cleanup slice")

public:
    enum class Role {
        id = Qt::UserRole + 1,
        title,
        primaryPath,
        secondaryPaths,
        bytes,
        kind,
        bundleIdentifier,
        schemeName,
        creationDate,
        sourceGroupName,
        runtimeName,
        stateCode,
        identifier,
        buildVersion,
        modelIdentifier,
        selected,
    };
    Q_ENUM(Role)

    explicit GuidedReviewItemListModel(QObject* parent = nullptr);

    const std::vector<GuidedReviewItemRow>& rows() const { return rows_.records(); }
    /// The row's item; null for a row the model does not have.
    const DevProfileGuidedReviewItem* itemAt(int row) const;
    void setRows(std::vector<GuidedReviewItemRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static const std::string& rowID(const GuidedReviewItemRow& row) { return row.item.id; }

    RecordRows<GuidedReviewItemRow, const std::string& (*)(const GuidedReviewItemRow&)> rows_;
};

} // namespace kelvane
