// PLACEHOLDER: the workspace presenter's behaviour is being written; these bodies only keep the
// build linking until it lands.
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"

#include "Kelvane/DiskAnalysis/DiskMapElementListModel.h"

namespace kelvane {

DiskMapWorkspaceView::DiskMapWorkspaceView(QObject* parent)
    : QObject(parent), elements_(std::make_unique<DiskMapElementListModel>()) {}

DiskMapWorkspaceView::~DiskMapWorkspaceView() = default;

void DiskMapWorkspaceView::appeared() {}
void DiskMapWorkspaceView::disappeared() {}
void DiskMapWorkspaceView::canvasAppeared(double, double) {}
void DiskMapWorkspaceView::canvasResized(double, double) {}
void DiskMapWorkspaceView::hover(double, double) {}
void DiskMapWorkspaceView::hoverEnded() {}
void DiskMapWorkspaceView::selectPath(const QString&) {}
void DiskMapWorkspaceView::openElement(int) {}
void DiskMapWorkspaceView::selectCurrentFolder() {}
void DiskMapWorkspaceView::focusRoot() {}
void DiskMapWorkspaceView::dismissCoachMark() {}
QString DiskMapWorkspaceView::topLevelCutStyleRawValueText() const {
    return {};
}
void DiskMapWorkspaceView::normalizeDiskMapSettings() {}
std::int64_t DiskMapWorkspaceView::minimumVisibleBytes(const DiskMapNode&) const {
    return 1;
}
void DiskMapWorkspaceView::refreshTreemapIfNeeded(bool, double, double) {}
void DiskMapWorkspaceView::refreshSunburstIfNeeded(bool) {}
void DiskMapWorkspaceView::resetTreemapCache() {}
void DiskMapWorkspaceView::resetSunburstCache() {}
const DiskMapNode* DiskMapWorkspaceView::currentNode() const {
    return nullptr;
}
QString DiskMapWorkspaceView::hoveredPathText() const {
    return {};
}
qint64 DiskMapWorkspaceView::renderedElementCount() const {
    return 0;
}
bool DiskMapWorkspaceView::isAwaitingDiskMapPostProcessing() const {
    return false;
}
DiskMapWorkspaceView::ContentState DiskMapWorkspaceView::contentState() const {
    return ContentState::empty;
}
bool DiskMapWorkspaceView::hasCoachMark() const {
    return false;
}
QString DiskMapWorkspaceView::coachMarkTitle() const {
    return {};
}
QString DiskMapWorkspaceView::coachMarkBody() const {
    return {};
}
QString DiskMapWorkspaceView::coachMarkProgressText() const {
    return {};
}
void DiskMapWorkspaceView::viewModelDidSet(ShellViewModel*) {}
void DiskMapWorkspaceView::visualizationModeDidSet(VisualizationMode) {}

} // namespace kelvane
