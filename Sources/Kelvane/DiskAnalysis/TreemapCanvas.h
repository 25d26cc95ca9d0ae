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

/// The treemap of the Disk Map tab: every cached tile of the workspace in list order (nested
/// tiles above their parents) and the name chips of the large top-level tiles above them all.
/// It takes no input: the QML layer over it carries the gestures. Repaints when the caches, the
/// hover, the settings or the selection change; emphasis changes follow a spring unless the
/// workspace's reduce-motion switch is on.
class TreemapCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The tab it draws the caches of, and the scan whose selection and folder shown it marks.
    KELVANE_PROPERTY(DiskMapWorkspaceView*, workspace, setWorkspace, workspaceDidSet) = nullptr;
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, scanDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, inputDidSet);
    /// The selection colour (the theme's accent).
    KELVANE_PROPERTY(QColor, accent, setAccent, inputDidSet) = QColor(10, 132, 255);

public:
    explicit TreemapCanvas(QQuickItem* parent = nullptr);
    ~TreemapCanvas() override;

    void paint(QPainter* painter) override;

private:
    struct State;

    void workspaceDidSet(DiskMapWorkspaceView* workspace);
    void scanDidSet(ScanSlice* scan);
    template <typename Input>
    void inputDidSet(const Input&) {
        refresh();
    }
    /// Recomputes what every tile shows from the workspace and the selection, starts the springs
    /// of the tiles whose pointer or selection flag changed, and schedules a repaint.
    void refresh();

    std::unique_ptr<State> state_;
};

} // namespace kelvane
