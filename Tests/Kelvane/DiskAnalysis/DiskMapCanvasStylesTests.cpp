/*
 * Checks the looks and motion of the disk map canvas as plain values, without drawing anything.
 * State flags for treemap tiles and sunburst slices go in as tables of cases, and the resulting
 * styles are compared with the expected ones. Smaller tests pin down containers, chips, the centre
 * disc and the limits at which values are clamped or dropped. The motion tests pass the time in as
 * seconds, so none waits on a clock; calls on one set of transitions use rising times, because
 * each update builds on the look before it.
 */
#include "Kelvane/DiskAnalysis/DiskMapCanvasMotion.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// ---- Treemap tiles

struct TileCase {
    const char* name;
    // Cases name just the flags they switch on; the others keep their defaults.
    TreemapTileFlags flags;
    DiskMapFillOpacities fill;
    DiskMapStrokeStyle border;
    DiskMapShadowStyle shadow;
    double cornerRadius;
};

TEST(DiskMapCanvasStylesTests, TreemapTileLooksFollowTheStateTables) {
    using enum DiskMapInk;
    // Selection decides border and shadow but not the fill: a selected container is still dimmed
    // to {0.18, 0.10} while another node is hovered. The corner radius falls by one per level, 8,
    // 7, 6 for depths 1 to 3. At depth 7 that would give 2, yet 3 is expected, so the radius has a
    // lower bound.
    const std::vector<TileCase> cases{
        {"depth-1 leaf, nothing hovered",
         {.depth = 1},
         {0.94, 0.68},
         {white, 0.30, 1},
         {black, 0.14, 4, 2},
         8},
        {"depth-1 container, nothing hovered",
         {.depth = 1, .container = true},
         {0.34, 0.20},
         {white, 0.34, 1.4},
         {black, 0.14, 4, 2},
         8},
        {"depth-2 container, nothing hovered",
         {.depth = 2, .container = true},
         {0.22, 0.12},
         {white, 0.20, 1.1},
         {black, 0.06, 1.5, 1},
         7},
        {"depth-7 leaf, nothing hovered",
         {.depth = 7},
         {0.94, 0.68},
         {white, 0.08, 1},
         {black, 0.06, 1.5, 1},
         3},
        {"leaf while another node is hovered",
         {.depth = 2, .someNodeHovered = true},
         {0.42, 0.28},
         {white, 0.16, 1},
         {black, 0.06, 1.5, 1},
         7},
        {"container while another node is hovered",
         {.depth = 3, .container = true, .someNodeHovered = true},
         {0.18, 0.10},
         {white, 0.12, 0.9},
         {black, 0.06, 1.5, 1},
         6},
        {"hovered container",
         {.depth = 2,
          .container = true,
          .pointerOnTile = true,
          .hoveredNode = true,
          .someNodeHovered = true},
         {0.82, 0.62},
         {white, 0.64, 1.1},
         {black, 0.30, 10, 6},
         7},
        {"hovered leaf",
         {.depth = 1, .pointerOnTile = true, .hoveredNode = true, .someNodeHovered = true},
         {0.98, 0.80},
         {white, 0.64, 1},
         {black, 0.30, 10, 6},
         8},
        {"selected while another node is hovered",
         {.depth = 1, .container = true, .selected = true, .someNodeHovered = true},
         {0.18, 0.10},
         {accent, 0.88, 2.2},
         {accent, 0.24, 10, 6},
         8},
        {"selected and hovered",
         {.depth = 2,
          .selected = true,
          .pointerOnTile = true,
          .hoveredNode = true,
          .someNodeHovered = true},
         {0.98, 0.80},
         {accent, 0.88, 2.2},
         {accent, 0.24, 10, 6},
         7},
    };
    for (const TileCase& tileCase : cases) {
        SCOPED_TRACE(tileCase.name);
        // The second argument is reduced motion. It affects the scale, which the next test covers,
        // so the scale is not compared here.
        const TreemapTileStyle style = treemapTileStyle(tileCase.flags, false);
        EXPECT_EQ(style.fill, tileCase.fill);
        EXPECT_EQ(style.border, tileCase.border);
        EXPECT_EQ(style.shadow, tileCase.shadow);
        EXPECT_EQ(style.cornerRadius, tileCase.cornerRadius);
    }
}

