/*
 * Divides a folder tree into ring slices by angle, fits the rings to a canvas and finds the slice
 * under a point. buildSunburstSegments walks the tree depth first into one flat list, then indexes
 * it by ring and records the parent of each path; hit testing and the hover chain work from those
 * lookups. The hit test recomputes the ring geometry for itself, so drawing must use the same
 * canvas size and depth count for points and slices to agree. Angles are radians, clockwise on
 * screen from −π/2 at the top, and no state outlives a call.
 */
#include "Kelvane/DiskAnalysis/SunburstLayout.h"

#include "Kelvane/DiskAnalysis/DiskMapColoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvane {
namespace {

constexpr double ringStartAngle = -std::numbers::pi / 2;
constexpr double ringEndAngle = 3 * std::numbers::pi / 2;
constexpr double ringGap = 0.45;

/// Fills the segment list depth first: a slice before the slices of its children, siblings in
/// angular order. Reads the tree in place; only the segments' snapshots copy node fields.
class SunburstSegmentBuilder {
public:
    SunburstSegmentBuilder(std::int64_t minimumVisibleBytes, std::string_view localeIdentifier,
                           std::vector<SunburstSegment>& segments)
        : minimumVisibleBytes_(minimumVisibleBytes), localeIdentifier_(localeIdentifier),
          segments_(segments) {
        // One id per ring, built once so that the recursion does not rebuild strings.
        // buildSunburstSegments hands the same prefix to diskMapColorStyles, so keep the two
        // spellings alike.
        for (int depth = 1; depth <= sunburstDepthLimit; ++depth)
            groupIDs_[static_cast<std::size_t>(depth - 1)] =
                "smaller-sunburst-" + std::to_string(depth);
    }

    void append(const DiskMapNode& node, int depth, const std::string& parentPath,
                double startAngle, double endAngle) {
        // The depth test has to come before groupIDs_ is indexed below: depth 6 would read past
        // its five entries.
        if (depth > sunburstDepthLimit || isFull() || node.children.empty())
            return;
        const DiskMapVisibleChildren visible = diskMapVisibleChildren(
            node, minimumVisibleBytes_, groupIDs_[static_cast<std::size_t>(depth - 1)],
            localeIdentifier_);
        if (visible.empty())
            return;
        const double span = endAngle - startAngle;
        // Written as a negation so that a NaN span stops here too.
        if (!(span > 0))
            return;
        double totalWeight = 0;
        for (const DiskMapNode* child : visible.nodes)
            totalWeight += weight(*child);

        double cursor = startAngle;
        for (std::size_t index = 0; index < visible.size(); ++index) {
            if (isFull())
                return;
            const DiskMapNode& child = *visible.nodes[index];
            // The last child takes endAngle itself, so rounding leaves no sliver at the end of the
            // arc. On the full circle, sizes 300 and 100 give a first slice from −π/2 to π and a
            // second from π to 3π/2.
            const double childEnd =
                index + 1 == visible.size()
                    ? endAngle
                    : std::min(cursor + span * weight(child) / totalWeight, endAngle);
            // A slice too narrow to show is dropped with its whole subtree, but the cursor still
            // moves past it, so its siblings keep their true angles.
            if (childEnd - cursor > sunburstMinimumSpan) {
                segments_.push_back(
                    {DiskMapNodeSnapshot::of(child), depth, parentPath, cursor, childEnd});
                // A grouped node ends its branch here. Other children fill the arc of their own
                // slice one ring further out, which keeps descendants within their ancestor's
                // angles.
                if (!isGroupedDiskMapNode(child))
                    append(child, depth + 1, child.path, cursor, childEnd);
            }
            cursor = childEnd;
        }
    }

private:
    // Counts an empty node as one byte, so the total that append divides by is never zero.
    static double weight(const DiskMapNode& node) {
        return static_cast<double>(std::max<std::int64_t>(node.sizeInBytes, 1));
    }

    // Because the walk is depth first, reaching the limit drops whatever comes later in angular
    // order, not the deepest ring.
    bool isFull() const { return segments_.size() >= sunburstSegmentLimit; }

    std::int64_t minimumVisibleBytes_;
    // A view and a reference: the locale text and the segment list must both outlive the builder,
    // which buildSunburstSegments uses only as a temporary.
    std::string_view localeIdentifier_;
    std::vector<SunburstSegment>& segments_;
    std::array<std::string, sunburstDepthLimit> groupIDs_;
};

/// The angle of (dx, dy) in the slices' frame: −π/2 at the top, growing clockwise to 3π/2.
double sunburstAngle(double dx, double dy) {
    // atan2 gives −π to π, so only the upper left quarter falls below −π/2 and needs a full turn
    // added. For (−1, −1) it gives −3π/4, which becomes 5π/4.
    const double angle = std::atan2(dy, dx);
    return angle < ringStartAngle ? angle + 2 * std::numbers::pi : angle;
}

} // namespace

