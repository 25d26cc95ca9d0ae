#include "Kelvane/Shell/RootShell/ShellLayoutPresenter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>

namespace kelvane {
namespace {

TEST(ShellLayoutPresenter, FooterShowsWhileTheCollectorHoldsItemsOrACleanupRuns) {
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
    EXPECT_EQ(changes.count(), 4);
}

TEST(ShellLayoutPresenter, InsetIsClampedForTheLayoutButNotForTheStrip) {
    struct Case {
        qreal inset;
        qreal layoutInset;
        qreal stripTop;
        qreal workspaceTop;
    };
    const std::array cases{
        Case{0, 0, 14, 12},  Case{6, 6, 14, 6},     Case{7, 7, 15, 6},
        Case{72, 72, 80, 6}, Case{100, 72, 108, 6}, Case{-5, 0, 14, 12},
    };
    ShellLayoutPresenter layout;
    for (const Case& expected : cases) {
        layout.setWindowChromeTopInset(expected.inset);
        EXPECT_DOUBLE_EQ(layout.layoutTopInset(), expected.layoutInset) << expected.inset;
        EXPECT_DOUBLE_EQ(layout.stripTopPadding(), expected.stripTop) << expected.inset;
        EXPECT_DOUBLE_EQ(layout.workspaceTopPadding(), expected.workspaceTop) << expected.inset;
    }
}

TEST(ShellLayoutPresenter, OverlaysStartBesideTheSidebar) {
    ShellLayoutPresenter layout;
    EXPECT_DOUBLE_EQ(layout.overlayLeadingPadding(), 292);
    layout.setSidebarCollapsed(true);
    EXPECT_DOUBLE_EQ(layout.overlayLeadingPadding(), 92);
    EXPECT_DOUBLE_EQ(layout.stripTrailingPadding(), 28);
    EXPECT_DOUBLE_EQ(layout.minimumWindowWidth(), 1120);
    EXPECT_DOUBLE_EQ(layout.minimumWindowHeight(), 720);
}

} // namespace
} // namespace kelvane
