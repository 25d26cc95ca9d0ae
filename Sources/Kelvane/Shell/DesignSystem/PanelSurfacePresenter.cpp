/*
 * Sends a new state through changed and on to outputsChanged, so fill, stroke, border width and
 * opacity refresh together.
 */
#include "Kelvane/Shell/DesignSystem/PanelSurfacePresenter.h"

namespace kelvane {

PanelSurfacePresenter::PanelSurfacePresenter(QObject* parent) : ComponentPresenter(parent) {
    connect(this, &ComponentPresenter::changed, this, &PanelSurfacePresenter::outputsChanged);
    connect(this, &PanelSurfacePresenter::stateChanged, this, &ComponentPresenter::changed);
}

} // namespace kelvane
