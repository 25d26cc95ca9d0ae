/*
 * Checks how much content lies hidden under a window's titlebar, when a newly measured inset is
 * worth applying, and that a desktop-decorated window reports none. The measuring and the decision
 * are called as functions on plain numbers, so neither needs a real window.
 */
#include "Kelvane/Shell/RootShell/WindowChromeInsetReader.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

TEST(WindowChromeInsetReader, MeasuresOnlyContentUnderTheTitlebarOutsideFullScreen) {
    struct Case {
        const char* name;
        std::optional<WindowChromeMetrics> window;
        double inset;
    };
    // The last two numbers are heights whose difference is the inset: 900 - 872 gives 28. A
    // difference of exactly one point still counts as 0, and so does a negative one.
    const std::array cases{
        Case{"no window", std::nullopt, 0},
        Case{"opaque titlebar", WindowChromeMetrics{false, false, false, 900, 872}, 0},
        Case{"full-size content", WindowChromeMetrics{false, true, false, 900, 872}, 28},
        Case{"transparent titlebar", WindowChromeMetrics{false, false, true, 900, 872}, 28},
        Case{"full screen", WindowChromeMetrics{true, true, true, 900, 872}, 0},
        Case{"one point", WindowChromeMetrics{false, true, true, 900, 899}, 0},
        Case{"just over a point", WindowChromeMetrics{false, true, true, 900, 898.9}, 900 - 898.9},
        Case{"negative", WindowChromeMetrics{false, true, true, 872, 900}, 0},
    };
    for (const Case& expected : cases)
        EXPECT_DOUBLE_EQ(measuredTopInset(expected.window), expected.inset) << expected.name;
}

TEST(WindowChromeInsetReader, AppliesOnlyMovesOfMoreThanHalfAPoint) {
    EXPECT_FALSE(shouldApplyTopInset(28, 28));
    EXPECT_FALSE(shouldApplyTopInset(28, 28.4));
    // The limit itself is excluded: 28 to 27.5 is a move of exactly 0.5 and is dropped, while 28
    // to 28.6 is applied.
    EXPECT_FALSE(shouldApplyTopInset(28, 27.5));
    EXPECT_TRUE(shouldApplyTopInset(28, 28.6));
    EXPECT_TRUE(shouldApplyTopInset(28, 0));
}

TEST(WindowChromeInsetReader, ADesktopDecoratedWindowReportsNoInset) {
    EXPECT_EQ(WindowChromeInsetReader::topInset(), 0);
}

} // namespace
} // namespace kelvane
