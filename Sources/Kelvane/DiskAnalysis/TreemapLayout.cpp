/*
 * Lays a folder's children out as nested rectangles whose areas roughly follow their sizes.
 * buildTreemapTiles splits the canvas among the top-level nodes, then appendTreemapTiles adds each
 * node's tile and repeats the split inside it, below any header or label band. The split itself is
 * a recursive bisection that alternates its direction. Tiles are appended parent first, and
 * hitTestTreemapTile relies on that order to find the innermost tile.
 */
#include "Kelvane/DiskAnalysis/TreemapLayout.h"

#include "Kelvane/DiskAnalysis/DiskMapColoring.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"

#include <algorithm>
#include <string>

namespace kelvane {
namespace {

// Taken from all four sides, so a canvas of 600 by 400 leaves 588 by 388 for tiles.
constexpr double rootInset = 6;
/// A tile's own label sits this far inside its top-left corner (the canvas's label padding).
constexpr double treemapLabelInset = 6;
/// A rectangle this thin or thinner gets no tile and no children.
constexpr double smallestTileSide = 8;
// A part this thin or thinner drops all the nodes assigned to it, so a layout can hold fewer
// entries than it was given nodes.
constexpr double smallestLayoutSide = 4;
// Checked after the spacing has been taken off.
constexpr double smallestSingleTileSide = 3;
/// Either part of a bisection keeps at least this much, even when it then overlaps its neighbour.
constexpr double smallestPartSide = 6;
// Only saves regrowth; the number of tiles is bounded by treemapTileLimit.
constexpr std::size_t initialCapacity = 500;

DiskMapRect inset(const DiskMapRect& rect, double amount) {
    return {rect.x + amount, rect.y + amount, rect.width - 2 * amount, rect.height - 2 * amount};
}

bool isTooSmall(const DiskMapRect& rect, double side) {
    return rect.width <= side || rect.height <= side;
}

std::string treemapGroupID(int depth) {
    return "smaller-treemap-" + std::to_string(depth);
}

// Splits the nodes in their given order into two runs of about equal weight, cuts the rectangle in
// the same proportion and recurses with the other cut direction until one node is left. Only that
// last step takes the spacing off, on every side of the node's rectangle.
void appendLayout(std::span<const DiskMapNode* const> nodes, bool cutAcrossWidth,
                  const DiskMapRect& rect, double spacing, std::vector<TreemapLayoutNode>& out) {
    if (nodes.empty() || isTooSmall(rect, smallestLayoutSide))
        return;
    // At most a quarter of the shorter side: a rectangle of 12 by 40 with a spacing of 5 gets 3
    // and keeps 6 by 34. A negative spacing counts as 0.
    const double edge =
        std::max(std::min(std::max(std::min(rect.width, rect.height) * 0.25, 0.0), spacing), 0.0);
    if (nodes.size() == 1) {
        const DiskMapRect single = inset(rect, edge);
        if (!isTooSmall(single, smallestSingleTileSide))
            out.push_back({nodes.front(), single});
        return;
    }
    const auto weight = [](const DiskMapNode* node) {
        // Counting empty nodes as 1 byte keeps the total above zero for the division below.
        return static_cast<double>(std::max<std::int64_t>(node->sizeInBytes, 1));
    };
    double total = 0;
    for (const DiskMapNode* node : nodes)
        total += weight(node);
    // The smallest k whose first k weights reach half the total; 1 when none does.
    std::size_t split = 1;
    double firstWeight = weight(nodes.front());
    double running = 0;
    // Sizes 40, 30, 30 reach half of 100 at k = 2, so the first part gets 0.7 of the rectangle.
    // Sizes 10, 10, 80 never do before the last node, so the split stays at 1 with 0.1. Stopping
    // short of the last node leaves the second part at least one.
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        running += weight(nodes[k - 1]);
        if (running >= total / 2) {
            split = k;
            firstWeight = running;
            break;
        }
    }
    const double fraction = firstWeight / total;
    DiskMapRect first;
    DiskMapRect second;
    // With a cut 4 points in, the first part is still 6 wide and overlaps the second by 2.
    if (cutAcrossWidth) {
        const double cut = rect.x + fraction * rect.width;
        first = {rect.x, rect.y, std::max(cut - rect.x, smallestPartSide), rect.height};
        second = {cut, rect.y, std::max(rect.maxX() - cut, smallestPartSide), rect.height};
    } else {
        const double cut = rect.y + fraction * rect.height;
        first = {rect.x, rect.y, rect.width, std::max(cut - rect.y, smallestPartSide)};
        second = {rect.x, cut, rect.width, std::max(rect.maxY() - cut, smallestPartSide)};
    }
    // Passes on the capped edge, so the spacing can shrink on the way down but never grow.
    appendLayout(nodes.first(split), !cutAcrossWidth, first, edge, out);
    appendLayout(nodes.subspan(split), !cutAcrossWidth, second, edge, out);
}

// What stays the same through one build's recursion. It refers to the result's tile list and the
// caller's locale text, so it must not outlive either.
struct TreemapEmission {
    std::vector<TreemapTile>& tiles;
    double gap;
    TreemapLabelBands bands;
    std::int64_t minimumVisibleBytes;
    std::string_view localeIdentifier;
};

// Where the tile's header or always-shown label ends, with the gap below it; its top when it
// keeps neither.
double labelBandBottom(const TreemapTile& tile, const TreemapLabelBands& bands) {
    if (tile.hasHeader)
        return treemapHeaderFrame(tile.rect, bands.header).maxY() + treemapHeaderGap;
    // A label band of 0 reserves nothing. Passing false asks about the label without emphasis, so
    // hovering does not move the children.
    if (bands.label > 0 && showsDetailedTreemapLabel(tile, false))
        return tile.rect.y + treemapLabelInset + bands.label + treemapHeaderGap;
    return tile.rect.y;
}

double innerMargin(const DiskMapRect& rect, double gap) {
    // The gap is multiplied by 1.8% of the shorter side, held between 1 and 4. With a gap of 1, a
    // side of 100 gives 1.8 and a side of 300 gives 4.
    const double margin = std::min(rect.width, rect.height) * 0.018;
    const double padding = margin >= 4 ? gap * 4 : margin >= 1 ? gap * margin : gap;
    return std::clamp(padding, 0.8, 7.0);
}

void appendTreemapTiles(const DiskMapNode& node, int depth, const std::string& parentPath,
                        const DiskMapRect& rect, TreemapEmission& emission) {
    if (emission.tiles.size() >= treemapTileLimit || isTooSmall(rect, smallestTileSide))
        return;
    const bool hasHeader = treemapTileTakesHeader(rect, depth, emission.bands.header);
    // Added before its children, so a folder too small or too deep to be divided still shows as
    // one tile.
    emission.tiles.push_back({DiskMapNodeSnapshot::of(node), rect, depth, parentPath, hasHeader});
    if (depth >= treemapDepthLimit || isGroupedDiskMapNode(node) || node.children.empty())
        return;
    const DiskMapVisibleChildren children = diskMapVisibleChildren(
        node, emission.minimumVisibleBytes, treemapGroupID(depth + 1), emission.localeIdentifier);
    if (children.empty())
        return;
    const double padding = innerMargin(rect, emission.gap);
    DiskMapRect inner = inset(rect, padding);
    const double bandBottom = labelBandBottom(emission.tiles.back(), emission.bands);
    // Moves the top down and keeps the bottom: a top of 2 and height of 96 with a band ending at
    // 30 become 30 and 68. The height is set first because maxY depends on y.
    if (bandBottom > inner.y) {
        inner.height = inner.maxY() - bandBottom;
        inner.y = bandBottom;
    }
    if (isTooSmall(inner, smallestTileSide))
        return;
    // The first cut goes across the longer side, and the spacing shrinks with the padding down to
    // 0.45.
    const std::vector<TreemapLayoutNode> layout = layoutTreemapNodes(
        children.nodes, inner.height <= inner.width, inner, std::max(padding * 0.45, 0.45));
    for (const TreemapLayoutNode& entry : layout) {
        if (emission.tiles.size() >= treemapTileLimit)
            return;
        appendTreemapTiles(*entry.node, depth + 1, node.path, entry.rect, emission);
    }
}

} // namespace