TEST(DiskMapCanvasStylesTests, EmphasisedTilesGrowUnlessMotionIsReduced) {
    const TreemapTileFlags selected{.depth = 1, .selected = true};
    // The pointer on the tile is enough to make it grow; hoveredNode is left unset.
    const TreemapTileFlags pointer{.depth = 3, .pointerOnTile = true};
    const TreemapTileFlags dimmed{.depth = 1, .someNodeHovered = true};
    EXPECT_EQ(treemapTileStyle(selected, false).scale, 1.018);
    EXPECT_EQ(treemapTileStyle(pointer, false).scale, 1.018);
    // A tile dimmed by a hover elsewhere keeps its size rather than shrinking.
    EXPECT_EQ(treemapTileStyle(dimmed, false).scale, 1);
    EXPECT_EQ(treemapTileStyle(selected, true).scale, 1);
}

DiskMapNodeSnapshot snapshot(std::string path, std::string name, std::int64_t childrenCount,
                             bool synthetic) {
    DiskMapNodeSnapshot node;
    node.path = std::move(path);
    node.name = std::move(name);
    node.childrenCount = childrenCount;
    node.isSynthetic = synthetic;
    return node;
}

// A container needs at least one child and must not be synthetic. The name plays no part: a
// synthetic node called Files with four children is a leaf, while a real folder called Smaller
// objects is a container.
TEST(DiskMapCanvasStylesTests, OnlyRealFoldersWithItemsAreContainers) {
    EXPECT_TRUE(isTreemapContainer(snapshot("/h/Music", "Music", 3, false)));
    EXPECT_FALSE(isTreemapContainer(snapshot("/h/empty", "empty", 0, false)));
    EXPECT_FALSE(
        isTreemapContainer(snapshot("/h/Smaller objects (12)", "Smaller objects (12)", 12, true)))
        << "a group stands for several items but is drawn as a leaf";
    EXPECT_FALSE(isTreemapContainer(snapshot("/h/.kelvane-rest-1", "Files", 4, true)));
    EXPECT_TRUE(isTreemapContainer(snapshot("/h/Smaller objects", "Smaller objects", 2, false)))
        << "a real folder of that name is an ordinary folder";
}

// ---- Chips

TreemapTile tile(std::string path, int depth, DiskMapRect rect) {
    // hasHeader keeps its default here; the chip test switches it on itself.
    TreemapTile result;
    result.node.path = std::move(path);
    result.depth = depth;
    result.rect = rect;
    return result;
}

TEST(DiskMapCanvasStylesTests, ChipsGoToTheTilesWithAHeaderLargestFirst) {
    std::vector<TreemapTile> tiles{
        tile("/no-header", 1, {0, 0, 500, 500}), tile("/small", 1, {0, 0, 121, 59}),
        tile("/large", 1, {0, 0, 400, 300}),     tile("/same-area-later", 1, {0, 0, 300, 400}),
        tile("/middle", 1, {0, 0, 200, 100}),
    };
    // Starts at 1 so that the first tile, the largest of all at 250,000, stays without a header
    // and must be left out.
    for (std::size_t index = 1; index < tiles.size(); ++index)
        tiles[index].hasHeader = true;
    // The results are positions in the input, ordered by area: 120,000 for tiles 2 and 3, 20,000
    // for tile 4 and 121 × 59 = 7,139 for tile 1. Tiles 2 and 3 tie despite their different shapes
    // and keep their input order.
    EXPECT_EQ(treemapChipTileIndices(tiles), (std::vector<std::size_t>{2, 3, 4, 1}));
    EXPECT_TRUE(treemapChipTileIndices({}).empty());
}

