#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/SunburstSliceShape.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>

namespace kelvane {

/// The outline that lies `distance` outside the slice all round, its corners rounded: the slice
/// grown by that much, about `centre`.
QPainterPath sunburstFocusRingPath(const SunburstSliceShape& slice, QPointF centre,
                                   double distance);

/// The keyboard's ring round one sunburst slice: a line along the slice's own band, as the map
/// draws the slice, rather than the square that bounds it. Centre and radii are in the item's
/// own coordinates; the item must reach `distance` plus half the line beyond the slice.
class SunburstSliceFocusRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(double, centreX, setCentreX, inputDidSet) = 0;
    KELVANE_PROPERTY(double, centreY, setCentreY, inputDidSet) = 0;
    KELVANE_PROPERTY(double, innerRadius, setInnerRadius, inputDidSet) = 0;
    KELVANE_PROPERTY(double, outerRadius, setOuterRadius, inputDidSet) = 0;
    KELVANE_PROPERTY(double, startAngle, setStartAngle, inputDidSet) = 0;
    KELVANE_PROPERTY(double, endAngle, setEndAngle, inputDidSet) = 0;
    /// How far outside the slice the middle of the line runs.
    KELVANE_PROPERTY(double, distance, setDistance, inputDidSet) = 2;
    KELVANE_PROPERTY(double, lineWidth, setLineWidth, inputDidSet) = 2;
    KELVANE_PROPERTY(QColor, color, setColor, inputDidSet) = QColor(10, 132, 255);

public:
    explicit SunburstSliceFocusRing(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

private:
    template <typename Input>
    void inputDidSet(const Input&) {
        update();
    }
};

} // namespace kelvane
