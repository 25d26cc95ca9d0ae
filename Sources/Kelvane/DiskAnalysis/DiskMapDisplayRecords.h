#pragma once

#include "DomainModels/FileNodeKind.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// The records the disk map's layouts produce and its canvases draw. Plain values without Qt, so
/// that the layouts run on the task pool and are tested and measured without a window.
namespace kelvane {

/// The display copy of one disk-map node, without its children.
struct DiskMapNodeSnapshot {
    std::string path;
    std::string name;
    std::int64_t sizeInBytes = 0;
    FileNodeKind kind = FileNodeKind::directory;
    std::optional<Date> modifiedAt;
    /// Made up by the map or the scan pipeline, not a file-system item.
    bool isSynthetic = false;
    /// The node's loaded children, not the visible ones.
    std::int64_t childrenCount = 0;

    static DiskMapNodeSnapshot of(const DiskMapNode& node);

    friend bool operator==(const DiskMapNodeSnapshot&, const DiskMapNodeSnapshot&) = default;
};

/// A rectangle in canvas points, origin at the top-left corner.
struct DiskMapRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    /// Half-open: the left and top edges belong to the rectangle, the right and bottom ones do
    /// not, so a point on the edge shared by two neighbours hits exactly one of them.
    bool contains(double pointX, double pointY) const {
        return pointX >= x && pointX < maxX() && pointY >= y && pointY < maxY();
    }

    friend bool operator==(const DiskMapRect&, const DiskMapRect&) = default;
};

struct TreemapTile {
    DiskMapNodeSnapshot node;
    DiskMapRect rect;
    /// 1 for the children of the build root.
    int depth = 1;
    std::string parentPath;
    /// The tile carries its folder's header chip, and its children were laid out below it.
    bool hasHeader = false;

    const std::string& id() const { return node.path; }
    friend bool operator==(const TreemapTile&, const TreemapTile&) = default;
};

/// One annular slice. Angles in radians from the positive x axis towards the positive y axis,
/// so −π/2 points up and angles grow clockwise on screen.
struct SunburstSegment {
    DiskMapNodeSnapshot node;
    /// The ring: 1 for the children of the build root.
    int depth = 1;
    std::string parentPath;
    double startAngle = 0;
    double endAngle = 0;

    const std::string& id() const { return node.path; }
    friend bool operator==(const SunburstSegment&, const SunburstSegment&) = default;
};

/// Hue, saturation and brightness, each 0 to 1.
struct DiskMapColorStyle {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;

    friend bool operator==(const DiskMapColorStyle&, const DiskMapColorStyle&) = default;
};

/// An opaque sRGB colour, each component 0 to 1.
struct DiskMapRgb {
    double red = 0;
    double green = 0;
    double blue = 0;

    friend bool operator==(const DiskMapRgb&, const DiskMapRgb&) = default;
};

/// Colours of one layout by node path.
using DiskMapColorTable = std::unordered_map<std::string, DiskMapColorStyle>;

struct TreemapBuildResult {
    std::vector<TreemapTile> tiles;
    DiskMapColorTable colors;
};

struct SunburstBuildResult {
    std::vector<SunburstSegment> segments;
    /// Ring depth to the ascending indices of its segments.
    std::map<int, std::vector<int>> segmentIndicesByDepth;
    /// Segment path to its parent's path.
    std::unordered_map<std::string, std::string> parentByPath;
    DiskMapColorTable colors;
};

} // namespace kelvane
