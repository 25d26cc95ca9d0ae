/*
 * Checks the outlines drawn for a ring slice, the mask that decides whether a point hits it, and
 * the focus ring around it. The tests build a shape from two angles and two radii and then ask
 * whether chosen points lie inside, placing those points by angle and radius as the shape itself
 * is described. Points are kept a little away from the edges, so that the approximation of arcs by
 * curves can't change an answer.
 */
#include "Kelvane/DiskAnalysis/SunburstSliceFocusRing.h"
#include "Kelvane/DiskAnalysis/SunburstSliceShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvane {
namespace {

using std::numbers::pi;

/// The point at `radius` and `angle` (clockwise on screen from +x) about (100, 100).
QPointF polar(double radius, double angle) {
    // With y growing downwards, adding the sine turns a growing angle clockwise: π/2 lies below
    // the centre and -π/2 above it.
    return {100 + radius * std::cos(angle), 100 + radius * std::sin(angle)};
}

// One probe for the tables below; the name appears in the failure message, since the coordinates
// alone say little.
struct PointCase {
    const char* name;
    QPointF point;
    bool inside;
};

TEST(SunburstSliceShapeTests, TheQuarterFromUpToRightCoversTheTopRightQuadrant) {
    const SunburstSliceShape shape{-pi / 2, 0, 20, 50};
    // The rectangle's centre is (100, 100), the point polar measures from; another rectangle would
    // need other probes.
    const QPainterPath path = shape.path(QRectF(0, 0, 200, 200));
    // 0.05 rad at radius 35 is about 1.75 points, so the two edge probes lie just within the
    // slice.
    const std::vector<PointCase> cases{
        {"top right, mid ring", polar(35, -pi / 4), true},
        {"near the upward edge", polar(35, -pi / 2 + 0.05), true},
        {"near the rightward edge", polar(35, -0.05), true},
        {"top left", polar(35, -3 * pi / 4), false},
        {"bottom right", polar(35, pi / 4), false},
        {"in the hole", polar(10, -pi / 4), false},
        {"beyond the rim", polar(60, -pi / 4), false},
    };
    for (const PointCase& pointCase : cases) {
        SCOPED_TRACE(pointCase.name);
        EXPECT_EQ(path.contains(pointCase.point), pointCase.inside);
    }
}

// Equal radii leave no band, and an inner radius above the outer one must give nothing as well,
// not a slice turned inside out.
TEST(SunburstSliceShapeTests, AnEmptyRingHasNoPath) {
    const QRectF rect(0, 0, 200, 200);
    EXPECT_TRUE((SunburstSliceShape{0, 1, 30, 30}.path(rect).isEmpty()));
    EXPECT_TRUE((SunburstSliceShape{0, 1, 40, 30}.path(rect).isEmpty()));
}

TEST(SunburstSliceShapeTests, AFullTurnIsARingAroundItsHole) {
    const QPainterPath path =
        SunburstSliceShape{-pi / 2, 3 * pi / 2, 20, 50}.path(QRectF(0, 0, 200, 200));
    // The last angle lies 0.1 rad before the top, where start and end of the turn meet, so it
    // would notice a piece lost at the join.
    for (const double angle : {0.0, pi / 2, pi, 3 * pi / 2 - 0.1})
        EXPECT_TRUE(path.contains(polar(35, angle))) << angle;
    EXPECT_FALSE(path.contains(QPointF(100, 100)));
    EXPECT_FALSE(path.contains(polar(15, 1)));
}

TEST(SunburstSliceShapeTests, TheMaskHitsWhatIsDrawnInTheMaskedItemsCoordinates) {
    SunburstSliceMask mask;
    // The centre lies left of the item, at a negative x, as happens when the masked item covers
    // just a part of the chart. The helper below has to use the same centre.
    mask.setCentreX(-30);
    mask.setCentreY(80);
    mask.setInnerRadius(40);
    mask.setOuterRadius(70);
    mask.setStartAngle(-pi / 2);
    mask.setEndAngle(0);
    const auto at = [](double radius, double angle) {
        return QPointF(-30 + radius * std::cos(angle), 80 + radius * std::sin(angle));
    };
    EXPECT_TRUE(mask.contains(at(55, -pi / 4)));
    EXPECT_FALSE(mask.contains(at(55, pi / 4)));
    EXPECT_FALSE(mask.contains(at(30, -pi / 4))) << "the hole";
    EXPECT_FALSE(mask.contains(at(75, -pi / 4))) << "between this ring and the next";

    // The mask has already answered for the old angles, so these calls show that it follows later
    // changes. Between the two setters start and end are both 0, an empty slice, which must be
    // harmless.
    mask.setStartAngle(0);
    mask.setEndAngle(pi / 2);
    EXPECT_TRUE(mask.contains(at(55, pi / 4))) << "a changed angle moves the hit area";
    EXPECT_FALSE(mask.contains(at(55, -pi / 4)));
}

// The ring runs 3 points outside the quarter from up to right, between radii 20 and 50: what it
// encloses is the band and a seam of that width round it, not the square that bounds the band.
TEST(SunburstSliceFocusRingTests, TheRingFollowsTheBandAtItsDistance) {
    // The path lies at radii 50 + 3 = 53 and 20 - 3 = 17, which is why 52 and 18 are inside, 54.5
    // and 15 outside.
    const QPainterPath ring =
        sunburstFocusRingPath(SunburstSliceShape{-pi / 2, 0, 20, 50}, QPointF(100, 100), 3);
    // The probe before the upward edge is 2 points away along the arc, 2 / 35 rad at radius 35,
    // and so within the seam of 3. The corner (148, 52) is about 68 from the centre, well past 53.
    const std::vector<PointCase> cases{
        {"in the band", polar(35, -pi / 4), true},
        {"just beyond the outer arc", polar(52, -pi / 4), true},
        {"past the ring beyond the outer arc", polar(54.5, -pi / 4), false},
        {"just inside the inner arc", polar(18, -pi / 4), true},
        {"deep in the hole", polar(15, -pi / 4), false},
        {"just before the upward edge", polar(35, -pi / 2 - 2.0 / 35), true},
        {"the next quarter", polar(35, -3 * pi / 4), false},
        {"the bounding square's far corner", QPointF(148, 52), false},
    };
    for (const PointCase& pointCase : cases) {
        SCOPED_TRACE(pointCase.name);
        EXPECT_EQ(ring.contains(pointCase.point), pointCase.inside);
    }
    const QRectF bounds = ring.boundingRect();
    // Half a point of slack is allowed because the outline is made of curves that need not touch
    // the exact extreme.
    EXPECT_NEAR(bounds.top(), 100 - 53, 0.5) << "the ring tops the outer arc by its distance";
    EXPECT_NEAR(bounds.right(), 100 + 53, 0.5);
}

TEST(SunburstSliceFocusRingTests, AFullTurnIsRingedOnBothEdgesAndAnEmptySliceNotAtAll) {
    const QPainterPath ring = sunburstFocusRingPath(SunburstSliceShape{-pi / 2, 3 * pi / 2, 20, 50},
                                                    QPointF(100, 100), 3);
    EXPECT_TRUE(ring.contains(polar(35, pi / 3)));
    // Radius 12 is below the inner edge of the ring at 17.
    EXPECT_FALSE(ring.contains(polar(12, pi / 3))) << "the hole stays open";
    // Without a band there is nothing to surround; widening it by 3 on both sides would otherwise
    // show a ring around an invisible slice.
    EXPECT_TRUE(
        sunburstFocusRingPath(SunburstSliceShape{0, 1, 30, 30}, QPointF(100, 100), 3).isEmpty());
}

} // namespace
} // namespace kelvane
