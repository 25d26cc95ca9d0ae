#pragma once

#include "Kelvane/Shell/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The look of the panel surface for its colour scheme and visual state.
class PanelSurfacePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// A KLComponentVisualState or its case name ("focused"); anything else is normal.
    KELVANE_PROPERTY(QVariant, state, setState);
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal surfaceOpacity READ surfaceOpacity NOTIFY outputsChanged)

public:
    KLComponentVisualState resolvedState() const { return visualStateFromVariant(state()); }
    explicit PanelSurfacePresenter(QObject* parent = nullptr);

    QColor fillColor() const { return panelSurfaceFillColor(colorScheme(), resolvedState()); }
    QColor strokeColor() const { return panelSurfaceStrokeColor(colorScheme(), resolvedState()); }
    qreal borderWidth() const { return panelSurfaceBorderWidth(resolvedState()); }
    qreal surfaceOpacity() const { return panelSurfaceOpacity(resolvedState()); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
