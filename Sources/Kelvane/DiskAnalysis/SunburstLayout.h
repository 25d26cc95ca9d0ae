#pragma once

#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The sunburst: rings of slices around a centre disc, one ring per level down to five and at
/// most 900 slices, with its geometry on a canvas and its hit test. Deterministic, and safe on
/// any thread.
namespace kelvane {

inline constexpr std::size_t sunburstSegmentLimit = 900;
inline constexpr int sunburstDepthLimit = 5;
/// Slices this narrow or narrower are neither made nor drawn.
inline constexpr double sunburstMinimumSpan = 0.0004;

/// The slices with their colours from `diskMapColorStyles`, which the treemap shares.
SunburstBuildResult buildSunburstSegments(const DiskMapNode& node, std::int64_t minimumVisibleBytes,
                                          std::string_view localeIdentifier);

/// The rings on a canvas of `width` × `height` for slices up to `depthCount` levels deep.
struct SunburstRingGeometry {
    double side = 0;
    double outerRadius = 0;
    double holeRadius = 0;
    double ringWidth = 0;
    double ringOrigin = 0;
    double centreX = 0;
    double centreY = 0;
    double centreDiscDiameter = 0;
    /// The rings drawn, from the first: deeper ones would be thinner than the floor width.
    int shownDepthCount = 1;

    /// The radii of the slices of ring `depth`, 0.9 points apart from its neighbours; both the
    /// outer radius for a ring deeper than those shown, which is not drawn.
    double sliceInnerRadius(int depth) const;
    double sliceOuterRadius(int depth) const;
};

/// A `depthCount` below 1 counts as 1. The rings start at the hole, outside the centre disc.
SunburstRingGeometry sunburstRingGeometry(double width, double height, int depthCount);
/// The deepest ring among `segments`, at least 1.
int sunburstDepthCount(std::span<const SunburstSegment> segments);

/// The slice under the point, looking only in the ring under it; none in the hole, beyond the
/// outer radius or between slices.
std::optional<std::size_t>
hitTestSunburstSegment(double x, double y, double width, double height,
                       std::span<const SunburstSegment> segments,
                       const std::map<int, std::vector<int>>& segmentIndicesByDepth);

/// The start angles of the top-level slices, one per boundary, ascending; none for fewer than
/// two slices.
std::vector<double> sunburstTopLevelCutAngles(std::span<const SunburstSegment> segments);

/// The hovered path and its ancestors up to the current folder.
std::vector<std::string>
sunburstHoverChain(const std::optional<std::string>& hoveredPath,
                   const std::unordered_map<std::string, std::string>& parentByPath,
                   std::string_view currentNodePath);

struct SunburstCutLineStyle {
    double darkOpacity = 0;
    double darkLineWidth = 0;
    double lightOpacity = 0;
    double lightLineWidth = 0;
};

SunburstCutLineStyle sunburstCutLineStyle(SunburstTopLevelCutStyle style);
/// "medium" and "deep" name their styles; any other text is thin.
SunburstTopLevelCutStyle sunburstCutStyleNamed(std::string_view rawValue);

struct DiskMapLine {
    double startX = 0;
    double startY = 0;
    double endX = 0;
    double endY = 0;
};

/// The radial cut line at `angle`, from just outside the ring origin to just inside the rim.
DiskMapLine sunburstTopLevelCutLine(double angle, double centreX, double centreY,
                                    double innerRadius, double outerRadius);

/// A child's bar in the centre label: its share of the node, 0 to 1; 0 for an empty node.
double sunburstCentreBarFraction(std::int64_t childSize, std::int64_t nodeSize);

} // namespace kelvane
