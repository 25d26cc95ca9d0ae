#include "Kelvane/DiskAnalysis/TreemapCanvas.h"

namespace kelvane {

struct TreemapCanvas::State {};

TreemapCanvas::TreemapCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), state_(std::make_unique<State>()) {
    setAntialiasing(true);
}

TreemapCanvas::~TreemapCanvas() = default;

void TreemapCanvas::workspaceDidSet(DiskMapWorkspaceView*) {
    refresh();
}

void TreemapCanvas::viewModelDidSet(ShellViewModel*) {
    refresh();
}

void TreemapCanvas::refresh() {
    update();
}

void TreemapCanvas::paint(QPainter*) {}

} // namespace kelvane
