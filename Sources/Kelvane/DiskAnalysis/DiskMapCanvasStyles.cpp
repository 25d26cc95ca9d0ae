/*
 * Maps state flags to fixed drawing values for treemap tiles, name chips and sunburst slices, and
 * works out the centre disc's figures and the spring curve. The functions keep no state between
 * calls; each answer follows from the arguments. Within a style table the checks run from the
 * strongest state to the weakest and the first match wins, so their order is part of the result.
 * treemapTileStyle joins the fill, border and shadow helpers, which each read the same flags
 * separately.
 */
#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"

#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvane {

namespace {

/// A value of the tables that differ by depth: depth 1, depth 2, deeper.
double byDepth(int depth, double first, double second, double deeper) {
    // A depth of 0 or less counts as depth 1, so the first column also serves as the floor.
    if (depth <= 1)
        return first;
    return depth == 2 ? second : deeper;
}

DiskMapFillOpacities treemapFill(const TreemapTileFlags& flags) {
    // Must come before the someNodeHovered test: that flag is also set for the hovered tile
    // itself, which would otherwise dim along with the rest.
    if (flags.hoveredNode)
        return flags.container ? DiskMapFillOpacities{0.82, 0.62}
                               : DiskMapFillOpacities{0.98, 0.80};
    if (flags.someNodeHovered)
        return flags.container ? DiskMapFillOpacities{0.18, 0.10}
                               : DiskMapFillOpacities{0.42, 0.28};
    if (!flags.container)
        return {0.94, 0.68};
    return flags.depth <= 1 ? DiskMapFillOpacities{0.34, 0.20} : DiskMapFillOpacities{0.22, 0.12};
}

DiskMapStrokeStyle treemapBorder(const TreemapTileFlags& flags) {
    if (flags.selected)
        return {DiskMapInk::accent, 0.88, 2.2};
    // Chosen before the hover test so that hovering changes only the opacity: a container at depth
    // 2 goes from 0.20 to 0.64 and stays 1.1 wide.
    const double width = flags.container ? byDepth(flags.depth, 1.4, 1.1, 0.9) : 1.0;
    if (flags.pointerOnTile || flags.hoveredNode)
        return {DiskMapInk::white, 0.64, width};
    const double opacity = flags.container ? byDepth(flags.depth, 0.34, 0.20, 0.12)
                                           : byDepth(flags.depth, 0.30, 0.16, 0.08);
    return {DiskMapInk::white, opacity, width};
}

DiskMapShadowStyle treemapShadow(const TreemapTileFlags& flags) {
    if (flags.selected)
        return {DiskMapInk::accent, 0.24, 10, 6};
    if (flags.hoveredNode)
        return {DiskMapInk::black, 0.30, 10, 6};
    if (flags.depth <= 1)
        return {DiskMapInk::black, 0.14, 4, 2};
    return {DiskMapInk::black, 0.06, 1.5, 1};
}

} // namespace

bool isTreemapContainer(const DiskMapNodeSnapshot& node) {
    return diskMapDisplayedItemCount(node) >= 1 && !isGroupedDiskMapNode(node);
}

TreemapTileStyle treemapTileStyle(const TreemapTileFlags& flags, bool reduceMotion) {
    // The corner radius falls by 1 per level, 8 at depth 1, and stays at 3 from depth 6 on.
    // Reduced motion holds back only the scale; the other signs of emphasis remain.
    return {
        .cornerRadius = std::max(9.0 - flags.depth, 3.0),
        .fill = treemapFill(flags),
        .border = treemapBorder(flags),
        .shadow = treemapShadow(flags),
        .scale = flags.emphasised() && !reduceMotion ? 1.018 : 1.0,
    };
}

