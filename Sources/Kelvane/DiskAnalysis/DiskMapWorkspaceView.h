#pragma once

#include "Kelvane/App/Localizer.h"
#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/ShellViewModel.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"
#endif

namespace kelvane {

class DiskMapElementListModel;

/// The state of the Disk Map tab between renders: the drawing chosen, the hover, one layout
/// cache per drawing with the key it was built for, the measured canvas and the three display
/// settings, followed live while Settings edits them. Layouts are built on the task pool from
/// the published tree (never copied) and stored on the main thread unless a newer request of the
/// same drawing superseded them. QML creates it as `DiskMapWorkspace` and calls the lifecycle
/// handlers; the canvases read the caches.
class DiskMapWorkspaceView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiskMapWorkspace)

public:
    /// The cases of DiskMapVisualizationMode, for QML.
    enum class VisualizationMode { sunburst, treemap };
    Q_ENUM(VisualizationMode)
    /// What the map card shows.
    enum class ContentState { loading, empty, sunburst, treemap };
    Q_ENUM(ContentState)

private:
    KELVANE_PROPERTY(ShellViewModel*, viewModel, setViewModel, viewModelDidSet) = nullptr;
    KELVANE_PROPERTY(Localizer*, localization, setLocalization) = nullptr;
    /// The design theme's reduce-motion switch.
    KELVANE_PROPERTY(bool, reduceMotion, setReduceMotion) = false;
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// Written by the picker; a change runs the switch handler.
    KELVANE_PROPERTY(VisualizationMode, visualizationMode, setVisualizationMode,
                     visualizationModeDidSet) = VisualizationMode::sunburst;

    Q_PROPERTY(
        double minimumVisibleSharePercent READ minimumVisibleSharePercent NOTIFY settingsChanged)
    Q_PROPERTY(
        QString topLevelCutStyleRawValue READ topLevelCutStyleRawValueText NOTIFY settingsChanged)
    Q_PROPERTY(double treemapGapScale READ treemapGapScale NOTIFY settingsChanged)

    /// The path under the pointer (tile or slice); empty when none.
    Q_PROPERTY(QString hoveredPath READ hoveredPathText NOTIFY hoverChanged)
    Q_PROPERTY(bool hasHoverPoint READ hasHoverPoint NOTIFY hoverChanged)
    Q_PROPERTY(double hoverX READ hoverX NOTIFY hoverChanged)
    Q_PROPERTY(double hoverY READ hoverY NOTIFY hoverChanged)

    Q_PROPERTY(double mapCanvasWidth READ mapCanvasWidth NOTIFY layoutChanged)
    Q_PROPERTY(double mapCanvasHeight READ mapCanvasHeight NOTIFY layoutChanged)
    Q_PROPERTY(qint64 renderedElementCount READ renderedElementCount NOTIFY layoutChanged)
    Q_PROPERTY(
        bool isAwaitingPostProcessing READ isAwaitingDiskMapPostProcessing NOTIFY layoutChanged)
    Q_PROPERTY(ContentState contentState READ contentState NOTIFY layoutChanged)
    /// The drawn tiles or slices, one focusable element each, for the QML layer over the canvas.
    Q_PROPERTY(DiskMapElementListModel* elements READ elements CONSTANT)

    /// The tab's tip: shown while `hasCoachMark`; every button calls `dismissCoachMark`.
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY coachMarkChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY coachMarkChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY coachMarkChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText NOTIFY coachMarkChanged)

