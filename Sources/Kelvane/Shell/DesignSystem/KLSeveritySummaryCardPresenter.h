#pragma once

#include "Kelvane/Shell/DesignSystem/FeedbackTonePresenter.h"

#include <QStringList>

namespace kelvane {

/// The severity summary card's tone colours and the arrangement of its highlight chips: all
/// in one row when the row's natural width fits the width offered, else all in one column.
class KLSeveritySummaryCardPresenter : public FeedbackTonePresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QStringList, highlights, setHighlights);
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth) = 0;
    /// The natural width of the chips side by side with their spacing.
    KELVANE_PROPERTY(qreal, chipRowWidth, setChipRowWidth) = 0;

    Q_PROPERTY(bool showsHighlights READ showsHighlights NOTIFY outputsChanged)
    Q_PROPERTY(bool highlightsInRow READ highlightsInRow NOTIFY outputsChanged)
    Q_PROPERTY(QColor chipFillColor READ chipFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)

public:
    explicit KLSeveritySummaryCardPresenter(QObject* parent = nullptr);

    bool showsHighlights() const { return !highlights().isEmpty(); }
    bool highlightsInRow() const { return chipRowWidth() <= availableWidth(); }
    QColor chipFillColor() const { return withOpacity(toneColor(), dark() ? 0.18 : 0.10); }
    QColor borderColor() const { return withOpacity(toneColor(), dark() ? 0.24 : 0.16); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
