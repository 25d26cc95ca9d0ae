#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

// The scan radar's geometry. Angles are in radians, 0 pointing right and growing clockwise on
// screen (y grows downwards).

inline constexpr double scanRadarPi = 3.14159265358979323846;
/// One turn of the beam every 8 seconds.
inline constexpr double scanRadarTurnSeconds = 8;
/// Where the beam rests while the radar does not animate: pointing down-left.
inline constexpr double scanRadarRestingAngle = 3 * scanRadarPi / 4;
/// The angle the lit trail spans behind the beam.
inline constexpr double scanRadarBeamTrailAngle = 0.62;
/// A blip glows within this angle of the beam.
inline constexpr double scanRadarGlowAngle = 0.9;
inline constexpr int scanRadarRangeRingCount = 4;
inline constexpr double scanRadarCentreDotRadius = 4;

/// The beam's angle: while animating, the share of the current 8-second turn of
/// `secondsSinceReferenceDate` (seconds since 2001-01-01); otherwise the resting angle.
double scanRadarSweepAngle(bool isAnimating, double secondsSinceReferenceDate);

/// The scope's centre and radius in a canvas of `width` by `height`: the centre of the canvas
/// and 0.42 of its shorter side.
struct ScanRadarScope {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
};
ScanRadarScope scanRadarScope(double width, double height);

/// Where a node's blip sits, from its path alone, so that it keeps its place between frames and
/// launches: the share of the radius (0.12 to 0.92) and the angle (0 to 2π).
struct ScanRadarBlipPlacement {
    double radiusFraction = 0;
    double angle = 0;
};
ScanRadarBlipPlacement scanRadarBlipPlacement(std::string_view path);
/// The placement the two 16-bit fields of a path's stable hash give.
ScanRadarBlipPlacement scanRadarBlipPlacement(std::uint64_t pathHash);

/// The angle between two directions, 0 to π.
double scanRadarAngularDistance(double angle, double otherAngle);
/// 0.9 on the beam, fading linearly to 0.28 at the glow angle from it and beyond.
double scanRadarBlipOpacity(double blipAngle, double sweepAngle);
/// 2 points for an item of a byte or less, growing to 6 points from 24,000,000 bytes on.
double scanRadarBlipRadius(std::int64_t sizeInBytes);

/// A blip as drawn: a filled circle of the system green at `opacity`.
struct ScanRadarBlip {
    double x = 0;
    double y = 0;
    double radius = 0;
    double opacity = 0;
};
ScanRadarBlip scanRadarBlip(const ScanRadarBlipPlacement& placement, std::int64_t sizeInBytes,
                            const ScanRadarScope& scope, double sweepAngle);

} // namespace kelvane
