import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// "Key Metrics": the five figure cards in columns at least 180 wide, live figures while a live
// runtime exists, else those of the shown session. Absent, without a frame, when neither exists.
PanelSurface {
    id: section

    required property OverviewResultPresenter result

    objectName: "overviewKeyMetricsSection"
    visible: result.showsKeyMetrics
    implicitHeight: result.showsKeyMetrics ? implicitContentHeight + topPadding + bottomPadding : 0
    cornerRadius: 16
    padding: 16

    contentItem: ColumnLayout {
        spacing: 10

        Text {
            objectName: "keyMetricsTitle"
            Layout.fillWidth: true
            text: section.result.keyMetricsTitle
            font: Theme.sectionHeadlineFont
            color: Theme.primaryLabel
            Accessible.role: Accessible.Heading
        }
        Binding {
            target: section.result
            property: "metricsGridWidth"
            value: section.availableWidth
        }
        GridLayout {
            objectName: "keyMetricsGrid"
            Layout.fillWidth: true
            columns: section.result.metricsColumnCount
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: section.result.metricCards
                delegate: MetricCard {
                    required property string metricID
                    required title
                    required value
                    required tint

                    objectName: "metric_" + metricID
                    Layout.preferredWidth: section.result.metricsColumnWidth
                    Layout.fillHeight: true
                    keepsValueOnOneLine: true
                }
            }
        }
    }
}
