/*
 * Tests the objects that sit between the coach mark's layout and its QML view.
 * OnboardingCoachMarkPresenter collects overlay, anchor and card measurements and derives
 * position, visibility and the room to keep free. OnboardingCoachMarkSurfacePresenter decides the
 * card's footer arrangement, colours and height cap, and OnboardingCoachMarkTip exposes the
 * content and action values as properties. The card's position depends on its measured size, so it
 * stays hidden until measureCard has delivered a valid one.
 */
#include "Kelvane/Onboarding/OnboardingCoachMarkPresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkSurfacePresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkTip.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

using ActionRole = OnboardingCoachMarkActionRole;

// A 600 × 400 overlay with its anchor at (40, 40, 100, 30) and a tip to show.
void setUpOverlay(OnboardingCoachMarkPresenter& presenter) {
    presenter.setContainerWidth(600);
    presenter.setContainerHeight(400);
    presenter.setHasAnchor(true);
    presenter.setAnchorX(40);
    presenter.setAnchorY(40);
    presenter.setAnchorWidth(100);
    presenter.setAnchorHeight(30);
    presenter.setHasContent(true);
}

TEST(OnboardingCoachMarkPresenter, InvalidMeasurementsKeepTheLastValidSize) {
    OnboardingCoachMarkPresenter presenter;
    setUpOverlay(presenter);
    EXPECT_FALSE(presenter.isCardShown());

    presenter.measureCard(340, 150);
    EXPECT_TRUE(presenter.isCardShown());
    // The anchor's centre is at x 90, but a 340 wide card needs 18 + 170 = 188 to keep its margin.
    // Vertically it is 70 + 12 + 75 = 157.
    EXPECT_EQ(presenter.cardCenterX(), 188);
    EXPECT_EQ(presenter.cardCenterY(), 157);

    // One bad dimension rejects the whole measurement: the height of 300 is valid but is not taken
    // over either.
    presenter.measureCard(1, 300);
    presenter.measureCard(std::numeric_limits<double>::infinity(), 200);
    EXPECT_EQ(presenter.measuredWidth(), 340);
    EXPECT_EQ(presenter.measuredHeight(), 150);
    // A width of 1 is refused and 2 is accepted, so the limit lies between them.
    presenter.measureCard(2, 2);
    EXPECT_EQ(presenter.measuredWidth(), 2);
}

TEST(OnboardingCoachMarkPresenter, AHiddenCoachMarkIsMeasuredAfreshWhenShownAgain) {
    OnboardingCoachMarkPresenter presenter;
    setUpOverlay(presenter);
    presenter.measureCard(340, 150);
    EXPECT_TRUE(presenter.showsCoachMark());

    EXPECT_EQ(presenter.roomBelowAnchor(), 12 + 150);

    presenter.setIsSuppressed(true);
    EXPECT_FALSE(presenter.showsCoachMark());
    // A hidden card keeps no room free on the screen.
    EXPECT_EQ(presenter.roomBelowAnchor(), 0);
    presenter.setIsSuppressed(false);
    // Hiding discards the measurement, so the card waits for a new one instead of appearing at the
    // size of earlier content.
    EXPECT_FALSE(presenter.isCardShown());
    EXPECT_EQ(presenter.measuredHeight(), 0);

    presenter.setIsPresented(false);
    EXPECT_FALSE(presenter.showsCoachMark());
    // Presented is restored first, so that the missing content alone hides the coach mark in the
    // last check.
    presenter.setIsPresented(true);
    presenter.setHasContent(false);
    EXPECT_FALSE(presenter.showsCoachMark());
}

TEST(OnboardingCoachMarkSurfacePresenter, FooterIsWideOnlyWhenEverythingFitsOnOneLine) {
    OnboardingCoachMarkSurfacePresenter presenter;
    presenter.setShowsProgress(true);
    presenter.setProgressWidth(60);
    presenter.setSkipWidth(50);
    presenter.setNextWidth(50);
    // 60, a spacer of 8 between two spacings of 8, then 50 + 8 + 50.
    EXPECT_EQ(presenter.wideFooterWidth(), 192);
    presenter.setFooterWidth(192);
    EXPECT_TRUE(presenter.usesWideFooter());
    presenter.setFooterWidth(191.5);
    EXPECT_FALSE(presenter.usesWideFooter());

    // Absent parts take their spacing with them: 192 loses 60 + 8 for the progress and 50 + 8 for
    // the button of zero width, which leaves 66.
    presenter.setShowsProgress(false);
    presenter.setNextWidth(0);
    EXPECT_EQ(presenter.wideFooterWidth(), 66);
}

