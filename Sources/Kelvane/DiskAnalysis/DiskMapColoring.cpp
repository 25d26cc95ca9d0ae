/*
 * Fills one path-keyed colour table by walking the visible part of the tree from the root down.
 * diskMapColorStyles gives the root's visible children palette colours, then hands each to the
 * recursive colourChildren, which derives every further colour from the parent's. Both get their
 * children through visibleChildren, so the same size threshold, group naming and locale apply at
 * each level.
 */
#include "Kelvane/DiskAnalysis/DiskMapColoring.h"

#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"

#include <string>

namespace kelvane {
namespace {

struct DiskMapColoring {
    std::int64_t minimumVisibleBytes;
    // A view of the caller's text, valid only during the diskMapColorStyles call.
    std::string_view groupIDPrefix;
    int depthLimit;
    std::string_view localeIdentifier;
    // The caller's table, shared by the whole recursion and not owned here.
    DiskMapColorTable& colors;

    DiskMapVisibleChildren visibleChildren(const DiskMapNode& node, int childDepth) const {
        // The depth suffix keeps grouped nodes of different levels apart: a prefix "g" gives "g2"
        // for children at depth 2.
        return diskMapVisibleChildren(node, minimumVisibleBytes,
                                      std::string(groupIDPrefix) + std::to_string(childDepth),
                                      localeIdentifier);
    }

    void colourChildren(const DiskMapNode& node, int depth, const DiskMapColorStyle& color) {
        // `depth` is that of `node`, which already has its colour. With a limit of 2, nodes at
        // depth 1 colour their children and those return here.
        if (depth >= depthLimit || isGroupedDiskMapNode(node) || node.children.empty())
            return;
        const DiskMapVisibleChildren children = visibleChildren(node, depth + 1);
        // Grouped children count too and take up an index, although they ignore the derived
        // colour.
        const auto count = static_cast<int>(children.size());
        for (int index = 0; index < count; ++index) {
            const DiskMapNode& child = *children.nodes[static_cast<std::size_t>(index)];
            const DiskMapColorStyle childColor =
                isGroupedDiskMapNode(child)
                    ? groupedDiskMapColor
                    : diskMapChildColorStyle(color, depth, index, count, child.path);
            colors[child.path] = childColor;
            colourChildren(child, depth + 1, childColor);
        }
    }
};

} // namespace

DiskMapColorTable diskMapColorStyles(const DiskMapNode& root, std::int64_t minimumVisibleBytes,
                                     std::string_view groupIDPrefix, int depthLimit,
                                     std::string_view localeIdentifier) {
    DiskMapColorTable colors;
    if (depthLimit < 1 || root.sizeInBytes < 1)
        return colors;
    DiskMapColoring coloring{minimumVisibleBytes, groupIDPrefix, depthLimit, localeIdentifier,
                             colors};
    const DiskMapVisibleChildren topLevel = coloring.visibleChildren(root, 1);
    // The offset is 0 to 11, and the sum passed below may go past 11: index 5 with offset 9 asks
    // for palette place 14.
    const auto paletteOffset = static_cast<std::int64_t>(stableStringHash(root.path) % 12);
    for (std::size_t index = 0; index < topLevel.size(); ++index) {
        const DiskMapNode& child = *topLevel.nodes[index];
        const DiskMapColorStyle color =
            isGroupedDiskMapNode(child)
                ? groupedDiskMapColor
                : diskMapPaletteColor(static_cast<std::int64_t>(index) + paletteOffset, child.path);
        colors[child.path] = color;
        coloring.colourChildren(child, 1, color);
    }
    return colors;
}

} // namespace kelvane
