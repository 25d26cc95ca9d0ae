/*
 * Drives a ShellLayoutPresenter through its setters in each test and reads back footer flags,
 * paddings and window minimums, so the layout rules are pinned as plain numbers without opening a
 * window. Inputs stay in the presenter between calls: an assertion depends on the setters run
 * before it, and a table row has to replace whatever the previous row left behind.
 */
#include "Kelvane/Shell/RootShell/ShellLayoutPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>

namespace kelvane {
namespace {

TEST(ShellLayoutPresenter, FooterShowsWhileTheCollectorHoldsItemsACleanupRunsOrItsErrorsStand) {
    ShellLayoutPresenter layout;
    QSignalSpy changes(&layout, &ShellLayoutPresenter::outputsChanged);
    EXPECT_FALSE(layout.showsGlobalFooter());
    layout.setHasCollectorNodes(true);
    EXPECT_TRUE(layout.showsGlobalFooter());
    layout.setHasCollectorNodes(false);
    layout.setIsCleanupRunning(true);
    EXPECT_TRUE(layout.showsGlobalFooter());
    layout.setIsCleanupRunning(false);
    EXPECT_FALSE(layout.showsGlobalFooter());
    layout.setHasCleanupErrors(true);
    EXPECT_TRUE(layout.showsGlobalFooter());
    layout.setHasCleanupErrors(false);
    EXPECT_FALSE(layout.showsGlobalFooter());
    // An undo offer builds the bar, which shows only where it offers the undo itself.
    layout.setHasUndoOffer(true);
    EXPECT_TRUE(layout.buildsGlobalFooter());
    EXPECT_FALSE(layout.showsGlobalFooter());
    layout.setFooterOffersUndo(true);
    EXPECT_TRUE(layout.showsGlobalFooter());
    layout.setFooterOffersUndo(false);
    layout.setHasUndoOffer(false);
    EXPECT_FALSE(layout.buildsGlobalFooter());
    // Ten setter calls ran since the spy was attached, two each for the collector nodes, the
    // running cleanup, the errors, the undo offer and the footer's own undo. Each one flips its
    // flag and is announced once.
    EXPECT_EQ(changes.count(), 10);
}

TEST(ShellLayoutPresenter, InsetIsClampedForTheLayout) {
    struct Case {
        qreal inset;
        qreal layoutInset;
        qreal workspaceTop;
    };
    // The layout inset is held within 0 to 72, so 100 gives 72 and -5 gives 0. The top padding
    // fits 12 less the inset with a floor of 6: inset 7 would leave 5 and gets 6.
    const std::array cases{
        Case{0, 0, 12},  Case{6, 6, 6},    Case{7, 7, 6},
        Case{72, 72, 6}, Case{100, 72, 6}, Case{-5, 0, 12},
    };
    ShellLayoutPresenter layout;
    for (const Case& expected : cases) {
        layout.setWindowChromeTopInset(expected.inset);
        EXPECT_DOUBLE_EQ(layout.layoutTopInset(), expected.layoutInset) << expected.inset;
        EXPECT_DOUBLE_EQ(layout.workspaceTopPadding(), expected.workspaceTop) << expected.inset;
    }
}

TEST(ShellLayoutPresenter, OverlaysStartBesideTheSidebar) {
    ShellLayoutPresenter layout;
    EXPECT_DOUBLE_EQ(layout.overlayLeadingPadding(), 292);
    layout.setSidebarCollapsed(true);
    EXPECT_DOUBLE_EQ(layout.overlayLeadingPadding(), 92);
    EXPECT_DOUBLE_EQ(layout.stripTrailingPadding(), 12);
    EXPECT_DOUBLE_EQ(layout.minimumWindowWidth(), 1120);
    EXPECT_DOUBLE_EQ(layout.minimumWindowHeight(), 720);
}

TEST(ShellLayoutPresenter, WindowMinimumNeverExceedsTheScreen) {
    struct Case {
        qreal screenWidth;
        qreal screenHeight;
        qreal minimumWidth;
        qreal minimumHeight;
    };
    // 1600 × 1000 at 150 % is 1066.7 × 666.7 in layout units; 0 is a screen not yet known.
    const std::array cases{
        Case{0, 0, 1120, 720},
        Case{1920, 1080, 1120, 720},
        Case{1600.0 / 1.5, 1000.0 / 1.5, 1600.0 / 1.5, 1000.0 / 1.5},
        Case{1280, 700, 1120, 700},
    };
    ShellLayoutPresenter layout;
    for (const Case& expected : cases) {
        layout.setAvailableScreenWidth(expected.screenWidth);
        layout.setAvailableScreenHeight(expected.screenHeight);
        EXPECT_DOUBLE_EQ(layout.windowMinimumWidth(), expected.minimumWidth);
        EXPECT_DOUBLE_EQ(layout.windowMinimumHeight(), expected.minimumHeight);
        // The fixed minimum stays 1120 even when a small screen lowers the window's effective one.
        // Width and height are limited separately: on the 1280 × 700 row the width keeps 1120
        // while the height drops from 720 to 700.
        EXPECT_DOUBLE_EQ(layout.minimumWindowWidth(), 1120);
    }
}

} // namespace
} // namespace kelvane
