#include "Kelvane/Onboarding/OnboardingCoachMarkLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace kelvane {

std::ostream& operator<<(std::ostream& out, OnboardingCoachMarkPlacement side) {
    constexpr const char* names[] = {"automatic", "top", "bottom", "leading", "trailing", "center"};
    return out << names[static_cast<int>(side)];
}

namespace {

using Side = OnboardingCoachMarkPlacement;
constexpr CoachMarkSize overlay{600, 400};
constexpr CoachMarkSize cardSize{340, 150};

// The presentation values every hosting screen passes.
OnboardingCoachMarkPresentation screens(Side placement = Side::automatic) {
    OnboardingCoachMarkPresentation presentation;
    presentation.placement = placement;
    return presentation;
}

struct LayoutCase {
    const char* name;
    std::optional<CoachMarkRect> anchor;
    CoachMarkSize measured;
    Side requested;
    Side side;
    CoachMarkPoint center;
    double availableHeight;
    bool hasAnchorFrame;
};

TEST(CoachMarkLayout, SideCentreAndHeightInAFixedOverlay) {
    const double infinity = std::numeric_limits<double>::infinity();
    const LayoutCase cases[] = {
        // below = 400 − 18 − 70 − 12 = 300 ≥ 150; x clamped up to 18 + 170.
        {"below",
         CoachMarkRect{40, 40, 100, 30},
         cardSize,
         Side::automatic,
         Side::bottom,
         {188, 157},
         300,
         true},
        // below = 40 < 150, above = 300 − 12 − 18 = 270.
        {"above",
         CoachMarkRect{40, 300, 100, 30},
         cardSize,
         Side::automatic,
         Side::top,
         {188, 213},
         270,
         true},
        {"no anchor",
         std::nullopt,
         cardSize,
         Side::automatic,
         Side::center,
         {300, 200},
         364,
         false},
        {"left of the margin",
         CoachMarkRect{-130, 100, 100, 30},
         cardSize,
         Side::automatic,
         Side::center,
         {300, 200},
         364,
         false},
        {"one point wide",
         CoachMarkRect{40, 40, 1, 30},
         cardSize,
         Side::automatic,
         Side::center,
         {300, 200},
         364,
         false},
        {"not finite",
         CoachMarkRect{40, 40, infinity, 30},
         cardSize,
         Side::automatic,
         Side::center,
         {300, 200},
         364,
         false},
        // Sticks out to the left but overlaps the grown overlay: placed below, pushed inside.
        {"sticking out",
         CoachMarkRect{-50, 100, 100, 30},
         cardSize,
         Side::automatic,
         Side::bottom,
         {188, 217},
         240,
         true},
        // Neither above nor below has 200; trailing is 10, leading 430.
        {"leading",
         CoachMarkRect{460, 185, 100, 30},
         {340, 200},
         Side::automatic,
         Side::leading,
         {278, 200},
         364,
         true},
        // Too tall for either side; trailing (430) takes 340; y falls to the midpoint of the
        // empty interval [268, 132].
        {"taller than the overlay",
         CoachMarkRect{40, 40, 100, 30},
         {340, 500},
         Side::automatic,
         Side::trailing,
         {322, 200},
         364,
         true},
        // Unmeasured: (340, 0) fits nowhere by the test, so the largest area wins: trailing
        // 364 × 430 over bottom 340 × 300.
        {"unmeasured",
         CoachMarkRect{40, 40, 100, 30},
         {0, 0},
         Side::automatic,
         Side::trailing,
         {322, 55},
         364,
         true},
        // Nothing fits: bottom and top both score 340 × 155, the tie goes to bottom; the card
        // keeps its height, pushed over the anchor.
        {"tie",
         CoachMarkRect{0, 185, 600, 30},
         {340, 200},
         Side::automatic,
         Side::bottom,
         {300, 282},
         364,
         true},
        {"top has more room",
         CoachMarkRect{0, 200, 600, 30},
         {340, 200},
         Side::automatic,
         Side::top,
         {300, 118},
         364,
         true},
        {"filling the overlay",
         CoachMarkRect{0, 0, 600, 400},
         cardSize,
         Side::automatic,
         Side::center,
         {300, 200},
         364,
         true},
        {"explicit center",
         CoachMarkRect{40, 40, 100, 30},
         cardSize,
         Side::center,
         Side::center,
         {300, 200},
         364,
         true},
        {"explicit trailing",
         CoachMarkRect{40, 40, 100, 30},
         cardSize,
         Side::trailing,
         Side::trailing,
         {322, 93},
         364,
         true},
    };
    for (const LayoutCase& row : cases) {
        SCOPED_TRACE(row.name);
        const OnboardingCoachMarkLayout layout =
            layOutCoachMark(overlay, row.anchor, row.measured, screens(row.requested));
        EXPECT_EQ(layout.side, row.side);
        EXPECT_EQ(layout.center, row.center);
        EXPECT_EQ(layout.availableHeight, row.availableHeight);
        EXPECT_EQ(layout.anchorFrame.has_value(), row.hasAnchorFrame);
        EXPECT_EQ(layout.spotlight.has_value(), row.hasAnchorFrame);
    }
}

// A card is never cut down to the sliver left on the side a screen asks for: it takes a side
// where it fits whole, and where none does it keeps the asked side at its whole height, inside
// the overlay and over the anchor as far as it must (the screen's room there then clears it),
// unless only its padding would be cut.
TEST(CoachMarkLayout, AnAskedSideWithoutRoomGivesWayToASideWithRoom) {
    struct WayCase {
        const char* name;
        CoachMarkSize overlaySize;
        CoachMarkRect anchor;
        Side requested;
        Side side;
        double shownHeight;
        double availableHeight;
        double centerY;
    };
    const WayCase cases[] = {
        // above = 10 − 12 − 18 < 0; below = 400 − 18 − 40 − 12 = 330.
        {"top without room", overlay, {40, 10, 100, 30}, Side::top, Side::bottom, 150, 330, 127},
        // below = 400 − 18 − 330 − 12 = 40; above = 300 − 12 − 18 = 270.
        {"bottom without room",
         overlay,
         {40, 300, 100, 30},
         Side::bottom,
         Side::top,
         150,
         270,
         213},
        {"leading without room",
         overlay,
         {40, 40, 100, 30},
         Side::leading,
         Side::bottom,
         150,
         300,
         157},
        // A filter panel filling a short tab, scrolled to its top: room on no side.
        {"no room anywhere", {620, 520}, {18, 8, 584, 470}, Side::top, Side::top, 150, 484, 93},
        // Short of the room above by less than the gap: cut to it, clear of the anchor.
        {"nearly fits", overlay, {18, 175, 564, 200}, Side::top, Side::top, 145, 145, 90.5},
        // Taller than the overlay: as tall as the overlay lets it be.
        {"taller than the overlay",
         {620, 130},
         {18, 8, 584, 100},
         Side::top,
         Side::top,
         94,
         94,
         65},
    };
    for (const WayCase& row : cases) {
        SCOPED_TRACE(row.name);
        const OnboardingCoachMarkLayout layout =
            layOutCoachMark(row.overlaySize, row.anchor, cardSize, screens(row.requested));
        EXPECT_EQ(layout.side, row.side);
        EXPECT_EQ(layout.surfaceSize.height, row.shownHeight);
        EXPECT_EQ(layout.availableHeight, row.availableHeight);
        EXPECT_EQ(layout.center.y, row.centerY);
    }
}

// A screen that keeps room on one side asks whether the card fits there before it shows it: a
// card that fits only on a side with no room kept, or on none, would lie over the screen.
TEST(CoachMarkLayout, TheCardFitsBesideTheAnchorOnlyWhereItsWholeHeightHasRoom) {
    struct FitCase {
        const char* name;
        CoachMarkRect anchor;
        Side requested;
        bool fits;
    };
    const FitCase cases[] = {
        // above = 200 − 12 − 18 = 170 ≥ 150.
        {"room above", {40, 200, 100, 30}, Side::top, true},
        // above = 179 − 30 = 149 < 150, though below = 400 − 18 − 209 − 12 = 161.
        {"a pixel short above", {40, 179, 100, 30}, Side::top, false},
        {"the same anywhere", {40, 179, 100, 30}, Side::automatic, true},
        {"no room anywhere", {18, 8, 564, 380}, Side::automatic, false},
        {"outside the overlay", {40, 500, 100, 30}, Side::top, false},
    };
    for (const FitCase& row : cases)
        EXPECT_EQ(cardFitsBesideAnchor(overlay, row.anchor, cardSize, screens(row.requested)),
                  row.fits)
            << row.name;
}

TEST(CoachMarkLayout, TheCardShowsOnlyOnceAValidSizeIsMeasured) {
    const CoachMarkRect anchor{40, 40, 100, 30};
    const OnboardingCoachMarkLayout unmeasured =
        layOutCoachMark(overlay, anchor, {0, 0}, screens());
    EXPECT_FALSE(unmeasured.isSurfaceShown);
    EXPECT_EQ(unmeasured.surfaceSize, (CoachMarkSize{340, 0}));

    const OnboardingCoachMarkLayout flat = layOutCoachMark(overlay, anchor, {340, 1}, screens());
    EXPECT_FALSE(flat.isSurfaceShown);
    EXPECT_EQ(flat.surfaceSize, (CoachMarkSize{340, 0}));

    const OnboardingCoachMarkLayout measured =
        layOutCoachMark(overlay, anchor, cardSize, screens());
    EXPECT_TRUE(measured.isSurfaceShown);
    EXPECT_EQ(measured.surfaceSize, cardSize);
}

TEST(CoachMarkLayout, WidthIsTheRoomUpToTheMaximumEvenBelowTheMinimum) {
    struct WidthCase {
        double overlayWidth;
        double targetWidth;
        double minimumWidth;
    };
    for (const WidthCase& row :
         {WidthCase{600, 340, 250}, WidthCase{300, 264, 250}, WidthCase{260, 224, 224},
          WidthCase{30, 0, 0}, WidthCase{std::numeric_limits<double>::quiet_NaN(), 0, 0}}) {
        const OnboardingCoachMarkLayout layout =
            layOutCoachMark({row.overlayWidth, 400}, std::nullopt, cardSize, screens());
        EXPECT_EQ(layout.targetWidth, row.targetWidth) << row.overlayWidth;
        EXPECT_EQ(layout.minimumWidth, row.minimumWidth) << row.overlayWidth;
    }
}

TEST(CoachMarkLayout, SpotlightSurroundsTheAnchorByItsPadding) {
    const OnboardingCoachMarkLayout layout =
        layOutCoachMark(overlay, CoachMarkRect{40, 40, 100, 30}, cardSize, screens());
    EXPECT_EQ(layout.spotlight, (CoachMarkRect{33, 33, 114, 44}));

    OnboardingCoachMarkPresentation inward = screens();
    inward.spotlightPadding = -20;
    EXPECT_EQ(layOutCoachMark(overlay, CoachMarkRect{40, 40, 100, 30}, cardSize, inward).spotlight,
              (CoachMarkRect{60, 55, 60, 0}));
}

// A screen keeps room for the card on the side it is shown: always on a side the screen asked
// for (the room then lets the card clear the anchor), else only where the card already lies
// clear of it; none before the card is measured or beside the anchor.
TEST(CoachMarkLayout, RoomIsKeptOnTheSideTheCardLiesClearOfTheAnchor) {
    struct RoomCase {
        const char* name;
        CoachMarkRect anchor;
        CoachMarkSize measured;
        Side requested;
        double below;
        double above;
    };
    const RoomCase cases[] = {
        {"below", {40, 40, 100, 30}, cardSize, Side::automatic, 12 + 150, 0},
        {"above", {40, 300, 100, 30}, cardSize, Side::automatic, 0, 150 + 12},
        {"not yet measured", {40, 40, 100, 30}, {0, 0}, Side::automatic, 0, 0},
        {"beside", {40, 40, 100, 30}, cardSize, Side::trailing, 0, 0},
        // Asked below with 40 free: shown above, where it fits, and the room kept there.
        {"asked below", {40, 300, 100, 30}, cardSize, Side::bottom, 0, 150 + 12},
        {"asked above", {40, 40, 100, 30}, cardSize, Side::top, 12 + 150, 0},
        // Asked above with room on no side: kept above, over the anchor, until the room is made.
        {"asked above, no room", {18, 8, 564, 380}, cardSize, Side::top, 0, 150 + 12},
        // Nothing fits a 230-high card; on the fallback's side it is pushed over the anchor.
        {"fallback", {40, 150, 520, 30}, {340, 230}, Side::automatic, 0, 0},
    };
    for (const RoomCase& row : cases) {
        const OnboardingCoachMarkLayout layout =
            layOutCoachMark(overlay, row.anchor, row.measured, screens(row.requested));
        EXPECT_EQ(layout.roomBelowAnchor, row.below) << row.name;
        EXPECT_EQ(layout.roomAboveAnchor, row.above) << row.name;
    }
    EXPECT_EQ(layOutCoachMark(overlay, std::nullopt, cardSize, screens()).roomBelowAnchor, 0);
}

} // namespace
} // namespace kelvane
