/*
 * Passes stateChanged to the relay because all four outputs are computed from the state.
 */
#include "Kelvane/DesignSystem/PanelSurfacePresenter.h"

namespace kelvane {

PanelSurfacePresenter::PanelSurfacePresenter(QObject* parent) : ComponentPresenter(parent) {
    relayChanges(&PanelSurfacePresenter::outputsChanged, &PanelSurfacePresenter::stateChanged);
}

} // namespace kelvane
