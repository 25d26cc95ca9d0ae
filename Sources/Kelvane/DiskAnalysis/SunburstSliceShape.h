#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace kelvane {

/// One annular slice of the sunburst. Angles in radians from the positive x axis towards the
/// positive y axis (clockwise on screen, −π/2 pointing up), radii in points.
struct SunburstSliceShape {
    double startAngle = 0;
    double endAngle = 0;
    double innerRadius = 0;
    double outerRadius = 0;

    /// About the centre of `rect`: the outer arc from the start to the end angle, the inner arc
    /// back, closed. Empty when the inner radius is not below the outer one.
    QPainterPath path(const QRectF& rect) const;
};

/// The hit area of one drawn slice, for an item's `containmentMask`: the point, in the masked
/// item's own coordinates, lies inside the same path the canvas fills.
class SunburstSliceMask : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The sunburst's centre in the masked item's coordinates.
    KELVANE_PROPERTY(double, centreX, setCentreX, shapeDidSet) = 0;
    KELVANE_PROPERTY(double, centreY, setCentreY, shapeDidSet) = 0;
    KELVANE_PROPERTY(double, innerRadius, setInnerRadius, shapeDidSet) = 0;
    KELVANE_PROPERTY(double, outerRadius, setOuterRadius, shapeDidSet) = 0;
    KELVANE_PROPERTY(double, startAngle, setStartAngle, shapeDidSet) = 0;
    KELVANE_PROPERTY(double, endAngle, setEndAngle, shapeDidSet) = 0;

public:
    explicit SunburstSliceMask(QObject* parent = nullptr);

    Q_INVOKABLE bool contains(const QPointF& point) const;

private:
    void shapeDidSet(double);

    mutable std::optional<QPainterPath> path_;
};

} // namespace kelvane
