#include "Kelvane/DiskAnalysis/SunburstCanvas.h"

namespace kelvane {

struct SunburstCanvas::State {};

SunburstCanvas::SunburstCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), state_(std::make_unique<State>()) {
    setAntialiasing(true);
}

SunburstCanvas::~SunburstCanvas() = default;

void SunburstCanvas::workspaceDidSet(DiskMapWorkspaceView*) {
    refresh();
}

void SunburstCanvas::viewModelDidSet(ShellViewModel*) {
    refresh();
}

void SunburstCanvas::refresh() {
    update();
}

void SunburstCanvas::paint(QPainter*) {}

double SunburstCanvas::centreDiscDiameter() const {
    return 84;
}

void SunburstCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    refresh();
}

} // namespace kelvane
