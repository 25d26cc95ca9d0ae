/*
 * Paints the card's fill and outline in a single rounded rectangle draw.
 */
#include "Kelvane/Home/HomeFirstRunScanSourceCardSurface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace kelvane {

HomeFirstRunScanSourceCardSurface::HomeFirstRunScanSourceCardSurface(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void HomeFirstRunScanSourceCardSurface::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen straddles the path, so half its width must fit inside the bounds: a 100 wide item
    // with a line of 1 draws from 0.5 to 99.5.
    const qreal inset = lineWidth() / 2;
    const QRectF shape = boundingRect().adjusted(inset, inset, -inset, -inset);
    QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
    gradient.setColorAt(0, gradientStartColor());
    gradient.setColorAt(1, gradientEndColor());
    // A QPen of width 0 still draws a one pixel line.
    painter->setPen(lineWidth() > 0 ? QPen(outlineColor(), lineWidth()) : QPen(Qt::NoPen));
    painter->setBrush(gradient);
    painter->drawRoundedRect(shape, cornerRadius(), cornerRadius());
}

} // namespace kelvane
