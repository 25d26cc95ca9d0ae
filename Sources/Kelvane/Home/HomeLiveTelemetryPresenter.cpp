/*
 * Turns the scan slice's live runtime into a heading, a root path and formatted figures for QML. A
 * new slice, a runtime or scan state change, a language change and a scheme change all end in
 * refresh(), which rebuilds the metric rows and then emits outputsChanged. The runtime is read
 * from the slice on each call and never cached here. A grid width change bypasses refresh(), since
 * only the two column getters depend on it.
 */
#include "Kelvane/Home/HomeLiveTelemetryPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DesignSystem/HomeFirstRunSystemColors.h"
#include "Kelvane/DesignSystem/MetricGridColumns.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Support/ByteCountFormatter.h"

#include <cmath>

namespace kelvane {

// Works from two stored times, not the current clock. A start at 100 s and an update at 112.5 s
// give 12.5; an update stamped 99 s would give -1 and is returned as 0.
double liveScanElapsedSeconds(const LiveScanRuntime& runtime) {
    const double elapsed = runtime.lastUpdatedAt.secondsSince(runtime.startedAt);
    return elapsed > 0 ? elapsed : 0;
}

double liveScanItemsPerSecond(const LiveScanRuntime& runtime) {
    const double elapsed = liveScanElapsedSeconds(runtime);
    // The guard keeps a runtime that has just started from dividing by zero; 300 items over 12 s
    // give 25.
    return elapsed > 0 ? static_cast<double>(runtime.scannedItemsCount) / elapsed : 0;
}

std::vector<HomeMetric> liveTelemetryMetrics(const LiveScanRuntime& runtime,
                                             LocalizationLookup& lookup, ColorScheme scheme) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    auto metric = [&](const char* id, const char* key, const char* english, std::string value,
                      QColor tint) {
        return HomeMetric{id, QString::fromStdString(lookup.localizedString(key, english)),
                          QString::fromStdString(value), tint};
    };
    // The ids must stay unique and unchanged, because HomeMetricListModel identifies its rows by
    // them.
    return {
        metric("scanned", "scan.metric.scanned", "Scanned",
               groupedIntegerText(runtime.scannedItemsCount, locale),
               systemColor(SystemColor::blue, scheme)),
        metric("discovered", "scan.metric.discovered", "Discovered",
               fileByteCountFormatter(runtime.discoveredBytes, locale),
               systemColor(SystemColor::teal, scheme)),
        metric("speed", "scan.metric.speed", "Speed",
               formatItemsPerSecond(liveScanItemsPerSecond(runtime), lookup), mintColor(scheme)),
        metric("blocked", "scan.metric.blocked", "Blocked",
               groupedIntegerText(runtime.inaccessibleItemsCount, locale),
               systemColor(SystemColor::orange, scheme)),
        metric("elapsed", "scan.metric.elapsed", "Elapsed",
               formatElapsedDuration(liveScanElapsedSeconds(runtime), lookup),
               systemColor(SystemColor::indigo, scheme)),
    };
}

HomeLiveTelemetryPresenter::HomeLiveTelemetryPresenter(QObject* parent)
    : QObject(parent), metrics_(this) {
    connect(this, &HomeLiveTelemetryPresenter::localizationChanged, this,
            &HomeLiveTelemetryPresenter::refresh);
    // The tints are stored in the rows as finished colours, so a scheme change has to rebuild
    // them.
    connect(this, &HomeLiveTelemetryPresenter::darkChanged, this,
            &HomeLiveTelemetryPresenter::refresh);
}

void HomeLiveTelemetryPresenter::followSlices() {
    // Dropping the old connections first keeps a replaced slice from still triggering refresh, and
    // keeps repeated calls from stacking duplicates.
    sliceConnections_.disconnectAll();
    if (scan_ != nullptr)
        for (auto changed : {&ScanSlice::liveScanRuntimeChanged, &ScanSlice::scanStateChanged})
            sliceConnections_.add(
                connect(scan_, changed, this, &HomeLiveTelemetryPresenter::refresh));
    // Queued: the language is applied after the preference has been announced.
    if (settings_ != nullptr)
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this, [this] { refresh(); },
            Qt::QueuedConnection));
    // Runs at once because a newly set slice may already hold a runtime, and a cleared one must
    // empty the rows.
    refresh();
}

// Null unless both slices are set, although only the scan slice is read. The pointer refers to the
// slice's own value, so callers here use it immediately and don't keep it.
const LiveScanRuntime* HomeLiveTelemetryPresenter::runtime() const {
    if (!hasSlices())
        return nullptr;
    const auto& runtime = scan_->liveScanRuntime();
    return runtime ? &*runtime : nullptr;
}

void HomeLiveTelemetryPresenter::refresh() {
    const LiveScanRuntime* live = runtime();
    if (live != nullptr && localization_ != nullptr)
        metrics_.setMetrics(
            liveTelemetryMetrics(*live, localization_->lookup(), colorSchemeFor(dark())));
    else
        metrics_.setMetrics({});
    // Emitted after the rows are set, so handlers that reread the outputs find matching metrics.
    Q_EMIT outputsChanged();
}

bool HomeLiveTelemetryPresenter::isShown() const {
    return runtime() != nullptr;
}

QString HomeLiveTelemetryPresenter::title() const {
    return localizedText(localization_, "home.live_telemetry.title", "Live Scan Telemetry");
}

QString HomeLiveTelemetryPresenter::rootPath() const {
    const LiveScanRuntime* live = runtime();
    return live == nullptr ? QString() : QString::fromStdString(live->rootPath);
}

int HomeLiveTelemetryPresenter::metricsColumnCount() const {
    return metricGridColumnCount(metricsGridWidth());
}

double HomeLiveTelemetryPresenter::metricsColumnWidth() const {
    return metricGridColumnWidth(metricsGridWidth());
}

} // namespace kelvane
