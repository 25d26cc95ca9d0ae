import QtQuick
import Kelvane

// The four gestures and the grouping threshold, in a dark capsule at the map's bottom-leading
// corner; it takes no pointer input.
Rectangle {
    id: legend

    required property DiskMapTabPresenter tab

    objectName: "diskMapLegend"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 12
    width: Math.min(implicitWidth, parent ? parent.width - 20 : implicitWidth)
    height: implicitHeight
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.32)
    clip: true
    Accessible.ignored: true

    Row {
        id: row
        x: 8
        y: 6
        spacing: 8

        Repeater {
            model: [
                { text: legend.tab.legendHoverText, symbol: legend.tab.legendHoverSymbol },
                { text: legend.tab.legendSelectText, symbol: legend.tab.legendSelectSymbol },
                { text: legend.tab.legendOpenText, symbol: legend.tab.legendOpenSymbol },
                { text: legend.tab.legendThresholdText, symbol: legend.tab.legendThresholdSymbol }
            ]

            Row {
                required property var modelData
                spacing: 4

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: parent.modelData.symbol
                    color: Qt.rgba(1, 1, 1, 0.88)
                    size: 11
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.text
                    font: Theme.caption2Font
                    color: Qt.rgba(1, 1, 1, 0.88)
                }
            }
        }
    }
}
