#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/TreemapLayout.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DiskAnalysis/DiskMapDisplayModel.h"
#include "Kelvane/DiskAnalysis/DiskMapDisplayRecords.h"
#include "Kelvane/DiskAnalysis/DiskMapElements.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Settings.h"
#endif

namespace kelvane {

class DiskMapElementListModel;

/// What a treemap layout was built for: the layout is valid while the current state gives the
/// same key. The tree revision makes a republished tree count as new even when its root looks
/// the same.
struct DiskMapTreemapCacheKey {
    std::string rootPath;
    std::int64_t rootSizeInBytes = 0;
    std::int64_t rootChildrenCount = 0;
    double minimumShare = 0;
    double gapScale = 1;
    /// The canvas in whole points.
    double width = 0;
    double height = 0;
    std::int64_t treeRevision = 0;
    /// The header and label heights in the current fonts, kept free above a tile's children.
    TreemapLabelBands labelBands;

    friend bool operator==(const DiskMapTreemapCacheKey&, const DiskMapTreemapCacheKey&) = default;
};

struct DiskMapSunburstCacheKey {
    std::string rootPath;
    std::int64_t rootSizeInBytes = 0;
    std::int64_t rootChildrenCount = 0;
    double minimumShare = 0;
    std::int64_t treeRevision = 0;

    friend bool operator==(const DiskMapSunburstCacheKey&,
                           const DiskMapSunburstCacheKey&) = default;
};

/// A finished treemap build on its way to the main thread, with the elements of its tiles.
struct DiskMapTreemapBuild {
    /// The request it answers; only the latest request of the treemap is stored.
    std::uint64_t generation = 0;
    DiskMapTreemapCacheKey key;
    TreemapBuildResult result;
    std::vector<DiskMapElement> elements;
};

/// A finished sunburst build, with the elements of its slices, as they are and placed on the
/// canvas the build was asked for (placed again on the main thread only if the canvas changed).
struct DiskMapSunburstBuild {
    std::uint64_t generation = 0;
    DiskMapSunburstCacheKey key;
    SunburstBuildResult result;
    std::vector<DiskMapElement> elements;
    std::vector<DiskMapElement> placedElements;
    double placedWidth = 0;
    double placedHeight = 0;
};

/// The state of the Disk Map tab between renders: the drawing chosen, the hover, one layout
/// cache per drawing with the key it was built for, the measured canvas and the three display
/// settings, followed live while Settings edits them. Layouts are built on the task pool from
/// the published tree (never copied) and stored on the main thread unless a newer request of the
/// same drawing superseded them. QML creates it as `DiskMapWorkspace` and calls the lifecycle
/// handlers; the canvases read the caches.
class DiskMapWorkspaceView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DiskMapWorkspace)
    // Both enumerations have the cases sunburst and treemap: QML reaches them by the enumeration's
    // name alone, so the type's own namespace does not hold the two sets side by side.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    /// The cases of DiskMapVisualizationMode, for QML.
    enum class VisualizationMode { sunburst, treemap };
    Q_ENUM(VisualizationMode)
    /// What the map card shows.
    enum class ContentState { loading, empty, sunburst, treemap };
    Q_ENUM(ContentState)

private:
    // ---- What it depends on
    /// The scan whose disk map it draws (and whose task pool builds the drawings), the tour's
    /// disk-map tip, and the settings holding the drawings' three settings and the language.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    /// Not `settings`: `settingsChanged` announces a change of the drawings' settings.
    KELVANE_PROPERTY(SettingsSlice*, settingsSlice, setSettingsSlice, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    /// The design theme's reduce-motion switch.
    KELVANE_PROPERTY(bool, reduceMotion, setReduceMotion) = false;
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// Written by the picker; a change runs the switch handler.
    KELVANE_PROPERTY(VisualizationMode, visualizationMode, setVisualizationMode,
                     visualizationModeDidSet) = VisualizationMode::sunburst;
    /// The tab's arrangement: the details panel under the map (compact) or beside it, which the
    /// tip's text names.
    KELVANE_PROPERTY(bool, detailsBelowMap, setDetailsBelowMap) = false;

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
    /// The tip's buttons: it is the last tip, so Skip, Done and Close.
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY coachMarkChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY coachMarkChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY coachMarkChanged)

