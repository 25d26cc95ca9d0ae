#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>

namespace kelvane {

/// A scan-source card's surface: a rounded rectangle filled with a linear gradient from the
/// top-leading to the bottom-trailing corner and outlined with a line centred on its edge,
/// inside the item's bounds.
class HomeFirstRunScanSourceCardSurface : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QColor, gradientStartColor, setGradientStartColor, inputDidSet);
    KELVANE_PROPERTY(QColor, gradientEndColor, setGradientEndColor, inputDidSet);
    KELVANE_PROPERTY(QColor, outlineColor, setOutlineColor, inputDidSet);
    KELVANE_PROPERTY(qreal, cornerRadius, setCornerRadius, inputDidSet) = 16;
    KELVANE_PROPERTY(qreal, lineWidth, setLineWidth, inputDidSet) = 1;

public:
    explicit HomeFirstRunScanSourceCardSurface(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

private:
    template <typename Input>
    void inputDidSet(const Input&) {
        update();
    }
};

} // namespace kelvane
