/*
 * Chooses labels greedily: each candidate frame must lie inside its tile and clear of all frames
 * accepted so far, and an accepted label is never withdrawn. Order is therefore priority, with
 * headers ahead of own labels and earlier tiles ahead of later ones.
 */
#include "Kelvane/DiskAnalysis/TreemapLabelPlacement.h"

#include "Kelvane/DiskAnalysis/TreemapLayout.h"

#include <algorithm>

namespace kelvane {

namespace {

bool meet(const DiskMapRect& a, const DiskMapRect& b) {
    // Strict comparisons let frames touch: one ending at 20 and one starting at 20 do not meet.
    return std::min(a.maxX(), b.maxX()) > std::max(a.x, b.x) &&
           std::min(a.maxY(), b.maxY()) > std::max(a.y, b.y);
}

bool contains(const DiskMapRect& outer, const DiskMapRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

DiskMapRect ownLabelFrame(const DiskMapRect& tile, double height) {
    return {tile.x + treemapLabelPadding, tile.y + treemapLabelPadding,
            tile.width - 2 * treemapLabelPadding, height};
}

} // namespace

std::vector<TreemapPlacedLabel> placeTreemapLabels(std::span<const TreemapTile> tiles,
                                                   std::span<const std::size_t> headerTiles,
                                                   double headerHeight,
                                                   std::span<const double> labelHeights) {
    std::vector<TreemapPlacedLabel> placed;
    const auto place = [&](std::size_t index, bool isHeader, const DiskMapRect& frame) {
        // The width test is needed beside contains: a tile 10 wide gives a label width of -2,
        // which contains alone would accept.
        if (frame.width <= 0 || !contains(tiles[index].rect, frame))
            return;
        const bool free = std::ranges::none_of(
            placed, [&](const TreemapPlacedLabel& label) { return meet(label.frame, frame); });
        if (free)
            placed.push_back({index, isHeader, frame});
    };
    for (const std::size_t index : headerTiles)
        place(index, true, treemapHeaderFrame(tiles[index].rect, headerHeight));
    // Stops at the shorter span, so tiles without a height entry get no own label.
    for (std::size_t index = 0; index < tiles.size() && index < labelHeights.size(); ++index) {
        if (labelHeights[index] > 0)
            place(index, false, ownLabelFrame(tiles[index].rect, labelHeights[index]));
    }
    return placed;
}

} // namespace kelvane
