/*
 * Announces the card's outputs when the tint or the visual state they are computed from changes.
 */
#include "Kelvane/DesignSystem/KLMetricCardPresenter.h"

namespace kelvane {

KLMetricCardPresenter::KLMetricCardPresenter(QObject* parent) : ComponentPresenter(parent) {
    relayChanges(&KLMetricCardPresenter::outputsChanged, &KLMetricCardPresenter::tintChanged,
                 &KLMetricCardPresenter::stateChanged);
}

} // namespace kelvane
