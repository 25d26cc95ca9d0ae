#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

namespace kelvane {

/// The content state card's white fill and border for its colour scheme.
class KLContentStateCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY outputsChanged)

public:
    explicit KLContentStateCardPresenter(QObject* parent = nullptr);

    QColor fillColor() const { return QColor::fromRgbF(1, 1, 1, dark() ? 0.10f : 0.26f); }
    QColor borderColor() const { return QColor::fromRgbF(1, 1, 1, dark() ? 0.14f : 0.26f); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
