/*
 * Turns time, canvas size, path hash and item size into the numbers the radar is drawn from. No
 * state is kept here: equal inputs give equal results, so a blip holds its place from frame to
 * frame. A placement is relative to the scope; scanRadarBlip combines it with the scope and the
 * beam's angle to get canvas coordinates, radius and opacity.
 */
#include "Kelvane/DiskAnalysis/ScanRadarGeometry.h"

#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr double fullTurn = 2 * scanRadarPi;
constexpr double hashFieldMaximum = 65535;
constexpr double bytesOfLargestBlip = 24'000'000;

} // namespace

double scanRadarSweepAngle(bool isAnimating, double secondsSinceReferenceDate) {
    if (!isAnimating || !std::isfinite(secondsSinceReferenceDate))
        return scanRadarRestingAngle;
    double secondsIntoTurn = std::fmod(secondsSinceReferenceDate, scanRadarTurnSeconds);
    // fmod keeps the sign of its first argument, so a time before the reference date needs a turn
    // added: -2 s becomes 6 s, three quarters of a turn.
    if (secondsIntoTurn < 0)
        secondsIntoTurn += scanRadarTurnSeconds;
    return secondsIntoTurn / scanRadarTurnSeconds * fullTurn;
}

ScanRadarScope scanRadarScope(double width, double height) {
    return {width / 2, height / 2, 0.42 * std::min(width, height)};
}

ScanRadarBlipPlacement scanRadarBlipPlacement(std::string_view path) {
    return scanRadarBlipPlacement(stableStringHash(path));
}

ScanRadarBlipPlacement scanRadarBlipPlacement(std::uint64_t pathHash) {
    // Dividing by 65535, the largest field value, lets the fraction reach 1. A hash of 65535 gives
    // a = 1 and b = 0: radius share 0.92, angle 0. The upper 32 bits play no part.
    const double a = static_cast<double>(pathHash % 65536) / hashFieldMaximum;
    const double b = static_cast<double>((pathHash / 65536) % 65536) / hashFieldMaximum;
    return {0.12 + 0.8 * a, fullTurn * b};
}

double scanRadarAngularDistance(double angle, double otherAngle) {
    // The shorter way round: 0.1 and 6.2 differ by 6.1, yet lie about 0.18 apart across angle 0.
    const double distance = std::fmod(std::abs(angle - otherAngle), fullTurn);
    return std::min(distance, fullTurn - distance);
}

double scanRadarBlipOpacity(double blipAngle, double sweepAngle) {
    // The glow is the same ahead of the beam as behind it. At a distance of 0.45 it is 0.5, giving
    // an opacity of 0.59.
    const double glow =
        std::max(1 - scanRadarAngularDistance(blipAngle, sweepAngle) / scanRadarGlowAngle, 0.0);
    return 0.28 + 0.62 * glow;
}

double scanRadarBlipRadius(std::int64_t sizeInBytes) {
    // Zero and negative sizes count as one byte, so the radius cannot fall below 2. An item of
    // 12,000,000 bytes gets 4.
    const double bytes = static_cast<double>(std::max<std::int64_t>(sizeInBytes, 1));
    return 2 + 4 * std::min(bytes / bytesOfLargestBlip, 1.0);
}

ScanRadarBlip scanRadarBlip(const ScanRadarBlipPlacement& placement, std::int64_t sizeInBytes,
                            const ScanRadarScope& scope, double sweepAngle) {
    const double distance = scope.radius * placement.radiusFraction;
    return {scope.centreX + distance * std::cos(placement.angle),
            scope.centreY + distance * std::sin(placement.angle), scanRadarBlipRadius(sizeInBytes),
            scanRadarBlipOpacity(placement.angle, sweepAngle)};
}

} // namespace kelvane
