#pragma once

#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// The treemap: nested rectangles whose areas follow the sizes, laid out by weight bisection down
/// to five levels and at most 1100 tiles. Deterministic, and safe on any thread.
namespace kelvane {

inline constexpr std::size_t treemapTileLimit = 1100;
inline constexpr int treemapDepthLimit = 5;
inline constexpr std::size_t treemapTopLevelLimit = 120;

/// A folder header chip sits this far inside its tile's top-left corner; the tile's children
/// start this far below the chip.
inline constexpr double treemapHeaderInset = 7;
inline constexpr double treemapHeaderGap = 4;

/// The heights the canvas draws a folder's header chip and a tile's detailed label at, in its
/// fonts; 0: that band is not kept.
struct TreemapLabelBands {
    double header = 0;
    double label = 0;

    friend bool operator==(const TreemapLabelBands&, const TreemapLabelBands&) = default;
};

struct TreemapLayoutNode {
    const DiskMapNode* node = nullptr;
    DiskMapRect rect;
};

/// The tiles of `node`'s descendants on a canvas of `width` × `height`, parents before their
/// children, with the colours of `diskMapColorStyles`, which the sunburst shares. A top-level
/// tile that takes a header (`treemapTileTakesHeader`) and a tile that always shows its detailed
/// label (`showsDetailedTreemapLabel` without a highlight) lay their children out below that
/// band, so no child tile covers the header or the label.
TreemapBuildResult buildTreemapTiles(const DiskMapNode& node, std::int64_t minimumVisibleBytes,
                                     double width, double height, double gapScale,
                                     std::string_view localeIdentifier,
                                     TreemapLabelBands bands = {});

/// A top-level tile wider than 120 and taller than 58 points that holds its header chip with
/// the chip's inset above and below it.
bool treemapTileTakesHeader(const DiskMapRect& rect, int depth, double headerHeight);
/// The header chip of a tile: 7 points inside its top-left corner, as wide as the tile less 14
/// points (90 to 320), `headerHeight` tall.
DiskMapRect treemapHeaderFrame(const DiskMapRect& tile, double headerHeight);

/// Bisects `rect` by weight, cutting across the width first when `cutAcrossWidth`, alternating
/// with each level; in the order of `nodes`.
std::vector<TreemapLayoutNode> layoutTreemapNodes(std::span<const DiskMapNode* const> nodes,
                                                  bool cutAcrossWidth, const DiskMapRect& rect,
                                                  double spacing);

/// The index of the frontmost tile containing the point: the tiles are tested from the last.
std::optional<std::size_t> hitTestTreemapTile(std::span<const TreemapTile> tiles, double x,
                                              double y);

} // namespace kelvane
