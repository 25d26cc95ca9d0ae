#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The look of the metric card for its tint and visual state.
class KLMetricCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QColor, tint, setTint);
    /// QML sets a case name ("focused"); an unknown name is an error in the log and leaves the
    /// state as it was.
    KELVANE_PROPERTY(KLComponentVisualState, state, setState) = KLComponentVisualState::normal;
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal cardOpacity READ cardOpacity NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLoadingIndicator READ showsLoadingIndicator NOTIFY outputsChanged)

public:
    explicit KLMetricCardPresenter(QObject* parent = nullptr);

    QColor fillColor() const { return withOpacity(tint(), 0.15); }
    QColor borderColor() const { return withOpacity(tint(), metricCardBorderOpacity(state())); }
    qreal borderWidth() const { return metricCardBorderWidth(state()); }
    qreal cardOpacity() const { return metricCardOpacity(state()); }
    bool showsLoadingIndicator() const { return state() == KLComponentVisualState::loading; }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
