#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QString>

namespace kelvane {

/// The tint strengths of the hero action panel for its colour scheme, and whether its eyebrow
/// shows (an empty eyebrow shows as an absent one).
class KLHeroActionPanelPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, eyebrow, setEyebrow);
    /// 0: no limit.
    KELVANE_PROPERTY(int, messageLineLimit, setMessageLineLimit) = 0;
    KELVANE_PROPERTY(QColor, tint, setTint);

    Q_PROPERTY(bool showsEyebrow READ showsEyebrow NOTIFY outputsChanged)
    Q_PROPERTY(int messageMaximumLineCount READ messageMaximumLineCount NOTIFY outputsChanged)
    Q_PROPERTY(QColor eyebrowFillColor READ eyebrowFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor panelFillColor READ panelFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor panelBorderColor READ panelBorderColor NOTIFY outputsChanged)

public:
    explicit KLHeroActionPanelPresenter(QObject* parent = nullptr);

    bool showsEyebrow() const { return isShown(eyebrow()); }
    int messageMaximumLineCount() const { return maximumLineCount(messageLineLimit()); }
    QColor eyebrowFillColor() const { return withOpacity(tint(), dark() ? 0.24 : 0.14); }
    QColor panelFillColor() const { return withOpacity(tint(), dark() ? 0.18 : 0.10); }
    QColor panelBorderColor() const { return withOpacity(tint(), dark() ? 0.34 : 0.20); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
