#pragma once

#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// How the disk-map canvases draw a tile, a chip, a slice and the centre disc in each state:
/// plain tables of the state flags, so that the looks are tested without a window.
namespace kelvane {

/// The colour a stroke or a shadow takes; the accent is the platform's.
enum class DiskMapInk { accent, white, black };

/// The two stops of a fill gradient, as opacities of the element's colour.
struct DiskMapFillOpacities {
    double first = 0;
    double second = 0;

    friend bool operator==(const DiskMapFillOpacities&, const DiskMapFillOpacities&) = default;
};

struct DiskMapStrokeStyle {
    DiskMapInk ink = DiskMapInk::white;
    double opacity = 0;
    double lineWidth = 0;

    friend bool operator==(const DiskMapStrokeStyle&, const DiskMapStrokeStyle&) = default;
};

struct DiskMapShadowStyle {
    DiskMapInk ink = DiskMapInk::black;
    double opacity = 0;
    double radius = 0;
    double offsetY = 0;

    friend bool operator==(const DiskMapShadowStyle&, const DiskMapShadowStyle&) = default;
};

// ---- Treemap tiles

struct TreemapTileFlags {
    int depth = 1;
    /// A real folder with items: at least one displayed item and not grouped.
    bool container = false;
    bool selected = false;
    bool pointerOnTile = false;
    /// The workspace's hovered node is this tile.
    bool hoveredNode = false;
    /// The workspace has a hovered node, this tile or another.
    bool someNodeHovered = false;

    bool emphasised() const { return selected || pointerOnTile || hoveredNode; }
    friend bool operator==(const TreemapTileFlags&, const TreemapTileFlags&) = default;
};

/// A grouped tile is always a leaf, however many items it stands for.
bool isTreemapContainer(const DiskMapNodeSnapshot& node);

struct TreemapTileStyle {
    double cornerRadius = 0;
    DiskMapFillOpacities fill;
    DiskMapStrokeStyle border;
    DiskMapShadowStyle shadow;
    /// About the tile's centre.
    double scale = 1;

    friend bool operator==(const TreemapTileStyle&, const TreemapTileStyle&) = default;
};

TreemapTileStyle treemapTileStyle(const TreemapTileFlags& flags, bool reduceMotion);

// ---- Treemap chips

/// The indices of the tiles that get a name chip, in drawing order: those the layout gave a
/// header band (`TreemapTile::hasHeader`), largest area first, equal areas in list order.
std::vector<std::size_t> treemapChipTileIndices(std::span<const TreemapTile> tiles);

/// White; heavier when the tile is selected, lighter unless the pointer or the hover is on it.
DiskMapStrokeStyle treemapChipBorder(bool selected, bool pointerOrHoveredNode);

inline constexpr double treemapChipHorizontalPadding = 8;
inline constexpr double treemapChipVerticalPadding = 5;
inline constexpr double treemapChipCornerRadius = 8;

// ---- Sunburst slices

struct SunburstSliceFlags {
    bool selected = false;
    bool pointerOnSlice = false;
    bool inHoverChain = false;
    bool hoveredNode = false;
    bool someNodeHovered = false;

    friend bool operator==(const SunburstSliceFlags&, const SunburstSliceFlags&) = default;
};

struct SunburstSliceStyle {
    DiskMapFillOpacities fill;
    DiskMapStrokeStyle border;
    /// Only a selected slice casts one.
    std::optional<DiskMapShadowStyle> shadow;

    friend bool operator==(const SunburstSliceStyle&, const SunburstSliceStyle&) = default;
};

SunburstSliceStyle sunburstSliceStyle(const SunburstSliceFlags& flags);
/// A slice with an empty ring or a span of 0.0004 radians or less is neither drawn nor hit.
bool isDrawnSunburstSlice(double innerRadius, double outerRadius, double startAngle,
                          double endAngle);

// ---- Sunburst centre disc

/// The node's size (negative as 0) over the current folder's, 0…1; 0 for a folder under 1 byte.
double sunburstCentreShare(std::int64_t nodeSize, std::int64_t currentNodeSize);
/// The figure a share's percent text shows before its "%": the share in whole percent, halves
/// rounded away from zero ("38"), and "<1" for a share above zero that rounds to none, so that a
/// small item never reads as taking no room; "0" for no share. Every share text writes it.
std::string sharePercentFigure(double share);
/// A child bar's filled width in a bar `barWidth` wide: the fraction of it, at least 4 points.
double sunburstCentreBarFillWidth(double fraction, double barWidth);

inline constexpr double sunburstCentreBarColumnShare = 0.58;
inline constexpr double sunburstCentreBarHeight = 4;
inline constexpr double sunburstCentreBarSpacing = 3;
inline constexpr std::size_t sunburstCentreBarLimit = 3;

// ---- Motion

inline constexpr double diskMapSpringResponse = 0.18;
inline constexpr double diskMapSpringDampingFraction = 0.85;
/// After this long the spring is within a millionth of its target.
inline constexpr double diskMapSpringSettlingSeconds = 0.5;

/// The progress of an emphasis change `seconds` after it began: the step response of a damped
/// spring of the response and damping above, 0 at the start, 1 from the settling time on (it
/// overshoots 1 slightly on the way).
double diskMapSpringProgress(double seconds);

} // namespace kelvane
