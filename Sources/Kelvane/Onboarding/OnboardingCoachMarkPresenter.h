#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#ifndef Q_MOC_RUN
#include "Kelvane/Onboarding/OnboardingCoachMarkLayout.h"
#endif

namespace kelvane {

/// Where an overlay puts its coach mark's card and the highlight around the anchor, from the
/// overlay's size, the anchor's frame in the overlay and the card's measured size; the
/// presentation inputs start at the values every hosting screen passes.
class OnboardingCoachMarkPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The cases of OnboardingCoachMarkPlacement, for QML.
    enum class Placement { automatic, top, bottom, leading, trailing, center };
    Q_ENUM(Placement)

private:
    KELVANE_PROPERTY(qreal, containerWidth, setContainerWidth) = 0;
    KELVANE_PROPERTY(qreal, containerHeight, setContainerHeight) = 0;
    KELVANE_PROPERTY(bool, hasAnchor, setHasAnchor) = false;
    // The anchor's frame in the overlay's coordinates; read only while `hasAnchor`.
    KELVANE_PROPERTY(qreal, anchorX, setAnchorX) = 0;
    KELVANE_PROPERTY(qreal, anchorY, setAnchorY) = 0;
    KELVANE_PROPERTY(qreal, anchorWidth, setAnchorWidth) = 0;
    KELVANE_PROPERTY(qreal, anchorHeight, setAnchorHeight) = 0;
    KELVANE_PROPERTY(bool, hasContent, setHasContent) = false;
    KELVANE_PROPERTY(Placement, placement, setPlacement) = Placement::automatic;
    KELVANE_PROPERTY(qreal, maxWidth, setMaxWidth) = OnboardingCoachMarkPresentation{}.maxWidth;
    KELVANE_PROPERTY(qreal, minWidth, setMinWidth) = OnboardingCoachMarkPresentation{}.minWidth;
    KELVANE_PROPERTY(qreal, edgePadding,
                     setEdgePadding) = OnboardingCoachMarkPresentation{}.edgePadding;
    KELVANE_PROPERTY(qreal, anchorGap, setAnchorGap) = OnboardingCoachMarkPresentation{}.anchorGap;
    KELVANE_PROPERTY(qreal, spotlightPadding,
                     setSpotlightPadding) = OnboardingCoachMarkPresentation{}.spotlightPadding;
    KELVANE_PROPERTY(bool, isPresented, setIsPresented) = true;
    KELVANE_PROPERTY(bool, isSuppressed, setIsSuppressed) = false;
    KELVANE_PROPERTY(qreal, zIndex, setZIndex) = OnboardingCoachMarkPresentation{}.zIndex;
    KELVANE_PROPERTY(QColor, accent, setAccent);

    Q_PROPERTY(qreal measuredWidth READ measuredWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal measuredHeight READ measuredHeight NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCoachMark READ showsCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(bool isCardShown READ isCardShown NOTIFY outputsChanged)
    Q_PROPERTY(Placement resolvedPlacement READ resolvedPlacement NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardMinimumWidth READ cardMinimumWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardMaximumWidth READ cardMaximumWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardMaximumHeight READ cardMaximumHeight NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardCenterX READ cardCenterX NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardCenterY READ cardCenterY NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSpotlight READ showsSpotlight NOTIFY outputsChanged)
    Q_PROPERTY(qreal roomBelowAnchor READ roomBelowAnchor NOTIFY outputsChanged)
    Q_PROPERTY(qreal roomAboveAnchor READ roomAboveAnchor NOTIFY outputsChanged)
    Q_PROPERTY(QRectF spotlightFrame READ spotlightFrame NOTIFY outputsChanged)
    Q_PROPERTY(qreal spotlightCornerRadius MEMBER spotlightCornerRadius CONSTANT)
    Q_PROPERTY(QColor spotlightFillColor READ spotlightFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor spotlightStrokeColor READ spotlightStrokeColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor spotlightShadowColor READ spotlightShadowColor NOTIFY outputsChanged)

public:
    static constexpr qreal spotlightCornerRadius = 14;

    explicit OnboardingCoachMarkPresenter(QObject* parent = nullptr);

    /// Takes the card's size when it is valid and differs from the last one; invalid sizes keep
    /// the last valid one.
    Q_INVOKABLE void measureCard(qreal width, qreal height);
    /// Whether a card of `card` size fits beside `anchor` in an overlay of `container` size,
    /// covering none of it (cardFitsBesideAnchor with this presentation).
    Q_INVOKABLE bool fitsBesideAnchor(QSizeF container, QRectF anchor, QSizeF card) const;

    qreal measuredWidth() const { return measured_.width; }
    qreal measuredHeight() const { return measured_.height; }
    bool showsCoachMark() const;
    bool isCardShown() const { return layout().isSurfaceShown; }
    Placement resolvedPlacement() const { return static_cast<Placement>(layout().side); }
    qreal cardMinimumWidth() const { return layout().minimumWidth; }
    qreal cardMaximumWidth() const { return layout().targetWidth; }
    qreal cardMaximumHeight() const { return layout().availableHeight; }
    qreal cardCenterX() const { return layout().center.x; }
    qreal cardCenterY() const { return layout().center.y; }
    bool showsSpotlight() const { return layout().spotlight.has_value(); }
    QRectF spotlightFrame() const;
    /// The rooms of the layout while a coach mark is shown, else 0.
    qreal roomBelowAnchor() const { return showsCoachMark() ? layout().roomBelowAnchor : 0; }
    qreal roomAboveAnchor() const { return showsCoachMark() ? layout().roomAboveAnchor : 0; }
    QColor spotlightFillColor() const { return withOpacity(accent(), dark() ? 0.10 : 0.06); }
    QColor spotlightStrokeColor() const { return withOpacity(accent(), dark() ? 0.76 : 0.64); }
    QColor spotlightShadowColor() const { return withOpacity(accent(), dark() ? 0.18 : 0.14); }

    OnboardingCoachMarkPresentation presentation() const;
    OnboardingCoachMarkLayout layout() const;

Q_SIGNALS:
    void outputsChanged();

private:
    void forgetMeasurementWhenHidden();

    CoachMarkSize measured_;
};

} // namespace kelvane