public:
    explicit DiskMapWorkspaceView(QObject* parent = nullptr);
    ~DiskMapWorkspaceView() override;

    // ---- Lifecycle, called by the view
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void canvasAppeared(double width, double height);
    Q_INVOKABLE void canvasResized(double width, double height);

    // ---- Pointer and gestures
    Q_INVOKABLE void hover(double x, double y);
    Q_INVOKABLE void hoverEnded();
    /// Selects an indexed path; anything else changes nothing.
    Q_INVOKABLE void selectPath(const QString& path);
    /// The double-click rule on the element of `index` (see `elements`).
    Q_INVOKABLE void openElement(int index);
    Q_INVOKABLE void selectCurrentFolder();
    Q_INVOKABLE void focusRoot();
    Q_INVOKABLE void dismissCoachMark();

    // ---- Settings
    double minimumVisibleSharePercent() const { return minimumVisibleSharePercent_; }
    std::string topLevelCutStyleRawValue() const { return topLevelCutStyleRawValue_; }
    QString topLevelCutStyleRawValueText() const;
    double treemapGapScale() const { return treemapGapScale_; }
    void normalizeDiskMapSettings();
    /// The grouping threshold of `node` in bytes.
    std::int64_t minimumVisibleBytes(const DiskMapNode& node) const;

    // ---- Refresh
    void refreshTreemapIfNeeded(bool force, double width, double height);
    void refreshSunburstIfNeeded(bool force);
    void resetTreemapCache();
    void resetSunburstCache();

    // ---- State the canvases and the other presenters read
    /// The folder shown: the view model's current node, else the root; null without a map.
    const DiskMapNode* currentNode() const;
    const std::optional<std::string>& hoveredTilePath() const { return hoveredTilePath_; }
    const std::optional<std::string>& hoveredSunburstPath() const { return hoveredSunburstPath_; }
    /// The node under the pointer: the tree's own node when indexed, else one made from the
    /// drawn snapshot. Null when nothing is hovered.
    const DiskMapNode* hoveredDiskMapNode() const { return hoveredDiskMapNode_.get(); }
    QString hoveredPathText() const;
    bool hasHoverPoint() const { return hoverCanvasPoint_.has_value(); }
    double hoverX() const { return hoverCanvasPoint_ ? hoverCanvasPoint_->first : 0; }
    double hoverY() const { return hoverCanvasPoint_ ? hoverCanvasPoint_->second : 0; }

    const std::vector<TreemapTile>& cachedTreemapTiles() const { return treemap_.tiles; }
    const DiskMapColorTable& cachedTreemapColorsByPath() const { return treemap_.colors; }
    const std::vector<SunburstSegment>& cachedSunburstSegments() const {
        return sunburst_.segments;
    }
    const std::map<int, std::vector<int>>& cachedSunburstSegmentIndicesByDepth() const {
        return sunburst_.segmentIndicesByDepth;
    }
    const std::unordered_map<std::string, std::string>& cachedSunburstParentByPath() const {
        return sunburst_.parentByPath;
    }
    const DiskMapColorTable& cachedSunburstColorsByPath() const { return sunburst_.colors; }

    double mapCanvasWidth() const { return mapCanvasWidth_; }
    double mapCanvasHeight() const { return mapCanvasHeight_; }
    qint64 renderedElementCount() const;
    bool isAwaitingDiskMapPostProcessing() const;
    ContentState contentState() const;
    DiskMapElementListModel* elements() const { return elements_.get(); }

    bool hasCoachMark() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    QString coachMarkProgressText() const;

Q_SIGNALS:
    void settingsChanged();
    void hoverChanged();
    /// A cache, the canvas size or the content state changed.
    void layoutChanged();
    void coachMarkChanged();

private:
    void viewModelDidSet(ShellViewModel* viewModel);
    void visualizationModeDidSet(VisualizationMode mode);

    double minimumVisibleSharePercent_ = 0.2;
    std::string topLevelCutStyleRawValue_ = "thin";
    double treemapGapScale_ = 10;

    std::optional<std::string> hoveredTilePath_;
    std::optional<std::string> hoveredSunburstPath_;
    std::shared_ptr<const DiskMapNode> hoveredDiskMapNode_;
    std::optional<std::pair<double, double>> hoverCanvasPoint_;

    TreemapBuildResult treemap_;
    SunburstBuildResult sunburst_;
    double mapCanvasWidth_ = 0;
    double mapCanvasHeight_ = 0;
    std::unique_ptr<DiskMapElementListModel> elements_;
};

} // namespace kelvane
