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

struct TreemapLayoutNode {
    const DiskMapNode* node = nullptr;
    DiskMapRect rect;
};

/// The tiles of `node`'s descendants on a canvas of `width` × `height`, parents before their
/// children, with their colours.
TreemapBuildResult buildTreemapTiles(const DiskMapNode& node, std::int64_t minimumVisibleBytes,
                                     double width, double height, double gapScale,
                                     std::string_view localeIdentifier);

/// Bisects `rect` by weight, cutting across the width first when `cutAcrossWidth`, alternating
/// with each level; in the order of `nodes`.
std::vector<TreemapLayoutNode> layoutTreemapNodes(std::span<const DiskMapNode* const> nodes,
                                                  bool cutAcrossWidth, const DiskMapRect& rect,
                                                  double spacing);

/// The index of the frontmost tile containing the point: the tiles are tested from the last.
std::optional<std::size_t> hitTestTreemapTile(std::span<const TreemapTile> tiles, double x,
                                              double y);

} // namespace kelvane