TEST(DiskMapCanvasStylesTests, ChipBordersFollowSelectionAndHover) {
    using enum DiskMapInk;
    EXPECT_EQ(treemapChipBorder(true, false), (DiskMapStrokeStyle{white, 0.92, 1.6}));
    // Selection wins over hover, so the border is the same as without the pointer.
    EXPECT_EQ(treemapChipBorder(true, true), (DiskMapStrokeStyle{white, 0.92, 1.6}));
    EXPECT_EQ(treemapChipBorder(false, true), (DiskMapStrokeStyle{white, 0.58, 1}));
    EXPECT_EQ(treemapChipBorder(false, false), (DiskMapStrokeStyle{white, 0.26, 1}));
}

// ---- Sunburst slices

struct SliceCase {
    const char* name;
    SunburstSliceFlags flags;
    DiskMapFillOpacities fill;
    DiskMapStrokeStyle border;
    // Presence alone is enough, as a slice that has a shadow is expected to have the same one in
    // each case.
    bool shadow;
};

TEST(DiskMapCanvasStylesTests, SunburstSliceLooksTakeTheFirstMatchingRow) {
    using enum DiskMapInk;
    // The order of the rows matters where several flags are set. The hovered node is also in the
    // hover chain, yet gets its own fill of {0.98, 0.86} and not the chain's {0.88, 0.72}. Unlike
    // a treemap tile, a selected slice keeps its full fill while another node is hovered.
    const std::vector<SliceCase> cases{
        {"nothing hovered", {}, {0.82, 0.66}, {white, 0.24, 1}, false},
        {"outside the hover chain",
         {.someNodeHovered = true},
         {0.36, 0.28},
         {white, 0.24, 1},
         false},
        {"ancestor in the hover chain",
         {.inHoverChain = true, .someNodeHovered = true},
         {0.88, 0.72},
         {white, 0.6, 1},
         false},
        {"hovered node",
         {.pointerOnSlice = true,
          .inHoverChain = true,
          .hoveredNode = true,
          .someNodeHovered = true},
         {0.98, 0.86},
         {white, 0.6, 1},
         false},
        {"pointer alone lights the border",
         {.pointerOnSlice = true},
         {0.82, 0.66},
         {white, 0.6, 1},
         false},
        {"selected", {.selected = true}, {0.98, 0.86}, {accent, 0.92, 2.2}, true},
        {"selected while another is hovered",
         {.selected = true, .someNodeHovered = true},
         {0.98, 0.86},
         {accent, 0.92, 2.2},
         true},
    };
    for (const SliceCase& sliceCase : cases) {
        SCOPED_TRACE(sliceCase.name);
        const SunburstSliceStyle style = sunburstSliceStyle(sliceCase.flags);
        EXPECT_EQ(style.fill, sliceCase.fill);
        EXPECT_EQ(style.border, sliceCase.border);
        EXPECT_EQ(style.shadow.has_value(), sliceCase.shadow);
        // The check above does not stop the test on failure, so the optional is tested again
        // before it is dereferenced.
        if (style.shadow) {
            EXPECT_EQ(*style.shadow, (DiskMapShadowStyle{accent, 0.2, 8, 0}));
        }
    }
}

TEST(DiskMapCanvasStylesTests, NarrowOrEmptySlicesAreNotDrawn) {
    // A sweep of 0.0004 is dropped and one of 0.0005 is drawn. The later cases have no ring
    // thickness, an inner radius beyond the outer one, and an end before the start.
    EXPECT_FALSE(isDrawnSunburstSlice(10, 20, 1, 1.0004));
    EXPECT_TRUE(isDrawnSunburstSlice(10, 20, 1, 1.0005));
    EXPECT_FALSE(isDrawnSunburstSlice(20, 20, 0, 1));
    EXPECT_FALSE(isDrawnSunburstSlice(21, 20, 0, 1));
    EXPECT_FALSE(isDrawnSunburstSlice(10, 20, 1, 0.5));
}

// ---- Centre disc

