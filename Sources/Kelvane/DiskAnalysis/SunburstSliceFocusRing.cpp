/*
 * Outlines one slice at a fixed distance by growing the slice's band and stroking the edge of the
 * result. The item's paint rebuilds the outline from the current properties on each call.
 */
#include "Kelvane/DiskAnalysis/SunburstSliceFocusRing.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

namespace kelvane {

QPainterPath sunburstFocusRingPath(const SunburstSliceShape& slice, QPointF centre,
                                   double distance) {
    const double side = 2 * slice.outerRadius;
    const QPainterPath band = slice.path(
        QRectF(centre.x() - slice.outerRadius, centre.y() - slice.outerRadius, side, side));
    if (band.isEmpty())
        return band;
    QPainterPathStroker stroker;
    // A stroke straddles its path, so half the width falls outside: a distance of 2 needs a stroke
    // 4 wide. Uniting it with the band below absorbs the inner half.
    stroker.setWidth(2 * distance);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return band.united(stroker.createStroke(band)).simplified();
}

SunburstSliceFocusRing::SunburstSliceFocusRing(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void SunburstSliceFocusRing::paint(QPainter* painter) {
    const SunburstSliceShape slice{startAngle(), endAngle(), innerRadius(), outerRadius()};
    const QPainterPath ring =
        sunburstFocusRingPath(slice, QPointF(centreX(), centreY()), distance());
    if (ring.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color(), lineWidth());
    pen.setJoinStyle(Qt::RoundJoin);
    painter->strokePath(ring, pen);
}

} // namespace kelvane
