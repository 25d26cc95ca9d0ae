/*
 * Sends a new tint or state through changed and on to outputsChanged, the same path that a change
 * of dark takes from the base class.
 */
#include "Kelvane/Shell/DesignSystem/KLMetricCardPresenter.h"

namespace kelvane {

KLMetricCardPresenter::KLMetricCardPresenter(QObject* parent) : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &KLMetricCardPresenter::outputsChanged);
    connect(this, &KLMetricCardPresenter::tintChanged, this, &ComponentPresenter::changed);
    connect(this, &KLMetricCardPresenter::stateChanged, this, &ComponentPresenter::changed);
}

} // namespace kelvane
