import QtQuick
import Kelvane

// The Large Files figures: four metric cards in as many columns of at least 180 as fit.
Item {
    id: grid

    required property StorageCleanupWorkspacePresenter presenter

    readonly property int columns: Math.max(1, Math.floor((width + 10) / 190))
    readonly property real cardWidth: (width - (columns - 1) * 10) / columns

    objectName: "diskAnalysisMetricGrid"
    implicitHeight: cards.implicitHeight

    Flow {
        id: cards
        width: grid.width
        spacing: 10

        MetricCard {
            objectName: "latestScanMetric"
            width: grid.cardWidth
            title: grid.presenter.latestScanMetricTitle
            value: grid.presenter.latestFinishTimeText
            tint: grid.presenter.latestScanTint
        }
        MetricCard {
            objectName: "scannedMetric"
            width: grid.cardWidth
            title: grid.presenter.scannedMetricTitle
            value: grid.presenter.scannedItemsText
            tint: grid.presenter.scannedTint
        }
        MetricCard {
            objectName: "discoveredMetric"
            width: grid.cardWidth
            title: grid.presenter.discoveredMetricTitle
            value: grid.presenter.discoveredBytesText
            tint: grid.presenter.discoveredTint
        }
        MetricCard {
            objectName: "collectorMetric"
            width: grid.cardWidth
            title: grid.presenter.collectorMetricTitle
            value: grid.presenter.collectorMetricText
            tint: grid.presenter.collectorTint
        }
    }
}
