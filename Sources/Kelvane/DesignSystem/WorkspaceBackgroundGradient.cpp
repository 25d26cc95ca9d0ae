/*
 * Fills the item with a diagonal gradient whose colours are looked up from the dark flag at each
 * paint.
 */
#include "Kelvane/DesignSystem/WorkspaceBackgroundGradient.h"

#include "Kelvane/DesignSystem/DesignTokens.h"

#include <QLinearGradient>
#include <QPainter>

namespace kelvane {

WorkspaceBackgroundGradient::WorkspaceBackgroundGradient(QQuickItem* parent)
    : QQuickPaintedItem(parent) {}

void WorkspaceBackgroundGradient::setDark(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    Q_EMIT darkChanged();
    // A painted item keeps its last image until an update is requested, so the old colours would
    // stay without this.
    update();
}

void WorkspaceBackgroundGradient::paint(QPainter* painter) {
    const std::vector<QColor> stops = workspaceBackgroundGradientStops(colorSchemeFor(dark_));
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    // With three stops, the index divided by 2 puts them at 0, 0.5 and 1.
    for (std::size_t index = 0; index < stops.size(); ++index)
        gradient.setColorAt(static_cast<qreal>(index) / static_cast<qreal>(stops.size() - 1),
                            stops[index]);
    painter->fillRect(boundingRect(), gradient);
}

} // namespace kelvane
