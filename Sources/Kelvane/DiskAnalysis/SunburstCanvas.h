#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <memory>

namespace kelvane {

/// The sunburst of the Disk Map tab: the cached slices ring by ring, the cut lines between the
/// top-level slices and the centre disc with the label of the node of interest, centred in the
/// item. It takes no input: the QML layer over it carries the gestures (the slices' hit areas
/// are `SunburstSliceMask`s, the disc's is the circle of `centreDiscDiameter` at the item's
/// centre). Repaints when the caches, the hover, the settings or the selection change; emphasis
/// changes follow a spring unless the workspace's reduce-motion switch is on.
class SunburstCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The tab it draws the caches of, and the scan whose selection and folder shown it marks.
    KELVANE_PROPERTY(DiskMapWorkspaceView*, workspace, setWorkspace, workspaceDidSet) = nullptr;
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, scanDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, inputDidSet);
    /// The selection colour (the theme's accent).
    KELVANE_PROPERTY(QColor, accent, setAccent, inputDidSet) = QColor(10, 132, 255);
    /// The diameter of the centre disc for the item's size and the cached rings.
    Q_PROPERTY(double centreDiscDiameter READ centreDiscDiameter NOTIFY centreDiscDiameterChanged)

public:
    explicit SunburstCanvas(QQuickItem* parent = nullptr);
    ~SunburstCanvas() override;

    double centreDiscDiameter() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void centreDiscDiameterChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct State;

    void workspaceDidSet(DiskMapWorkspaceView* workspace);
    void scanDidSet(ScanSlice* scan);
    template <typename Input>
    void inputDidSet(const Input&) {
        refresh();
    }
    /// Recomputes what every slice and the centre disc show from the workspace and the
    /// selection, starts the springs of the slices whose animated flags changed, and schedules
    /// a repaint.
    void refresh();

    std::unique_ptr<State> state_;
};

} // namespace kelvane
