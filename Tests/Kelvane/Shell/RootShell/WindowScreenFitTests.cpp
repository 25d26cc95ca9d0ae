/*
 * Checks the largest content length that fits a screen once the window frame and the rounding of
 * scaled sizes are taken off.
 */
#include "Kelvane/Shell/RootShell/WindowScreenFit.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

TEST(WindowScreenFit, TheFittedLengthLeavesRoomForTheFrameAndTheRoundings) {
    struct Case {
        int available;
        int frame;
        qreal ratio;
        int fitted;
    };
    // 1600 × 1000 at 150 % reports 1067 × 667 units; 1280 × 800 at 125 % reports 1024 × 640.
    const std::array cases{
        Case{800, 0, 1, 800},    Case{1920, 30, 2, 1890},  Case{1067, 0, 1.5, 1065},
        Case{667, 17, 1.5, 648}, Case{640, 24, 1.25, 614}, Case{10, 30, 1, 0},
    };
    for (const Case& expected : cases) {
        EXPECT_EQ(largestFittingContentLength(expected.available, expected.frame, expected.ratio),
                  expected.fitted)
            << expected.available << " " << expected.frame << " " << expected.ratio;
    }
}

} // namespace
} // namespace kelvane
