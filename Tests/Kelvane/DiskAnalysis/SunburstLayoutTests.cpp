/*
 * Checks how a tree of disk nodes becomes the slices of a ring chart, and how those slices are
 * measured, hit-tested, cut apart and traced back to their folder. The build tests pass small
 * trees to buildSunburstSegments and compare the flat segment list with the tables beside it,
 * which give indices by depth and parent and colour by path. The other tests skip the build and
 * feed hand-made slices or plain numbers to the function under test. Angles are radians that start
 * at -π/2, the top, and grow clockwise to 3π/2, since y grows downwards on screen.
 */
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/DiskAnalysis/SunburstLayout.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using std::numbers::pi;
using testing::folderNode;
using testing::usEnglishLocale;

/// A folder of `size` bytes with `count` equal children, each `levels` levels deep again.
DiskMapNode uniformTree(std::string path, int count, int levels) {
    std::vector<DiskMapNode> children;
    // At level 0 the list stays empty, which ends the recursion and makes the node a leaf.
    if (levels > 0) {
        for (int index = 0; index < count; ++index)
            children.push_back(uniformTree(path + "/n" + std::to_string(index), count, levels - 1));
    }
    // A folder weighs count to the power of levels, times 1000, which is exactly the sum of its
    // children: with 10 children and 3 levels the root has 1,000,000 bytes and each child 100,000.
    // The children therefore fill their folder's angle with nothing left over.
    std::int64_t size = 1;
    for (int level = 0; level < levels; ++level)
        size *= count;
    // The path is moved only here, after the loop above has read it to form the child paths.
    return folderNode(std::move(path), size * 1000, std::move(children));
}

// Finds a slice by its exact path and returns null when the build made none, so a test can also
// check for absence. The pointer refers into result.segments and holds only while that vector
// lives unchanged.
const SunburstSegment* segmentAt(const SunburstBuildResult& result, std::string_view path) {
    const auto found =
        std::find_if(result.segments.begin(), result.segments.end(),
                     [&](const SunburstSegment& segment) { return segment.node.path == path; });
    return found == result.segments.end() ? nullptr : &*found;
}

// Makes a segment without building a tree. Fields that are not set here, such as the node's size,
// keep their defaults.
SunburstSegment slice(std::string path, int depth, std::string parentPath, double start, double end,
                      bool synthetic = false) {
    SunburstSegment segment;
    segment.node.path = std::move(path);
    // The name is what follows the last slash, "b" for "/r/a/b". Without a slash rfind gives npos,
    // npos + 1 wraps to 0 and the whole path becomes the name. The text is read from the segment
    // because path has already been moved from.
    segment.node.name = segment.node.path.substr(segment.node.path.rfind('/') + 1);
    segment.node.isSynthetic = synthetic;
    segment.depth = depth;
    segment.parentPath = std::move(parentPath);
    segment.startAngle = start;
    segment.endAngle = end;
    return segment;
}

TEST(SunburstBuildTests, ChildrenShareTheTurnBySizeFromTheTop) {
    // The smaller child is listed first on purpose: the slices must come out as a, then b, so the
    // order of the input is not what places them.
    const DiskMapNode root =
        folderNode("/r", 400, {folderNode("/r/b", 100), folderNode("/r/a", 300)});
    const SunburstBuildResult result = buildSunburstSegments(root, 1, usEnglishLocale);

    // This has to be an ASSERT, since the lines below index the vector and would read past its end
    // if a slice were lacking.
    ASSERT_EQ(result.segments.size(), 2u);
    const SunburstSegment& a = result.segments[0];
    const SunburstSegment& b = result.segments[1];
    EXPECT_EQ(a.node, DiskMapNodeSnapshot::of(root.children[1]));
    EXPECT_EQ(a.depth, 1);
    EXPECT_EQ(a.parentPath, "/r");
    // The ring starts exactly at the top. 300 of 400 bytes is three quarters of the turn, so a
    // ends at -π/2 + 3π/2 = π, compared with a few units of rounding allowed.
    EXPECT_EQ(a.startAngle, -pi / 2);
    EXPECT_DOUBLE_EQ(a.endAngle, pi);
    EXPECT_EQ(b.node.path, "/r/b");
    // Neighbours share one edge value, and the last child ends on the parent's own end. Both are
    // compared exactly, because a rounding difference would leave a hairline gap or overlap.
    EXPECT_EQ(b.startAngle, a.endAngle);
    EXPECT_EQ(b.endAngle, 3 * pi / 2);
    // The table holds positions in result.segments rather than copies, so it is tied to the order
    // of that vector.
    EXPECT_EQ(result.segmentIndicesByDepth, (std::map<int, std::vector<int>>{{1, {0, 1}}}));
    EXPECT_EQ(result.parentByPath,
              (std::unordered_map<std::string, std::string>{{"/r/a", "/r"}, {"/r/b", "/r"}}));
    EXPECT_EQ(result.colors.size(), 2u);
}

