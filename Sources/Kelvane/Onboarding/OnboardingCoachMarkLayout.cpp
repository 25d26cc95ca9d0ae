#include "Kelvane/Onboarding/OnboardingCoachMarkLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {

namespace {

using Placement = OnboardingCoachMarkPlacement;

bool overlaps(const CoachMarkRect& a, const CoachMarkRect& b) {
    return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

std::optional<CoachMarkRect> usableAnchorFrame(std::optional<CoachMarkRect> anchor,
                                               const CoachMarkRect& container, double edge) {
    if (!anchor)
        return std::nullopt;
    const CoachMarkRect& frame = *anchor;
    const bool finite = std::isfinite(frame.x) && std::isfinite(frame.y) &&
                        std::isfinite(frame.width) && std::isfinite(frame.height);
    if (!finite || !(frame.width > 1) || !(frame.height > 1))
        return std::nullopt;
    const CoachMarkRect grown{container.x - edge, container.y - edge, container.width + 2 * edge,
                              container.height + 2 * edge};
    if (!overlaps(frame, grown))
        return std::nullopt;
    return frame;
}

double targetSurfaceWidth(double containerWidth, const OnboardingCoachMarkPresentation& p) {
    const double room = containerWidth - 2 * p.edgePadding;
    const double available = room > 0 ? room : 0;
    return std::min(available, std::min(std::max(available, p.minWidth), p.maxWidth));
}

/// The room left for the card on each side of the anchor, margins and gap taken off.
struct FreeSpace {
    double below;
    double above;
    double trailing;
    double leading;
};

FreeSpace freeSpace(const CoachMarkRect& container, const CoachMarkRect& anchor, double edge,
                    double gap) {
    return {
        (container.maxY() - edge) - anchor.maxY() - gap,
        (anchor.y - gap) - container.y - edge,
        (container.maxX() - edge) - anchor.maxX() - gap,
        (anchor.x - gap) - container.x - edge,
    };
}

/// The side with the largest room, by area; ties go to the earlier of bottom, top, trailing,
/// leading; no room at all centres the card.
Placement fallbackPlacement(const FreeSpace& space, CoachMarkSize surface, double usableHeight) {
    const double width = std::max(surface.width, 0.0);
    const std::array<std::pair<Placement, double>, 4> scores{{
        {Placement::bottom, width * std::max(space.below, 0.0)},
        {Placement::top, width * std::max(space.above, 0.0)},
        {Placement::trailing, usableHeight * std::max(space.trailing, 0.0)},
        {Placement::leading, usableHeight * std::max(space.leading, 0.0)},
    }};
    auto best = scores.front();
    for (const auto& candidate : scores) {
        if (candidate.second > best.second)
            best = candidate;
    }
    return best.second > 0 ? best.first : Placement::center;
}

bool fitsOnSide(Placement side, const FreeSpace& space, CoachMarkSize surface) {
    switch (side) {
    case Placement::bottom:
        return space.below >= 0 && surface.height <= space.below;
    case Placement::top:
        return space.above >= 0 && surface.height <= space.above;
    case Placement::trailing:
        return space.trailing >= 0 && surface.width <= space.trailing;
    case Placement::leading:
        return space.leading >= 0 && surface.width <= space.leading;
    default:
        return false;
    }
}

// A side the screen asks for is kept while the card fits there; else the first side that fits,
// as with no side asked, so that a card never shrinks to the sliver left on the asked side. When
// no side fits, the asked side is kept: the screen's room there lets the card clear the anchor.
Placement resolvedPlacement(const std::optional<CoachMarkRect>& anchor, const FreeSpace& space,
                            CoachMarkSize surface, double usableHeight, Placement requested) {
    if (!anchor || requested == Placement::center)
        return Placement::center;
    const bool measured = isValidMeasuredSize(surface.width, surface.height);
    if (requested != Placement::automatic && (!measured || fitsOnSide(requested, space, surface)))
        return requested;
    if (measured) {
        for (const Placement side :
             {Placement::bottom, Placement::top, Placement::trailing, Placement::leading})
            if (fitsOnSide(side, space, surface))
                return side;
    }
    if (requested != Placement::automatic)
        return requested;
    return fallbackPlacement(space, surface, usableHeight);
}

double roomOnSide(Placement side, const FreeSpace& space, double usableHeight) {
    switch (side) {
    case Placement::top:
        return space.above;
    case Placement::bottom:
        return space.below;
    default:
        return usableHeight;
    }
}

// The card may grow to the room on its side while it fits there, or is short of it by less than
// the gap (only its padding is cut then, and it lies clear of the anchor); else it takes the
// overlay's height and is kept inside the overlay, over the anchor where it must.
double availableSurfaceHeight(Placement side, const FreeSpace& space, CoachMarkSize surface,
                              double usableHeight, double gap) {
    const double room = roomOnSide(side, space, usableHeight);
    const bool nearlyFits = room >= 0 && surface.height - gap < room;
    return fitsOnSide(side, space, surface) || nearlyFits ? room : usableHeight;
}

CoachMarkPoint unclampedCenter(Placement side, const std::optional<CoachMarkRect>& anchor,
                               const CoachMarkRect& container, CoachMarkSize surface, double gap) {
    if (!anchor)
        return {container.midX(), container.midY()};
    const CoachMarkRect& a = *anchor;
    switch (side) {
    case Placement::top:
        return {a.midX(), a.y - gap - surface.height / 2};
    case Placement::bottom:
        return {a.midX(), a.maxY() + gap + surface.height / 2};
    case Placement::leading:
        return {a.x - gap - surface.width / 2, a.midY()};
    case Placement::trailing:
        return {a.maxX() + gap + surface.width / 2, a.midY()};
    default:
        return {container.midX(), container.midY()};
    }
}

/// `value` kept between `lower` and `upper`; the midpoint of the two when the interval is empty.
double clampedOrMidpoint(double value, double lower, double upper) {
    if (lower > upper)
        return (lower + upper) / 2;
    return std::clamp(value, lower, upper);
}

CoachMarkPoint clampedCenter(CoachMarkPoint center, const CoachMarkRect& container,
                             CoachMarkSize surface, double edge) {
    return {
        clampedOrMidpoint(center.x, container.x + edge + surface.width / 2,
                          container.maxX() - edge - surface.width / 2),
        clampedOrMidpoint(center.y, container.y + edge + surface.height / 2,
                          container.maxY() - edge - surface.height / 2),
    };
}

CoachMarkRect spotlightFrame(const CoachMarkRect& anchor, double padding) {
    const double width = std::max(anchor.width + 2 * padding, 0.0);
    const double height = std::max(anchor.height + 2 * padding, 0.0);
    return {anchor.midX() - width / 2, anchor.midY() - height / 2, width, height};
}

// Room is kept on the side the card is shown: when the screen asked for that side, or when the
// card lies wholly clear of the anchor there. A side chosen for want of a better one, with the
// card pushed back over the anchor by the margins, gets none: the room would not be free.
void keepRoomBesideAnchor(OnboardingCoachMarkLayout& layout, Placement requested, double gap) {
    if (!layout.isSurfaceShown || !layout.anchorFrame)
        return;
    const CoachMarkRect& anchor = *layout.anchorFrame;
    const double height = layout.surfaceSize.height;
    const double top = layout.center.y - height / 2;
    const bool asked = requested == layout.side;
    if (layout.side == Placement::bottom && (asked || top >= anchor.maxY()))
        layout.roomBelowAnchor = gap + height;
    if (layout.side == Placement::top && (asked || top + height <= anchor.y))
        layout.roomAboveAnchor = height + gap;
}

} // namespace

OnboardingCoachMarkLayout layOutCoachMark(CoachMarkSize containerSize,
                                          std::optional<CoachMarkRect> anchor,
                                          CoachMarkSize measuredSize,
                                          const OnboardingCoachMarkPresentation& presentation) {
    const double edge = presentation.edgePadding;
    const double gap = presentation.anchorGap;
    const CoachMarkRect container{0, 0, containerSize.width, containerSize.height};
    const double usableHeight = std::max(containerSize.height - 2 * edge, 0.0);

    OnboardingCoachMarkLayout layout;
    layout.anchorFrame = usableAnchorFrame(anchor, container, edge);
    layout.targetWidth = targetSurfaceWidth(containerSize.width, presentation);
    layout.minimumWidth = std::min(presentation.minWidth, layout.targetWidth);
    layout.isSurfaceShown = isValidMeasuredSize(measuredSize.width, measuredSize.height);
    layout.surfaceSize =
        layout.isSurfaceShown ? measuredSize : CoachMarkSize{layout.targetWidth, 0};

    const FreeSpace space = layout.anchorFrame
                                ? freeSpace(container, *layout.anchorFrame, edge, gap)
                                : FreeSpace{0, 0, 0, 0};
    layout.side = resolvedPlacement(layout.anchorFrame, space, layout.surfaceSize, usableHeight,
                                    presentation.placement);
    layout.availableHeight =
        availableSurfaceHeight(layout.side, space, layout.surfaceSize, usableHeight, gap);
    layout.surfaceSize.height = std::min(layout.surfaceSize.height, layout.availableHeight);
    layout.center = clampedCenter(
        unclampedCenter(layout.side, layout.anchorFrame, container, layout.surfaceSize, gap),
        container, layout.surfaceSize, edge);
    if (layout.anchorFrame)
        layout.spotlight = spotlightFrame(*layout.anchorFrame, presentation.spotlightPadding);
    keepRoomBesideAnchor(layout, presentation.placement, gap);
    return layout;
}

bool cardFitsBesideAnchor(CoachMarkSize containerSize, CoachMarkRect anchor, CoachMarkSize cardSize,
                          const OnboardingCoachMarkPresentation& presentation) {
    const double edge = presentation.edgePadding;
    const CoachMarkRect container{0, 0, containerSize.width, containerSize.height};
    const std::optional<CoachMarkRect> usable = usableAnchorFrame(anchor, container, edge);
    if (!usable)
        return false;
    const FreeSpace space = freeSpace(container, *usable, edge, presentation.anchorGap);
    const Placement asked = presentation.placement;
    if (asked != Placement::automatic && asked != Placement::center)
        return fitsOnSide(asked, space, cardSize);
    for (const Placement side :
         {Placement::bottom, Placement::top, Placement::trailing, Placement::leading})
        if (fitsOnSide(side, space, cardSize))
            return true;
    return false;
}

} // namespace kelvane
