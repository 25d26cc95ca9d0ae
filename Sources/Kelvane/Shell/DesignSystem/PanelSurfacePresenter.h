#pragma once

#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The look of the panel surface for its colour scheme and visual state.
class PanelSurfacePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(KLComponentVisualState, state, setState) = KLComponentVisualState::normal;
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY changed)
    Q_PROPERTY(qreal surfaceOpacity READ surfaceOpacity NOTIFY changed)

public:
    explicit PanelSurfacePresenter(QObject* parent = nullptr);

    QColor fillColor() const { return panelSurfaceFillColor(colorScheme(), state()); }
    QColor strokeColor() const { return panelSurfaceStrokeColor(colorScheme(), state()); }
    qreal borderWidth() const { return panelSurfaceBorderWidth(state()); }
    qreal surfaceOpacity() const { return panelSurfaceOpacity(state()); }
};

} // namespace kelvane
