import QtQuick
import Kelvane

// The four gestures and the grouping threshold, in a dark capsule at the map's bottom-leading
// corner; it takes no pointer input. Where one line does not fit the map (long words), the
// capsule grows a second line rather than cutting the last entry.
Rectangle {
    id: legend

    required property DiskMapTabPresenter tab

    objectName: "diskMapLegend"
    // The entries wrap at the room the map offers; the capsule hugs what they take.
    implicitWidth: entries.childrenRect.width + 16
    implicitHeight: entries.childrenRect.height + 12
    width: implicitWidth
    height: implicitHeight
    radius: Math.min(height / 2, 12)
    color: Qt.rgba(0, 0, 0, 0.32)
    clip: true
    Accessible.ignored: true

    Flow {
        id: entries
        x: 8
        y: 6
        width: (legend.parent ? legend.parent.width - 20 : 800) - 16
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