TEST(SunburstBuildTests, EmptyRootsGiveNothing) {
    // The first root has a child but no bytes of its own to divide by; the second has bytes but no
    // children to share them. Neither may leave an entry in the tables.
    for (const DiskMapNode& root :
         {folderNode("/r", 0, {folderNode("/r/a", 10)}), folderNode("/r", 10)}) {
        const SunburstBuildResult result = buildSunburstSegments(root, 1, usEnglishLocale);
        EXPECT_TRUE(result.segments.empty());
        EXPECT_TRUE(result.segmentIndicesByDepth.empty());
        EXPECT_TRUE(result.colors.empty());
    }
}

TEST(SunburstBuildTests, TooNarrowChildMakesNoSliceButKeepsItsAngle) {
    // 60 of 1,000,120 bytes is 0.000377 rad. Were the cursor not moved past the first narrow
    // child, the last one would close the ring over twice that and get a slice.
    const DiskMapNode root =
        folderNode("/r", 1'000'120,
                   {folderNode("/r/big", 1'000'000, {folderNode("/r/big/x", 1'000'000)}),
                    folderNode("/r/n1", 60, {folderNode("/r/n1/x", 60)}), folderNode("/r/n2", 60)});
    const SunburstBuildResult result = buildSunburstSegments(root, 1, usEnglishLocale);

    // Besides the two narrow children, /r/n1/x is absent too: a child without a slice is not
    // descended into, as its own children would have no parent to lie in.
    ASSERT_EQ(result.segments.size(), 2u);
    EXPECT_EQ(result.segments[0].node.path, "/r/big");
    EXPECT_EQ(result.segments[1].node.path, "/r/big/x");
    // The large slice stops 120 bytes' worth of angle before the end of the turn, 60 for each
    // narrow child. It is not stretched to hide the space they leave.
    EXPECT_NEAR(result.segments[0].endAngle, 3 * pi / 2 - 2 * pi * 120 / 1'000'120, 1e-12);
}

TEST(SunburstBuildTests, StopsAtTheSegmentCap) {
    // 10 + 100 + 1000 nodes in three levels: the cap cuts the third level short.
    const SunburstBuildResult result =
        buildSunburstSegments(uniformTree("/r", 10, 3), 1, usEnglishLocale);

    EXPECT_EQ(result.segments.size(), sunburstSegmentLimit);
    // Adding up the lists of all depths and reaching the limit shows that the index has as many
    // entries as there are slices, also in the level that was cut short.
    std::size_t indexed = 0;
    for (const auto& [depth, indices] : result.segmentIndicesByDepth) {
        // Rising indices mean that a ring can be walked in the order in which its slices were
        // made.
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
        indexed += indices.size();
    }
    EXPECT_EQ(indexed, sunburstSegmentLimit);
    // The map is keyed by path, so its size equals the limit only if each slice has a path of its
    // own and a recorded parent.
    EXPECT_EQ(result.parentByPath.size(), sunburstSegmentLimit);
}

TEST(SunburstBuildTests, StopsBelowTheFifthRing) {
    // With one child per folder the tree is a chain of 8 levels in which each node fills the whole
    // turn, so depth alone can end the build, not a narrow slice or the segment cap.
    const SunburstBuildResult result =
        buildSunburstSegments(uniformTree("/r", 1, 8), 1, usEnglishLocale);

    ASSERT_EQ(result.segments.size(), 5u);
    // The map is sorted by depth, so its last key is the deepest ring that was built.
    EXPECT_EQ(result.segmentIndicesByDepth.rbegin()->first, sunburstDepthLimit);
    EXPECT_EQ(result.segments.back().node.path, "/r/n0/n0/n0/n0/n0");
}

