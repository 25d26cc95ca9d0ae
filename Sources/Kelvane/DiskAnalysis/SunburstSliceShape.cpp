/*
 * Builds the outline of a ring slice from two arcs, and tests points against it for hit areas. The
 * mask keeps the path between tests and drops it when its shape changes.
 */
#include "Kelvane/DiskAnalysis/SunburstSliceShape.h"

#include <numbers>

namespace kelvane {

namespace {

double degreesOf(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

QRectF squareAbout(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

} // namespace

QPainterPath SunburstSliceShape::path(const QRectF& rect) const {
    QPainterPath path;
    // A slice without thickness, as in a ring that is not shown, has no outline and so contains no
    // point.
    if (innerRadius >= outerRadius)
        return path;
    const QPointF centre = rect.center();
    // arcTo measures counter-clockwise on screen; these angles grow clockwise, hence the signs.
    const double start = -degreesOf(startAngle);
    const double sweep = -degreesOf(endAngle - startAngle);
    path.arcMoveTo(squareAbout(centre, outerRadius), start);
    path.arcTo(squareAbout(centre, outerRadius), start, sweep);
    // Runs back along the inner edge; arcTo adds the straight side that joins the two arcs.
    path.arcTo(squareAbout(centre, innerRadius), start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

SunburstSliceMask::SunburstSliceMask(QObject* parent) : QObject(parent) {}

bool SunburstSliceMask::contains(const QPointF& point) const {
    // Built on the first test after a change, so repeated pointer tests reuse one path.
    if (!path_) {
        const SunburstSliceShape shape{startAngle(), endAngle(), innerRadius(), outerRadius()};
        const double side = 2 * outerRadius();
        path_ =
            shape.path(QRectF(centreX() - outerRadius(), centreY() - outerRadius(), side, side));
    }
    return path_->contains(point);
}

void SunburstSliceMask::shapeDidSet(double) {
    path_.reset();
}

} // namespace kelvane
