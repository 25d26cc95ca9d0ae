/*
 * Supplies the disk-map canvases with colours, gradients, soft shadows, outlines and single lines
 * of text. A style's shadow becomes a `DiskMapSoftShadow` through `softShadowOf`, can be blended
 * with another by `mixed`, and is painted by one of two `drawSoftShadow` overloads. Both overloads
 * take their layer count and layer colour from the same helpers, so rectangles and free shapes
 * fade alike. They restore the painter's state, whereas `drawElidedLine` leaves its font and pen
 * set.
 */
#include "Kelvane/DiskAnalysis/DiskMapCanvasPainting.h"

#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskMapCanvasMotion.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

/// The copies one shadow is drawn with: one for a faint edge, up to four for a wide glow.
int shadowLayerCount(double radius) {
    // One layer per 2.5 of radius, rounded up: 6 gives 3, and 20 would give 8 but is held to 4.
    // The lower bound of 1 also keeps `layerColor` from dividing by zero.
    return std::clamp(static_cast<int>(std::ceil(radius / 2.5)), 1, 4);
}

QColor layerColor(const DiskMapSoftShadow& shadow, int layers) {
    QColor color = shadow.color;
    color.setAlphaF(shadow.color.alphaF() / static_cast<float>(layers));
    return color;
}

} // namespace

DiskMapSoftShadow DiskMapSoftShadow::mixed(const DiskMapSoftShadow& from,
                                           const DiskMapSoftShadow& to, double progress) {
    // The qualified name is needed because this member hides the free functions. Colour channels
    // are clamped there but radius and offset are not: from 4 to 0 at progress 1.1 the radius is
    // -0.4, which `drawSoftShadow` skips.
    return {kelvane::mixed(from.color, to.color, progress),
            kelvane::mixed(from.radius, to.radius, progress),
            kelvane::mixed(from.offsetY, to.offsetY, progress)};
}

QColor inkColor(DiskMapInk ink, double opacity, const QColor& accent) {
    switch (ink) {
    case DiskMapInk::accent:
        return withOpacity(accent, opacity);
    case DiskMapInk::white:
        return whiteAt(opacity);
    case DiskMapInk::black:
        return withOpacity(Qt::black, opacity);
    }
    return whiteAt(opacity);
}

DiskMapSoftShadow softShadowOf(const DiskMapShadowStyle& style, const QColor& accent) {
    return {inkColor(style.ink, style.opacity, accent), style.radius, style.offsetY};
}

QColor whiteAt(double opacity) {
    return withOpacity(Qt::white, opacity);
}

QColor qColorOf(const DiskMapRgb& rgb) {
    return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                            static_cast<float>(rgb.blue));
}

QLinearGradient diagonalGradient(const QRectF& rect, const QColor& color, double firstOpacity,
                                 double secondOpacity) {
    // The end points are the rectangle's own corners, so the gradient fits only what is painted in
    // the same coordinates.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, withOpacity(color, firstOpacity));
    gradient.setColorAt(1, withOpacity(color, secondOpacity));
    return gradient;
}

void drawSoftShadow(QPainter& painter, const QRectF& rect, double cornerRadius,
                    const DiskMapSoftShadow& shadow) {
    if (shadow.color.alphaF() <= 0 || shadow.radius <= 0)
        return;
    const int layers = shadowLayerCount(shadow.radius);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(layerColor(shadow, layers));
    const QRectF shifted = rect.translated(0, shadow.offsetY);
    for (int layer = 1; layer <= layers; ++layer) {
        // Radius 8 has 4 layers with spreads 1, 2, 3 and 4. The corner radius grows by the same
        // amount, which keeps the curves concentric.
        const double spread = shadow.radius * layer / layers / 2;
        painter.drawRoundedRect(shifted.adjusted(-spread, -spread, spread, spread),
                                cornerRadius + spread, cornerRadius + spread);
    }
    painter.restore();
}

void drawSoftShadow(QPainter& painter, const QPainterPath& shape, const DiskMapSoftShadow& shadow) {
    if (shadow.color.alphaF() <= 0 || shadow.radius <= 0)
        return;
    const int layers = shadowLayerCount(shadow.radius);
    const QColor color = layerColor(shadow, layers);
    painter.save();
    painter.translate(0, shadow.offsetY);
    for (int layer = 1; layer <= layers; ++layer) {
        // A pen is centred on the outline, so only half its width reaches outwards: widths 2, 4, 6
        // and 8 for radius 8 spread as far as the rectangle version does.
        QPen pen(color, shadow.radius * layer / layers);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(color);
        painter.drawPath(shape);
    }
    painter.restore();
}

void strokeShape(QPainter& painter, const QPainterPath& shape, const QColor& color,
                 double lineWidth) {
    // A pen of width 0 would still draw a one-pixel line in Qt, so no width has to mean no call.
    if (lineWidth <= 0 || color.alphaF() <= 0)
        return;
    QPen pen(color, lineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(shape, pen);
}

double drawElidedLine(QPainter& painter, const QFont& font, const QColor& color, QPointF topLeft,
                      double width, const QString& text) {
    const QFontMetricsF metrics(font);
    if (width > 0 && !text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(color);
        // `drawText` places the baseline, hence the ascent: a top of 10 with an ascent of 12 draws
        // at 22.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()),
                         metrics.elidedText(text, Qt::ElideRight, width));
    }
    // Returned even when nothing was drawn, so a caller stacking lines gets the same step for an
    // empty one.
    return metrics.height();
}

std::optional<std::string> selectedDiskMapPath(const ScanSlice* scan) {
    if (scan == nullptr)
        return std::nullopt;
    return scan->diskMapSelectedPath();
}

} // namespace kelvane
