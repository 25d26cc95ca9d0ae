/*
 * Checks a layout that fills rows from the left and starts a new one when the next child would
 * pass the width. Measuring and placing are separate static passes that each work out the row
 * breaks, so they must agree when given the same width, or children would land outside the
 * measured height.
 */
#include "Kelvane/DesignSystem/FlowLayout.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Sizes = std::vector<QSizeF>;
using Origins = std::vector<QPointF>;

TEST(FlowLayout, MeasuresRowsForTheProposedWidth) {
    struct Case {
        const char* name;
        std::optional<qreal> proposedWidth;
        Sizes sizes;
        QSizeF expected;
    };
    const Sizes chips{{40, 20}, {30, 10}, {50, 30}};
    // A given width is returned as it is, even when a child is wider; only without one does the
    // content set it. At 78 the first two chips fit exactly (40 + 8 + 30), while at 77.9 all three
    // stand alone. A first child too wide for its row adds no empty row above it.
    const std::vector<Case> cases{
        {"no children, proposed width", 100, {}, {100, 0}},
        {"no children, no proposal", std::nullopt, {}, {0, 0}},
        {"no proposal keeps one row", std::nullopt, chips, {40 + 8 + 30 + 8 + 50, 30}},
        {"exact fit stays on the row", 78, chips, {78, 20 + 8 + 30}},
        {"one past the fit breaks", 77.9, chips, {77.9, 20 + 8 + 10 + 8 + 30}},
        {"proposed width is kept when rows are narrower", 1000, chips, {1000, 30}},
        {"zero width puts each child on its own row", 0, chips, {0, 20 + 8 + 10 + 8 + 30}},
        {"a wide first child stays alone", 20, {{60, 5}}, {20, 5}},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(FlowLayout::sizeThatFits(expected.proposedWidth, expected.sizes, 8),
                  expected.expected)
            << expected.name;
}

TEST(FlowLayout, PlacesRowsByAlignmentAndCentresChildrenInTheirRow) {
    const Sizes chips{{40, 20}, {30, 10}, {50, 30}};
    // The offset origin shows that positions are relative to the bounds. Centred, row one starts
    // at 10 + (100 - 78) / 2 = 21 and row two at 10 + (100 - 50) / 2 = 35. Justify falls back to
    // left.
    const QRectF bounds(10, 5, 100, 200);
    struct Case {
        Qt::Alignment alignment;
        Origins expected;
    };
    // Row one: 40 + 8 + 30 = 78 wide, 20 high; row two: the 50-wide child, 8 lower.
    const std::vector<Case> cases{
        {Qt::AlignLeft, {{10, 5}, {58, 10}, {10, 33}}},
        {Qt::AlignHCenter, {{21, 5}, {69, 10}, {35, 33}}},
        {Qt::AlignRight, {{32, 5}, {80, 10}, {60, 33}}},
        {Qt::AlignJustify, {{10, 5}, {58, 10}, {10, 33}}},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(FlowLayout::placeSubviews(bounds, chips, 8, expected.alignment),
                  expected.expected)
            << expected.alignment;
}

TEST(FlowLayout, OverflowingRowStartsAtTheLeadingEdge) {
    // The free space is 100 - 150 = -50; used unclamped, it would start the row at -25 when
    // centred and -50 when right-aligned.
    const Sizes wide{{150, 10}};
    for (const Qt::Alignment alignment : {Qt::AlignHCenter, Qt::AlignRight})
        EXPECT_EQ(FlowLayout::placeSubviews(QRectF(0, 0, 100, 50), wide, 8, alignment),
                  (Origins{{0, 0}}));
}

TEST(FlowLayout, BothPassesBreakRowsAlikeWhenBoundsMatchTheProposal) {
    // Two children take 30 + 5 + 30 = 65 of the 70, and a third would need 100, so the rows hold
    // two, two and one.
    const Sizes sizes{{30, 10}, {30, 12}, {30, 14}, {30, 16}, {30, 18}};
    const qreal width = 70;
    const QSizeF measured = FlowLayout::sizeThatFits(width, sizes, 5);
    const Origins origins =
        FlowLayout::placeSubviews(QRectF(0, 0, width, measured.height()), sizes, 5, Qt::AlignLeft);
    const QPointF& last = origins.back();
    // The last child is alone in its row, so its bottom edge is the bottom of the whole layout: 38
    // + 18 = 56.
    EXPECT_EQ(last.y() + sizes.back().height(), measured.height());
    // Rows 12, 16 and 18 high, 5 apart.
    EXPECT_EQ(origins, (Origins{{0, 1}, {35, 0}, {0, 18}, {35, 17}, {0, 38}}));
}

} // namespace
} // namespace kelvane