std::vector<TreemapLayoutNode> layoutTreemapNodes(std::span<const DiskMapNode* const> nodes,
                                                  bool cutAcrossWidth, const DiskMapRect& rect,
                                                  double spacing) {
    std::vector<TreemapLayoutNode> layout;
    layout.reserve(nodes.size());
    appendLayout(nodes, cutAcrossWidth, rect, spacing, layout);
    return layout;
}

TreemapBuildResult buildTreemapTiles(const DiskMapNode& node, std::int64_t minimumVisibleBytes,
                                     double width, double height, double gapScale,
                                     std::string_view localeIdentifier, TreemapLabelBands bands) {
    TreemapBuildResult result;
    const DiskMapRect canvas = inset({0, 0, width, height}, rootInset);
    // The result then has neither tiles nor colours.
    if (node.sizeInBytes < 1 || node.children.empty() || isTooSmall(canvas, smallestTileSide))
        return result;
    const DiskMapVisibleChildren visible =
        diskMapVisibleChildren(node, minimumVisibleBytes, treemapGroupID(1), localeIdentifier);
    if (visible.empty())
        return result;
    const double gap = effectiveTreemapGapScale(gapScale);
    // The node itself gets no tile; its visible children, up to the limit, start at depth 1.
    const std::span<const DiskMapNode* const> topLevel =
        std::span(visible.nodes).first(std::min(visible.size(), treemapTopLevelLimit));
    const std::vector<TreemapLayoutNode> layout =
        layoutTreemapNodes(topLevel, canvas.height <= canvas.width, canvas, 1.2 * gap);
    result.tiles.reserve(initialCapacity);
    TreemapEmission emission{result.tiles, gap, bands, minimumVisibleBytes, localeIdentifier};
    for (const TreemapLayoutNode& entry : layout) {
        if (result.tiles.size() >= treemapTileLimit)
            break;
        appendTreemapTiles(*entry.node, 1, node.path, entry.rect, emission);
    }
    // The prefix has to stay in step with treemapGroupID, which builds its ids from the same text.
    result.colors = diskMapColorStyles(node, minimumVisibleBytes, "smaller-treemap-",
                                       treemapDepthLimit, localeIdentifier);
    return result;
}

bool treemapTileTakesHeader(const DiskMapRect& rect, int depth, double headerHeight) {
    // Only top-level tiles qualify, and a header height of 0 turns headers off.
    return depth == 1 && headerHeight > 0 && rect.width > 120 &&
           rect.height > std::max(58.0, headerHeight + 2 * treemapHeaderInset);
}

DiskMapRect treemapHeaderFrame(const DiskMapRect& tile, double headerHeight) {
    // The lower bound of 90 can make the frame wider than a narrow tile; placeTreemapLabels then
    // leaves it out.
    return {tile.x + treemapHeaderInset, tile.y + treemapHeaderInset,
            std::clamp(tile.width - 2 * treemapHeaderInset, 90.0, 320.0), headerHeight};
}

std::optional<std::size_t> hitTestTreemapTile(std::span<const TreemapTile> tiles, double x,
                                              double y) {
    // Runs from the last tile to the first, so a nested tile is found before its parent. The
    // decrement inside the condition keeps the unsigned index valid, also for an empty list.
    for (std::size_t index = tiles.size(); index-- > 0;) {
        if (tiles[index].rect.contains(x, y))
            return index;
    }
    return std::nullopt;
}

} // namespace kelvane