TEST(SunburstBuildTests, SiblingsTileTheirParentWithoutGaps) {
    // Sevenths have no exact binary form, so edges computed separately for each sibling could
    // differ in their last bits. The exact comparisons below pass only if one slice's end is
    // reused as the next one's start.
    const SunburstBuildResult result =
        buildSunburstSegments(uniformTree("/r", 7, 3), 1, usEnglishLocale);
    ASSERT_FALSE(result.segments.empty());

    // The root has no slice of its own, so its span, the full turn, is entered by hand for the
    // first ring to look up.
    std::map<std::string, std::pair<double, double>> spanByPath{{"/r", {-pi / 2, 3 * pi / 2}}};
    std::map<std::string, double> cursorByParent;
    for (const SunburstSegment& segment : result.segments) {
        spanByPath[segment.node.path] = {segment.startAngle, segment.endAngle};
        // The first child seen for a parent sets the cursor to that parent's start; for later
        // children try_emplace leaves the stored cursor alone. The call to at throws if the
        // parent's span is not known yet, so the loop also requires parents to come before their
        // children.
        const auto [cursor, inserted] =
            cursorByParent.try_emplace(segment.parentPath, spanByPath.at(segment.parentPath).first);
        EXPECT_EQ(segment.startAngle, cursor->second) << segment.node.path;
        cursor->second = segment.endAngle;
    }
    // After the loop each cursor holds the end of the last child, which must be the parent's end.
    // Folders whose children got no slice have no cursor and are not checked.
    for (const auto& [parentPath, end] : cursorByParent)
        EXPECT_EQ(end, spanByPath.at(parentPath).second) << parentPath;
}

// A node counts as grouped only when it is synthetic and also carries a marked name or path. The
// table tries each marker with and without the flag, and the flag without a marker: a real folder
// that happens to be called "Smaller objects (2)" stays an ordinary one.
TEST(SunburstBuildTests, GroupedChildrenAreLeavesInTheGroupedColour) {
    struct Case {
        std::string path;
        std::string name;
        bool synthetic;
        bool grouped;
    };
    const std::vector<Case> cases{
        {"/r/Smaller objects (2)", "Smaller objects (2)", true, true},
        {"/r/.kelvane-rest", "rest", true, true},
        {"/r/Smaller objects (2)", "Smaller objects (2)", false, false},
        {"/r/.kelvane-rest", "rest", false, false},
        {"/r/other", "other", true, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name + (item.synthetic ? " synthetic" : " real"));
        DiskMapNode child =
            folderNode(item.path, 500, {folderNode(item.path + "/inner", 500)}, item.synthetic);
        // The name is set apart from the path so that "/r/.kelvane-rest" can be recognised by its
        // path alone, its name being just "rest".
        child.name = item.name;
        const DiskMapNode root = folderNode("/r", 1000, {folderNode("/r/a", 500), child});
        const SunburstBuildResult result = buildSunburstSegments(root, 1, usEnglishLocale);

        ASSERT_NE(segmentAt(result, item.path), nullptr);
        // The inner child fills its parent completely, so it is wide enough for a slice; if it is
        // absent, that is because the parent is treated as a leaf.
        EXPECT_EQ(segmentAt(result, item.path + "/inner") != nullptr, !item.grouped);
        EXPECT_EQ(result.colors.at(item.path) == groupedDiskMapColor, item.grouped);
    }
}

TEST(SunburstBuildTests, SmallChildrenFoldIntoAGroupOfTheirRing) {
    // The threshold is 20 bytes. In the first ring c and d, 10 each, fall below it, but together
    // they make 20, which is enough for a group.
    const DiskMapNode root =
        folderNode("/r", 1000,
                   {folderNode("/r/a", 500, {folderNode("/r/a/x", 497), folderNode("/r/a/y", 3)}),
                    folderNode("/r/b", 480), folderNode("/r/c", 10), folderNode("/r/d", 10)});
    const SunburstBuildResult result = buildSunburstSegments(root, 20, usEnglishLocale);

    // A group's path is formed from the parent's path, the ring number and a hash of the parent's
    // path, so it is the same on each build and differs between folders.
    const std::string topGroup =
        "/r/.kelvane-smaller-sunburst-1-" + std::to_string(stableStringHash("/r"));
    const SunburstSegment* group = segmentAt(result, topGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->node.name, "Smaller objects (2)");
    EXPECT_EQ(group->node.sizeInBytes, 20);
    // The group comes last in its ring and closes it.
    EXPECT_EQ(group->endAngle, 3 * pi / 2);
    EXPECT_EQ(result.colors.at(topGroup), groupedDiskMapColor);
    // The 3 bytes of /r/a/y alone stay under the threshold: dropped, not grouped.
    EXPECT_EQ(segmentAt(result, "/r/a/y"), nullptr);
    // The four are a, b, the group and /r/a/x.
    EXPECT_EQ(result.segments.size(), 4u);
}

