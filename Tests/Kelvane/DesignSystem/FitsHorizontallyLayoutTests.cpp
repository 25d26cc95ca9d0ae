/*
 * Checks a layout that puts its children in one row if their natural widths and gaps fit, and
 * otherwise stacks them in a column. The fit test, the placement and the measurement are static
 * functions called with plain sizes, so no items are created. Placement and measurement have to
 * choose the same arrangement for the same width.
 */
#include "Kelvane/DesignSystem/FitsHorizontallyLayout.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Placement = FitsHorizontallyLayout::Placement;
using Placements = std::vector<Placement>;
// With gaps of 8 the row is 40 + 8 + 30 + 8 + 50 = 136 wide and 30 high; the column is 50 wide and
// 20 + 8 + 10 + 8 + 30 = 76 high.
const std::vector<QSizeF> cards{{40, 20}, {30, 10}, {50, 30}};

} // namespace

// GoogleTest finds this printer through the namespace of its argument's type, so it has to stand
// in kelvane itself, outside the unnamed namespace.
void PrintTo(const FitsHorizontallyLayout::Placement& placement, std::ostream* out) {
    *out << "(" << placement.origin.x() << ", " << placement.origin.y() << ") "
         << placement.size.width() << "x" << placement.size.height();
}

namespace {

TEST(FitsHorizontallyLayout, GoesInARowOnlyWhenTheNaturalRowFits) {
    struct Case {
        qreal available;
        bool fits;
    };
    for (const Case& expected : {Case{136, true}, Case{135.5, false}, Case{0, false}})
        EXPECT_EQ(FitsHorizontallyLayout::fitsInRow({40, 30, 50}, 8, expected.available),
                  expected.fits)
            << expected.available;
    // With no children there are no gaps to count, so even zero width is enough.
    EXPECT_TRUE(FitsHorizontallyLayout::fitsInRow({}, 8, 0));
}

TEST(FitsHorizontallyLayout, PlacesARowOrAColumnWithNaturalOrSharedWidths) {
    struct Case {
        const char* name;
        qreal width;
        bool equalWidths;
        Placements expected;
    };
    // Natural rows centre each child: the 10-high one sits at (30 - 10) / 2 = 10. Shared rows
    // split what the gaps leave, (208 - 16) / 3 = 64, and stretch all to the tallest. Columns keep
    // each height and cap widths at the width given, so 50 becomes 45.
    const Case cases[] = {
        {"natural row",
         200,
         false,
         {{{0, 5}, {40, 20}}, {{48, 10}, {30, 10}}, {{86, 0}, {50, 30}}}},
        {"shared row", 208, true, {{{0, 0}, {64, 30}}, {{72, 0}, {64, 30}}, {{144, 0}, {64, 30}}}},
        {"natural column",
         100,
         false,
         {{{0, 0}, {40, 20}}, {{0, 28}, {30, 10}}, {{0, 46}, {50, 30}}}},
        {"column narrower than a child",
         45,
         false,
         {{{0, 0}, {40, 20}}, {{0, 28}, {30, 10}}, {{0, 46}, {45, 30}}}},
        {"full-width column",
         100,
         true,
         {{{0, 0}, {100, 20}}, {{0, 28}, {100, 10}}, {{0, 46}, {100, 30}}}},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(
            FitsHorizontallyLayout::place(expected.width, cards, {8, 8}, expected.equalWidths),
            expected.expected)
            << expected.name;
}

// A column spaced closer than the row is still chosen by the row's spacing alone: chosen by the
// column's, the children that the row turned out would fit it again, and back and forth.
TEST(FitsHorizontallyLayout, TheRowSpacingAloneChoosesBetweenRowAndColumn) {
    // The row needs 40 + 10 + 30 + 10 + 50 = 140, so 136 gives a column, although gaps of 8 would
    // have fitted exactly.
    const FitsHorizontallyLayout::Spacings spacings{10, 8};
    EXPECT_EQ(FitsHorizontallyLayout::place(136, cards, spacings, false),
              (Placements{{{0, 0}, {40, 20}}, {{0, 28}, {30, 10}}, {{0, 46}, {50, 30}}}));
    EXPECT_EQ(FitsHorizontallyLayout::sizeThatFits(136, cards, spacings), QSizeF(50, 76));
    EXPECT_EQ(FitsHorizontallyLayout::sizeThatFits(140, cards, spacings), QSizeF(140, 30));
}

TEST(FitsHorizontallyLayout, MeasuresTheArrangementItChooses) {
    // The result is the size used, 136, not the 200 offered.
    EXPECT_EQ(FitsHorizontallyLayout::sizeThatFits(200, cards, {8, 8}), QSizeF(136, 30));
    EXPECT_EQ(FitsHorizontallyLayout::sizeThatFits(100, cards, {8, 8}), QSizeF(50, 76));
    EXPECT_EQ(FitsHorizontallyLayout::sizeThatFits(100, {}, {8, 8}), QSizeF(0, 0));
}

} // namespace
} // namespace kelvane