TEST(DiskMapCanvasStylesTests, CentreShareIsClampedAndRoundedHalfAwayFromZero) {
    EXPECT_EQ(sunburstCentreShare(500, 1000), 0.5);
    EXPECT_EQ(sunburstCentreShare(2000, 1000), 1);
    EXPECT_EQ(sunburstCentreShare(-5, 1000), 0);
    // A total of zero must be caught before dividing: 0/0 is not a number and would compare
    // unequal to 0.
    EXPECT_EQ(sunburstCentreShare(0, 0), 0) << "an empty folder";
    EXPECT_EQ(sunburstCentreShare(10, -3), 0);
    EXPECT_EQ(sharePercentFigure(0.5), "50");
    // 0.125 is exact in binary, so this is a true tie at 12.5; rounding half to even would give
    // 12.
    EXPECT_EQ(sharePercentFigure(0.125), "13");
    EXPECT_EQ(sharePercentFigure(0.124), "12");
    EXPECT_EQ(sharePercentFigure(0), "0");
    // 0.3 percent would round to 0, so it gets a text of its own. A share of exactly zero still
    // reads 0, and 0.5 percent already rounds up to 1.
    EXPECT_EQ(sharePercentFigure(0.003), "<1") << "a small share never reads as none";
    EXPECT_EQ(sharePercentFigure(0.005), "1");
}

TEST(DiskMapCanvasStylesTests, CentreBarsShowAtLeastFourPointsAndNeverOverflow) {
    // The width is share times track, then bounded: 0 is raised to 4, 0.5 × 60 gives 30, and 1.7 ×
    // 60 = 102 is cut to 60.
    EXPECT_EQ(sunburstCentreBarFillWidth(0, 60), 4);
    EXPECT_EQ(sunburstCentreBarFillWidth(0.5, 60), 30);
    EXPECT_EQ(sunburstCentreBarFillWidth(1.7, 60), 60);
}

// ---- Motion

TEST(DiskMapCanvasStylesTests, SpringStartsAtRestAndSettlesOnTarget) {
    EXPECT_EQ(diskMapSpringProgress(0), 0);
    // A time before the start counts as the start, so a look cannot move backwards from where it
    // began.
    EXPECT_EQ(diskMapSpringProgress(-1), 0);
    EXPECT_GT(diskMapSpringProgress(diskMapSpringResponse / 2), 0.5);
    double peak = 0;
    // Samples the curve every 5 ms to find its highest point, which must pass the target by less
    // than one percent.
    for (double seconds = 0; seconds < diskMapSpringSettlingSeconds; seconds += 0.005)
        peak = std::max(peak, diskMapSpringProgress(seconds));
    EXPECT_GT(peak, 1) << "a damping fraction below 1 overshoots";
    EXPECT_LT(peak, 1.01);
    // Just before settling the curve is within 0.00001 of the target, so the step to exactly 1 on
    // the next line cannot be seen.
    EXPECT_NEAR(diskMapSpringProgress(diskMapSpringSettlingSeconds - 1e-9), 1, 1e-5);
    EXPECT_EQ(diskMapSpringProgress(diskMapSpringSettlingSeconds), 1);
}

TEST(DiskMapCanvasStylesTests, AColourOnTheOvershootingSpringStaysWithinRange) {
    const QColor clear = QColor::fromRgbF(1, 1, 1, 0);
    const QColor white = QColor::fromRgbF(1, 1, 1, 1);
    // Progress slightly past either end, as the spring's overshoot produces. Blending clear to
    // white at 1.006 gives an alpha of 1.006, and QColor answers an alpha out of range with an
    // invalid colour.
    for (const double progress : {1.006, -0.006}) {
        for (const auto& [from, to] : {std::pair(clear, white), std::pair(white, clear)}) {
            const QColor drawn = mixed(from, to, progress);
            ASSERT_TRUE(drawn.isValid()) << progress;
            EXPECT_GE(drawn.alphaF(), 0);
            EXPECT_LE(drawn.alphaF(), 1);
            // Red, green or blue values beyond 1 would turn the colour into Qt's extended RGB
            // format, so the format is checked as well as the alpha.
            EXPECT_EQ(drawn.spec(), QColor::Rgb);
        }
    }
    EXPECT_NEAR(mixed(clear, white, 0.25).alphaF(), 0.25, 1e-3);
}

