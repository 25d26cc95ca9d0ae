/*
 * Runs the layout pass anew whenever a layout output is read, so no derived value is stored that
 * could go stale. Beside the property inputs, the card's measured size is the one piece of state
 * kept here. QML lays the card out from the outputs, reports its size through measureCard, and
 * outputsChanged then makes the bindings read again.
 */
#include "Kelvane/Onboarding/OnboardingCoachMarkPresenter.h"

namespace kelvane {

// presentation() and resolvedPlacement() cast between the two enums by number, so their cases must
// keep the same order.
static_assert(static_cast<int>(OnboardingCoachMarkPresenter::Placement::center) ==
              static_cast<int>(OnboardingCoachMarkPlacement::center));

OnboardingCoachMarkPresenter::OnboardingCoachMarkPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    using P = OnboardingCoachMarkPresenter;
    // The card is measured afresh each time a coach mark appears; connected before the relay
    // so the outputs already see the cleared size.
    for (auto changed : {&P::hasContentChanged, &P::isPresentedChanged, &P::isSuppressedChanged})
        connect(this, changed, this, &P::forgetMeasurementWhenHidden);
    // An input that the outputs depend on has to be listed here, or bindings keep showing the
    // value from before its change.
    relayChanges(&P::outputsChanged, &P::containerWidthChanged, &P::containerHeightChanged,
                 &P::hasAnchorChanged, &P::anchorXChanged, &P::anchorYChanged,
                 &P::anchorWidthChanged, &P::anchorHeightChanged, &P::hasContentChanged,
                 &P::placementChanged, &P::maxWidthChanged, &P::minWidthChanged,
                 &P::edgePaddingChanged, &P::anchorGapChanged, &P::spotlightPaddingChanged,
                 &P::isPresentedChanged, &P::isSuppressedChanged, &P::accentChanged);
}

void OnboardingCoachMarkPresenter::measureCard(qreal width, qreal height) {
    if (!isValidMeasuredSize(width, height))
        return;
    const CoachMarkSize size{width, height};
    // A card that reports an unchanged size after a new layout ends the round of measuring and
    // laying out here.
    if (size == measured_)
        return;
    measured_ = size;
    Q_EMIT outputsChanged();
}

bool OnboardingCoachMarkPresenter::fitsBesideAnchor(QSizeF container, QRectF anchor,
                                                    QSizeF card) const {
    return cardFitsBesideAnchor({container.width(), container.height()},
                                {anchor.x(), anchor.y(), anchor.width(), anchor.height()},
                                {card.width(), card.height()}, presentation());
}

// Emits nothing itself and relies on the relay connected after it. Once cleared, even the same
// size counts as new in measureCard, so the card shows again.
void OnboardingCoachMarkPresenter::forgetMeasurementWhenHidden() {
    if (!showsCoachMark())
        measured_ = {};
}

bool OnboardingCoachMarkPresenter::showsCoachMark() const {
    return presentation().showsCoachMark(hasContent());
}

QRectF OnboardingCoachMarkPresenter::spotlightFrame() const {
    // Needs an anchor but no measurement, so the ring has its frame before the card is shown.
    const auto spotlight = layout().spotlight;
    if (!spotlight)
        return {};
    return {spotlight->x, spotlight->y, spotlight->width, spotlight->height};
}

OnboardingCoachMarkPresentation OnboardingCoachMarkPresenter::presentation() const {
    OnboardingCoachMarkPresentation value;
    value.placement = static_cast<OnboardingCoachMarkPlacement>(placement());
    value.maxWidth = maxWidth();
    value.minWidth = minWidth();
    value.edgePadding = edgePadding();
    value.anchorGap = anchorGap();
    value.spotlightPadding = spotlightPadding();
    value.isPresented = isPresented();
    value.isSuppressed = isSuppressed();
    value.zIndex = zIndex();
    return value;
}

OnboardingCoachMarkLayout OnboardingCoachMarkPresenter::layout() const {
    // Stays empty without `hasAnchor`, so leftover coordinates are ignored and the card is
    // centred.
    std::optional<CoachMarkRect> anchor;
    if (hasAnchor())
        anchor = CoachMarkRect{anchorX(), anchorY(), anchorWidth(), anchorHeight()};
    return layOutCoachMark({containerWidth(), containerHeight()}, anchor, measured_,
                           presentation());
}

} // namespace kelvane