std::vector<std::size_t> treemapChipTileIndices(std::span<const TreemapTile> tiles) {
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        if (tiles[index].hasHeader)
            indices.push_back(index);
    }
    // Sorts indices, not tiles, so the results still point into the caller's list. The stable sort
    // is what keeps tiles that neither precede the other in list order.
    std::ranges::stable_sort(indices, [&](std::size_t a, std::size_t b) {
        return treemapTilePrecedes(tiles[a], tiles[b]);
    });
    return indices;
}

DiskMapStrokeStyle treemapChipBorder(bool selected, bool pointerOrHoveredNode) {
    if (selected)
        return {DiskMapInk::white, 0.92, 1.6};
    return {DiskMapInk::white, pointerOrHoveredNode ? 0.58 : 0.26, 1};
}

SunburstSliceStyle sunburstSliceStyle(const SunburstSliceFlags& flags) {
    SunburstSliceStyle style;
    if (flags.selected || flags.hoveredNode)
        style.fill = {0.98, 0.86};
    else if (flags.inHoverChain)
        style.fill = {0.88, 0.72};
    else if (flags.someNodeHovered)
        style.fill = {0.36, 0.28};
    else
        style.fill = {0.82, 0.66};
    if (flags.selected) {
        style.border = {DiskMapInk::accent, 0.92, 2.2};
        style.shadow = DiskMapShadowStyle{DiskMapInk::accent, 0.2, 8, 0};
    } else {
        // The pointer alone brightens only the border; the fill above does not read
        // pointerOnSlice.
        const bool lit = flags.pointerOnSlice || flags.inHoverChain || flags.hoveredNode;
        style.border = {DiskMapInk::white, lit ? 0.6 : 0.24, 1};
    }
    return style;
}

bool isDrawnSunburstSlice(double innerRadius, double outerRadius, double startAngle,
                          double endAngle) {
    return innerRadius < outerRadius && endAngle - startAngle > 0.0004;
}

double sunburstCentreShare(std::int64_t nodeSize, std::int64_t currentNodeSize) {
    if (currentNodeSize < 1)
        return 0;
    // A node larger than its folder is held at a full share: 150 over 100 gives 1, not 1.5.
    const double share = static_cast<double>(std::max<std::int64_t>(nodeSize, 0)) /
                         static_cast<double>(currentNodeSize);
    return std::clamp(share, 0.0, 1.0);
}

std::string sharePercentFigure(double share) {
    // NaN becomes 0 before the integer cast, which would be undefined for it. For example 0.375
    // gives "38", while 0.004 rounds to 0 and gives "<1".
    const double percent = std::isfinite(share) ? std::round(std::max(share, 0.0) * 100) : 0;
    if (percent == 0 && share > 0)
        return "<1";
    return std::to_string(static_cast<std::int64_t>(percent));
}

double sunburstCentreBarFillWidth(double fraction, double barWidth) {
    // In a bar 120 wide, 0.5 fills 60, but 0.01 gives 1.2 and is raised to 4. A fraction of 0 also
    // shows 4.
    return std::max(std::clamp(fraction, 0.0, 1.0) * barWidth, 4.0);
}

double diskMapSpringProgress(double seconds) {
    if (seconds <= 0)
        return 0;
    if (seconds >= diskMapSpringSettlingSeconds)
        return 1;
    // This is the underdamped solution, so the damping fraction must stay below 1: at 1 the damped
    // frequency is 0 and the division below fails.
    const double naturalFrequency = 2 * std::numbers::pi / diskMapSpringResponse;
    const double zeta = diskMapSpringDampingFraction;
    const double dampedFrequency = naturalFrequency * std::sqrt(1 - zeta * zeta);
    const double decay = std::exp(-zeta * naturalFrequency * seconds);
    // At time 0 the cosine is 1 and the sine 0, so progress starts at 0; the sine term makes the
    // starting speed 0 as well.
    return 1 - decay * (std::cos(dampedFrequency * seconds) +
                        zeta * naturalFrequency / dampedFrequency *
                            std::sin(dampedFrequency * seconds));
}

} // namespace kelvane