// The smallest look that can be blended: a single number, so the tests can read the progress of a
// motion directly from it.
struct Opacity {
    double value = 0;
    static Opacity mixed(const Opacity& from, const Opacity& to, double progress) {
        // The qualification is needed because the member of the same name hides the free function
        // inside this struct.
        return {kelvane::mixed(from.value, to.value, progress)};
    }
};

struct Element {
    std::string path;
    double opacity = 0;
    bool hovered = false;
};

void show(DiskMapLookTransitions<Opacity, bool>& looks, const std::vector<Element>& elements,
          bool animated, double now) {
    // The three callbacks supply the key, the look and the flag whose change starts a motion. The
    // first spells out its reference return type, since a lambda would otherwise return a copy of
    // the path.
    looks.update(
        elements, [](const Element& element) -> const std::string& { return element.path; },
        [](const Element& element) { return Opacity{element.opacity}; },
        [](const Element& element) { return element.hovered; }, animated, now);
}

TEST(DiskMapCanvasStylesTests, OnlyAChangedAnimatedFlagMovesALookAlongTheSpring) {
    DiskMapLookTransitions<Opacity, bool> looks;
    show(looks, {{"/a", 0.2, false}, {"/b", 0.2, false}}, true, 10);
    EXPECT_EQ(looks.lookAt("/a", {}, 10).value, 0.2) << "a new element shows its look at once";

    // Both looks change but just the flag of /a does, so /a moves along the spring while /b jumps
    // to 0.5.
    show(looks, {{"/a", 1.0, true}, {"/b", 0.5, false}}, true, 11);
    const double halfway = looks.lookAt("/a", {}, 11 + diskMapSpringResponse / 4).value;
    EXPECT_GT(halfway, 0.2);
    EXPECT_LT(halfway, 1.0);
    EXPECT_EQ(looks.lookAt("/b", {}, 11).value, 0.5) << "its flag did not change";
    EXPECT_TRUE(looks.isMoving(11.1));
    // Exact equality holds because the spring's progress is exactly 1 from the settling time on.
    EXPECT_EQ(looks.lookAt("/a", {}, 11 + diskMapSpringSettlingSeconds).value, 1.0);
    EXPECT_FALSE(looks.isMoving(11 + diskMapSpringSettlingSeconds));

    show(looks, {{"/a", 0.2, false}, {"/b", 0.2, false}}, false, 20);
    EXPECT_EQ(looks.lookAt("/a", {}, 20).value, 0.2) << "reduced motion jumps";
    EXPECT_FALSE(looks.isMoving(20));

    // /a is missing from this update, so its entry goes. The second argument of lookAt is what
    // comes back for an unknown path, here 0.7.
    show(looks, {{"/b", 0.2, false}}, true, 21);
    EXPECT_EQ(looks.lookAt("/a", {0.7}, 21).value, 0.7) << "a vanished element is forgotten";
}

TEST(DiskMapCanvasStylesTests,
     AMotionInterruptedMovesOnFromTheDrawnLookOrStopsWhenMotionIsReduced) {
    DiskMapLookTransitions<Opacity, bool> looks;
    show(looks, {{"/a", 0.0, false}}, true, 0);
    show(looks, {{"/a", 1.0, true}}, true, 1);
    // Taken 0.05 s into the motion, before it has settled, as the look on screen when the flag
    // flips back.
    const double drawn = looks.lookAt("/a", {}, 1.05).value;
    show(looks, {{"/a", 0.0, false}}, true, 1.05);
    // The reversed motion has to start from the drawn look; starting from its old target would
    // make the element jump to 1.0.
    EXPECT_NEAR(looks.lookAt("/a", {}, 1.05).value, drawn, 1e-12) << "no jump back";

    // The flag is the same as in the previous update, so this shows that an unanimated update also
    // ends a motion already under way.
    show(looks, {{"/a", 0.3, false}}, false, 1.06);
    EXPECT_EQ(looks.lookAt("/a", {}, 1.06).value, 0.3) << "reducing motion ends a motion at once";
    EXPECT_FALSE(looks.isMoving(1.06));
}

} // namespace
} // namespace kelvane
