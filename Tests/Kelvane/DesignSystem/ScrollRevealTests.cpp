/*
 * Checks the scroll position that brings a span into view with a margin around it, moving no
 * further than needed and staying within the content.
 */
#include "Kelvane/DesignSystem/ScrollReveal.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

TEST(ScrollReveal, MovesTheLeastThatShowsTheSpanInsideTheContent) {
    struct Case {
        const char* what;
        ScrollExtent extent;
        qreal top;
        qreal bottom;
        qreal expected;
    };
    // A view 100 high over content 400 high, scrolled to 100, with 8 round the span.
    const ScrollExtent view{0, 400, 100, 100};
    // Below: 250 + 8 - 100 = 158. Above: 40 - 8 = 32. At the end, 400 + 8 - 100 = 308 is held to
    // 400 - 100 = 300. A list starting at -50 stops there instead of at -53, and content shorter
    // than the view stays at its start.
    const std::array cases{
        Case{"in view", view, 120, 150, 100},
        Case{"below", view, 230, 250, 158},
        Case{"above", view, 40, 60, 32},
        Case{"taller than the view: its top", view, 150, 300, 142},
        Case{"at the content's end", view, 380, 400, 300},
        Case{"at the content's start", view, 0, 20, 0},
        Case{"a list starting above 0", ScrollExtent{-50, 400, 100, 0}, -45, -30, -50},
        Case{"content shorter than the view", ScrollExtent{0, 80, 100, 0}, 60, 80, 0},
    };
    for (const Case& example : cases)
        EXPECT_DOUBLE_EQ(contentYShowing(example.extent, example.top, example.bottom, 8),
                         example.expected)
            << example.what;
}

} // namespace
} // namespace kelvane
