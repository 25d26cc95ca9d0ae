#pragma once

#include "Kelvane/DesignSystem/FeedbackTonePresenter.h"

namespace kelvane {

/// The status banner's tone colours: the same strengths in every colour scheme.
class KLStatusBannerPresenter : public FeedbackTonePresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)

public:
    explicit KLStatusBannerPresenter(QObject* parent = nullptr);

    QColor fillColor() const { return withOpacity(toneColor(), 0.12); }
    QColor borderColor() const { return withOpacity(toneColor(), 0.28); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
