#pragma once

#include "Kelvane/DiskAnalysis/DiskMapCanvasStyles.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <vector>

/// Drawing pieces both disk-map canvases share.
namespace kelvane {

/// A shadow as QPainter draws it: it has no blur, so a few translucent copies of the shape,
/// each spread a little further, fade out over the radius.
struct DiskMapSoftShadow {
    QColor color = Qt::transparent;
    double radius = 0;
    double offsetY = 0;

    static DiskMapSoftShadow mixed(const DiskMapSoftShadow& from, const DiskMapSoftShadow& to,
                                   double progress);
};

QColor inkColor(DiskMapInk ink, double opacity, const QColor& accent);
DiskMapSoftShadow softShadowOf(const DiskMapShadowStyle& style, const QColor& accent);
QColor whiteAt(double opacity);
QColor qColorOf(const DiskMapRgb& rgb);

/// From the top-leading to the bottom-trailing corner of `rect`, `color` at the two opacities.
QLinearGradient diagonalGradient(const QRectF& rect, const QColor& color, double firstOpacity,
                                 double secondOpacity);
/// Under a rounded rectangle: copies of it grown by up to half the radius each way.
void drawSoftShadow(QPainter& painter, const QRectF& rect, double cornerRadius,
                    const DiskMapSoftShadow& shadow);
/// Under any shape: the shape stroked ever wider, up to the radius.
void drawSoftShadow(QPainter& painter, const QPainterPath& shape, const DiskMapSoftShadow& shadow);
/// Strokes the outline centred on it, mitre limit 10.
void strokeShape(QPainter& painter, const QPainterPath& shape, const QColor& color,
                 double lineWidth);
/// One line of `text` from `topLeft`, cut with an ellipsis to `width`; returns the line height.
double drawElidedLine(QPainter& painter, const QFont& font, const QColor& color, QPointF topLeft,
                      double width, const QString& text);

/// The scan's selected disk-map path, none without a scan slice.
std::optional<std::string> selectedDiskMapPath(const ScanSlice* scan);

/// Drops the connections made for the previous source and makes those of `source`, if any.
template <typename Source, typename Connect>
void replaceConnections(std::vector<QMetaObject::Connection>& connections, Source* source,
                        Connect connect) {
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    connections.clear();
    if (source != nullptr)
        connections = connect();
}

} // namespace kelvane
