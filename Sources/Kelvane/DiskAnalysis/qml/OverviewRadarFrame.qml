import QtQuick
import Kelvane

// The live scan radar, 220 high and as wide as the card, clipped to a rounded rectangle with a
// thin white border.
Item {
    id: frame

    required property OverviewResultPresenter result
    required property ShellViewModel viewModel

    objectName: "overviewRadarFrame"
    implicitHeight: 220

    Rectangle {
        id: radar
        objectName: "overviewRadar"
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(0.05, 0.12, 0.2, 1)
    }
    RoundedOutline {
        objectName: "overviewRadarBorder"
        cornerRadius: 14
        strokeColor: Qt.rgba(1, 1, 1, 0.25)
    }
}