public:
    explicit DiskMapWorkspaceView(QObject* parent = nullptr);
    ~DiskMapWorkspaceView() override;

    // ---- Lifecycle, called by the view
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void canvasAppeared(double width, double height);
    Q_INVOKABLE void canvasResized(double width, double height);
    /// The heights of the treemap's folder header chips and detailed labels, which the canvas
    /// measures in its fonts; the layout keeps those bands free above a tile's children. At the
    /// start none are kept.
    void setTreemapLabelBands(const TreemapLabelBands& bands);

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

    /// The task-pool part of a build after the layout: the elements of its tiles or slices.
    static DiskMapTreemapBuild prepareTreemapBuild(std::uint64_t generation,
                                                   DiskMapTreemapCacheKey key,
                                                   TreemapBuildResult result,
                                                   const DiskMapElementTexts& texts);
    static DiskMapSunburstBuild prepareSunburstBuild(std::uint64_t generation,
                                                     DiskMapSunburstCacheKey key,
                                                     SunburstBuildResult result,
                                                     const DiskMapElementTexts& texts,
                                                     double canvasWidth, double canvasHeight);
    /// The main-thread part of a refresh: stores a build with its key and shows its elements,
    /// unless a newer request of the same drawing superseded it (then nothing changes).
    void applyTreemapBuild(DiskMapTreemapBuild build);
    void applySunburstBuild(DiskMapSunburstBuild build);
    /// The request number the next stored build must carry.
    std::uint64_t treemapGeneration() const { return treemapGeneration_; }
    std::uint64_t sunburstGeneration() const { return sunburstGeneration_; }
    const std::optional<DiskMapTreemapCacheKey>& cachedTreemapKey() const {
        return cachedTreemapKey_;
    }
    const std::optional<DiskMapSunburstCacheKey>& cachedSunburstKey() const {
        return cachedSunburstKey_;
    }
    /// The texts of the elements in the interface language.
    DiskMapElementTexts elementTexts() const;

    /// The node to show for a drawn snapshot: the indexed tree node (kept alive with the tree),
    /// else a childless node made from the snapshot.
    std::shared_ptr<const DiskMapNode> resolveDiskMapNode(const DiskMapNodeSnapshot& node) const;
    /// Selects `path` when the map indexes it.
    void selectDiskMapPath(const std::string& path);
    /// The double-click rule: an indexed real folder with children becomes the current folder
    /// (one the map has not loaded yet is loaded first, then shown); anything else indexed is
    /// only selected.
    void openDiskMapSnapshot(const DiskMapNodeSnapshot& node);

    // ---- State the canvases and the other presenters read
    /// The folder shown: the scan's current node, else the root; null without a map.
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
    /// The colours of the mode shown, so that a list's dot is its segment's or tile's colour.
    const DiskMapColorTable& visibleColorsByPath() const {
        return visualizationMode() == VisualizationMode::treemap ? treemap_.colors
                                                                 : sunburst_.colors;
    }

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
    QString coachMarkSkipTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;

Q_SIGNALS:
    void settingsChanged();
    void hoverChanged();
    /// A cache, the canvas size or the content state changed.
    void layoutChanged();
    void coachMarkChanged();

private:
    // The folder the map shows, as the change handlers compare it.
    struct FollowedNode {
        std::optional<std::string> path;
        std::int64_t sizeInBytes = 0;
        std::int64_t childrenCount = 0;
        std::int64_t treeRevision = 0;
        friend bool operator==(const FollowedNode&, const FollowedNode&) = default;
    };

    void sliceDidSet(const QObject*);
    void visualizationModeDidSet(VisualizationMode mode);

    LocalizationLookup* lookup() const;
    Settings* settingsStore() const;
    void log(const std::function<std::string()>& detail) const;

    void followSlices();
    void unfollowSlices();
    void scheduleFollowCurrentNode();
    void followCurrentNode();
    FollowedNode followedNode() const;
    void followLatestSession();
    void languageChanged();

    void readSettings();
    void settingChanged(const std::string& key);
    void writeDouble(std::string_view key, double value);

    void startTreemapBuild(const DiskMapNode& node, DiskMapTreemapCacheKey key);
    void startSunburstBuild(const DiskMapNode& node, DiskMapSunburstCacheKey key);
    void cancelBuilds();
    // Places the slices' elements on the current canvas and shows them.
    void showSunburstElements();
    void clearElementsOf(VisualizationMode mode);
    void clearHover();
    const DiskMapNodeSnapshot* drawnSnapshot(const std::string& path) const;
    const DiskMapElement* elementWithDisplayPath(const QString& path) const;

    VisualizationMode handledMode_ = VisualizationMode::sunburst;
    bool isShown_ = false;
    bool isNormalizing_ = false;
    bool followCurrentNodeScheduled_ = false;
    FollowedNode followed_;
    std::optional<UUID> followedSessionID_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<Settings::Observation> settingsObservations_;

    std::optional<DiskMapTreemapCacheKey> cachedTreemapKey_;
    std::optional<DiskMapSunburstCacheKey> cachedSunburstKey_;
    std::optional<TaskHandle<>> treemapBuildTask_;
    std::optional<TaskHandle<>> sunburstBuildTask_;
    std::uint64_t treemapGeneration_ = 0;
    std::uint64_t sunburstGeneration_ = 0;
    // The slices' elements before placement, kept to place them again on a resize.
    std::vector<DiskMapElement> sunburstElements_;
    std::optional<VisualizationMode> elementsMode_;

    double minimumVisibleSharePercent_ = 0.2;
    std::string topLevelCutStyleRawValue_ = "thin";
    double treemapGapScale_ = 10;
    TreemapLabelBands treemapLabelBands_;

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
