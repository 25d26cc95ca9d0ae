#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Home/HomeMetricListModel.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The seconds from the runtime's start to its last publication, never below zero: the figures
/// stand still between two publications.
double liveScanElapsedSeconds(const LiveScanRuntime& runtime);
/// Items per second over the elapsed time; 0 while no time has passed.
double liveScanItemsPerSecond(const LiveScanRuntime& runtime);
/// Scanned, Discovered, Speed, Blocked and Elapsed, in that order.
std::vector<HomeMetric> liveTelemetryMetrics(const LiveScanRuntime& runtime,
                                             LocalizationLookup& lookup, ColorScheme scheme);

/// What a running scan has done so far, as Home shows it: the heading with the root being
/// walked and the five figures. Nothing is shown without a live runtime. The progress bar reads
/// the Home presenter's progress fraction.
class HomeLiveTelemetryPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The scan whose live figures it shows, and the language preference it redraws on.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// The width the figures' grid has.
    KELVANE_PROPERTY(double, metricsGridWidth, setMetricsGridWidth) = 0;

    Q_PROPERTY(bool isShown READ isShown NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY outputsChanged)
    Q_PROPERTY(HomeMetricListModel* metrics READ metrics CONSTANT)
    /// The figures' columns, by the rule every grid of live figures follows.
    Q_PROPERTY(int metricsColumnCount READ metricsColumnCount NOTIFY metricsGridWidthChanged)
    Q_PROPERTY(double metricsColumnWidth READ metricsColumnWidth NOTIFY metricsGridWidthChanged)

public:
    explicit HomeLiveTelemetryPresenter(QObject* parent = nullptr);

    bool isShown() const;
    QString title() const;
    QString rootPath() const;
    HomeMetricListModel* metrics() { return &metrics_; }
    int metricsColumnCount() const;
    double metricsColumnWidth() const;

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const { return scan_ != nullptr && settings_ != nullptr; }
    void refresh();
    const LiveScanRuntime* runtime() const;

    HomeMetricListModel metrics_;
    FollowedConnections sliceConnections_;
};

} // namespace kelvane
