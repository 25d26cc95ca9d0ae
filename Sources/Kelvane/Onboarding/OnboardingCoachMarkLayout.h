#pragma once

#include "Kelvane/Onboarding/OnboardingCoachMark.h"

#include <optional>

namespace kelvane {

/// A rectangle in the overlay's own coordinates (origin at its top-left corner, y downwards).
struct CoachMarkRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }

    friend bool operator==(const CoachMarkRect&, const CoachMarkRect&) = default;
};

struct CoachMarkSize {
    double width = 0;
    double height = 0;

    friend bool operator==(const CoachMarkSize&, const CoachMarkSize&) = default;
};

struct CoachMarkPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const CoachMarkPoint&, const CoachMarkPoint&) = default;
};

/// Where a coach mark's card and highlight go in one layout pass.
struct OnboardingCoachMarkLayout {
    /// The anchor as used; none when it is missing, degenerate or outside the overlay.
    std::optional<CoachMarkRect> anchorFrame;
    double targetWidth = 0;
    /// The card's minimum width: `minWidth`, but never above the target width.
    double minimumWidth = 0;
    /// The measured size when valid, else (target width, 0); no taller than `availableHeight`.
    CoachMarkSize surfaceSize;
    /// Never `automatic`.
    OnboardingCoachMarkPlacement side = OnboardingCoachMarkPlacement::center;
    /// The card's maximum height: it scrolls beyond this. The room on its side while it fits
    /// there, else the overlay's height within its margins.
    double availableHeight = 0;
    /// Where the card's centre goes, already kept inside the overlay's margins.
    CoachMarkPoint center;
    /// The highlight ring around the anchor; none without an anchor frame.
    std::optional<CoachMarkRect> spotlight;
    /// The height a screen keeps free under the anchor so that the card shown there covers none
    /// of its content: the gap and the card while the card is shown below the anchor, asked
    /// there or lying wholly below it; else 0. Kept free, it lets the card lie clear of the anchor.
    double roomBelowAnchor = 0;
    /// The same above the anchor: the card and the gap.
    double roomAboveAnchor = 0;
    /// False until a valid size has been measured: the card is then laid out but not shown and
    /// takes no input.
    bool isSurfaceShown = false;

    friend bool operator==(const OnboardingCoachMarkLayout&,
                           const OnboardingCoachMarkLayout&) = default;
};

/// Places a coach mark's card in an overlay of `containerSize`: beside `anchor` (its frame in
/// the overlay's coordinates, none when no element publishes the tip's anchor) on the side the
/// presentation asks for while the card fits there, else on a side it fits (centred without an
/// anchor); `measuredSize` is the card's last measured size, its whole content's height, (0, 0)
/// before the first measurement.
OnboardingCoachMarkLayout layOutCoachMark(CoachMarkSize containerSize,
                                          std::optional<CoachMarkRect> anchor,
                                          CoachMarkSize measuredSize,
                                          const OnboardingCoachMarkPresentation& presentation);

/// Whether a card of `cardSize` (its whole height) fits beside `anchor` in an overlay of
/// `containerSize`, within the margins and clear of the anchor by the gap: on the side the
/// presentation asks for, where the screen keeps its room, else on any side; false for an anchor
/// the overlay cannot use.
bool cardFitsBesideAnchor(CoachMarkSize containerSize, CoachMarkRect anchor, CoachMarkSize cardSize,
                          const OnboardingCoachMarkPresentation& presentation);

} // namespace kelvane
