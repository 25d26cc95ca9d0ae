import QtQuick
import Kelvane

// The four figures of the folder shown: its name, its item count, its size and the number of
// tiles or slices drawn. A card that does not fit beside the others starts a new line, so that
// in a narrow window or at a large text size none is hidden past the tab's edge.
Flow {
    id: row

    required property DiskMapTabPresenter tab

    objectName: "diskMapMetricsRow"
    topPadding: 1
    bottomPadding: 1
    spacing: 12

    MetricCard {
        objectName: "currentFolderMetric"
        width: Math.min(Math.max(implicitWidth, 120), row.width)
        title: row.tab.currentFolderMetricTitle
        value: row.tab.currentFolderMetricValue
        tint: row.tab.currentFolderMetricTint
    }
    MetricCard {
        objectName: "itemsMetric"
        width: Math.min(Math.max(implicitWidth, 120), row.width)
        title: row.tab.itemsMetricTitle
        value: row.tab.itemsMetricValue
        tint: row.tab.itemsMetricTint
    }
    MetricCard {
        objectName: "totalSizeMetric"
        width: Math.min(Math.max(implicitWidth, 120), row.width)
        title: row.tab.totalSizeMetricTitle
        value: row.tab.totalSizeMetricValue
        tint: row.tab.totalSizeMetricTint
    }
    MetricCard {
        objectName: "elementsMetric"
        width: Math.min(Math.max(implicitWidth, 120), row.width)
        title: row.tab.elementsMetricTitle
        value: row.tab.elementsMetricValue
        tint: row.tab.elementsMetricTint
    }
}