SunburstBuildResult buildSunburstSegments(const DiskMapNode& node, std::int64_t minimumVisibleBytes,
                                          std::string_view localeIdentifier) {
    SunburstBuildResult result;
    // A node without bytes or children yields an empty result, with no colours either.
    if (node.sizeInBytes >= 1 && node.hasChildren()) {
        SunburstSegmentBuilder(minimumVisibleBytes, localeIdentifier, result.segments)
            .append(node, 1, node.path, ringStartAngle, ringEndAngle);
    }
    result.parentByPath.reserve(result.segments.size());
    for (std::size_t index = 0; index < result.segments.size(); ++index) {
        const SunburstSegment& segment = result.segments[index];
        // Indices go in by list order, so each ring's bucket runs in ascending angle.
        result.segmentIndicesByDepth[segment.depth].push_back(static_cast<int>(index));
        // emplace keeps the first parent if a path occurs twice.
        result.parentByPath.emplace(segment.node.path, segment.parentPath);
    }
    if (!result.segments.empty())
        result.colors = diskMapColorStyles(node, minimumVisibleBytes, "smaller-sunburst-",
                                           sunburstDepthLimit, localeIdentifier);
    return result;
}

double SunburstRingGeometry::sliceInnerRadius(int depth) const {
    // Equal radii give the slice no thickness, and SunburstSliceShape::path returns an empty path
    // for it.
    if (depth > shownDepthCount)
        return outerRadius;
    return ringOrigin + ringWidth * (depth - 1) + ringGap;
}

double SunburstRingGeometry::sliceOuterRadius(int depth) const {
    if (depth > shownDepthCount)
        return outerRadius;
    return ringOrigin + ringWidth * depth - ringGap;
}

SunburstRingGeometry sunburstRingGeometry(double width, double height, int depthCount) {
    constexpr double minimumRingWidth = 14;
    const int depths = std::max(depthCount, 1);
    SunburstRingGeometry geometry;
    geometry.side = std::min(width, height);
    // The floors keep small maps readable, but never reach past the canvas: a short canvas
    // would cut the outer ring off at its top and bottom.
    geometry.outerRadius = std::min(std::max(geometry.side / 2 - 12, 90.0), geometry.side / 2);
    // The hole shrinks only on a canvas too small for one ring around it.
    geometry.holeRadius =
        std::min(std::max(geometry.side * 0.12, 48.0),
                 std::max(geometry.outerRadius - minimumRingWidth, geometry.outerRadius / 2));
    // The rings stay outside the hole, where the centre disc and its label lie: where the deep
    // rings would be thinner than the floor, the innermost ones that are not are shown.
    const double room = geometry.outerRadius - geometry.holeRadius;
    // On a 200 × 200 canvas the outer radius is 90 and the hole 48, which leaves 42 points: three
    // rings of 14, even for five levels. The lower bound of 1 keeps the division below from
    // dividing by zero.
    geometry.shownDepthCount =
        std::clamp(static_cast<int>(std::floor(room / minimumRingWidth)), 1, depths);
    geometry.ringWidth = room / geometry.shownDepthCount;
    geometry.ringOrigin = geometry.holeRadius;
    geometry.centreX = width / 2;
    geometry.centreY = height / 2;
    // At most the hole's own diameter, so the disc cannot cover the first ring.
    geometry.centreDiscDiameter =
        std::min(std::max(geometry.ringOrigin * 1.75, 84.0), 2 * geometry.ringOrigin);
    return geometry;
}

int sunburstDepthCount(std::span<const SunburstSegment> segments) {
    int deepest = 1;
    for (const SunburstSegment& segment : segments)
        deepest = std::max(deepest, segment.depth);
    return deepest;
}

