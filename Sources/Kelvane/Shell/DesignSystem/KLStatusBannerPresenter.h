#pragma once

#include "Kelvane/Shell/DesignSystem/FeedbackTonePresenter.h"

namespace kelvane {

/// The status banner's tone colours: the same strengths in every colour scheme.
class KLStatusBannerPresenter : public FeedbackTonePresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)

public:
    using FeedbackTonePresenter::FeedbackTonePresenter;

    QColor fillColor() const { return withOpacity(toneColor(), 0.12); }
    QColor borderColor() const { return withOpacity(toneColor(), 0.28); }
};

} // namespace kelvane
