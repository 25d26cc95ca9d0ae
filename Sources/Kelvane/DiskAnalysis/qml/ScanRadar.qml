import QtQuick
import Kelvane

// The scan radar with its two centre lines; one element for assistive technologies.
Item {
    id: radar

    property ShellViewModel viewModel
    property Localizer localization
    property bool isActive: false
    property bool hasProgressFraction: false
    property real progressFraction: 0
    property real scannedItemsCount: 0
    property bool reduceMotion: Theme.reduceMotion

    implicitWidth: 220
    implicitHeight: 220
    Accessible.role: Accessible.Graphic
    Accessible.name: canvas.accessibilityLabel
    Accessible.description: canvas.accessibilityDescription

    ScanRadarView {
        id: canvas
        objectName: "scanRadarCanvas"
        anchors.fill: parent
        scan: radar.viewModel.scan
        localization: radar.localization
        isActive: radar.isActive
        hasProgressFraction: radar.hasProgressFraction
        progressFraction: radar.progressFraction
        scannedItemsCount: radar.scannedItemsCount
        reduceMotion: radar.reduceMotion
        dark: Theme.isDark
        Accessible.ignored: true
    }

    Column {
        anchors.centerIn: parent
        spacing: 4

        Text {
            objectName: "scanRadarProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            text: canvas.progressText
            font: canvas.progressFont
            color: Qt.rgba(1, 1, 1, 0.95)
            Accessible.ignored: true
        }
        Text {
            objectName: "scanRadarItemsCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: canvas.itemsCountText
            font: Theme.captionFont
            color: Qt.rgba(1, 1, 1, 0.72)
            Accessible.ignored: true
        }
    }
}
