/*
 * Lists no input signals to relay, since the card declares no settable inputs.
 */
#include "Kelvane/Home/HomeFirstRunStepCardPresenter.h"

namespace kelvane {

HomeFirstRunStepCardPresenter::HomeFirstRunStepCardPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&HomeFirstRunStepCardPresenter::outputsChanged);
}

} // namespace kelvane
