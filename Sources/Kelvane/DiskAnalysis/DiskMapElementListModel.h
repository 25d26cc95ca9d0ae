#pragma once

#include "Kelvane/Core/RecordListModel.h"

#include <QString>
#include <string>
#include <vector>

namespace kelvane {

/// One drawn tile or slice as the QML layer over a canvas sees it: where it lies, what
/// assistive technologies announce and what a drag offers.
struct DiskMapElement {
    /// The node's path as bytes, for acting on it.
    std::string path;
    /// The path as shown (replacement characters for bytes that are not UTF-8).
    QString displayPath;
    QString name;
    int depth = 1;
    /// A tile's rectangle, or a slice's bounding square on the canvas.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// Slices only: the ring and the angles of the slice, the canvas centre.
    double startAngle = 0;
    double endAngle = 0;
    double innerRadius = 0;
    double outerRadius = 0;
    double centreX = 0;
    double centreY = 0;
    QString accessibleValue;
    QString accessibleHint;
    /// The value, then the hint: Qt Quick's accessibility has no value for a button, so both are
    /// read as its description.
    QString accessibleDescription;
    /// The collector drag payload as JSON.
    QString payloadJson;

    friend bool operator==(const DiskMapElement&, const DiskMapElement&) = default;
};

/// The drawn tiles or slices, in drawing order.
class DiskMapElementListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the disk-map workspace")

public:
    enum class Role {
        path = Qt::UserRole + 1,
        name,
        depth,
        x,
        y,
        width,
        height,
        startAngle,
        endAngle,
        innerRadius,
        outerRadius,
        centreX,
        centreY,
        accessibleValue,
        accessibleHint,
        accessibleDescription,
        payloadJson,
    };
    Q_ENUM(Role)

    explicit DiskMapElementListModel(QObject* parent = nullptr);

    const std::vector<DiskMapElement>& elements() const { return rows_.records(); }
    void setElements(std::vector<DiskMapElement> elements) { rows_.replace(std::move(elements)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RecordRows<DiskMapElement, std::string DiskMapElement::*> rows_;
};

} // namespace kelvane
