/*
 * Supplies the card's colours, tells whether its height is limited, and adds up the width its
 * footer needs in one row from the widths set as inputs.
 */
#include "Kelvane/Onboarding/OnboardingCoachMarkSurfacePresenter.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

OnboardingCoachMarkSurfacePresenter::OnboardingCoachMarkSurfacePresenter(QObject* parent)
    : ComponentPresenter(parent) {
    using P = OnboardingCoachMarkSurfacePresenter;
    relayChanges(&P::outputsChanged, &P::tintChanged, &P::maxHeightChanged,
                 &P::showsProgressChanged, &P::progressWidthChanged, &P::skipWidthChanged,
                 &P::nextWidthChanged, &P::doneWidthChanged, &P::footerWidthChanged);
}

QColor OnboardingCoachMarkSurfacePresenter::fillColor() const {
    return dark() ? QColor::fromRgbF(0.13f, 0.15f, 0.18f) : QColor(Qt::white);
}

QColor OnboardingCoachMarkSurfacePresenter::closeDiscColor() const {
    return withOpacity(systemColor(SystemColor::secondaryLabel, colorScheme()),
                       dark() ? 0.16 : 0.10);
}

// An infinite `maxHeight` stands for no limit.
bool OnboardingCoachMarkSurfacePresenter::isHeightCapped() const {
    return std::isfinite(maxHeight());
}

// The wide footer is one row: the progress label, a spacer of at least the spacing, then the
// buttons, with the spacing between every two of them.
qreal OnboardingCoachMarkSurfacePresenter::wideFooterWidth() const {
    qreal buttons = 0;
    int buttonCount = 0;
    // A width of 0 leaves out both the button and its gap. With a spacing of 8, progress 50, skip
    // 40, next 60 and done 0, the buttons take 108 and the row 58 + 16 + 108 = 182.
    for (const qreal width : {skipWidth(), nextWidth(), doneWidth()}) {
        if (width > 0) {
            buttons += width;
            ++buttonCount;
        }
    }
    // Without the lower bound of 0, a footer with no buttons would lose one spacing.
    buttons += footerSpacing * std::max(buttonCount - 1, 0);
    const qreal progress = showsProgress() ? progressWidth() + footerSpacing : 0;
    return progress + 2 * footerSpacing + buttons;
}

} // namespace kelvane
