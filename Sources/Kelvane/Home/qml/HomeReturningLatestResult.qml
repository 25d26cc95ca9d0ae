import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvane

// The latest result: its heading with the finish time, the scanned, discovered and duration
// figures in adaptive columns at least 180 wide, and the scanned root.
PanelSurface {
    id: panel

    required property HomeReturningPresenter presenter

    objectName: "returningLatestResult"
    cornerRadius: 14
    visualState: "normal"
    padding: 18

    contentItem: ColumnLayout {
        spacing: 14

        KLSectionHeaderRow {
            Layout.fillWidth: true
            title: panel.presenter.latestResultTitle
            message: panel.presenter.latestResultMessage
            status: panel.presenter.latestResultStatus
        }
        GridLayout {
            objectName: "latestResultMetrics"
            Layout.fillWidth: true
            columns: Math.max(1, Math.floor((width + columnSpacing) / (180 + columnSpacing)))
            columnSpacing: 10
            rowSpacing: 10

            Repeater {
                model: panel.presenter.resultMetrics
                delegate: MetricCard {
                    required property string key
                    required title
                    required value
                    objectName: "latestResultMetric_" + key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 180
                    tint: Theme.secondaryLabel
                }
            }
        }
        TextEdit {
            objectName: "latestResultRoot"
            Layout.fillWidth: true
            text: panel.presenter.rootLineText
            font: Theme.captionFont
            color: Theme.secondaryLabel
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.NoWrap
            clip: true
        }
    }
}
