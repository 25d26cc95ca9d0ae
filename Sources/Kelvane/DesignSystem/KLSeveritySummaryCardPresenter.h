#pragma once

#include "Kelvane/DesignSystem/FeedbackTonePresenter.h"

#include <QStringList>

namespace kelvane {

/// The severity summary card's tone colours, for its symbol, highlight chips and border.
class KLSeveritySummaryCardPresenter : public FeedbackTonePresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QStringList, highlights, setHighlights);

    Q_PROPERTY(bool showsHighlights READ showsHighlights NOTIFY outputsChanged)
    Q_PROPERTY(QColor chipFillColor READ chipFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)

public:
    explicit KLSeveritySummaryCardPresenter(QObject* parent = nullptr);

    bool showsHighlights() const { return !highlights().isEmpty(); }
    QColor chipFillColor() const { return withOpacity(toneColor(), dark() ? 0.18 : 0.10); }
    QColor borderColor() const { return withOpacity(toneColor(), dark() ? 0.24 : 0.16); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
