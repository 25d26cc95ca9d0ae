/*
 * Computes a tile's colours from its tint, style and scheme on each read, so no derived value is
 * stored.
 */
#include "Kelvane/Home/HomeQuickActionCardPresenter.h"

namespace kelvane {

HomeQuickActionCardPresenter::HomeQuickActionCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // A property that feeds an output notified by outputsChanged has to reach this signal, or QML
    // bindings keep the old value.
    relayChanges(&HomeQuickActionCardPresenter::outputsChanged,
                 &HomeQuickActionCardPresenter::tintChanged,
                 &HomeQuickActionCardPresenter::styleChanged,
                 &HomeQuickActionCardPresenter::isEnabledChanged);
}

QColor HomeQuickActionCardPresenter::symbolColor() const {
    if (style() == Style::emphasized)
        return tint();
    return withOpacity(tint(), dark() ? 0.90 : 0.78);
}

QColor HomeQuickActionCardPresenter::fillColor() const {
    if (style() == Style::emphasized)
        return withOpacity(tint(), 0.12);
    return withOpacity(Qt::white, dark() ? 0.07 : 0.34);
}

QColor HomeQuickActionCardPresenter::outlineColor() const {
    if (style() == Style::emphasized)
        return withOpacity(tint(), 0.25);
    // The outline switches between white and black so that it contrasts with the scheme.
    return dark() ? withOpacity(Qt::white, 0.14) : withOpacity(Qt::black, 0.08);
}

} // namespace kelvane