TEST(OnboardingCoachMarkSurfacePresenter, ColoursBySchemeAndAFiniteHeightCaps) {
    OnboardingCoachMarkSurfacePresenter presenter;
    presenter.setTint(QColor(0, 0, 255));
    EXPECT_EQ(presenter.fillColor(), QColor(Qt::white));
    EXPECT_NEAR(presenter.outlineColor().alphaF(), 0.34, 0.01);
    EXPECT_NEAR(presenter.shadowColor().alphaF(), 0.16, 0.01);
    presenter.setDark(true);
    EXPECT_NEAR(presenter.fillColor().redF(), 0.13, 0.01);
    EXPECT_NEAR(presenter.fillColor().blueF(), 0.18, 0.01);
    EXPECT_NEAR(presenter.outlineColor().alphaF(), 0.46, 0.01);
    EXPECT_NEAR(presenter.shadowColor().alphaF(), 0.42, 0.01);

    EXPECT_FALSE(presenter.isHeightCapped());
    // Zero is a real cap, so it cannot serve as the mark for "no cap"; a value that is not finite
    // does that.
    presenter.setMaxHeight(0);
    EXPECT_TRUE(presenter.isHeightCapped());
    presenter.setMaxHeight(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(presenter.isHeightCapped());
}

TEST(OnboardingCoachMarkTip, CarriesTheValueTypesToQmlAndBack) {
    OnboardingCoachMarkContent content;
    content.id = GuidedOnboardingCoachMarkID::scanStart;
    content.anchorID = OnboardingCoachMarkAnchorID(GuidedOnboardingCoachMarkID::scanStart);
    content.title = "Start";
    content.body = "Scans the source.";
    content.progressText = "1 of 3";
    // The entries are positional: skip, next, done, close, then the progress label. The empty
    // third one is why done() returns null below.
    const OnboardingCoachMarkActionSet actions{
        OnboardingCoachMarkActionDescriptor{ActionRole::skip, "Skip", true, false, {}, {}},
        OnboardingCoachMarkActionDescriptor{ActionRole::next, "Next", false, true, "Go on", {}},
        std::nullopt,
        OnboardingCoachMarkActionDescriptor{
            ActionRole::close, "Close", true, false, {}, "Hides it."},
        "Fortschritt",
    };

    OnboardingCoachMarkTip tip;
    tip.setContent(content);
    tip.setActions(actions);
    EXPECT_EQ(tip.content(), content);
    EXPECT_EQ(tip.animationKey(), "scanStart");
    EXPECT_EQ(tip.cardAccessibilityValue(), "Scans the source. 1 of 3");
    // This check is fatal because the lines below dereference these pointers.
    ASSERT_TRUE(tip.skip() && tip.next() && tip.close());
    EXPECT_EQ(tip.done(), nullptr);
    EXPECT_EQ(tip.next()->descriptor(), *actions.next);
    EXPECT_EQ(tip.next()->effectiveAccessibilityLabel(), "Go on");
    // An empty hint falls back to a standard text for the role, as an empty label falls back to
    // the title.
    EXPECT_EQ(tip.skip()->effectiveAccessibilityHint(), "Skips the remaining onboarding tips.");
    EXPECT_EQ(tip.closeAccessibilityHint(), "Hides it.");
    EXPECT_EQ(tip.closeAccessibilityLabel(), "Close");
    EXPECT_EQ(tip.progressAccessibilityLabel(), "Fortschritt");

    // An unknown name gives no id instead of an error. The animation key then comes from the
    // anchor id, which has the same name here, so the key does not change.
    tip.setCoachMarkID("notATip");
    EXPECT_EQ(tip.content().id, std::nullopt);
    EXPECT_EQ(tip.animationKey(), "scanStart") << "the anchor id comes next";
}

} // namespace
} // namespace kelvane
