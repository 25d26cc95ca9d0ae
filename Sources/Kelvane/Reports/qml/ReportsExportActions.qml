import QtQuick
import QtQuick.Controls
import Kelvane

// Export Markdown (filled), JSON and CSV side by side when they fit, else stacked; a small
// progress indicator while an export runs.
KLFitsHorizontally {
    id: actions

    property string markdownTitle
    property string jsonTitle
    property string csvTitle
    property bool running: false

    signal exportRequested(string format)

    spacing: 8

    ReportsButton {
        objectName: "exportMarkdownButton"
        text: actions.markdownTitle
        prominent: true
        enabled: actions.enabled
        onClicked: actions.exportRequested("markdown")
    }
    ReportsButton {
        objectName: "exportJsonButton"
        text: actions.jsonTitle
        enabled: actions.enabled
        onClicked: actions.exportRequested("json")
    }
    ReportsButton {
        objectName: "exportCsvButton"
        text: actions.csvTitle
        enabled: actions.enabled
        onClicked: actions.exportRequested("csv")
    }
    BusyIndicator {
        implicitWidth: 16
        implicitHeight: 16
        visible: actions.running
        running: visible
    }
}
