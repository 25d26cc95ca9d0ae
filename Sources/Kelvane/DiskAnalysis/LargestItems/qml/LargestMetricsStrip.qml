import QtQuick
import Kelvane

// Loaded, Latency, Candidates and Collector side by side at fixed widths, wrapping into rows
// where the tab is narrower, so that no card is cut at its edge.
Flow {
    id: strip

    required property LargestListPresenter presenter

    objectName: "largestMetricsStrip"
    // Room for the cards' borders, which are centred on their edges.
    padding: 1
    spacing: 10

    KLMetricCard {
        objectName: "largestLoadedMetric"
        width: 170
        title: strip.presenter.loadedTitle
        value: strip.presenter.loadedValue
        tint: strip.presenter.blueTint
    }
    KLMetricCard {
        objectName: "largestLatencyMetric"
        width: 170
        title: strip.presenter.latencyTitle
        value: strip.presenter.latencyValue
        tint: strip.presenter.tealTint
    }
    KLMetricCard {
        objectName: "largestCandidatesMetric"
        width: 170
        title: strip.presenter.candidatesTitle
        value: strip.presenter.candidatesValue
        tint: strip.presenter.mintTint
    }
    KLMetricCard {
        objectName: "largestCollectorMetric"
        width: 220
        title: strip.presenter.collectorMetricTitle
        value: strip.presenter.collectorSummaryText
        tint: strip.presenter.collectorMetricTint
        visualState: strip.presenter.collectorMetricState
    }
}