// The smaller side of the canvas sets the sizes. For 600 x 400 with three rings the rim is at 188
// and the hole at 48, so each ring gets (188 - 48) / 3, about 46.7. The number of rings shown can
// be lower than asked for, and a count of 0 still gives one ring.
TEST(SunburstGeometryTests, RingsFollowTheCanvasAndDepth) {
    struct Case {
        double width;
        double height;
        int depthCount;
        double outerRadius;
        double holeRadius;
        double ringWidth;
        double ringOrigin;
        double discDiameter;
        int shownDepthCount;
    };
    // At 200 x 200 five rings of 14 would reach 48 + 70 = 118, past the half side of 100, while
    // three end at 48 + 42 = 90. At 900 x 160 the 32 points between hole and rim hold two rings of
    // 16.
    const std::vector<Case> cases{
        {600, 400, 3, 188, 48, 140.0 / 3, 48, 84, 3},
        {300, 300, 5, 138, 48, 18, 48, 84, 5},
        // Five rings of the 14-point floor would reach into the hole: three fit around it.
        {200, 200, 5, 90, 48, 14, 48, 84, 3},
        {1000, 1000, 1, 488, 120, 368, 120, 210, 1},
        // A short canvas keeps every ring inside it: the rim is half its height.
        {900, 160, 5, 80, 48, 16, 48, 84, 2},
        // Too small for the hole: the one ring takes the outer half and the disc the rest.
        {10, 10, 0, 5, 2.5, 2.5, 2.5, 5, 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.width) + " x " + std::to_string(item.height));
        const SunburstRingGeometry geometry =
            sunburstRingGeometry(item.width, item.height, item.depthCount);
        EXPECT_EQ(geometry.side, std::min(item.width, item.height));
        EXPECT_DOUBLE_EQ(geometry.outerRadius, item.outerRadius);
        EXPECT_DOUBLE_EQ(geometry.holeRadius, item.holeRadius);
        EXPECT_DOUBLE_EQ(geometry.ringWidth, item.ringWidth);
        EXPECT_NEAR(geometry.ringOrigin, item.ringOrigin, 1e-9);
        EXPECT_NEAR(geometry.centreDiscDiameter, item.discDiameter, 1e-9);
        EXPECT_EQ(geometry.shownDepthCount, item.shownDepthCount);
        EXPECT_EQ(geometry.centreX, item.width / 2);
        EXPECT_EQ(geometry.centreY, item.height / 2);
    }
    // The height is the smaller side throughout, so the loop passes from canvases too small for
    // five rings to one with room for them, checking rules that hold at each size instead of fixed
    // numbers.
    for (double height = 40; height <= 400; height += 20) {
        SCOPED_TRACE(height);
        const SunburstRingGeometry rings = sunburstRingGeometry(1000, height, 5);
        EXPECT_LE(rings.sliceOuterRadius(rings.shownDepthCount), height / 2);
        EXPECT_GE(rings.sliceInnerRadius(1), rings.centreDiscDiameter / 2)
            << "no ring reaches into the centre disc";
        EXPECT_GE(rings.sliceInnerRadius(rings.shownDepthCount + 1),
                  rings.sliceOuterRadius(rings.shownDepthCount + 1))
            << "a ring deeper than those shown has no width";
    }
    // Ring 2 spans 94.67 to 141.33 before its seam. The slice is drawn 0.45 inside both edges,
    // giving 95.12 and 140.88, and two neighbouring rings are therefore 0.9 apart.
    const SunburstRingGeometry geometry = sunburstRingGeometry(600, 400, 3);
    EXPECT_NEAR(geometry.sliceInnerRadius(2), 95.12, 0.005);
    EXPECT_NEAR(geometry.sliceOuterRadius(2), 140.88, 0.005);
    EXPECT_NEAR(geometry.sliceInnerRadius(3) - geometry.sliceOuterRadius(2), 0.9, 1e-9);
}

