/*
 * Checks the arithmetic behind the radar picture by feeding fixed numbers to plain functions and
 * comparing the results with values worked out by hand. Time becomes a beam angle, a path hash
 * becomes a place and a byte count becomes a dot size; the last test joins place, size and beam
 * into one blip inside a scope. The tests share no state, and angles are in radians.
 */
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/ScanRadarGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

TEST(ScanRadarGeometry, SweepTurnsOnceEveryEightSecondsOnlyWhileAnimating) {
    struct Case {
        double seconds;
        double angle;
    };
    // Seconds since 2001; only their remainder modulo 8 counts.
    const std::array cases{
        Case{0, 0},
        Case{2, scanRadarPi / 2},
        Case{4, scanRadarPi},
        Case{8, 0},
        Case{819'000'006, 3 * scanRadarPi / 2},
        Case{-2, 3 * scanRadarPi / 2},
    };
    // 819,000,006 leaves 6 after division by 8, so the beam stands at 6/8 of a turn, 3π/2. For -2
    // the remainder has to come out as 6 too; a plain fmod would keep the minus sign.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.seconds);
        EXPECT_NEAR(scanRadarSweepAngle(true, entry.seconds), entry.angle, 1e-9);
        EXPECT_EQ(scanRadarSweepAngle(false, entry.seconds), 3 * scanRadarPi / 4);
    }
    // NaN has no remainder, so even an animating radar falls back to the resting angle.
    EXPECT_EQ(scanRadarSweepAngle(true, std::numeric_limits<double>::quiet_NaN()),
              3 * scanRadarPi / 4);
}

TEST(ScanRadarGeometry, ScopeIsCentredWithRadiusOfTheShorterSide) {
    const ScanRadarScope scope = scanRadarScope(400, 220);
    EXPECT_EQ(scope.centreX, 200);
    EXPECT_EQ(scope.centreY, 110);
    EXPECT_DOUBLE_EQ(scope.radius, 0.42 * 220);
}

TEST(ScanRadarGeometry, PlacementTakesDistanceAndAngleFromTwoHashFields) {
    struct Case {
        std::uint64_t hash;
        double radiusFraction;
        double angle;
    };
    // The low 16 bits spread the distance over 0.12 to 0.92, the next 16 bits spread the angle
    // over a full turn. 0x8000 is about half of 65535, so its distance is about 0.52.
    const std::array cases{
        Case{0, 0.12, 0},
        Case{0xFFFF, 0.92, 0},
        Case{0xFFFF'0000, 0.12, 2 * scanRadarPi},
        // Bits above the two fields do not count.
        Case{0xABCD'0000'0000'8000, 0.12 + 0.8 * 32768 / 65535.0, 0},
        Case{0x4000'FFFF, 0.92, 2 * scanRadarPi * 16384 / 65535.0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.hash);
        const ScanRadarBlipPlacement placement = scanRadarBlipPlacement(entry.hash);
        EXPECT_DOUBLE_EQ(placement.radiusFraction, entry.radiusFraction);
        EXPECT_DOUBLE_EQ(placement.angle, entry.angle);
    }
    const ScanRadarBlipPlacement byPath = scanRadarBlipPlacement("/Users/ana/Movies");
    const ScanRadarBlipPlacement byHash =
        scanRadarBlipPlacement(stableStringHash("/Users/ana/Movies"));
    EXPECT_EQ(byPath.radiusFraction, byHash.radiusFraction);
    EXPECT_EQ(byPath.angle, byHash.angle);
}

TEST(ScanRadarGeometry, OpacityGlowsNearTheBeamAcrossTheWrap) {
    struct Case {
        double blipAngle;
        double sweepAngle;
        double opacity;
    };
    // Opacity falls in a straight line from 0.9 on the beam to 0.28 at 0.9 radians to either side.
    // With the blip at 0.1 and the beam 0.35 short of a full turn, the gap through zero is 0.45,
    // which leaves half the glow.
    const std::array cases{
        Case{scanRadarPi, scanRadarPi, 0.9},
        Case{scanRadarPi + 0.45, scanRadarPi, 0.59},
        Case{scanRadarPi - 0.45, scanRadarPi, 0.59},
        Case{scanRadarPi + 0.9, scanRadarPi, 0.28},
        Case{scanRadarPi + 2, scanRadarPi, 0.28},
        Case{0.1, 2 * scanRadarPi - 0.35, 0.28 + 0.62 * 0.5},
        Case{2 * scanRadarPi, 0, 0.9},
        Case{0, 3 * scanRadarPi / 4, 0.28},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(::testing::Message() << entry.blipAngle << " " << entry.sweepAngle);
        EXPECT_NEAR(scanRadarBlipOpacity(entry.blipAngle, entry.sweepAngle), entry.opacity, 1e-9);
    }
}

TEST(ScanRadarGeometry, RadiusGrowsWithSizeUpTo24MillionBytes) {
    struct Case {
        std::int64_t bytes;
        double radius;
    };
    const std::array cases{
        // An item counts as at least a byte.
        Case{-5, 2 + 4.0 / 24'000'000},
        Case{0, 2 + 4.0 / 24'000'000},
        Case{1, 2 + 4.0 / 24'000'000},
        Case{12'000'000, 4},
        Case{24'000'000, 6},
        Case{std::numeric_limits<std::int64_t>::max(), 6},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.bytes);
        EXPECT_DOUBLE_EQ(scanRadarBlipRadius(entry.bytes), entry.radius);
    }
}

TEST(ScanRadarGeometry, BlipSitsOnItsRadiusAndAngleAroundTheCentre) {
    const ScanRadarScope scope{100, 50, 40};
    // Half of radius 40 is 20, and a quarter turn adds it all to y: 50 + 20 = 70.
    const ScanRadarBlip blip =
        scanRadarBlip({0.5, scanRadarPi / 2}, 24'000'000, scope, scanRadarPi / 2);
    EXPECT_NEAR(blip.x, 100, 1e-9);
    EXPECT_NEAR(blip.y, 70, 1e-9);
    EXPECT_EQ(blip.radius, 6);
    EXPECT_NEAR(blip.opacity, 0.9, 1e-12);
}

} // namespace
} // namespace kelvane