std::optional<std::size_t>
hitTestSunburstSegment(double x, double y, double width, double height,
                       std::span<const SunburstSegment> segments,
                       const std::map<int, std::vector<int>>& segmentIndicesByDepth) {
    // Must come first, as rbegin on an empty map is undefined.
    if (segmentIndicesByDepth.empty())
        return std::nullopt;
    const int depthCount = std::max(segmentIndicesByDepth.rbegin()->first, 1);
    const SunburstRingGeometry geometry = sunburstRingGeometry(width, height, depthCount);
    const double dx = x - geometry.centreX;
    const double dy = y - geometry.centreY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance > geometry.outerRadius || distance < geometry.ringOrigin)
        return std::nullopt;
    // With the hole at 48 and rings 14 wide, a distance of 70 gives floor(1.57) + 1, ring 2. A
    // point exactly on the outer radius would come out one ring too deep, and the clamp brings it
    // back.
    const int depth = std::clamp(
        static_cast<int>(std::floor((distance - geometry.ringOrigin) / geometry.ringWidth)) + 1, 1,
        geometry.shownDepthCount);
    const auto bucket = segmentIndicesByDepth.find(depth);
    if (bucket == segmentIndicesByDepth.end())
        return std::nullopt;
    const double angle = sunburstAngle(dx, dy);
    for (const int index : bucket->second) {
        // Skips an index that does not fit the list, in case the two arguments do not come from
        // the same build.
        if (index < 0 || static_cast<std::size_t>(index) >= segments.size())
            continue;
        const SunburstSegment& segment = segments[static_cast<std::size_t>(index)];
        // Both ends count, so a point on a shared boundary goes to the slice that comes first in
        // the bucket.
        if (segment.depth == depth && segment.startAngle <= angle && angle <= segment.endAngle)
            return static_cast<std::size_t>(index);
    }
    return std::nullopt;
}

std::vector<double> sunburstTopLevelCutAngles(std::span<const SunburstSegment> segments) {
    std::vector<double> startAngles;
    for (const SunburstSegment& segment : segments) {
        if (segment.depth == 1)
            startAngles.push_back(segment.startAngle);
    }
    // A lone slice has no neighbour to be cut from.
    if (startAngles.size() < 2)
        return {};
    std::stable_sort(startAngles.begin(), startAngles.end());
    std::vector<double> cutAngles;
    std::optional<std::int64_t> previousKey;
    for (const double angle : startAngles) {
        // Angles whose first four decimals agree draw the same line; the list is sorted, so equal
        // keys are neighbours.
        const auto key = static_cast<std::int64_t>(angle * 10000);
        // The empty optional differs from any key, so the first angle is kept. After that 1.23451
        // and 1.23458 share key 12345 and give one line.
        if (key != previousKey)
            cutAngles.push_back(angle);
        previousKey = key;
    }
    return cutAngles;
}

std::vector<std::string>
sunburstHoverChain(const std::optional<std::string>& hoveredPath,
                   const std::unordered_map<std::string, std::string>& parentByPath,
                   std::string_view currentNodePath) {
    if (!hoveredPath)
        return {};
    std::vector<std::string> chain{*hoveredPath};
    while (!parentByPath.empty()) {
        const auto parent = parentByPath.find(chain.back());
        if (parent == parentByPath.end())
            break;
        // The current folder is added before the loop stops, so it ends the chain: /a/b/c hovered
        // under /a gives /a/b/c, /a/b, /a.
        chain.push_back(parent->second);
        if (parent->second == currentNodePath)
            break;
    }
    return chain;
}

SunburstCutLineStyle sunburstCutLineStyle(SunburstTopLevelCutStyle style) {
    // Indexed by the styles in declaration order: thin, medium, deep.
    static constexpr std::array<SunburstCutLineStyle, 3> styles{{
        {0.3, 2.3, 0.18, 0.9},
        {0.42, 3.6, 0.24, 1.35},
        {0.56, 5.0, 0.3, 1.8},
    }};
    // at() throws for a value outside the table, so a new style needs its row here.
    return styles.at(static_cast<std::size_t>(style));
}

SunburstTopLevelCutStyle sunburstCutStyleNamed(std::string_view rawValue) {
    return fromRawValue<SunburstTopLevelCutStyle>(rawValue).value_or(
        SunburstTopLevelCutStyle::thin);
}

DiskMapLine sunburstTopLevelCutLine(double angle, double centreX, double centreY,
                                    double innerRadius, double outerRadius) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // With centre (200, 200), radii 48 and 188 and angle 0, the line runs from x = 248.2 to 387.8
    // at y = 200.
    const double start = innerRadius + 0.2;
    const double end = outerRadius - 0.2;
    return {centreX + start * cosine, centreY + start * sine, centreX + end * cosine,
            centreY + end * sine};
}

double sunburstCentreBarFraction(std::int64_t childSize, std::int64_t nodeSize) {
    if (nodeSize < 1)
        return 0;
    // A negative child size counts as 0 and a child larger than its node fills the bar: 30 of 120
    // gives 0.25, 150 of 120 gives 1.
    const double fraction =
        static_cast<double>(std::max<std::int64_t>(childSize, 0)) / static_cast<double>(nodeSize);
    return std::clamp(fraction, 0.0, 1.0);
}

} // namespace kelvane
