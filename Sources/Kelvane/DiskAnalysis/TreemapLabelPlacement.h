#pragma once

#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"

#include <cstddef>
#include <span>
#include <vector>

namespace kelvane {

/// A label the treemap draws: a folder's header chip, or a tile's own label at its top-left.
struct TreemapPlacedLabel {
    std::size_t tileIndex = 0;
    bool isHeader = false;
    DiskMapRect frame;

    friend bool operator==(const TreemapPlacedLabel&, const TreemapPlacedLabel&) = default;
};

/// The inset of a tile's own label from the tile's top-left corner and its sides.
inline constexpr double treemapLabelPadding = 6;

/// The labels that are drawn, so that no two of them meet: first the folder headers of
/// `headerTiles` (`headerHeight` tall, framed by `treemapHeaderFrame`), then each tile's own label
/// of `labelHeights[index]` (0: it has none) in tile order, parents before their children. A
/// label is left out when it does not fit inside its tile or meets one placed before it.
std::vector<TreemapPlacedLabel> placeTreemapLabels(std::span<const TreemapTile> tiles,
                                                   std::span<const std::size_t> headerTiles,
                                                   double headerHeight,
                                                   std::span<const double> labelHeights);

} // namespace kelvane
