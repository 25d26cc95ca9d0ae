/*
 * Tests the functions that turn a map node into what the drawings and panels show: which children
 * are visible, what they are called, how they are counted, and how they are coloured and labelled.
 * Small children are folded into a group node whose path is built from a string hash and whose
 * count is written into its name; later functions read that name and path back, so the writing and
 * reading sides have to agree. Colours run from a palette or parent style through a paint step to
 * RGB. Most tests are tables of inputs and expected results, with loops over ranges where limits
 * matter more than exact values. The functions get their inputs as arguments, so the order of the
 * tests doesn't matter.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapNodeFixtures.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/PinnedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

using testing::folderNode;
using testing::numberedFiles;
using testing::usEnglishLocale;

// Keeps the children in the order given, so any sorting seen in a result was done by the function
// under test.
DiskMapNode folderOf(const std::vector<std::pair<std::string, std::int64_t>>& children) {
    std::vector<DiskMapNode> nodes;
    for (const auto& [name, size] : children)
        nodes.push_back(folderNode("/r/" + name, size));
    return folderNode("/r", 0, std::move(nodes));
}

// Reads through the pointers in `v`, so the folder they point into must still be alive.
std::vector<std::pair<std::string, std::int64_t>> namesAndSizes(const DiskMapVisibleChildren& v) {
    std::vector<std::pair<std::string, std::int64_t>> result;
    for (const DiskMapNode* node : v.nodes)
        result.emplace_back(node->name, node->sizeInBytes);
    return result;
}

// The components come out of floating-point sums and products, so they are compared within a small
// tolerance instead of exactly.
void expectStyleNear(const DiskMapColorStyle& actual, const DiskMapColorStyle& expected) {
    EXPECT_NEAR(actual.hue, expected.hue, 1e-12);
    EXPECT_NEAR(actual.saturation, expected.saturation, 1e-12);
    EXPECT_NEAR(actual.brightness, expected.brightness, 1e-12);
}

void expectRgbNear(const DiskMapRgb& actual, const DiskMapRgb& expected) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9);
    EXPECT_NEAR(actual.green, expected.green, 1e-9);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9);
}

// Group paths and the colours of unlisted paths are derived from this hash, so a changed result
// would change both. The fixed values catch that, where tests that call the function for their
// expected value would not.
TEST(DiskMapDisplayModelTests, HashesUTF8BytesFromTheFixedStartValue) {
    const std::vector<std::pair<std::string, std::uint64_t>> cases{
        {"", 0x14650fb0739d0383},
        {"a", 0x44bd8ad473cd9906},
        {"\xC3\x84", 0x9984e500c486728c},
        {"/Users/me", 0x115667bdb08606ab},
    };
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(stableStringHash(text), hash) << text;
}

TEST(DiskMapDisplayModelTests, VisibleChildrenKeepLargeOnesAndGroupSmallOnes) {
    using Children = std::vector<std::pair<std::string, std::int64_t>>;
    // A child is visible from the threshold upwards, small below it, and dropped at 0 or less. Two
    // or more small ones become a group: at threshold 5, sizes 4, 3 and 3 fold into "Smaller
    // objects (3)" with 10 bytes. The group is then sorted like any other child, so three of 3
    // bytes make 9 and come before a child of 8.
    const struct {
        const char* name;
        Children children;
        std::int64_t threshold;
        Children expected;
    } cases[] = {
        {"all empty or negative", {{"a", 0}, {"b", -4}}, 1, {}},
        {"threshold 0 acts as 1, nothing grouped",
         {{"a", 1}, {"b", 5}, {"c", 0}},
         0,
         {{"b", 5}, {"a", 1}}},
        {"a lone small child is dropped", {{"big", 10}, {"tiny", 2}}, 5, {{"big", 10}}},
        {"small ones grouped after the large ones",
         {{"a", 60}, {"b", 4}, {"c", 30}, {"d", 3}, {"e", 3}},
         5,
         {{"a", 60}, {"c", 30}, {"Smaller objects (3)", 10}}},
        {"the group sorts by its size",
         {{"a", 8}, {"b", 3}, {"c", 3}, {"d", 3}},
         5,
         {{"Smaller objects (3)", 9}, {"a", 8}}},
        {"equal sizes by name without case",
         {{"Beta", 7}, {"alpha", 7}, {"Gamma", 9}},
         1,
         {{"Gamma", 9}, {"alpha", 7}, {"Beta", 7}}},
    };
    for (const auto& testCase : cases) {
        const DiskMapNode folder = folderOf(testCase.children);
        EXPECT_EQ(namesAndSizes(diskMapVisibleChildren(folder, testCase.threshold,
                                                       "smaller-treemap-1", usEnglishLocale)),
                  testCase.expected)
            << testCase.name;
    }
}

// The result mixes two kinds of ownership: pointers to large children borrow from the folder,
// which must outlive the result, while the group belongs to the result itself.
TEST(DiskMapDisplayModelTests, VisibleChildrenPointIntoTheTreeAndOwnTheGroup) {
    const DiskMapNode folder = folderOf({{"a", 60}, {"b", 3}, {"c", 3}});
    const DiskMapVisibleChildren visible =
        diskMapVisibleChildren(folder, 5, "smaller-sunburst-2", usEnglishLocale);
    ASSERT_EQ(visible.size(), 2u);
    // Compares addresses, not values, because a copied child would be equal but would not be the
    // node in the tree.
    EXPECT_EQ(visible.nodes[0], &folder.children[0]);
    ASSERT_NE(visible.group, nullptr);
    EXPECT_EQ(visible.nodes[1], visible.group.get());

    // The group's path is the folder's path, the marker, the prefix passed in and the hash of the
    // folder's path. The prefix keeps groups of different drawings or depths apart, and the hash
    // those of different folders. Its size is the sum 3 + 3 = 6.
    const DiskMapNode expected(
        "/r/.kelvane-smaller-sunburst-2-" + std::to_string(stableStringHash("/r")),
        "Smaller objects (2)", 6, FileNodeKind::directory, std::nullopt, {}, true, true);
    EXPECT_EQ(*visible.group, expected);
    EXPECT_TRUE(isGroupedDiskMapNode(*visible.group));
}

TEST(DiskMapDisplayModelTests, GroupedOnlyWhenSyntheticWithTheNameOrTheMarker) {
    // The synthetic flag is necessary but not sufficient: a real folder may carry the name or the
    // marker and stays ordinary, while "Other files" is synthetic but has neither.
    const struct {
        std::string path;
        std::string name;
        bool synthetic;
        bool grouped;
    } cases[] = {
        {"/r/Smaller objects", "Smaller objects", false, false},
        {"/r/.kelvane-cache", ".kelvane-cache", false, false},
        {"/r/x", "Smaller objects (4)", true, true},
        {"/r/.kelvane-smaller-treemap-1-9", "Rest", true, true},
        {"/r/Other files", "Other files", true, false},
    };
    for (const auto& testCase : cases) {
        DiskMapNode node = folderNode(testCase.path, 10, {}, testCase.synthetic);
        // The name is set separately so that the name and the path can each be the sole sign of a
        // group.
        node.name = testCase.name;
        EXPECT_EQ(isGroupedDiskMapNode(node), testCase.grouped) << testCase.path;
        // The snapshot has its own overload, which must give the same answer as the node it was
        // taken from.
        EXPECT_EQ(isGroupedDiskMapNode(DiskMapNodeSnapshot::of(node)), testCase.grouped)
            << testCase.path;
    }
}

// The grouped node's count reads as every other count on the screen, and reads back.
TEST(DiskMapDisplayModelTests, TheGroupNamesItsCountInTheLocalesDigitGroups) {
    // The test needs all 1234 files to be below the threshold of 5 bytes; a larger one would be
    // listed by itself and lower the count in the name.
    const DiskMapNode folder = folderNode("/r", 0, numberedFiles("/r", 1234));
    for (const auto& [locale, name] : {std::pair{"en_US", "Smaller objects (1,234)"},
                                       std::pair{"de_DE", "Smaller objects (1.234)"}}) {
        const DiskMapVisibleChildren visible =
            diskMapVisibleChildren(folder, 5, "smaller-treemap-1", locale);
        ASSERT_NE(visible.group, nullptr) << locale;
        EXPECT_EQ(visible.group->name, name);
        // The name is the carrier of the count, so the reader has to accept both "1,234" and
        // "1.234", whichever locale wrote it.
        EXPECT_EQ(smallerObjectsGroupCount(visible.group->name), 1234);
    }
}

// A folder at the map's depth limit has a size but no loaded children: it is no empty folder.
TEST(DiskMapDisplayModelTests, AFolderNotLoadedYetSaysSoAndOpens) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    DiskMapNode deep = folderNode("/r/deep", 4096);
    // This flag separates a folder whose children are unknown from one that has none; both have an
    // empty children vector.
    deep.childrenLoaded = false;
    const DiskMapNode empty = folderNode("/r/empty", 0);
    const DiskMapNode full = folderNode("/r/full", 0, numberedFiles("/r/full", 1200));
    const DiskMapNode group = folderNode("/r/Smaller objects (2)", 9, {}, true);
    // Opening depends on children or on the unloaded state, not on size: "/r/full" has size 0 but
    // 1200 children and opens, while the group has 9 bytes and no children and does not. The nodes
    // are held by reference, so they are declared before the table.
    const struct {
        const DiskMapNode& node;
        bool unloaded;
        bool opens;
        std::string count;
    } cases[] = {
        {deep, true, true, "Not loaded yet"},
        {empty, false, false, "0"},
        {full, false, true, "1,200"},
        {group, false, false, "0"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.node.path);
        EXPECT_EQ(isUnloadedDiskMapFolder(testCase.node), testCase.unloaded);
        EXPECT_EQ(opensAsDiskMapFolder(testCase.node), testCase.opens);
        EXPECT_EQ(diskMapChildCountText(testCase.node, lookup), testCase.count);
    }
}

TEST(DiskMapDisplayModelTests, GroupCountReadsTheLastParentheses) {
    // The name must begin as a group's name does, and the text in the last pair of parentheses
    // must be a number as a whole, so "12 items" gives nothing. Digit separators and surrounding
    // white space are dropped and one sign is allowed. The 20-digit number is larger than a 64-bit
    // integer can hold and gives no count instead of a clamped one.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"Smaller objects (12)", 12},
        // The count is written as the interface locale groups digits.
        {"Smaller objects (49,999)", 49'999},
        {"Smaller objects (49.999)", 49'999},
        {"Smaller objects (49\u00A0999)", 49'999},
        {"Smaller objects (1\u202F234\u202F567)", 1'234'567},
        {"Smaller objects ( 12\n)", 12},
        {"Smaller objects (+7)", 7},
        {"Smaller objects (-3)", -3},
        {"Smaller objects (+-3)", std::nullopt},
        {"Smaller objects (1) (2)", 2},
        {"Smaller objects (12 items)", std::nullopt},
        {"Smaller objects ()", std::nullopt},
        {"Smaller objects )12(", std::nullopt},
        {"Smaller objects 12", std::nullopt},
        {"Smaller objects (99999999999999999999)", std::nullopt},
        {"Other objects (12)", std::nullopt},
    };
    for (const auto& [name, count] : cases)
        EXPECT_EQ(smallerObjectsGroupCount(name), count) << name;
}

TEST(DiskMapDisplayModelTests, CountsAndCaptions) {
    const auto snapshot = [](std::string name, bool synthetic, std::int64_t childrenCount) {
        DiskMapNodeSnapshot node;
        // The path is built before the name is moved from; in the reverse order it would be made
        // from a moved-from string.
        node.path = "/r/" + name;
        node.name = std::move(name);
        node.isSynthetic = synthetic;
        node.childrenCount = childrenCount;
        return node;
    };
    // A synthetic node takes the count from its name and falls back to childrenCount when that
    // can't be read, so "(12 items)" with 3 children counts 3. A real folder called "Smaller
    // objects (12)" counts its 2 children. The caption says "grouped" or "items" accordingly, and
    // a count of 0 has no caption.
    const struct {
        DiskMapNodeSnapshot node;
        std::int64_t count;
        std::optional<std::string> caption;
    } cases[] = {
        {snapshot("Smaller objects (12)", true, 0), 12, "12 grouped"},
        {snapshot("Smaller objects (49,999)", true, 0), 49'999, "49,999 grouped"},
        {snapshot("Folder", false, 1234), 1234, "1,234 items"},
        {snapshot("Smaller objects (12 items)", true, 3), 3, "3 grouped"},
        {snapshot("Smaller objects (12)", false, 2), 2, "2 items"},
        {snapshot("Folder", false, 1), 1, "1 item"},
        {snapshot("Documents", false, 0), 0, std::nullopt},
    };
    LocalizationLookup lookup(std::string(usEnglishLocale), testing::noLocalizationTable);
    for (const auto& testCase : cases) {
        EXPECT_EQ(diskMapDisplayedItemCount(testCase.node), testCase.count) << testCase.node.name;
        EXPECT_EQ(diskMapItemCountCaption(testCase.node, testCase.count, lookup), testCase.caption)
            << testCase.node.name;
    }
}

// The names, paths and counts the map makes up for its own nodes are what a reader sees in the
// interface language; a real item keeps its own name and path, whatever it is called.
TEST(DiskMapDisplayModelTests, TheMapsOwnNodesReadInTheInterfaceLanguage) {
    // The name has a slot for a count that is already formatted, while the captions take the
    // number itself and choose the singular or plural form from it.
    const LocalizationTable spanish{
        {"disk_map.grouped.name", "Elementos más pequeños (%@)"},
        {"disk_map.residual.name", "Otros (sin expandir)"},
        {"disk_map.tile.items_count", "{count, plural, one {# elemento} other {# elementos}}"},
        {"disk_map.tile.grouped_count", "{count, plural, one {# agrupado} other {# agrupados}}"}};
    // The return type is spelled out because a deduced one would return the table by value, and
    // the caller would be left with a reference to a temporary. The table is captured by reference
    // and so has to outlive the lookup.
    LocalizationLookup lookup(
        "es_ES", [&spanish](std::string_view) -> const LocalizationTable& { return spanish; });
    const auto node = [](std::string path, std::string name, bool synthetic) {
        DiskMapNodeSnapshot snapshot;
        snapshot.path = std::move(path);
        snapshot.name = std::move(name);
        snapshot.isSynthetic = synthetic;
        return snapshot;
    };
    // For the map's own nodes the made-up last path component is cut off, leaving the folder they
    // stand in; directly under the root that leaves "/" and not an empty text. Just that last
    // component goes, so a real ".kelvane-notes" folder stays in the path of a group inside it.
    // The count in the name is read and written again for the locale: 12345 becomes "12.345".
    const struct {
        DiskMapNodeSnapshot node;
        std::string name;
        std::string path;
        std::int64_t count;
        std::optional<std::string> caption;
    } cases[] = {
        {node("/r/a/.kelvane-smaller-treemap-2-77", "Smaller objects (12345)", true),
         "Elementos más pequeños (12.345)", "/r/a", 12345, "12.345 agrupados"},
        {node("/r/.kelvane-residual", "Other (not expanded)", true), "Otros (sin expandir)", "/r",
         0, std::nullopt},
        {node("/r/.kelvane-smaller-treemap-2-78", "Smaller objects (1)", true),
         "Elementos más pequeños (1)", "/r", 1, "1 agrupado"},
        {node("/.kelvane-smaller-sunburst-1-5", "Smaller objects (2)", true),
         "Elementos más pequeños (2)", "/", 2, "2 agrupados"},
        {node("/r/Smaller objects (3)", "Smaller objects (3)", false), "Smaller objects (3)",
         "/r/Smaller objects (3)", 1, "1 elemento"},
        {node("/r/.kelvane-notes", ".kelvane-notes", false), ".kelvane-notes", "/r/.kelvane-notes",
         0, std::nullopt},
        {node("/r/.kelvane-notes/.kelvane-smaller-treemap-2-79", "Smaller objects (4)", true),
         "Elementos más pequeños (4)", "/r/.kelvane-notes", 4, "4 agrupados"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(diskMapDisplayName(testCase.node, lookup), testCase.name) << testCase.node.path;
        EXPECT_EQ(diskMapDisplayPath(testCase.node), testCase.path) << testCase.node.path;
        EXPECT_EQ(diskMapItemCountCaption(testCase.node, testCase.count, lookup), testCase.caption)
            << testCase.node.path;
    }
}

// The index moves the hue alone; saturation and brightness come from the key, which is why they
// are the same in all three fixed results for "/r/a".
TEST(DiskMapDisplayModelTests, PaletteColorsFollowIndexAndKey) {
    expectStyleNear(diskMapPaletteColor(3, "/r/a"),
                    {0.4356817578393224, 0.782018768596933, 0.8615056076905471});
    // Index 12 takes the first hue again, shifted by 12 × 0.37 before wrapping.
    expectStyleNear(diskMapPaletteColor(0, "/r/a"),
                    {0.1256817578393225, 0.782018768596933, 0.8615056076905471});
    // 12 × 0.37 is 4.44, and its whole turns drop out: 0.1257 + 0.44 gives 0.5657. Without this
    // shift the thirteenth item would repeat the hue of the first.
    expectStyleNear(diskMapPaletteColor(12, "/r/a"),
                    {0.5656817578393225, 0.782018768596933, 0.8615056076905471});
    // Starts below zero because the % operator in C++ keeps the sign of a negative operand; such
    // an index must still give a hue from 0 up to, but not including, 1.
    for (std::int64_t index = -12; index < 40; ++index) {
        const std::string key = "/r/item" + std::to_string(index * 7);
        const DiskMapColorStyle style = diskMapPaletteColor(index, key);
        EXPECT_GE(style.hue, 0);
        EXPECT_LT(style.hue, 1);
        EXPECT_GE(style.saturation, 0.62);
        EXPECT_LE(style.saturation, 0.95);
        EXPECT_GE(style.brightness, 0.74);
        EXPECT_LE(style.brightness, 0.98);
    }
}

// A child stays close to its parent's hue so that a branch reads as one family: 0.5 becomes about
// 0.518, and 0.95 moves on by about 0.078 to 1.028, which wraps to 0.028.
TEST(DiskMapDisplayModelTests, ChildColorsDeriveFromTheParent) {
    // A single child sits at position 0: no spread and no brightness loss from its place.
    expectStyleNear(diskMapChildColorStyle({0.5, 0.8, 0.9}, 1, 0, 1, "/r/a/x"),
                    {0.5177201981765469, 0.8110452811474784, 0.8759937438010224});
    // The last of three at an even depth, its hue wrapped past 1.
    expectStyleNear(diskMapChildColorStyle({0.95, 0.7, 0.8}, 2, 2, 3, "/r/a/y"),
                    {0.028204995223332086, 0.9158339818417639, 0.927428664072633});
    // The parent sits at the edge of each range, with hue 0.99 and full saturation and brightness,
    // so wrapping and the upper limits are put to the test over thirty positions and depths 0 to
    // 5.
    for (int index = 0; index < 30; ++index) {
        const DiskMapColorStyle style = diskMapChildColorStyle({0.99, 1.0, 1.0}, index % 6, index,
                                                               30, "/r/c" + std::to_string(index));
        EXPECT_GE(style.hue, 0);
        EXPECT_LT(style.hue, 1);
        EXPECT_GE(style.saturation, 0.52);
        EXPECT_LE(style.saturation, 0.96);
        EXPECT_GE(style.brightness, 0.6);
        EXPECT_LE(style.brightness, 0.99);
    }
}

// The hue passes through unchanged in both modes; the flag decides how saturation and brightness
// are treated.
TEST(DiskMapDisplayModelTests, PaintStyleClampsMutedAndBrightensOthers) {
    // Muted colours are held within 0.04 to 0.14 saturation and 0.32 to 0.42 brightness. These
    // results are the limits themselves, so they can be compared exactly.
    EXPECT_EQ(diskMapPaintStyle({0.3, 0.5, 0.5}, true), (DiskMapColorStyle{0.3, 0.14, 0.42}));
    EXPECT_EQ(diskMapPaintStyle({0.3, 0.01, 0.1}, true), (DiskMapColorStyle{0.3, 0.04, 0.32}));
    // A dull colour is lifted to 0.6 and 0.72, a middle one of 0.8 gains 0.05 saturation and 0.08
    // brightness, and a strong one stops at 0.98 and 1.0.
    expectStyleNear(diskMapPaintStyle({0.3, 0.5, 0.5}, false), {0.3, 0.6, 0.72});
    expectStyleNear(diskMapPaintStyle({0.3, 0.8, 0.8}, false), {0.3, 0.85, 0.88});
    expectStyleNear(diskMapPaintStyle({0.3, 0.99, 0.99}, false), {0.3, 0.98, 1.0});
}

TEST(DiskMapDisplayModelTests, RgbOfConvertsHueSaturationBrightness) {
    // Hue 1 has to equal hue 0, and with saturation 0 the hue has no effect. In the last case hue
    // 0.1 is 0.6 of the way through the first sixth of the circle: red is the brightness 0.88,
    // blue is 0.88 × 0.25 = 0.22, and green is 0.22 + 0.6 × 0.66 = 0.616.
    const std::vector<std::pair<DiskMapColorStyle, DiskMapRgb>> cases{
        {{0, 1, 1}, {1, 0, 0}},
        {{1, 1, 1}, {1, 0, 0}},
        {{1.0 / 3, 1, 1}, {0, 1, 0}},
        {{2.0 / 3, 1, 1}, {0, 0, 1}},
        {{0.5, 0, 0.4}, {0.4, 0.4, 0.4}},
        {{0.62, 0.08, 0.34}, {0.3128, 0.320416, 0.34}},
        {{0.1, 0.75, 0.88}, {0.88, 0.616, 0.22}},
    };
    for (const auto& [style, rgb] : cases)
        expectRgbNear(rgbOf(style), rgb);
}

TEST(DiskMapDisplayModelTests, FillColorPrefersTheTableThenSlateOrTheHashHue) {
    // Both entries hold the same style, so the different results for them come from the path: the
    // group marker selects the muted paint, and the ordinary path the brightened one.
    const DiskMapColorTable colors{{"/r/a", {0.3, 0.5, 0.5}},
                                   {"/r/.kelvane-smaller-treemap-1-7", {0.3, 0.5, 0.5}}};
    expectRgbNear(diskMapFillColor("/r/a", colors), rgbOf({0.3, 0.6, 0.72}));
    expectRgbNear(diskMapFillColor("/r/.kelvane-smaller-treemap-1-7", colors),
                  rgbOf({0.3, 0.14, 0.42}));
    // This group isn't in the table, and it gets a fixed slate instead of a hue from its hash, so
    // that it can't be mistaken for an ordinary item.
    expectRgbNear(diskMapFillColor("/r/.kelvane-smaller-treemap-2-7", colors), {0.24, 0.26, 0.31});
    // The hash of "/p" is 36 modulo 360: hue 0.1.
    expectRgbNear(diskMapFillColor("/p", colors), {0.88, 0.616, 0.22});
}

TEST(DiskMapDisplayModelTests, LabelFormsFollowDepthSizeAndEmphasis) {
    // Emphasis lowers the bar for a label, and depth decides by how much: at depth 2 an emphasised
    // tile of 20 × 20 gets the detailed form, while at depth 3 one of 88 × 80 gets just the
    // compact form. Pairs of rows sit on either side of a limit: 69 × 33 has a label at depth 4,
    // but 68 × 33 and 69 × 32 do not, so both sides must be large enough.
    const struct {
        int depth;
        double width;
        double height;
        bool emphasised;
        TreemapTileLabelForm form;
    } cases[] = {
        {1, 400, 300, false, TreemapTileLabelForm::none},
        {1, 400, 300, true, TreemapTileLabelForm::compact},
        {2, 140, 80, false, TreemapTileLabelForm::detailed},
        {2, 130, 80, false, TreemapTileLabelForm::none},
        {2, 20, 20, true, TreemapTileLabelForm::detailed},
        {3, 140, 80, false, TreemapTileLabelForm::none},
        {3, 140, 80, true, TreemapTileLabelForm::detailed},
        {3, 88, 80, true, TreemapTileLabelForm::compact},
        {4, 69, 33, true, TreemapTileLabelForm::compact},
        {4, 68, 33, true, TreemapTileLabelForm::none},
        {4, 69, 32, true, TreemapTileLabelForm::none},
        {4, 69, 33, false, TreemapTileLabelForm::none},
    };
    for (const auto& testCase : cases) {
        TreemapTile tile;
        tile.depth = testCase.depth;
        tile.rect = {0, 0, testCase.width, testCase.height};
        EXPECT_EQ(treemapTileLabelForm(tile, testCase.emphasised), testCase.form)
            << testCase.depth << " " << testCase.width << "x" << testCase.height << " "
            << testCase.emphasised;
        // The yes-or-no function must agree with the form for the same tile, or a caller of one
        // would lay out a label that the other rules out.
        EXPECT_EQ(showsDetailedTreemapLabel(tile, testCase.emphasised),
                  testCase.form == TreemapTileLabelForm::detailed);
    }
}

TEST(DiskMapDisplayModelTests, SettingsDerivations) {
    // The percentage is divided by 100 and held between 0.002 and 0.5, so 1 gives 0.01, while 75
    // stops at 0.5 and -3 at 0.002.
    const std::vector<std::pair<double, double>> shares{{75, 0.5},    {50, 0.5},   {0.05, 0.002},
                                                        {0.2, 0.002}, {-3, 0.002}, {1, 0.01}};
    for (const auto& [percent, fraction] : shares)
        EXPECT_DOUBLE_EQ(minimumVisibleShareFraction(percent), fraction) << percent;

    // Values that are not finite fall back to 1 before any clamping, so infinity gives 1 and not
    // the upper limit of 10. Finite values are held between 0.4 and 10.
    const std::vector<std::pair<double, double>> gaps{{INFINITY, 1}, {-INFINITY, 1}, {NAN, 1},
                                                      {0.1, 0.4},    {20, 10},       {3, 3}};
    for (const auto& [stored, effective] : gaps)
        EXPECT_EQ(effectiveTreemapGapScale(stored), effective) << stored;

    // The product is cut down to whole bytes and never falls below 1: 0.002 of 104,857,600 is
    // 209,715.2 and gives 209,715, and half of 3 gives 1 where rounding would give 2. An empty or
    // negative size also gives 1, so the threshold stays positive.
    const struct {
        double fraction;
        std::int64_t size;
        std::int64_t bytes;
    } thresholds[] = {
        {0.002, 100 * 1024 * 1024, 209'715},
        {0.002, 1'610'612'736, 3'221'225},
        {0.002, 0, 1},
        {0.5, -5, 1},
        {0.5, 3, 1},
    };
    for (const auto& testCase : thresholds)
        EXPECT_EQ(minimumVisibleBytes(testCase.fraction, testCase.size), testCase.bytes)
            << testCase.size;
}

} // namespace
} // namespace kelvane
