#include "Kelvane/Shell/DesignSystem/PanelSurfacePresenter.h"

namespace kelvane {

PanelSurfacePresenter::PanelSurfacePresenter(QObject* parent) : ComponentPresenter(parent) {
    connect(this, &PanelSurfacePresenter::stateChanged, this, &ComponentPresenter::changed);
}

} // namespace kelvane
