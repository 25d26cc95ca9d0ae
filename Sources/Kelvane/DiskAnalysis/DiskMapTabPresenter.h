#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/DiskMapTextListModels.h"
#include "Kelvane/DiskAnalysis/DiskMapWorkspaceView.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "Support/Date.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// Below this tab width the details column goes under the map. Wide enough for the map's 560
/// beside the 320 of the details and the paddings, so the details stay beside the map in the
/// default window (1440 wide), where the tab is about 1130 wide.
inline constexpr double diskMapCompactBreakpoint = 960;
bool isCompactDiskMapTab(double tabWidth);
/// Half the tab's height, 240…520 points.
double diskMapMapHeight(double tabHeight);

/// "Items smaller than 0.2% of this folder are grouped": the legend's grouping threshold, in
/// tenths of a percent from 0.2 to 50.
std::string diskMapGroupingLegendText(LocalizationLookup& lookup,
                                      double minimumVisibleSharePercent);
/// "For current folder, items smaller than 3.2 MB are grouped or hidden."
std::string diskMapThresholdCaption(LocalizationLookup& lookup, std::int64_t minimumBytes);
/// The post-processing message (else "Loading Disk Map…"), then " · Ns" since its start.
std::string diskMapLoadingPrimaryText(LocalizationLookup& lookup, std::string_view message,
                                      std::optional<Date> startedAt, Date now);

/// The Disk Map tab around the map: arrangement, header, threshold caption, breadcrumbs, the four
/// metric cards, the root line, the state before any scan, the map's empty states, and the
/// legend and loading texts over the map.
class DiskMapTabPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The disk map whose path, breadcrumbs and figures it shows, and its post-processing.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, scanDidSet) = nullptr;
    KELVANE_PROPERTY(DiskMapWorkspaceView*, workspace, setWorkspace, workspaceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    KELVANE_PROPERTY(double, tabWidth, setTabWidth) = 0;
    KELVANE_PROPERTY(double, tabHeight, setTabHeight) = 0;

    Q_PROPERTY(bool isCompact READ isCompact NOTIFY tabWidthChanged)
    Q_PROPERTY(double mapHeight READ mapHeight NOTIFY tabHeightChanged)
    Q_PROPERTY(QString coachMarkPlacement READ coachMarkPlacement CONSTANT)

    // ---- Header
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString pickerLabel READ pickerLabel NOTIFY contentChanged)
    Q_PROPERTY(QString sunburstOptionText READ sunburstOptionText NOTIFY contentChanged)
    Q_PROPERTY(QString treemapOptionText READ treemapOptionText NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool showsThresholdCaption READ showsThresholdCaption NOTIFY contentChanged)
    Q_PROPERTY(QString thresholdCaption READ thresholdCaption NOTIFY contentChanged)

    // ---- With a map
    Q_PROPERTY(bool hasRoot READ hasRoot NOTIFY contentChanged)
    Q_PROPERTY(DiskMapBreadcrumbListModel* breadcrumbs READ breadcrumbs CONSTANT)
    Q_PROPERTY(QString breadcrumbSeparatorSymbol READ breadcrumbSeparatorSymbol CONSTANT)
    Q_PROPERTY(QString currentFolderMetricTitle READ currentFolderMetricTitle NOTIFY contentChanged)
    Q_PROPERTY(QString currentFolderMetricValue READ currentFolderMetricValue NOTIFY contentChanged)
    Q_PROPERTY(QColor currentFolderMetricTint READ currentFolderMetricTint NOTIFY contentChanged)
    Q_PROPERTY(QString itemsMetricTitle READ itemsMetricTitle NOTIFY contentChanged)
    Q_PROPERTY(QString itemsMetricValue READ itemsMetricValue NOTIFY contentChanged)
    Q_PROPERTY(QColor itemsMetricTint READ itemsMetricTint NOTIFY contentChanged)
    Q_PROPERTY(QString totalSizeMetricTitle READ totalSizeMetricTitle NOTIFY contentChanged)
    Q_PROPERTY(QString totalSizeMetricValue READ totalSizeMetricValue NOTIFY contentChanged)
    Q_PROPERTY(QColor totalSizeMetricTint READ totalSizeMetricTint NOTIFY contentChanged)
    /// "Segments" (sunburst) or "Blocks" (treemap) with the drawn count.
    Q_PROPERTY(QString elementsMetricTitle READ elementsMetricTitle NOTIFY contentChanged)
    Q_PROPERTY(QString elementsMetricValue READ elementsMetricValue NOTIFY contentChanged)
    Q_PROPERTY(QColor elementsMetricTint READ elementsMetricTint NOTIFY contentChanged)
    Q_PROPERTY(QString rootPathText READ rootPathText NOTIFY contentChanged)

    // ---- Before any scan
    Q_PROPERTY(QString noSnapshotTitle READ noSnapshotTitle NOTIFY contentChanged)
    Q_PROPERTY(QString noSnapshotMessage READ noSnapshotMessage NOTIFY contentChanged)
    Q_PROPERTY(QString noSnapshotSymbol READ noSnapshotSymbol CONSTANT)

    // ---- The map card's empty state (the current mode's symbol)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY contentChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY contentChanged)

    // ---- Legend over the map
    Q_PROPERTY(QString legendHoverText READ legendHoverText NOTIFY contentChanged)
    Q_PROPERTY(QString legendHoverSymbol READ legendHoverSymbol CONSTANT)
    Q_PROPERTY(QString legendSelectText READ legendSelectText NOTIFY contentChanged)
    Q_PROPERTY(QString legendSelectSymbol READ legendSelectSymbol CONSTANT)
    Q_PROPERTY(QString legendOpenText READ legendOpenText NOTIFY contentChanged)
    Q_PROPERTY(QString legendOpenSymbol READ legendOpenSymbol CONSTANT)
    Q_PROPERTY(QString legendThresholdText READ legendThresholdText NOTIFY contentChanged)
    Q_PROPERTY(QString legendThresholdSymbol READ legendThresholdSymbol CONSTANT)

    // ---- Loading content (while the map awaits post-processing)
    /// Re-read every second while the loading content shows.
    Q_PROPERTY(QString loadingPrimaryText READ loadingPrimaryText NOTIFY loadingTextChanged)
    Q_PROPERTY(QString loadingSecondaryText READ loadingSecondaryText NOTIFY contentChanged)