TEST(SunburstGeometryTests, DepthCountIsTheDeepestRing) {
    // No slices still count as one ring, which keeps the ring width from being divided by zero.
    EXPECT_EQ(sunburstDepthCount({}), 1);
    // The deepest slice stands in the middle, so neither the first nor the last entry gives the
    // right answer.
    const std::vector<SunburstSegment> segments{slice("/r/a", 1, "/r", 0, 1),
                                                slice("/r/a/b/c", 3, "/r/a/b", 0, 1),
                                                slice("/r/a/b", 2, "/r/a", 0, 1)};
    EXPECT_EQ(sunburstDepthCount(segments), 3);
}

TEST(SunburstHitTestTests, FindsTheSliceOfTheRingUnderThePoint) {
    // 300 × 300 with two rings: centre (150, 150), rim 138, ring width 45, origin 48.
    const std::vector<SunburstSegment> segments{
        slice("/r/right", 1, "/r", -pi / 2, pi / 2),
        slice("/r/left", 1, "/r", pi / 2, 3 * pi / 2),
        slice("/r/left/low", 2, "/r/left", pi / 2, pi),
    };
    // Index 7 lies beyond the three segments and comes first in its list, so the search must skip
    // it and go on instead of reading out of range or giving up.
    const std::map<int, std::vector<int>> byDepth{{1, {7, 0, 1}}, {2, {2}}};
    struct Case {
        const char* name;
        double x;
        double y;
        std::optional<std::size_t> hit;
    };
    // At 70 points above the centre this shift is about 0.000014 rad, enough to fall on one side
    // of the line where the turn begins and ends.
    const double offTop = 1e-3;
    // The ring number comes from (distance - 48) / 45. At the rim that is exactly 2, one past the
    // last ring counted from 0, and it must still mean ring 2. Straight down, at π/2, the two
    // slices of ring 1 touch and the first in the list wins. A ring with no slice at the angle
    // gives no hit and doesn't fall back to the ring inside it.
    const std::vector<Case> cases{
        {"centre", 150, 150, std::nullopt},
        {"in the hole", 150 + 47.9, 150, std::nullopt},
        {"on the ring origin", 150 + 48, 150, 0},
        {"beyond the rim", 150, 150 + 138.1, std::nullopt},
        {"on the rim is the deepest ring", 150, 150 + 138, 2},
        {"on the rim where the deepest ring is empty", 150 + 138, 150, std::nullopt},
        {"just inside ring 1", 150, 150 + 92.9, 0},
        {"ring 2 starts at origin + width", 150, 150 + 93, 2},
        {"left half of ring 1", 150 - 60, 150 - 1, 1},
        {"just left of the top wraps to 3π/2", 150 - offTop, 80, 1},
        {"just right of the top", 150 + offTop, 80, 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(hitTestSunburstSegment(item.x, item.y, 300, 300, segments, byDepth), item.hit)
            << item.name;
    }
    // The point lies on the right-hand slice, but slices are found through the depth table, so an
    // empty table gives no hit.
    EXPECT_EQ(hitTestSunburstSegment(150 + 60, 150, 300, 300, segments, {}), std::nullopt);
}

// A cut separates two neighbours, so one slice that fills the ring needs none. Starts are compared
// coarsely: 1.00001 and 1.00002 count as one, while 1.00012 is far enough away for a cut of its
// own. The value returned is the first start as given, not a rounded one.
TEST(SunburstCutLineTests, OneCutPerDistinctTopLevelStart) {
    struct Case {
        const char* name;
        std::vector<SunburstSegment> segments;
        std::vector<double> angles;
    };
    const std::vector<Case> cases{
        {"single slice", {slice("/r/a", 1, "/r", -pi / 2, 3 * pi / 2)}, {}},
        {"deeper rings are ignored",
         {slice("/r/a", 1, "/r", -pi / 2, 3 * pi / 2), slice("/r/a/b", 2, "/r/a", 0, 1)},
         {}},
        {"ascending",
         {slice("/r/c", 1, "/r", 2, 3 * pi / 2), slice("/r/a", 1, "/r", -pi / 2, 0.5),
          slice("/r/b", 1, "/r", 0.5, 2)},
         {-pi / 2, 0.5, 2}},
        {"equal keys once, the first kept",
         {slice("/r/a", 1, "/r", 1.00001, 1.00002), slice("/r/b", 1, "/r", 1.00002, 2),
          slice("/r/c", 1, "/r", 1.00012, 3)},
         {1.00001, 1.00012}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(sunburstTopLevelCutAngles(item.segments), item.angles) << item.name;
}

// Names are matched with their case, so "Deep" is not "deep"; a name that matches no style gives
// the thin one instead of an error.
TEST(SunburstCutLineTests, StylesByName) {
    struct Case {
        std::string_view name;
        SunburstTopLevelCutStyle style;
        SunburstCutLineStyle lines;
    };
    const std::vector<Case> cases{
        {"thin", SunburstTopLevelCutStyle::thin, {0.3, 2.3, 0.18, 0.9}},
        {"medium", SunburstTopLevelCutStyle::medium, {0.42, 3.6, 0.24, 1.35}},
        {"deep", SunburstTopLevelCutStyle::deep, {0.56, 5.0, 0.3, 1.8}},
        {"Deep", SunburstTopLevelCutStyle::thin, {0.3, 2.3, 0.18, 0.9}},
        {"", SunburstTopLevelCutStyle::thin, {0.3, 2.3, 0.18, 0.9}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(sunburstCutStyleNamed(item.name), item.style);
        const SunburstCutLineStyle lines = sunburstCutLineStyle(sunburstCutStyleNamed(item.name));
        EXPECT_EQ(lines.darkOpacity, item.lines.darkOpacity);
        EXPECT_EQ(lines.darkLineWidth, item.lines.darkLineWidth);
        EXPECT_EQ(lines.lightOpacity, item.lines.lightOpacity);
        EXPECT_EQ(lines.lightLineWidth, item.lines.lightLineWidth);
    }
}

TEST(SunburstCutLineTests, RunsFromJustOutsideTheOriginToJustInsideTheRim) {
    // The line keeps 0.2 points away from both radii: along +x from centre 100 it runs from 100 +
    // 48 + 0.2 to 100 + 138 - 0.2.
    const DiskMapLine right = sunburstTopLevelCutLine(0, 100, 50, 48, 138);
    EXPECT_DOUBLE_EQ(right.startX, 148.2);
    EXPECT_DOUBLE_EQ(right.endX, 237.8);
    EXPECT_DOUBLE_EQ(right.startY, 50);
    EXPECT_DOUBLE_EQ(right.endY, 50);

    const DiskMapLine up = sunburstTopLevelCutLine(-pi / 2, 100, 50, 48, 138);
    // The cosine of -π/2 is not exactly 0 in floating point, hence the tolerance here. Upwards
    // means a smaller y, so the radii are subtracted.
    EXPECT_NEAR(up.startX, 100, 1e-9);
    EXPECT_NEAR(up.startY, 50 - 48.2, 1e-9);
    EXPECT_NEAR(up.endY, 50 - 137.8, 1e-9);
}

// The chain starts with the hovered path and follows the parent map until it reaches the current
// folder, which is included. With /r/a as the current folder it ends there although the map leads
// on to /r. A path without an entry is returned alone, and no hovered path gives an empty chain.
TEST(SunburstHoverChainTests, WalksUpToTheCurrentFolder) {
    const std::unordered_map<std::string, std::string> parents{
        {"/r/a", "/r"}, {"/r/a/b", "/r/a"}, {"/r/a/b/c", "/r/a/b"}};
    using Chain = std::vector<std::string>;
    EXPECT_EQ(sunburstHoverChain("/r/a/b/c", parents, "/r"),
              (Chain{"/r/a/b/c", "/r/a/b", "/r/a", "/r"}));
    EXPECT_EQ(sunburstHoverChain("/r/a/b/c", parents, "/r/a"),
              (Chain{"/r/a/b/c", "/r/a/b", "/r/a"}));
    EXPECT_EQ(sunburstHoverChain("/elsewhere", parents, "/r"), (Chain{"/elsewhere"}));
    EXPECT_EQ(sunburstHoverChain("/r/a", {}, "/r"), (Chain{"/r/a"}));
    EXPECT_TRUE(sunburstHoverChain(std::nullopt, parents, "/r").empty());
}

// The result stays between 0 and 1: 200 of 100 gives 1 and -5 of 100 gives 0. A node of zero or
// fewer bytes gives 0, which avoids a division by zero and a negative share.
TEST(SunburstCentreBarTests, FractionOfTheNode) {
    struct Case {
        std::int64_t child;
        std::int64_t node;
        double fraction;
    };
    const std::vector<Case> cases{
        {5, 0, 0}, {5, -3, 0}, {50, 100, 0.5}, {200, 100, 1}, {-5, 100, 0}, {100, 100, 1},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(sunburstCentreBarFraction(item.child, item.node), item.fraction)
            << item.child << " of " << item.node;
    }
}

} // namespace
} // namespace kelvane
