#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The look of the panel surface for its colour scheme and visual state.
class PanelSurfacePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// QML sets a case name ("focused"); an unknown name is an error in the log and leaves the
    /// state as it was.
    KELVANE_PROPERTY(KLComponentVisualState, state, setState) = KLComponentVisualState::normal;
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal surfaceOpacity READ surfaceOpacity NOTIFY outputsChanged)

public:
    explicit PanelSurfacePresenter(QObject* parent = nullptr);

    QColor fillColor() const { return panelSurfaceFillColor(colorScheme(), state()); }
    QColor strokeColor() const { return panelSurfaceStrokeColor(colorScheme(), state()); }
    qreal borderWidth() const { return panelSurfaceBorderWidth(state()); }
    qreal surfaceOpacity() const { return panelSurfaceOpacity(state()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