public:
    explicit DiskMapTabPresenter(QObject* parent = nullptr);

    bool isCompact() const { return isCompactDiskMapTab(tabWidth()); }
    double mapHeight() const { return diskMapMapHeight(tabHeight()); }
    /// The inspect tip's side, a Placement case name: above the map, in room the main column
    /// keeps there, since the map fills its column and the details beside it are content.
    static QString coachMarkPlacement() { return QStringLiteral("top"); }

    QString title() const;
    QString pickerLabel() const;
    QString sunburstOptionText() const;
    QString treemapOptionText() const;
    QString subtitle() const;
    bool showsThresholdCaption() const;
    QString thresholdCaption() const;

    bool hasRoot() const;
    DiskMapBreadcrumbListModel* breadcrumbs() { return &breadcrumbs_; }
    static QString breadcrumbSeparatorSymbol() { return QStringLiteral("chevron.forward"); }
    QString currentFolderMetricTitle() const;
    QString currentFolderMetricValue() const;
    QColor currentFolderMetricTint() const;
    QString itemsMetricTitle() const;
    QString itemsMetricValue() const;
    QColor itemsMetricTint() const;
    QString totalSizeMetricTitle() const;
    QString totalSizeMetricValue() const;
    QColor totalSizeMetricTint() const;
    QString elementsMetricTitle() const;
    QString elementsMetricValue() const;
    QColor elementsMetricTint() const;
    QString rootPathText() const;

    QString noSnapshotTitle() const;
    QString noSnapshotMessage() const;
    static QString noSnapshotSymbol() { return QStringLiteral("square.grid.3x3.topleft.filled"); }

    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptySymbol() const;

    QString legendHoverText() const;
    static QString legendHoverSymbol() { return QStringLiteral("cursorarrow.motionlines.click"); }
    QString legendSelectText() const;
    static QString legendSelectSymbol() {
        return QStringLiteral("arrow.down.right.and.arrow.up.left");
    }
    QString legendOpenText() const;
    static QString legendOpenSymbol() { return QStringLiteral("arrowshape.turn.up.right.circle"); }
    QString legendThresholdText() const;
    static QString legendThresholdSymbol() {
        return QStringLiteral("line.3.horizontal.decrease.circle");
    }

    QString loadingPrimaryText() const;
    QString loadingSecondaryText() const;

    /// Cuts the breadcrumb after the crumb of that row and selects it.
    Q_INVOKABLE void navigateBreadcrumb(int index);

Q_SIGNALS:
    void contentChanged();
    void loadingTextChanged();

private:
    void scanDidSet(ScanSlice* scan);
    void workspaceDidSet(DiskMapWorkspaceView* workspace);
    void refresh();
    void followLoadingState();
    /// The scan's current folder, else the root; null without a map.
    const DiskMapNode* currentNode() const;

    QMetaObject::Connection workspaceLayoutConnection_;
    QMetaObject::Connection workspaceSettingsConnection_;
    QMetaObject::Connection workspaceModeConnection_;
    FollowedConnections scanConnections_;
    DiskMapBreadcrumbListModel breadcrumbs_;
    QTimer loadingTimer_;
};

} // namespace kelvane
