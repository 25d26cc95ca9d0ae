import QtQuick
import QtQuick.Controls
import Kelvane

// The four figures of the folder shown: its name, its item count, its size and the number of
// tiles or slices drawn. Scrolls sideways without indicators.
Flickable {
    id: row

    required property DiskMapTabPresenter tab

    objectName: "diskMapMetricsRow"
    implicitHeight: cards.implicitHeight + 2
    contentWidth: cards.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: cards
        y: 1
        spacing: 12

        MetricCard {
            objectName: "currentFolderMetric"
            width: Math.max(implicitWidth, 120)
            title: row.tab.currentFolderMetricTitle
            value: row.tab.currentFolderMetricValue
            tint: row.tab.currentFolderMetricTint
        }
        MetricCard {
            objectName: "itemsMetric"
            width: Math.max(implicitWidth, 120)
            title: row.tab.itemsMetricTitle
            value: row.tab.itemsMetricValue
            tint: row.tab.itemsMetricTint
        }
        MetricCard {
            objectName: "totalSizeMetric"
            width: Math.max(implicitWidth, 120)
            title: row.tab.totalSizeMetricTitle
            value: row.tab.totalSizeMetricValue
            tint: row.tab.totalSizeMetricTint
        }
        MetricCard {
            objectName: "elementsMetric"
            width: Math.max(implicitWidth, 120)
            title: row.tab.elementsMetricTitle
            value: row.tab.elementsMetricValue
            tint: row.tab.elementsMetricTint
        }
    }
}
